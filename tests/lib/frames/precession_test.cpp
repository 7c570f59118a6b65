/*
 * Checks the chain that takes a J2000 direction to the horizon, link by link, against ERFA:
 * nutation and obliquity, precession matrices, fixed ecliptic and galactic frames, then altitude
 * and azimuth. Differences are reduced to arcseconds by two overloads, one for matrices and one
 * for directions. Where both ways exist, the reverse conversion is checked too, and its treatment
 * of sidereal time differs from the forward one.
 */
#include "lib/frames/precession.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/frames/ecliptic.h"
#include "lib/frames/galactic.h"
#include "lib/frames/horizon.h"
#include "lib/frames/nutation.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kYearStep = 0.731;  // shares no period with the nutation

// Takes the largest distance between matching rows. For nearly equal unit rows that chord equals
// the angle between them in radians.
double arcsec_between(const Matrix3& ours, const double (&theirs)[3][3]) {
    double worst = 0;
    for (int row = 0; row < 3; ++row)
        worst =
            std::max(worst, vec3_length(ours[row] - Vec3{theirs[row][0], theirs[row][1], theirs[row][2]}));
    return worst * kArcsecPerRadian;
}

// Compares directions as points on the sphere, so right ascensions a whole turn apart count as
// equal.
double arcsec_between(RaDec a, RaDec b) {
    return eraSeps(a.ra, a.dec, b.ra, b.dec) * kArcsecPerRadian;
}

TEST(Nutation, AgreesWithErfa) {
    for (double year = 1900; year <= 2100; year += kYearStep) {
        const double jd = year_to_jd(year);
        double longitude, obliquity;
        eraNut80(jd, 0, &longitude, &obliquity);
        const NutationAngles ours = nutation_in_longitude_obliquity(centuries_since_j2000(jd));
        // The library gives nutation in arcseconds and ERFA in radians, so ERFA's value is the one
        // scaled.
        EXPECT_NEAR(ours.longitude, longitude * kArcsecPerRadian, 0.0002) << year;
        EXPECT_NEAR(ours.obliquity, obliquity * kArcsecPerRadian, 0.002) << year;
        EXPECT_NEAR(obliquity_of_ecliptic(centuries_since_j2000(jd)), eraObl80(jd, 0),
                    0.01 * kRadiansPerArcsec);
    }
}

// The argument is in centuries, so the obliquity stays at its value for 10,000 years from J2000 on
// either side, even for an absurd date.
TEST(Nutation, ObliquityIsHeldBeyondItsRange) {
    EXPECT_NEAR(obliquity_of_ecliptic(100.5), obliquity_of_ecliptic(100), 1e-10);
    EXPECT_NEAR(obliquity_of_ecliptic(-1e9), obliquity_of_ecliptic(-100), 1e-10);
}

TEST(Precession, MatricesAgreeWithErfa) {
    for (double year = 1900; year <= 2100; year += kYearStep) {
        double mean[3][3], apparent[3][3];
        eraPmat76(year_to_jd(year), 0, mean);
        eraPnm80(year_to_jd(year), 0, apparent);
        EXPECT_LT(arcsec_between(equatorial_precession_from_2000(year), mean), 1e-6) << year;
        EXPECT_LT(arcsec_between(equatorial_precession_matrix(2000, year), mean), 0.01) << year;
        EXPECT_LT(arcsec_between(precession_nutation_matrix(year), apparent), 0.002) << year;

        // This changes the apparent matrix in place, so the comparison above must come first.
        // Moving the origin of right ascension by the equation of the equinoxes lets the result be
        // paired with mean sidereal time and still give the apparent hour angle.
        eraRz(eraEqeq94(year_to_jd(year), 0), apparent);  // ERFA's has two more terms, of 0.003"
        EXPECT_LT(arcsec_between(precession_nutation_matrix_ex(year, 0, 0), apparent), 0.005) << year;
    }
}

TEST(Precession, ChainsAndReverses) {
    const RaDec start{6.28, -0.7};
    const RaDec direct = precess_ra_dec_years(start, 1950, 1875);
    EXPECT_LT(arcsec_between(precess_ra_dec_years(direct, 1875, 1950), start), 1e-6);
    EXPECT_LT(
        arcsec_between(precess_ra_dec_years(precess_ra_dec_years(start, 1950, 2000), 2000, 1875), direct),
        1e-6);
    // Starting at 6.28, just below a full turn of 6.2832, a century adds about 0.022 radians. The
    // result near 6.302 must not be wrapped to 0.019.
    EXPECT_GT(precess_ra_dec_years(start, 2000, 2100).ra, kTwoPi) << "stays beside the input across 0h";
}

TEST(Ecliptic, PoleIsWhereTheObliquityPutsIt) {
    const RaDec pole = xyz_to_ra_dec(ecliptic_to_equatorial_j2000(Vec3{0, 0, 1}));
    EXPECT_NEAR(pole.ra, 18 * kRadiansPerHour, 1e-15);
    // The declination is 90 - 23.4393 = 66.5607 degrees.
    EXPECT_NEAR(pole.dec, kHalfPi - 84381.448 * kRadiansPerArcsec, 1e-15);
    EXPECT_NEAR(equatorial_to_ecliptic_j2000(vec3_from_polar(pole.ra, pole.dec)).z, 1, 1e-15);
}

TEST(Galactic, AgreesWithErfaAndDeVaucouleurs) {
    for (const RaDec direction : {RaDec{4.65, -0.505}, RaDec{0.1, 1.2}, RaDec{3, 0}}) {
        RaDec expected;
        eraIcrs2g(direction.ra, direction.dec, &expected.ra, &expected.dec);
        const LonLat ours = ra_dec_to_galactic(direction);
        EXPECT_LT(arcsec_between({ours.lon, ours.lat}, expected), 1e-4);
        EXPECT_LT(arcsec_between(supergalactic_to_ra_dec(ra_dec_to_supergalactic(direction)), direction),
                  0.01);
    }
    // Supergalactic longitude zero lies on the galactic equator at longitude 137.37 degrees, which
    // fixes the origin as well as the pole.
    const LonLat origin = ra_dec_to_supergalactic(galactic_to_ra_dec({137.37 * kRadiansPerDegree, 0}));
    EXPECT_LT(arcsec_between({origin.lon, origin.lat}, {0, 0}), 0.1);
}

TEST(Horizon, AgreesWithErfaBothWays) {
    const double jd = 2460400.3;
    const RaDec star{1.1, 0.4};
    double precession[3][3], j2000[3], precessed[3];
    RaDec of_date;
    // Precession alone is applied here, without nutation, to get the mean place of date.
    eraPmat76(jd, 0, precession);
    eraS2c(star.ra, star.dec, j2000);
    eraRxp(precession, j2000, precessed);
    eraC2s(precessed, &of_date.ra, &of_date.dec);

    for (const LonLat site : {LonLat{-1.9, 0.56}, LonLat{2.6, -0.55}, LonLat{0.3, 1.5}, LonLat{-0.4, 0}}) {
        // Site longitude is positive eastward. The mean hour angle serves the way back, and the
        // one with the equation of the equinoxes serves the way out.
        const double mean_hour_angle = eraGmst82(jd, 0) + site.lon - of_date.ra;
        const double hour_angle = eraAnpm(mean_hour_angle + eraEqeq94(jd, 0));
        double azimuth, altitude;
        eraHd2ae(hour_angle, of_date.dec, site.lat, &azimuth, &altitude);
        const HorizonPosition ours = ra_dec_to_alt_az_precessed(star, site, jd);
        // The library counts azimuth from south and ERFA from north, hence the half turn.
        EXPECT_LT(arcsec_between({ours.azimuth_from_south + kPi, ours.altitude}, {azimuth, altitude}), 0.02);
        EXPECT_NEAR(ours.minus_hour_angle, -hour_angle, 1e-7);

        eraHd2ae(mean_hour_angle, of_date.dec, site.lat, &azimuth, &altitude);
        EXPECT_LT(arcsec_between(alt_az_to_ra_dec_precessed(azimuth, altitude, site, jd), star), 0.02);
        // An altitude of 100 degrees at azimuth 30 is the same point as 80 degrees at azimuth 210.
        EXPECT_LT(arcsec_between(alt_az_to_ra_dec_precessed(azimuth + kPi, kPi - altitude, site, jd), star),
                  0.02)
            << "past the zenith";
    }
}

// At a pole there is no south to measure from, so the hour angle takes the place of azimuth and
// the direction can still be recovered.
TEST(Horizon, AzimuthAtAPoleStillNamesTheDirection) {
    const RaDec star{1.1, -0.4};
    const LonLat south_pole{0, -kHalfPi};
    const HorizonPosition ours = ra_dec_to_alt_az_precessed(star, south_pole, kJ2000);
    EXPECT_EQ(ours.azimuth_from_south, ours.minus_hour_angle);
    EXPECT_NEAR(ours.altitude, 0.4, 1e-12);
    const RaDec back =
        alt_az_to_ra_dec_precessed(ours.azimuth_from_south + kPi, ours.altitude, south_pole, kJ2000);
    // The way out includes the equation of the equinoxes and the way back doesn't. At declination
    // -0.4 that shift in right ascension shrinks by cos(0.4), or 0.92.
    EXPECT_LT(arcsec_between(back, star), 15) << "all but the equation of the equinoxes";
}

}  // namespace
}  // namespace zelvanor
