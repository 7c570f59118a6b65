/*
 * Decides which sigmas an observation carries. Stated values come first, those of the observation
 * before the general ones, and the default table fills what is left; sigmas in the observation's
 * own columns then override the position. `store_sigmas` writes the outcome into the record, whose
 * sigma fields are expected to hold the resolution of the data until then. A sigma of 0 means "not
 * given" at every stage.
 */
#include "obs/weights/observation_sigmas.h"

#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "obs/formats/plain_number.h"
#include "obs/weights/default_sigmas.h"

namespace zelvanor {
namespace {

// Matches no ordinary station code, which leaves the table's records for any station.
constexpr std::string_view kNoParticularStation = "***";

/// Rows of an NEOCP ephemeris are rounded to 0.1 s and 1 arcsec.
constexpr ErrorEllipse kNeocpRowEllipse = {1.0, 1.5, 0};

/// A sigma gives way to its field's resolution only when that is this many times larger.
constexpr double kResolutionMargin = 1.1;

StatedSigmas table_sigmas(const ObservationRecord& obs, std::string_view station) {
    // The small addition keeps a product such as 182.9999999 from losing a tenth in the conversion
    // to an integer.
    const int magnitude_tenths = saturating_int(obs.obs_mag * 10 + 0.001);
    const DefaultSigmas sigmas = lookup_default_sigmas(obs.jd, magnitude_tenths, station, obs.note1);
    return {{sigmas.position, sigmas.position, 0}, sigmas.magnitude, sigmas.time};
}

/// `sigmas`, with what it does not give taken from `fallback`.
StatedSigmas completed(StatedSigmas sigmas, const StatedSigmas& fallback) {
    if (sigmas.position.sigma_1 == 0)
        sigmas.position.sigma_1 = fallback.position.sigma_1;
    if (sigmas.position.sigma_2 == 0)
        sigmas.position.sigma_2 = fallback.position.sigma_2;
    if (sigmas.position.tilt == 0)
        sigmas.position.tilt = fallback.position.tilt;
    if (sigmas.magnitude == 0)
        sigmas.magnitude = fallback.magnitude;
    if (sigmas.time == 0)
        sigmas.time = fallback.time;
    return sigmas;
}

/// Arcseconds per unit; 0 for an unknown letter.
double unit_of_letter(char letter) {
    switch (letter) {
        case 'u':
            return 1e-6;
        case 'm':
            return 1e-3;
        case '\'':
            return 60;
        case 'd':
            return 3600;
        default:
            return 0;
    }
}

/// Two sigmas that end in column 65, or in column 64 with a unit letter after them.
void read_sigma_columns(std::string_view columns, ErrorEllipse& ellipse) {
    const PlainNumber first = parse_plain_number(columns);
    const PlainNumber second = parse_plain_number(slice(columns, first.consumed));
    const std::string_view rest = slice(columns, first.consumed + second.consumed);
    // A blank must separate the numbers, and at most one character may follow them. "0.12 0.08" is
    // in arcseconds; 120 and 80 followed by 'm' mean the same.
    if (first.value <= 0 || second.value <= 0 || char_at(columns, first.consumed) != ' ' || rest.size() > 1)
        return;

    ellipse.tilt = 0;
    const double unit = rest.empty() ? 1 : unit_of_letter(rest.front());
    if (unit > 0)
        ellipse = {first.value * unit, second.value * unit, 0};
}

void store_sigmas(ObservationRecord& obs, StatedSigmas sigmas, bool respect_resolution) {
    // Replaces the position sigmas from every other source, but not those of magnitude and time.
    if (std::string_view(obs.reference) == "neocp")
        sigmas.position = kNeocpRowEllipse;
    const auto store = [&](double& resolution, double sigma) {
        // With a sigma of 0.5, a resolution of 1.0 stays because it is not below 0.55, while one
        // of 0.3 is replaced. A second call would take the stored sigma for the resolution.
        if (sigma > 0 && (!respect_resolution || resolution < kResolutionMargin * sigma))
            resolution = sigma;
    };
    store(obs.posn_sigma_1, sigmas.position.sigma_1);
    store(obs.posn_sigma_2, sigmas.position.sigma_2);
    store(obs.mag_sigma, sigmas.magnitude);
    store(obs.time_sigma, sigmas.time);
    obs.posn_sigma_theta = sigmas.position.tilt;
}

}  // namespace

void assign_stated_sigmas(ObservationRecord& obs, const StatedSigmas& own, const StatedSigmas& general) {
    // The inner call must come first: `completed` only fills gaps, so the earlier source wins.
    StatedSigmas sigmas = completed(completed(own, general), table_sigmas(obs, obs.mpc_code));
    if (!is_radar(obs))
        read_sigma_columns(obs.columns_57_65, sigmas.position);
    store_sigmas(obs, sigmas, /*respect_resolution=*/true);
}

// Ignores station, stated sigmas and resolution, yet date, magnitude and note still select the
// table's records.
void assign_uniform_sigmas(ObservationRecord& obs) {
    store_sigmas(obs, table_sigmas(obs, kNoParticularStation), /*respect_resolution=*/false);
}

}  // namespace zelvanor
