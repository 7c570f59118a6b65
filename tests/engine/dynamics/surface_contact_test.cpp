/*
 * Flies points along straight lines past the Moon, the Earth and the Sun and checks on which body,
 * and at which second, a single step makes contact. Line supplies the states at both ends of the
 * step and, through state_at, those between, so no force acts and the expected times follow from
 * plain geometry.
 */
#include "engine/dynamics/surface_contact.h"

#include <gmock/gmock.h>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/oblateness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

constexpr double kKmPerSecond = kSecondsPerDay / kKmPerAu;  // in AU/day

/// A straight line, at a steady speed, past a body: the geometry alone.
struct Line {
    int body;
    double closest_jd;
    Vec3 closest_km;  ///< from the body's centre
    Vec3 velocity;    ///< km/s

    // The body's own position and velocity at the same instant are added, so the path is straight
    // as seen from the moving body, not from the Sun.
    StateVector at(double jd) const {
        const Vec3 offset = closest_km / kKmPerAu + velocity * kKmPerSecond * (jd - closest_jd);
        return get_body_position_velocity(jd, body) + StateVector{offset, velocity * kKmPerSecond};
    }

    // The Line travels as an untyped pointer, so it has to outlive the search; contact() passes
    // `this`.
    static StateVector state_at(const void* line, double jd) {
        return static_cast<const Line*>(line)->at(jd);
    }

    /// Of a step from and to times in seconds after the closest point.
    std::optional<SurfaceContact> contact(double from, double to, double earth_height = 0) const {
        // Nothing orders the two ends: with from = 3000 and to = -3000 the step runs back in time.
        const double t0 = closest_jd + from / kSecondsPerDay, t1 = closest_jd + to / kSecondsPerDay;
        return surface_contact_in_step({t0, t1, at(t0), at(t1), state_at, this}, earth_height);
    }
};

TEST(SurfaceContact, IsWhereALineFirstMeetsTheFigureWithinTheStep) {
    constexpr double kMoonKm = 1737.4, kPolarKm = 6356.752314140347;  // IAU 2015; GRS80
    const Vec3 pole = cached_planet_orientation(kEarth, kSampleEpoch)[kAxisZ];
    const Line through_moon{kMoon, kSampleEpoch, {1000, 0, 0}, {0, 2, 0}};
    const Line past_moon{kMoon, kSampleEpoch, {kMoonKm + 1, 0, 0}, {0, 2, 0}};
    // Reaches the pole at time 0, descending at 10 km/s. An earth_height of 100000 is met 10 s
    // sooner, that is 100 km up, so the height is in metres.
    const Line into_pole{kEarth, kSampleEpoch, pole * kPolarKm, pole * -10};
    const Line into_sun{kSun, kSampleEpoch, {695700, 0, 0}, {-500, 0, 0}};
    // Half the chord is sqrt(1737.4² - 1000²) = 1420.8 km, which takes 710.4 s at 2 km/s.
    const double half_chord = std::sqrt(kMoonKm * kMoonKm - 1000 * 1000) / 2;  // seconds
    const struct {
        const char* what;
        const Line& line;
        double from, to;  // seconds from the closest point
        double earth_height;
        std::optional<double> expected;  // seconds from the closest point
    } cases[] = {
        {"through the Moon within one step", through_moon, -3000, 3000, 0, -half_chord},
        {"into the Moon", through_moon, -3000, 0, 0, -half_chord},
        {"out of the Moon, back in time", through_moon, 3000, -3000, 0, half_chord},
        {"from inside the Moon", through_moon, 0, 3000, 0, 0},
        {"1 km past the Moon", past_moon, -3000, 3000, 0, std::nullopt},
        {"before the Moon", through_moon, -3000, -half_chord - 1, 0, std::nullopt},
        {"into the Earth at a pole", into_pole, -100, 100, 0, 0},
        {"into the air over a pole", into_pole, -100, 100, 100000, -10},
        {"into the Sun", into_sun, -1000, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<SurfaceContact> contact = c.line.contact(c.from, c.to, c.earth_height);
        ASSERT_EQ(contact.has_value(), c.expected.has_value()) << c.what;
        if (!contact)
            continue;
        EXPECT_EQ(contact->body, c.line.body) << c.what;
        // A double holding a Julian date near 2.46 million resolves about 0.04 ms, well inside
        // this tolerance of 1 ms.
        EXPECT_NEAR((contact->jd - c.line.closest_jd) * kSecondsPerDay, *c.expected, 0.001) << c.what;
    }
}

}  // namespace
}  // namespace zelvanor
