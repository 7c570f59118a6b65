/*
 * Works out how the nominal object is lit and how bright it looks, and separately how much an
 * eclipse dims the Moon. Positions are heliocentric, so the negated position of the observer is
 * the direction to the Sun. `compute_lighting` needs a step that already has its views, while
 * `lunar_eclipse_dimming` needs only a time.
 */
#include "output/ephemeris/lighting.h"

#include <algorithm>
#include <cmath>

#include "engine/fitting/magnitude_law.h"
#include "lib/bodies/body_numbers.h"
#include "lib/bodies/eclipse.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// Half a turn when either vector has no length: what the observer is inside of is never in the way.
double angle_between(const Vec3& a, const Vec3& b) {
    const double lengths = vec3_length(a) * vec3_length(b);
    return lengths == 0 ? kPi : acos_clamped(vec3_dot(a, b) / lengths);
}

double shadowed_magnitude(double in_full_sun, double sun_fraction) {
    // Keeps zero out of the logarithm. Half the sunlight adds 0.75 magnitudes.
    if (sun_fraction <= 0)
        return kUnlitMagnitude;
    return std::min(in_full_sun - 2.5 * std::log10(sun_fraction), kUnlitMagnitude);
}

/// The umbral magnitude of an eclipse: how many of its own diameters the Moon has gone into the umbra.
double umbral_magnitude(const Vec3& earth, const Vec3& earth_to_moon) {
    constexpr double kShadowingRadius = 1.02 * kEarthRadiusAu;  // the atmosphere widens the shadow
    const double distance = vec3_length(earth_to_moon);
    // The angular radius of the umbra at the Moon's distance, seen from the Earth's centre: the
    // shadow starts as wide as the Earth and narrows because the Sun is larger.
    const double umbra_radius =
        kShadowingRadius / distance - (kSunRadiusAu - kShadowingRadius) / vec3_length(earth);
    // The heliocentric Earth vector is also the axis of the shadow. A Moon centred on the umbra's
    // edge gets 0.5, one that touches it from outside 0, and one just wholly inside 1.
    return (umbra_radius - angle_between(earth_to_moon, earth)) / (2 * kMoonRadiusAu / distance) + 0.5;
}

}  // namespace

Lighting compute_lighting(const EphemerisStep& step, double abs_mag) {
    const ObjectView& view = step.nominal();
    const Vec3 &object = view.heliocentric.position, &observer = step.observer.position;
    const EarthAndMoon bodies = earth_moon_posn(step.time.tt);
    const double observer_sun = vec3_length(observer);

    Lighting light;
    light.solar_r = vec3_length(object);
    light.elongation = angle_between(-observer, view.topocentric.position);
    light.phase_angle = phase_angle_from_distances(light.solar_r, view.delta, observer_sun);
    // The two fractions are multiplied, as if the bodies shaded the object independently: half and
    // half leave a quarter.
    light.sun_fraction = visible_sun_fraction(bodies.earth, object, kEarthRadiusAu) *
                         visible_sun_fraction(bodies.moon, object, kMoonRadiusAu);
    light.magnitude = shadowed_magnitude(abs_mag + magnitude_offset(light.solar_r, view.delta, observer_sun),
                                         light.sun_fraction);
    light.to_moon = (step.station.planet_no == kMoon ? bodies.earth : bodies.moon) - observer;
    light.moon_elongation = angle_between(-observer, light.to_moon);
    light.moon_separation = angle_between(light.to_moon, view.topocentric.position);
    return light;
}

double lunar_eclipse_dimming(double jd) {
    constexpr double kFirstNoticed = -0.75, kPartial = 0.25, kTotal = 1;  // umbral magnitudes
    constexpr double kDimmingInTotality = 9;
    const EarthAndMoon bodies = earth_moon_posn(jd);
    const double depth = umbral_magnitude(bodies.earth, bodies.moon - bodies.earth);
    // Negative magnitudes are still outside the umbra, so dimming starts before the Moon reaches
    // it.
    if (depth <= kFirstNoticed)
        return 0;
    if (depth < kPartial)
        return 1.45 * square(depth - kFirstNoticed);
    // At a depth of 1 the quotient would be 2.25 / 0.25 = 9, so the dimming does not jump when
    // totality begins.
    return depth < kTotal ? 2.25 / (1.25 - depth) : kDimmingInTotality;
}

}  // namespace zelvanor
