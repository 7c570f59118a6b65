/*
 * Tests geometry on the sphere and on flattened bodies, and the lookup of constellations. Inverse
 * functions are fed the results of the forward ones, and ERFA, a brute-force search or published
 * areas supply the independent answers. The constellation lookup takes degrees at its own equinox,
 * so J2000 star positions are precessed before use.
 */
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <map>

#include "lib/frames/angles.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/constellation.h"
#include "lib/frames/precession.h"

namespace zelvanor {
namespace {

TEST(Angles, ReduceIntoHalfOpenTurn) {
    EXPECT_NEAR(angle_0_to_2pi(-1), kTwoPi - 1, 1e-15);
    EXPECT_NEAR(angle_0_to_2pi(1 + 3 * kTwoPi), 1, 1e-14);
    // Adding a turn to -1e-20 rounds to exactly one turn, which the half-open range excludes, so
    // the answer has to be 0.
    EXPECT_EQ(angle_0_to_2pi(-1e-20), 0);
}

TEST(Angles, SeparationAgreesWithErfaAndOffsetUndoesIt) {
    const LonLat from{1, 0.6};
    // The pairs include one some 2e-7 radians apart and one almost opposite, where the plain
    // arccosine of a dot product loses precision.
    for (const LonLat to :
         {LonLat{1 + 1e-7, 0.6 - 2e-7}, LonLat{0.2, 0.9}, LonLat{3, -0.1}, LonLat{4.14, -0.601}}) {
        const SkySeparation ours = separation_and_position_angle(from, to);
        EXPECT_NEAR(ours.distance, eraSeps(from.lon, from.lat, to.lon, to.lat), 1e-15);
        // ERFA's position angle runs the other way round and may be negative, so it is negated and
        // brought into 0 to 2 pi.
        EXPECT_NEAR(ours.position_angle, eraAnp(-eraPas(from.lon, from.lat, to.lon, to.lat)), 1e-8);
        const LonLat reached =
            offset_by_separation_and_position_angle(from, ours.distance, ours.position_angle);
        EXPECT_LT(eraSeps(reached.lon, reached.lat, to.lon, to.lat), 1e-14);
    }
    // Coinciding points have no direction between them, which the result must report.
    EXPECT_FALSE(separation_and_position_angle(from, from).has_position_angle);
}

TEST(BodyFigure, EarthAgreesWithErfaToAMillimetre) {
    const double radius = body_equatorial_radius(3);
    for (const double degrees : {-90., -89.99999, -33.3, -1e-7, 0., 19.8, 45., 89.9, 90.}) {
        for (const double altitude : {-430., 0., 4205., 3.6e7}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, " << altitude << " m");
            const double latitude = degrees * kRadiansPerDegree;
            double xyz[3];
            // At longitude 0 the y coordinate vanishes, so x is the distance from the axis.
            eraGd2gc(ERFA_GRS80, 0, latitude, altitude, xyz);
            const ParallaxConstants in_au = parallax_from_lat_alt(latitude, altitude, 3);
            EXPECT_NEAR(in_au.rho_cos_phi * kMetresPerAu, xyz[0], 1e-3);
            EXPECT_NEAR(in_au.rho_sin_phi * kMetresPerAu, xyz[2], 1e-3);
            // The inverse takes units of the equatorial radius, while the forward result is in AU.
            const GeodeticPlace place = lat_alt_from_parallax(xyz[0] / radius, xyz[2] / radius, 3);
            EXPECT_NEAR(place.latitude, latitude, 1e-3 / radius);
            EXPECT_NEAR(place.altitude, altitude, 1e-3);
        }
    }
}

TEST(BodyFigure, NormalReachesTheNearestPointOfAnyEllipse) {
    for (const double b : {1., 1 - 1e-15, 0.999, 0.6}) {
        for (const double r : {-2., -0.3, 0., 1e-12, 0.1, 0.9, 30.}) {
            for (const double z : {-1.5, -1e-13, 0., 0.05}) {
                SCOPED_TRACE(testing::Message() << "b " << b << " r " << r << " z " << z);
                double nearest = INFINITY;
                // The sampled minimum can exceed the true one slightly: half a step of 2.5e-4 at a
                // distance of 0.1 adds about 3e-7, within the 1e-6 allowed.
                for (double u = 0; u < kTwoPi; u += 5e-4)
                    nearest = std::min(nearest, std::hypot(std::cos(u) - r, b * std::sin(u) - z));
                const GeodeticPlace place = parallax_to_geodetic_latitude(1, b, r, z);
                // Altitude is negative inside the ellipse, while the search yields a plain
                // distance.
                EXPECT_NEAR(std::fabs(place.altitude), nearest, 1e-6);
                const ParallaxConstants back =
                    latitude_to_parallax_constants(place.latitude, place.altitude, 1, b);
                // Checks the point and not the latitude, because at the centre of a circle every
                // direction is equally near.
                EXPECT_LT(std::hypot(back.rho_cos_phi - r, back.rho_sin_phi - z), 1e-11);
            }
        }
    }
}

TEST(BodyFigure, UnknownBodyHasNoSize) {
    for (const int body : {-1, 15}) {
        EXPECT_EQ(body_equatorial_radius(body), 0);
        EXPECT_EQ(parallax_from_lat_alt(0.5, 100, body).rho_cos_phi, 0);
    }
}

TEST(Constellation, NamesThoseOfKnownStars) {
    const struct {
        double ra, dec;  // J2000, degrees (Hipparcos)
        std::string_view abbreviation;
    } stars[] = {
        {37.9546, 89.2641, "UMi"},    // Polaris
        {101.2872, -16.7161, "CMa"},  // Sirius
        {2.0969, 29.0904, "And"},     // Alpheratz, close to Pegasus
        {81.5730, 28.6075, "Tau"},    // Elnath, close to Auriga
        {359.8279, 6.8633, "Psc"},    // omega Psc, at 0h
        {236.0670, 6.4256, "Ser"},    // Unukalhai, in the head
        {275.3275, -2.8988, "Ser"},   // eta Ser, in the tail
        {186.6496, -63.0991, "Cru"},  // Acrux
        {317.1952, -88.9565, "Oct"},  // sigma Oct
    };
    for (const auto& star : stars) {
        const RaDec old = precess_ra_dec_years({star.ra * kRadiansPerDegree, star.dec * kRadiansPerDegree},
                                               2000, kConstellationEquinoxYear);
        EXPECT_EQ(
            constellation_at_position(old.ra * kDegreesPerRadian, old.dec * kDegreesPerRadian).abbreviation,
            star.abbreviation);
    }
    // Two whole turns are taken off, leaving 15 degrees.
    EXPECT_EQ(constellation_at_position(15 - 720, 87.99).abbreviation, "Cep");
    // Not-a-number and huge input must still end at a definite index instead of running past the
    // table.
    EXPECT_EQ(constellation_at_position(NAN, 1e300).index, 83);
}

TEST(Constellation, AreasAreThePublishedOnes) {
    constexpr double kStep = 0.5;
    std::map<std::string_view, double> area;
    // Each half-degree cell is sampled at its centre and weighted by the cosine of declination: at
    // 60 degrees it counts 0.125 square degrees, not 0.25.
    for (double dec = -90 + kStep / 2; dec < 90; dec += kStep)
        for (double ra = kStep / 2; ra < 360; ra += kStep)
            area[constellation_at_position(ra, dec).abbreviation] += kStep * kStep * cos_degrees(dec);
    // This has to precede the lookups below, because indexing a map adds missing names. The two
    // parts of Serpens share one entry.
    EXPECT_EQ(area.size(), 88U);
    // Square degrees, from Levin (1935), Handbook of the British Astronomical Association.
    const std::pair<const char*, double> published[] = {{"Hya", 1302.8}, {"Vir", 1294.4}, {"UMa", 1279.7},
                                                        {"Eri", 1137.9}, {"Oct", 291.0},  {"UMi", 255.9}};
    for (const auto& [name, expected] : published)
        EXPECT_NEAR(area[name], expected, 0.01 * expected) << name;
}

}  // namespace
}  // namespace zelvanor
