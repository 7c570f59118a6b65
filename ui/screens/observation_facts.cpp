/*
 * Turns one observation into five lines of text, each built by its own helper from the pieces that
 * apply. A helper returns an empty text for a piece that is absent or goes without saying, and the
 * caller then leaves it out or puts another in its place. Radar observations take their own
 * branches, as they have no position sigmas to show. The geometry and motion lines come from the
 * motion text functions; the rest is put together here.
 */
#include "ui/screens/observation_facts.h"

#include <optional>

#include "engine/fitting/observation_weights.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/sigma_text.h"
#include "lib/orbits/base62.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/month_names.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/formats/star_catalogues.h"
#include "obs/loading/load_options.h"
#include "obs/stations/sky_altitudes.h"
#include "output/observations/observed_time.h"
#include "ui/screens/observation_motion_text.h"
#include "ui/screens/reference_text.h"

namespace zelvanor {
namespace {

std::string distances_line(const ObservationRecord& obs) {
    std::string line = "Delta=" + distance_to_text(obs.r) + "  r=" + distance_to_text(obs.solar_r) + "  ";
    // The blanks are as wide as the magnitude text, so what follows keeps its column.
    line += obs.obs_mag < kNoMagnitude ? format_text("mag=%5.2f  ", obs.obs_mag) : "           ";
    // A computed magnitude of exactly 0 counts as absent.
    if (obs.computed_mag != 0)
        append_format(line, "mag (computed)=%5.2f   ", obs.computed_mag);
    return line + format_time_text(truncation_safe_utc(obs), kTypedDateFlags | date_decimals(2));
}

/// What the file said beyond the observation's own line, if anything.
std::string source_line(const ObservationRecord& obs) {
    return std::string(obs.second_line.empty() ? obs.ades_ids : obs.second_line);
}

std::string short_sigma(double sigma) {
    // Zeros can be stripped because the text has a decimal point and no unit yet.
    return without_trailing_zeros(round_sigma_text(format_text("%.6f", sigma)));
}

/// An upright ellipse reads RA by dec. The default of one arcsecond goes without saying.
std::string position_sigma_text(const ObservationRecord& obs) {
    // Both sigmas must be equal as well as close to 1, so 0.995 by 1.005 is still written out.
    const bool is_default =
        obs.posn_sigma_1 == obs.posn_sigma_2 && obs.posn_sigma_1 >= 0.99 && obs.posn_sigma_1 <= 1.01;
    if (is_radar(obs) || is_default)
        return "";
    const std::string first = short_sigma(obs.posn_sigma_1);
    const std::string second = short_sigma(obs.posn_sigma_2);
    // Whole degrees that went through radians may come back a little short.
    const int tilt = saturating_int(obs.posn_sigma_theta * kDegreesPerRadian * (1 + 1e-12)) % 180;
    // The rounded texts are compared, not the numbers: sigmas that look alike are shown as a
    // circle, for which a tilt would mean nothing.
    if (first == second)
        return "Sigma " + first + "\" ";
    // The second sigma comes first here, but not in the tilted form below. A tilt of 180 degrees
    // also ends up here, as the remainder makes it 0.
    if (tilt == 0)
        return "Sigma " + second + "x" + first + "\" ";
    return format_text("Sigma %sx%s\" %d ", first.c_str(), second.c_str(), tilt);
}

std::string direction_text(const char* label, const SkyDirection& direction) {
    std::string text = format_text("%s %.1f", label, direction.altitude);
    if (direction.has_azimuth())
        append_format(text, " az %.1f", direction.azimuth);
    return text;
}

std::string radar_sigmas_text(const ObservationRecord& obs) {
    const SigmaResiduals sigmas = get_residuals_in_sigmas(obs);
    // With one of the two at zero, the sum is simply the other: 0 and 1.25 give "1.25 sigmas". If
    // both are zero, the text says 0.00.
    if (sigmas.first == 0 || sigmas.second == 0)
        return format_text("   %.2f sigmas", sigmas.first + sigmas.second);
    return format_text("   %.2f,%.2f sigmas", sigmas.first, sigmas.second);
}

std::string circumstances_line(const ObservationRecord& obs, double now) {
    std::string line = position_sigma_text(obs);
    if (const std::string reference = format_reference_text(obs, now); !reference.empty())
        line += reference + "  ";
    // Without altitudes, a radar observation shows no sigmas either, because they take the place
    // of the Sun's altitude inside this branch.
    if (const std::optional<SunAndObjectAltAz> sky = sun_and_object_alt_az(obs)) {
        line += direction_text("Obj alt", sky->object);
        line += is_radar(obs) ? radar_sigmas_text(obs) : direction_text("  Sun alt", sky->sun);
    }
    if (const std::string_view catalogue = catalogue_name_from_code(obs.astrometric_net); !catalogue.empty())
        line.append("  ").append(catalogue);
    return line;
}

/// When a line appeared on the confirmation page: '~', then month, day, hour and minute in base 62.
std::string neocp_time_tag(const ObservationRecord& obs) {
    const std::string_view tag = slice(obs.columns_57_65, 3);
    const auto field = [tag](size_t offset) { return base62_value(char_at(tag, offset)); };
    // The month is checked before it reaches `month_name`; the other fields are printed as
    // decoded. For example, "~5917" is month 5, day 9, 01:07.
    if (std::string_view(obs.reference) != "NEOCP" || !tag.starts_with('~') || field(1) < 1 || field(1) > 12)
        return "";
    return format_text("  TTag:%s %d %02d:%02d", std::string(month_name(field(1))).c_str(), field(2),
                       field(3), field(4));
}

/// An ADES observation identifier starts with the time of receipt in base 62: days since 1800 in months of
/// 31 days, seconds, and milliseconds.
std::string identifier_time_tag(const ObservationRecord& obs) {
    constexpr std::string_view kLabel = "obsID:";
    constexpr size_t kDigits = 8;
    const std::string_view id = slice(slice(obs.ades_ids, obs.ades_ids.find(kLabel)), kLabel.size(), kDigits);
    const int days = base62_decode(slice(id, 0, 3));
    const int seconds = base62_decode(slice(id, 3, 3));
    const int milliseconds = base62_decode(slice(id, 6, 2));
    // An identifier that is missing, too short or not in base 62 gives no tag. The length is
    // tested as well as the values, since a shortened field could still decode to a number.
    if (id.size() < kDigits || days < 0 || seconds < 0 || milliseconds < 0)
        return "";
    // Months count as 31 days throughout, so plain division recovers the date: 1000 days give year
    // 1800 + 2, month 32 % 12 + 1 = 9 and day 8 + 1 = 9. Likewise, 45296 seconds are 12:34:56.
    return format_text("  TTag %04d-%02d-%02d %02d:%02d:%02d.%03d", 1800 + days / (12 * 31),
                       days / 31 % 12 + 1, days % 31 + 1, seconds / 3600, seconds / 60 % 60, seconds % 60,
                       milliseconds);
}

std::string sigmas_and_biases_text(const ObservationRecord& obs) {
    std::string text = obs.obs_mag < kNoMagnitude ? format_text("Mag sigma %g; ", obs.mag_sigma) : "";
    // Time uncertainties are held in days and shown in seconds.
    append_format(text, "time sigma %g", obs.time_sigma * kSecondsPerDay);
    if (obs.unc_time != 0)
        append_format(text, "  uncTime %g", obs.unc_time * kSecondsPerDay);
    const bool applied = load_options.debias_enabled;
    // Square brackets mark biases that are known but not applied, because debiasing is switched
    // off. Blanks replace the brackets otherwise, which keeps the width the same.
    if (obs.ra_bias != 0 || obs.dec_bias != 0)
        append_format(text, "  %cRA bias %.3f\" dec bias %.3f\"%c", applied ? ' ' : '[', obs.ra_bias,
                      obs.dec_bias, applied ? ' ' : ']');
    return text;
}

}  // namespace

std::vector<std::string> format_observation_facts(std::span<const ObservationRecord> observations,
                                                  size_t index, bool alternative) {
    const ObservationRecord& obs = observations[index];
    // Read once, so that the age in the motion line and the reference text go by the same moment.
    const double now = current_jd();
    const std::string source = alternative ? source_line(obs) : "";
    // The density looks at the whole span, not just this observation, and is computed only for the
    // alternative view. The normal view can show both time tags one after the other.
    const std::string ending =
        alternative
            ? format_text(" Nnear=%.3f", obs_cluster_density(observations, index, filtering.cluster_sigma))
            : neocp_time_tag(obs) + identifier_time_tag(obs);
    // If the alternative view finds no source text, the distances stay. `index` must lie within
    // the span, as it is not checked.
    return {format_geometry_line(obs, alternative), format_motion_line(obs, now),
            source.empty() ? distances_line(obs) : source, circumstances_line(obs, now),
            sigmas_and_biases_text(obs) + ending};
}

}  // namespace zelvanor
