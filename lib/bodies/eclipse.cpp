#include "lib/bodies/eclipse.h"

#include <algorithm>
#include <array>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// The Sun's brightness as a polynomial in mu, the cosine of the angle between the line of sight and the
/// surface normal (Neckel & Labs 1994, Solar Physics 153, 91).
constexpr std::array kLimbDarkening = {0.28392, 1.36896, -1.75998, 2.22154, -1.56074, 0.4463};
constexpr int kRingCount = 5;

/// The light from the rim of the disk that lies outside the circle with this mu.
constexpr double rim_flux(double mu) {
    double flux = 0;
    double power = mu * mu;
    for (size_t i = 0; i < kLimbDarkening.size(); ++i, power *= mu)
        flux += kLimbDarkening[i] * power / static_cast<double>(i + 2);
    return flux;
}

/// The share of the light that comes from within a radius, given squared and in units of the disk's.
double flux_within(double radius_squared) {
    return 1 - rim_flux(std::sqrt(std::max(0.0, 1 - radius_squared))) / rim_flux(1);
}

/// The share of a unit circle that a second circle leaves uncovered.
double uncovered_share(double separation, double radius) {
    if (separation >= radius + 1)
        return 1;
    if (separation <= radius - 1)
        return 0;
    if (separation <= 1 - radius)
        return 1 - square(radius);
    const double chord_x =
        std::clamp((square(separation) + 1 - square(radius)) / (2 * separation), -1.0, 1.0);
    const double chord_y = std::sqrt(1 - square(chord_x));
    const double own_angle = std::atan2(chord_y, chord_x);
    const double other_angle = std::atan2(chord_y, separation - chord_x);
    return 1 - (own_angle + other_angle * square(radius) - chord_y * separation) / kPi;
}

/// Adds up rings of equal area, from the innermost that the body's limb touches. All three are angles.
double partial_eclipse_fraction(double separation, double body_radius, double sun_radius) {
    const double innermost = std::min(1.0, square((separation - body_radius) / sun_radius));
    struct Disk {
        double area = 0, flux = 0, uncovered_area = 0;
    } inner;
    double fraction = 0;
    for (int ring = 0; ring <= kRingCount; ++ring) {
        const double area = innermost + ring * (1 - innermost) / kRingCount;
        if (area <= inner.area)
            continue;
        const double radius = sun_radius * std::sqrt(area);
        const Disk outer{area, flux_within(area),
                         area * uncovered_share(separation / radius, body_radius / radius)};
        fraction += (outer.flux - inner.flux) * (outer.uncovered_area - inner.uncovered_area) /
                    (outer.area - inner.area);
        inner = outer;
    }
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

double visible_sun_fraction(const Vec3& body, const Vec3& observer, double body_radius) {
    const Vec3 from_body = observer - body;
    const double behind = vec3_dot(body, from_body);
    const double sun_distance = vec3_length(body);
    if (behind < 0 || sun_distance == 0 || body_radius <= 0)
        return 1;
    const double distance = vec3_length(from_body);
    if (body_radius > distance)
        return 0;

    const double separation = acos_clamped(behind / (distance * sun_distance));
    const double body_angle = std::asin(body_radius / distance);
    const double sun_angle = kSunRadiusAu / sun_distance;
    if (separation > body_angle + sun_angle)
        return 1;
    if (body_angle > sun_angle + separation)
        return 0;
    return partial_eclipse_fraction(separation, body_angle, sun_angle);
}

}  // namespace zelvanor
