/*
 * Converts a geocentric orbit, given as a state or as elements, into the record or the text of a
 * two-line element set. Each entry point first brings its input to a state on the J2000 equator.
 * One shared conversion then turns that state to the equator of date and derives osculating
 * elements from it. An orbit that the format cannot carry gives an empty optional, which passes up
 * through the callers.
 */
#include "output/elements/two_line_elements.h"

#include "lib/bodies/body_masses.h"
#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

constexpr double kEarthGm = kSolarGm * kMassRatios[kEarth];
constexpr double kLargestEccentricity = 0.9999;
constexpr double kLargestMeanMotion = 50 * kTwoPi / kMinutesPerDay;

std::optional<TleRecord> equatorial_state_to_record(const StateVector& state, double jd_tt) {
    const Matrix3 to_date = equatorial_precession_from_2000(jd_to_year(jd_tt));
    const ElementsRecord elements = osculating_elements(
        {matrix3_apply(to_date, state.position), matrix3_apply(to_date, state.velocity)}, jd_tt, kEarthGm);
    // The negated comparison also refuses an eccentricity that is NaN.
    if (!(elements.ecc < kLargestEccentricity))
        return std::nullopt;
    // Kepler's third law gives radians per day here, and the division by kMinutesPerDay makes them
    // radians per minute. Fields that are not named keep their defaults, so the drag terms stay
    // zero.
    return TleRecord{.epoch = static_cast<double>(tt_to_utc_jd(jd_tt)),
                     .inclination = elements.incl,
                     .ascending_node = angle_0_to_2pi(elements.asc_node),
                     .eccentricity = elements.ecc,
                     .arg_perigee = angle_0_to_2pi(elements.arg_per),
                     .mean_anomaly = angle_0_to_2pi(elements.mean_anomaly),
                     .mean_motion = std::sqrt(kEarthGm / cube(elements.major_axis)) / kMinutesPerDay};
}

}  // namespace

std::optional<TleRecord> state_to_tle_record(const StateVector& state, double jd_tt) {
    return equatorial_state_to_record(ecliptic_to_equatorial_j2000(state), jd_tt);
}

// The state is taken at the elements' own epoch. It is equatorial already, so it must not go
// through the ecliptic rotation of `state_to_tle_record`.
std::optional<TleRecord> elems_to_tle_record(const ElementsRecord& elements) {
    return equatorial_state_to_record(elements_to_state_at_time(elements, elements.epoch), elements.epoch);
}

std::optional<std::string> state_to_tle_text(const StateVector& state, double jd_tt,
                                             std::string_view catalogue_number,
                                             std::string_view intl_designator) {
    std::optional<TleRecord> record = state_to_tle_record(state, jd_tt);
    // The limit is in radians per minute: 50 * 2 pi / 1440, about 0.218. A NaN is refused as well.
    if (!record || !(record->mean_motion <= kLargestMeanMotion))
        return std::nullopt;
    record->norad_number = text_to_int(catalogue_number);
    record->intl_designator = intl_designator;
    return write_tle(*record);
}

}  // namespace zelvanor
