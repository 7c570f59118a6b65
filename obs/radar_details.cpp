/*
 * Compares a radar measurement with what the object's computed position and velocity predict. The
 * measured delay, Doppler shift and their sigmas are cut from fixed columns of the record's two
 * lines. The predictions follow the signal backwards, from reception to reflection to sending, and
 * add up both legs. Codes of transmitters that could not be found are remembered between calls,
 * until `release_radar_details`.
 */
#include "obs/radar_details.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {

namespace {

constexpr int kUnknownTransmitterText = 2019;
constexpr double kDelayUnitSeconds = 1e-10;
constexpr double kDopplerUnitHz = 1e-4;
constexpr int kLightTimePasses = 3;

std::set<std::string> reported_transmitters;

/// A whole number whose last four digits are the decimals, and may be left blank. The first column holds
/// a digit, a sign or a remark letter.
double read_radar_field(std::string_view line, Columns columns) {
    std::string field = fixed_width(column_text(line, columns), columns.width());
    // Blank decimals must count as zeros, or the number would lose its scale: "123" and four
    // blanks become 1230000, which times 1e-10 is 0.000123 s.
    std::replace(field.end() - 4, field.end(), ' ', '0');
    // A first column that is no digit is cut off before parsing, so a remark letter does no harm
    // and a minus sign is applied separately below.
    const double value = parse_number_text(slice(field, is_digit(field[0]) ? 0 : 1));
    return field[0] == '-' ? -value : value;
}

double read_frequency_hz(const ObservationRecord& obs) {
    std::string megahertz = fixed_width(column_text(obs.radar_line, kRadarFrequencyColumns), 6);
    // The decimal point is implied after the fifth column, and the second line carries on the
    // digits: "023800" and "5" give 02380.05 MHz.
    megahertz.insert(5, ".");
    megahertz += column_text(obs.second_line, kRadarFrequencyColumns);
    return parse_number_text(megahertz) * 1e6;
}

StationRecord find_transmitter(const ObservationRecord& obs) {
    const std::string code(column_text(obs.second_line, kRadarTransmitterColumns));
    const StationLookup found = lookup_observer_station(code);
    if (found.status == kStationOnEarth)
        return found.station;
    // `insert(code).second` is true only the first time a code is seen, so repeats are passed on
    // as such.
    show_or_keep_warning(format_language_text(kUnknownTransmitterText, code.c_str()),
                         reported_transmitters.insert(code).second);
    return {};
}

/// The transmitter when it sent what the object reflected at `reflection_jd`.
ObserverState transmitter_at_sending(const ObservationRecord& obs, double reflection_jd) {
    const StationRecord transmitter = find_transmitter(obs);
    ObserverState state;
    double distance = obs.r;
    for (int pass = 0; pass < kLightTimePasses; ++pass) {
        // The sending time depends on the distance and the distance on the sending time, so both
        // are refined in turn. The receiver's distance `obs.r` is the first guess.
        state = observer_state_at_jd(reflection_jd - distance / kSpeedOfLight, transmitter);
        distance = vec3_length(state.position - obs.obj_posn);
    }
    return state;
}

/// The square of the relativistic Doppler factor between the object and one antenna.
double squared_frequency_ratio(const ObservationRecord& obs, const Vec3& position, const Vec3& velocity) {
    const double beta =
        vec3_dot(unit_vector(obs.obj_posn - position), obs.obj_vel - velocity) / kSpeedOfLight;
    return (1 - beta) / (1 + beta);
}

}  // namespace

RadarDetails compute_radar_details(const ObservationRecord& obs) {
    ZELVANOR_ASSERT(!obs.second_line.empty());
    RadarDetails radar;
    radar.freq_hz = read_frequency_hz(obs);
    radar.observed_delay = read_radar_field(obs.radar_line, kRadarDelayColumns) * kDelayUnitSeconds;
    radar.delay_sigma = read_radar_field(obs.second_line, kRadarDelayColumns) * kDelayUnitSeconds;
    radar.observed_doppler = read_radar_field(obs.radar_line, kRadarDopplerColumns) * kDopplerUnitHz;
    radar.doppler_sigma = read_radar_field(obs.second_line, kRadarDopplerColumns) * kDopplerUnitHz;

    // `obs.jd` is the time of reception, so taking off the light time of the return leg gives the
    // moment of reflection.
    const ObserverState transmitter = transmitter_at_sending(obs, obs.jd - obs.r / kSpeedOfLight);
    const double path = obs.r + vec3_length(transmitter.position - obs.obj_posn);
    radar.computed_delay = path * kKmPerAu / kSpeedOfLightKmPerSecond;
    // One root over both squared factors covers the way up and the way down. If the object recedes
    // from both antennas at 1e-4 of the speed of light, the ratio is about 0.9998, a shift near
    // -476 kHz at 2380 MHz.
    const double ratio = std::sqrt(squared_frequency_ratio(obs, obs.obs_posn, obs.obs_vel) *
                                   squared_frequency_ratio(obs, transmitter.position, transmitter.velocity));
    radar.computed_doppler = (ratio - 1) * radar.freq_hz;
    return radar;
}

void release_radar_details() {
    reported_transmitters = {};
}

}  // namespace zelvanor
