/*
 * Works out the pull that a planet's flattened figure adds to that of its mass. An offset from the
 * planet goes either through the Earth's full field, evaluated in the rotating frame, or through a
 * short sum of J2 to J4 about the pole. Both paths take the planet's orientation from one shared
 * cache, which holds a single day for each body and must be released when Delta-T or the rotation
 * models change.
 */
#include "engine/dynamics/oblateness.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/dynamics_settings.h"
#include "engine/dynamics/geopotential.h"
#include "lib/bodies/body_numbers.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/time/delta_t.h"

namespace zelvanor {
namespace {

constexpr int kUsualRotationSystem = 0;

/// J2 R^2, J3 R^3 and J4 R^4, with the radius R in AU.
using ZonalTerms = std::array<double, 3>;
constexpr ZonalTerms kZonalTerms[] = {
    {1.9679564320309447e-12, -1.962636751291471e-19, -5.3525682308237324e-24},  // Earth
    {1.0082942220904489e-12, 3.6830893862876117e-19, -4.0863723148046836e-24},  // Mars
    {3.356258332616731e-9, -4.9114374532855855e-18, -3.059683399630878e-17},    // Jupiter
    {2.6494327883423878e-9, 0, -2.4733735380535687e-17},                        // Saturn
    {1.0247799296046516e-10, 0, -2.914069395217531e-20},                        // Uranus
    {9.690359020223183e-11, 0, -2.7032364449312123e-20}};                       // Neptune

struct DailyOrientation {
    // NaN equals no date, so an entry that was never filled fails the comparison in
    // `daily_orientation` and is worked out.
    double jd = NAN;
    Matrix3 matrix{};
    double rate = 0;  ///< radians a day
};

DailyOrientation orientation_at(int body, double jd) {
    const double jd_ut = jd - delta_t_seconds(jd) / kSecondsPerDay;
    const Matrix3 equatorial = planet_orientation_matrix(body, kUsualRotationSystem, jd_ut).matrix;
    const Vec3 meridian = equatorial_to_ecliptic_j2000(equatorial[0]);
    const Vec3 pole = equatorial_to_ecliptic_j2000(equatorial[2]);
    // The second row is rebuilt from the other two, which makes the frame right-handed whatever
    // the sense of the model's own matrix.
    return {jd,
            {meridian, vec3_cross(pole, meridian), pole},
            planet_rotation_rate(body, kUsualRotationSystem) * kRadiansPerDegree};
}

/// They follow Delta-T and the rotation models.
std::array<DailyOrientation, kMoon + 1> orientation_cache;

const DailyOrientation& daily_orientation(int body, double jd) {
    // JDs from 2460000.5 up to, but not including, 2460001.5 share the entry for 2460001, so the
    // turn left to the caller is at most half a day's either way.
    const double noon = std::floor(jd + 0.5);
    if (orientation_cache[body].jd != noon)
        orientation_cache[body] = orientation_at(body, noon);
    return orientation_cache[body];
}

/// The gradient of -sum Jn R^n Pn(s) / d^(n+1), s being the sine of the latitude, for a GM of 1.
/// Degree n gives Jn R^n (P'n+1(s) radial - P'n(s) pole) / d^(n+2).
Vec3 zonal_acceleration(const ZonalTerms& terms, const Vec3& pole, const Vec3& offset) {
    const double distance = vec3_length(offset);
    const Vec3 radial = offset / distance;
    const double s = vec3_dot(radial, pole), s2 = s * s;
    const double slopes[] = {3 * s, (15 * s2 - 3) / 2, s * (35 * s2 - 15) / 2,
                             ((315 * s2 - 210) * s2 + 15) / 8};  // P'2 to P'5
    Vec3 sum;
    // Degree 2 divides by d^4, and each further degree by one more power of d.
    double power = square(square(distance));
    for (size_t i = 0; i < terms.size(); ++i, power *= distance)
        sum += (slopes[i + 1] * radial - slopes[i] * pole) * (terms[i] / power);
    return sum;
}

int geopotential_terms_at(double distance) {
    constexpr int kFewestTerms = 3;
    constexpr double kLowestAltitude = 0.04;
    const double altitude = distance / kEarthRadiusAu - 1;
    // Written as a negation so that a NaN distance lands here too, along with a point at or below
    // the surface.
    if (!(altitude > 0))
        return kFewestTerms;
    // With `geo_terms` at 10, an altitude of 0.5 Earth radii gives 3 + 20 = 23 terms; below 0.04
    // radii the count stops growing, at 253.
    return saturating_int(kFewestTerms + dynamics_settings().geo_terms / std::max(altitude, kLowestAltitude));
}

}  // namespace

Matrix3 cached_planet_orientation(int body, double jd) {
    const DailyOrientation& daily = daily_orientation(body, jd);
    Matrix3 matrix = daily.matrix;
    matrix3_rotate_rows(matrix, kAxisX, kAxisY, -daily.rate * (jd - daily.jd));
    return matrix;
}

bool has_oblateness(int body) {
    return body >= kEarth && body <= kNeptune;
}

// Check `has_oblateness` first: the planet's number indexes the table of zonal terms without a
// test.
Vec3 oblateness_acceleration(int planet, double mass_ratio, double jd, const Vec3& offset) {
    if (planet == kEarth && dynamics_settings().geo_terms > 0) {
        const Matrix3 to_earth = cached_planet_orientation(kEarth, jd);
        const int n_terms = geopotential_terms_at(vec3_length(offset));
        return matrix3_apply_transpose(to_earth,
                                       geo_potential_accel(matrix3_apply(to_earth, offset), n_terms));
    }
    // Spin about the pole leaves the pole in place, so the noon matrix serves here without the
    // turn to the exact time.
    const Vec3& pole = daily_orientation(planet, jd).matrix[kAxisZ];
    return kSolarGm * mass_ratio * zonal_acceleration(kZonalTerms[planet - kEarth], pole, offset);
}

void release_orientation_cache() {
    orientation_cache = {};
}

}  // namespace zelvanor
