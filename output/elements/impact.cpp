/*
 * Turns a position relative to a body into a longitude, latitude and height on its rotating
 * surface, and uses that to time an impact or launch. The crossing is found by bisection between
 * the pericentre and a moment two hours to one side of it, with the orbit placed over the surface
 * anew at each step.
 */
#include "output/elements/impact.h"

#include <cmath>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/time/delta_t.h"

namespace zelvanor {
namespace {

PlanetFixedPlace place_under_orbit(const ElementsRecord& elements, double jd) {
    const Vec3 position = ecliptic_to_equatorial_j2000(elements_to_position_at_time(elements, jd));
    // The orbit runs on TT but the body's rotation is taken at UT, hence the subtraction of delta
    // T.
    return planet_fixed_lon_lat(jd - delta_t_seconds(jd) / kSecondsPerDay, position, elements.central_obj);
}

}  // namespace

PlanetFixedPlace planet_fixed_lon_lat(double jd_ut, const Vec3& position, int body, PlaceMeasure measure) {
    const Vec3 metres = to_body_fixed_frame(body, jd_ut, position) * kMetresPerAu;
    const double longitude = angle_0_to_2pi(std::atan2(metres.y, metres.x));
    const double from_axis = std::hypot(metres.x, metres.y);
    const double radius = body_equatorial_radius(body);
    // The scaling below divides by the radius, so a body without one gets the geocentric answer
    // whichever measure was asked for.
    if (measure == PlaceMeasure::kGeocentric || radius == 0)
        return {{longitude, std::atan2(metres.z, from_axis)}, vec3_length(metres)};
    const GeodeticPlace place = lat_alt_from_parallax(from_axis / radius, metres.z / radius, body);
    return {{longitude, place.latitude}, place.altitude};
}

std::optional<SurfaceCrossing> impact_or_launch_time(const ElementsRecord& elements, CrossingKind kind) {
    constexpr double kSearchDays = 2 / kHoursPerDay;
    constexpr int kBisections = 25;
    const double surface = elements.central_obj == kEarth ? setting_as_double("COLLISION_ALTITUDE") : 0;
    // Written as a negation so that a NaN pericentre distance also gives nothing.
    if (!(elements.q * kMetresPerAu <= body_equatorial_radius(elements.central_obj) + surface))
        return std::nullopt;

    double inside = 0;  // days from the pericentre
    double outside = kind == CrossingKind::kImpact ? -kSearchDays : kSearchDays;
    PlanetFixedPlace under;
    // 25 halvings shrink the two hours to 7200 s / 2^25, about 0.2 ms.
    for (int i = 0; i < kBisections; ++i) {
        const double middle = (inside + outside) / 2;
        under = place_under_orbit(elements, elements.perih_time + middle);
        (under.metres < surface ? inside : outside) = middle;
    }
    return SurfaceCrossing{kind, elements.perih_time + (inside + outside) / 2, under.place};
}

}  // namespace zelvanor
