/*
 * Turns distances into the difference between apparent and absolute magnitude, and magnitudes in
 * other bands into V. The comet flag selects a plain power law in the solar distance; otherwise
 * the phase angle follows from the three distances and dims the object through the H-G function.
 * Band corrections come from a fixed table, and a flag shared by all bands limits complaints about
 * unknown ones.
 */
#include "engine/fitting/magnitude_law.h"

#include <cmath>
#include <numbers>
#include <string>

#include "lib/bodies/phase_function.h"
#include "lib/frames/vector3.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/loading/object_nature.h"

namespace zelvanor {
namespace {

// The colour is added to a magnitude in the band to get V: 16.8 in 'B' becomes 16.0.
struct BandRow {
    char band;
    double v_minus_band;
};

// Mean colours of minor planets, as the Minor Planet Center applies them. 'N' and 'T' mark the
// nuclear and total magnitudes of comets, which count as V.
constexpr BandRow kBands[] = {{'V', 0},     {'N', 0},   {'T', 0},     {'\0', 0},   {' ', 0.43}, {'B', -0.8},
                              {'c', -0.05}, {'C', 0.4}, {'g', -0.35}, {'G', 0.28}, {'H', 1.4},  {'i', 0.32},
                              {'I', 0.8},   {'J', 1.2}, {'K', 1.7},   {'L', 0.2},  {'o', 0.33}, {'r', 0.14},
                              {'R', 0.4},   {'u', 2.5}, {'U', -1.3},  {'v', 0},    {'W', 0.4},  {'w', -0.13},
                              {'y', 0.32},  {'Y', 0.7}, {'z', 0.26}};

// One flag for all bands: after one unknown letter is reported, a different one stays silent until
// `release_band_report`.
bool unknown_band_reported = false;

void report_unknown_band(char band) {
    const std::string message = format_text(
        "Band '%c' is unknown to Zelvanor.  Photometry in this\n"
        "band will be unadjusted.  If this really is a legitimate\n"
        "photometric band,  please contact Quenmark.\n",
        band);
    // The message is passed as an argument, not as the format, because the band itself may be '%'.
    if (get_setting("BAND_WARNING").empty())
        debug_log("%s", message.c_str());
    else
        show_and_log_error(message);
}

}  // namespace

// The law of cosines. For distances 2, 1 and 1 the quotient is exactly 1 and the angle 0; rounding
// can push such a case past 1, hence the clamped arccosine.
double phase_angle_from_distances(double solar_r, double delta, double observer_sun) {
    return acos_clamped((square(solar_r) + square(delta) - square(observer_sun)) / (2 * solar_r * delta));
}

double magnitude_offset(double solar_r, double delta, double observer_sun) {
    constexpr double kFaintestPhaseFunction = 1e-50;
    constexpr double kUnlitTerm = 9999;
    using std::numbers::ln10;

    if (object_nature.comet_flag)
        return (5 * std::log(delta) + comet_slope_k * std::log(solar_r)) / ln10;
    const double light =
        hg_phase_function(phase_angle_from_distances(solar_r, delta, observer_sun), asteroid_slope_g);
    // Keeps the logarithm below away from zero. At a `delta` of 1 the result is 9999 / ln 10,
    // about 4342.
    if (light < kFaintestPhaseFunction)
        return (5 * std::log(delta) + kUnlitTerm) / ln10;
    return (5 * std::log(solar_r * delta) - 2.5 * std::log(light)) / ln10;
}

std::optional<double> known_band_correction(char band) {
    for (const BandRow& row : kBands)
        if (row.band == band)
            return row.v_minus_band;
    return std::nullopt;
}

double band_correction(char band, bool* warned) {
    // This tests whether a row was found, not its value, so the 0 of 'V' counts as known.
    if (const std::optional<double> correction = known_band_correction(band))
        return *correction;
    if (!unknown_band_reported) {
        unknown_band_reported = true;
        report_unknown_band(band);
        if (warned)
            *warned = true;
    }
    return 0;
}

void release_band_report() {
    unknown_band_reported = false;
}

}  // namespace zelvanor
