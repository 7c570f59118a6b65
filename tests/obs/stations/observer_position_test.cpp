/*
 * Checks where an observer is in space, and how high the Sun and the object stand in its sky,
 * against ERFA and plain geometry. Station codes are looked up first, and the same coordinates
 * then go both to the tested code and to an independent calculation. Observations come from a
 * helper that fills in a record before it is given its place. Positions are heliocentric ecliptic
 * vectors in AU, so they are turned to the equator before a comparison with ERFA, and the vector
 * to the Sun is the negative of the observer's position.
 */
#include "obs/stations/observer_position.h"

#include <erfa.h>
#include <erfam.h>
#include <gmock/gmock.h>

#include "lib/bodies/planet_cache.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/bounded_text.h"
#include "lib/support/constants.h"
#include "lib/time/delta_t.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/sky_altitudes.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// 9:00 on 2014 December 9, the same instant as the 09.37500 in the second line of the spacecraft
// test below.
constexpr double kJd = 2457000.875;

ObservationRecord placed_observation(const char* code, char note2 = 'C', int offset_center = 0) {
    ObservationRecord obs;
    obs.jd = kJd;
    obs.ra = 1;
    obs.dec = 0.3;
    obs.note2 = note2;
    obs.offset_center = offset_center;
    strlcpy(obs.mpc_code, code);
    set_obs_location(obs);
    return obs;
}

Vec3 earth_at(double jd) {
    return get_cached_planet_position(kHeliocentricEarth, jd);
}

double km_between(const Vec3& a, const Vec3& b) {
    return vec3_length(a - b) * kKmPerAu;
}

TEST(ObserverPosition, OffsetFromTheGeocentreAgreesWithErfa) {
    for (const char* code : {"568", "E12", "259"}) {
        const StationRecord site = lookup_observer_station(code).station;
        for (double jd = 2440000.3; jd < 2460000; jd += 1999.37) {
            double fixed[3], to_fixed[3][3], inertial[3];
            eraGd2gc(ERFA_GRS80, site.lon, site.lat, site.alt, fixed);
            // UT1 is TT less delta T. Passing that small difference as a separate argument keeps
            // digits that would be lost beside a seven-figure Julian date. Polar motion is taken
            // as zero.
            eraC2t06a(jd, 0, jd, -delta_t_seconds(jd) / kSecondsPerDay, 0, 0, to_fixed);
            // The matrix turns celestial axes into Earth-fixed ones, so its transpose carries the
            // site into space.
            eraTrxp(to_fixed, fixed, inertial);
            const Vec3 expected = Vec3{inertial[0], inertial[1], inertial[2]} / kMetresPerAu;
            const Vec3 offset =
                compute_earth_observer_loc(jd, site.rho_cos_phi, site.rho_sin_phi, site.lon) - earth_at(jd);
            EXPECT_LT(km_between(ecliptic_to_equatorial_j2000(offset), expected), 0.05) << code << ' ' << jd;
        }
    }
}

TEST(ObserverPosition, SiteMovesAsItsPositionChangesAndEastOfThePrimeMeridian) {
    // The step is a power of two, so kJd plus or minus it is exact and the quotient below has no
    // error from rounded times. The radius is about 5984 km.
    constexpr double kStep = 1. / 1024, kRadius = 4e-5;
    for (const int body : {kEarth, kMoon, kMars, kVenus, kUranus}) {
        const auto offset = [body](double jd, double rho_cos, double rho_sin, double lon) {
            // Taking away the body's centre, which is what zero rho values give, leaves only the
            // part of the motion that comes from rotation.
            return observer_position_at_jd(jd, body, rho_cos, rho_sin, lon) -
                   observer_position_at_jd(jd, body, 0, 0, 0);
        };
        const Vec3 velocity =
            observer_velocity_at_jd(kJd, body, kRadius, 0, 1) - observer_velocity_at_jd(kJd, body, 0, 0, 0);
        const Vec3 quotient =
            (offset(kJd + kStep, kRadius, 0, 1) - offset(kJd - kStep, kRadius, 0, 1)) / (2 * kStep);
        // The rate leaves out the Moon's libration.
        EXPECT_LT(vec3_length(velocity - quotient) / vec3_length(quotient), body == kMoon ? 1e-3 : 1e-4)
            << body;
        // Sites at longitude 0, at 90 degrees and on the axis must form a right-handed set of unit
        // vectors, giving +1. Longitudes counted westward would give -1, and a wrong scale would
        // enter cubed.
        const Vec3 pole = vec3_cross(offset(kJd, 1, 0, 0), offset(kJd, 1, 0, kHalfPi));
        EXPECT_NEAR(vec3_dot(pole, offset(kJd, 0, 1, 0)), 1, 1e-9) << body;
    }
}

TEST(ObserverPosition, LagrangePoints) {
    const auto state = [](const char* code) {
        return observer_state_at_jd(kJd, lookup_observer_station(code).station);
    };
    const Vec3 jupiter = state("Jup").position;
    const ObserverState leading = state("SJ4");
    // The Sun, Jupiter and the leading point form an equilateral triangle, so both distances equal
    // Jupiter's own. The sign of z then tells the point ahead from the one behind.
    EXPECT_NEAR(vec3_length(leading.position), vec3_length(jupiter), 1e-12);
    EXPECT_NEAR(vec3_length(leading.position - jupiter), vec3_length(jupiter), 1e-12);
    EXPECT_GT(vec3_cross(jupiter, leading.position).z, 0);
    EXPECT_LT(vec3_cross(jupiter, state("SJ5").position).z, 0);
    // Moving in a straight line for 0.01 day, or 14.4 minutes, must end within 1 km of the
    // position computed for the later time. This ties the velocity to the position.
    EXPECT_LT(km_between(leading.position + leading.velocity * 0.01,
                         observer_position_at_jd(kJd + 0.01, 9024, 0, 0, 0)),
              1);
    EXPECT_NEAR(km_between(state("SE2").position, earth_at(kJd)), 1.5e6, 3e4);
    EXPECT_NEAR(km_between(state("EM1").position, state("Lun").position), 58000, 4000);
    EXPECT_LT(observer_state_at_jd(kJd, {.planet_no = 9099, .name = "", .code = ""}).status, 0);
}

TEST(ObserverPosition, ObservationsThatCannotBePlacedAreExcluded) {
    write_test_file("rovers.txt", "Bad ! no bodies named                    @9001 Undefined point\n");
    // The nine-character label gives the reason for a refusal. "zzz" is there twice because both
    // records must be marked although its message may be shown only once. The last case is the
    // control: the same code with a usable centre stays included.
    const struct {
        ObservationRecord obs;
        const char* label;
        std::uint32_t flags;
    } cases[] = {
        {placed_observation("zzz"), "? NoCode ", OBS_NEVER_INCLUDE},
        {placed_observation("zzz"), "? NoCode ", OBS_NEVER_INCLUDE},
        {placed_observation("C51"), "? offset ", OBS_NEVER_INCLUDE | OBS_NO_OFFSET},
        {placed_observation("C51", 'S', 606), "? centre ", OBS_NEVER_INCLUDE},
        {placed_observation("Bad"), "? place  ", OBS_NEVER_INCLUDE},
        {placed_observation("C51", 'S', 399), "         ", 0},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.obs.columns_57_65, c.label);
        EXPECT_EQ(c.obs.flags, c.flags);
        EXPECT_EQ(c.obs.is_included, c.flags == 0);
    }
    // An unknown code still leaves the record with a position, that of the geocentre.
    EXPECT_EQ(cases[0].obs.obs_posn, earth_at(kJd));
    EXPECT_THAT(shown_messages(), ::testing::ElementsAre(::testing::HasSubstr("zzz")));
}

TEST(ObserverPosition, SpacecraftKeepsItsOffsetWhenTheTimeIsShifted) {
    // Centre 10 is the Sun, the origin of these positions, so the spacecraft comes out at zero
    // until an offset is added.
    EXPECT_EQ(placed_observation("C49", 'S', 10).obs_posn, Vec3{});
    ObservationRecord obs = placed_observation("C51", 'S', 399);
    const Vec3 offset = {5e-5, 0, 0};
    obs.obs_posn += offset;
    // The Earth moves about 650,000 km in a quarter of a day. The shift has to replace that part
    // and carry over the offset of some 7480 km unchanged.
    shift_observation_time(obs, 0.25);
    EXPECT_LT(km_between(obs.obs_posn, earth_at(kJd + 0.25) + offset), 1e-6);
}

TEST(SkyAltitudes, GroundStationAgreesWithErfa) {
    const ObservationRecord obs = placed_observation("568");
    const StationRecord site = lookup_observer_station("568").station;
    const auto expect_direction = [&](const SkyDirection& found, const Vec3& ecliptic) {
        const Vec3 v = ecliptic_to_equatorial_j2000(ecliptic);
        double inertial[3] = {v.x, v.y, v.z}, to_fixed[3][3], fixed[3], lon, lat, azimuth, altitude;
        eraC2t06a(kJd, 0, kJd, -delta_t_seconds(kJd) / kSecondsPerDay, 0, 0, to_fixed);
        eraRxp(to_fixed, inertial, fixed);
        eraC2s(fixed, &lon, &lat);
        // East longitudes make the local hour angle the site's longitude minus that of the
        // direction.
        eraHd2ae(site.lon - lon, lat, site.lat, &azimuth, &altitude);
        // One angular separation is compared instead of two coordinates, so neither the step from
        // 360 to 0 degrees in azimuth nor a direction near the zenith can spoil the check.
        const double error =
            eraSeps(azimuth, altitude, found.azimuth * kRadiansPerDegree, found.altitude * kRadiansPerDegree);
        EXPECT_LT(error * kDegreesPerRadian, 0.01);
    };
    const auto sky = sun_and_object_alt_az(obs);
    ASSERT_TRUE(sky);
    expect_direction(sky->object, obs.vect);
    expect_direction(sky->sun, -obs.obs_posn);
}

TEST(SkyAltitudes, SpacecraftHasAltitudesOnly) {
    ObservationRecord obs = placed_observation("500", 'S', 399);
    EXPECT_FALSE(sun_and_object_alt_az(obs));
    // The spacecraft is 7000 km due north of the geocentre, so its zenith is the celestial pole
    // and altitude equals declination. The tiny x and y tilt this by about 1e-6 degrees, within
    // the tolerance.
    obs.second_line = "00433         s2014 12 09.37500 1 +00000.0001 +00000.0001 +07000.0000        500";
    const auto sky = sun_and_object_alt_az(obs);
    ASSERT_TRUE(sky);
    EXPECT_NEAR(sky->object.altitude, obs.dec * kDegreesPerRadian, 1e-5);
    EXPECT_NEAR(sky->sun.altitude, -22.8, 0.1);  // the Sun's declination on December 9
    EXPECT_FALSE(sky->sun.has_azimuth());
}

}  // namespace
}  // namespace zelvanor
