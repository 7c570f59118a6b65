/*
 * Checks the text of the elements file, its comment lines and the search for impacts. Most tests
 * choose elements whose results can be worked out by hand, write them through a `SampleObject` and
 * look for fragments of the file; those of impact times and places call the functions directly.
 * Settings, force model, sigmas and centre are globals that the writer reads at each call, so a
 * test sets them just before the write they are meant for. The return value carries warnings about
 * the orbit.
 */
#include "output/elements/write_elements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/dynamics/propagation.h"
#include "engine/variants/sr_orbits.h"
#include "lib/support/settings.h"
#include "obs/loading/object_nature.h"
#include "output/elements/impact.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr char kFile[] = "elements.txt";
constexpr char kSigmaLines[] =
    "Sigma_A1:    2.5e-11\nSigma_A2:     0.0012\nSigma_AMR:    0.004\n"
    "sigma_Tp      0.0011 days\nsigma_e       2.2e-5 \nsigma_q       3.3e-5 AU (4937 km)\n"
    "sigma_Q       0.0044 AU (658231 km)\nsigma_i       0.0005 deg\nsigma_M        0.006 deg\n"
    "sigma_omega    0.007 deg\nsigma_Omega    0.008 deg\nsigma_n:      9.9e-5\nsigma_a:      0.0001 AU "
    "(14960 km)\n";

/// Just above round values, so that blanking the surplus digits leaves those.
ElementsRecord tidy_asteroid() {
    return sample_elements(0.950000001, 0.400000001, 5.0000001, 130.0000001, 200.0000001, 19.9999999);
}

TEST(WriteElements, PutsSigmasBesideTheirValues) {
    set_setting("N_MOIDS", "-1");
    SampleObject object(tidy_asteroid());
    // Must follow the construction of the object, since the hash is taken over its finished
    // observations.
    object.set_covariance_sigmas(kSigmaLines);
    uncertainty_parameter = 6.5;
    EXPECT_EQ(object.write(kElementsWithSigmas | kElementsCompact), 0);
    // The values follow from q and e: a is 0.95 / 0.6 = 1.58333333, Q is a * 1.4 = 2.21666667, and
    // M is 20 days at 0.4947 degrees a day. The residuals are 0.3" in declination and none in
    // right ascension, so their mean over both coordinates is 0.3 / sqrt(2) = 0.21".
    EXPECT_EQ(read_test_file(kFile), R"(Orbital elements:  2023 RA1
   Perihelion 2023 Aug 24.00000 +/- 0.0011 TT =  0:00:00 (JD 2460180.50000)
Epoch 2023 Sep 13.0 TT = JDT 2460200.5                           Zelvanor
M   9.89408263 +/- 0.006            (J2000 ecliptic)
n   0.49470413 +/- 9.9e-5           Peri.  130.00000 +/- 0.007
a   1.58333333 +/- 0.0001           Node   200.00000 +/- 0.008
e   0.4000000 +/- 2.2e-5            Incl.    5.00000 +/- 0.0005
P   1.992/727.694d         H 18.17  G  0.15   U  6.5
q 0.95000000 +/- 3.3e-5    Q 2.21666667 +/- 0.0044
From 12 observations 2023 Aug. 22-Sept. 13; mean residual 0".21
)");
}

TEST(WriteElements, HidesTheSigmasOfAnotherSetOfObservations) {
    SampleObject object(near_earth_asteroid());
    object.set_covariance_sigmas(kSigmaLines);
    // Changes the set of observations after the hash was taken, so the sigmas no longer belong to
    // this orbit.
    object.observations[3].is_included = false;
    object.write(kElementsWithSigmas);
    EXPECT_THAT(read_test_file(kFile), AllOf(Not(HasSubstr("+/-")), HasSubstr("# Sigmas avail: 0\n")));
    // The sigmas are hidden for this write only; the global state must survive for the set that
    // they do belong to.
    EXPECT_EQ(sigma_availability, kCovarianceSigmas);
}

TEST(WriteElements, ShowsTheParametersOfEachForceModel) {
    // A value and its sigma share an exponent where that reads well: 1.234e-9 and 2.5e-11 become
    // (123.4 +/- 2.5)e-11. A sigma goes with the slot and not with the name, so the lone A2 of the
    // Yarkovsky model takes the first one.
    const struct {
        ForceModel model;
        const char* constraint;
        const char* text;
    } cases[] = {
        {kCometA1A2, "", ")\nA1: (123.4 +/- 2.5)e-11   A2: 0.5 +/- 0.0012 AU/day^2\nEpoch"},
        {kInverseSquareA1A2A3, "A1=0",
         "Constraint: A1=0\nA2: 0.5 +/- 0.0012   A3: -3e-10  AU/day^2 [1/r^2]\n"},
        {kCometA1A2A3Delay, "", "A3: -3e-10  AU/day^2\nDT: 2.46e+6 \n"},
        {kYarkovskyA2, "", ")\nA2: (123.4 +/- 2.5)e-11 AU/day^2 [1/r^2]\n"},
        {kImpulse, "", "   dz: -3e-10 m/s\nT0: 2023 Sep 14.250 +/- \n"},
        {kRadiationPressure, "", "13.0 TT; AMR 1.6119e-06 +/- 0.004 m^2/kg"},
    };
    SampleObject object(near_earth_asteroid());
    // One call serves all the cases, as the hash is not given the force model.
    object.set_covariance_sigmas(kSigmaLines);
    // The fourth value is shown as a plain number when it is a delay, 2.46e+6, and as a date when
    // it is the time of an impulse, September 14.250.
    const double extra_params[] = {1.234e-9, 0.5, -3e-10, kSampleEpoch + 1.25};
    std::copy(std::begin(extra_params), std::end(extra_params), object.orbit.begin() + kStateParams);
    for (const auto& c : cases) {
        set_force_model(c.model);
        object.write(kElementsWithSigmas, c.constraint);
        EXPECT_THAT(read_test_file(kFile), HasSubstr(c.text));
    }
}

TEST(WriteElements, NotesTheConstraint) {
    const struct {
        double ecc;
        const char* constraint;
        // The eccentricity shrinks to "1.0" only if the constraint is exactly "e=1" and the value
        // is close enough to 1: 1.0000005 passes and 1.000002 does not. A mass constraint shows
        // the mass found under its number, and one with an unknown number is reported as bad.
        const char* text;
    } cases[] = {{1.0000005, "e=1", "\ne   1.0            Incl."},
                 {1.000002, "e=1", "\ne   1.00000"},
                 {1.0000005, "e=1.5", "\ne   1.00000"},
                 {0.5, "m=1", "TT; m=1=4.7e-10\n"},
                 {0.5, "m(999999)", "TT; bad 'm(999999)'"}};
    write_test_file("mu1.txt", "    1 4.7e-10 Ceres\n");
    // Far longer than a usual reference, to show that it is written whole and once whatever the
    // constraint.
    set_setting("REFERENCE", std::string(400, 'r'));
    for (const auto& c : cases) {
        SampleObject(sample_elements(1.5, c.ecc, 10, 20, 30, 5)).write(0, c.constraint);
        std::string text = read_test_file(kFile);
        EXPECT_EQ(replace_all_in_string(text, std::string(400, 'r'), ""), 1);
        // A pass takes one blank off the end of a line, so it repeats until nothing is replaced.
        // The expected fragments can then end in a newline without regard to padding.
        while (replace_all_in_string(text, " \n", "\n") != 0) {
        }
        EXPECT_THAT(text, HasSubstr(c.text));
    }
}

TEST(WriteElements, CarriesSurplusMoidsToTheNextLine) {
    set_setting("MOIDS", "15");
    SampleObject(near_earth_asteroid()).write();
    EXPECT_THAT(line_with(kFile, "Epoch"),
                ContainsRegex("JDT 2460200.5   Earth MOID: 0\\.0[0-9]{3}   Ju: 3\\.[0-9]{4}$"));
    // The first 33 columns belong to the element on that line; the distances which did not fit
    // beside the epoch start after them.
    EXPECT_THAT(slice(line_with(kFile, "Ve: "), 33),
                ContainsRegex("^   Ve: 0\\.[0-9]{4}   Me: 0\\.[0-9]{4}"));
    // The heading has four decimals, so it may differ from the comment line by half a unit of the
    // last one.
    EXPECT_NEAR(number_after(kFile, "Earth MOID:"), number_after(kFile, " Ea "), 5e-5);
}

TEST(WriteElements, ChoosesTheCentreAndLabelsTheFrame) {
    SampleObject satellite(earth_satellite());
    satellite.write(kElementsWithSigmas);
    EXPECT_THAT(read_test_file(kFile),
                AllOf(HasSubstr("Perigee"), HasSubstr("(J2000 equator)"), Not(HasSubstr("MOID"))));
    // The inclination given to `earth_satellite` is already relative to the equator, so it must
    // come back unchanged.
    EXPECT_NEAR(number_after(kFile, "Incl."), 51.6, 2e-5);

    // Both lines of the two-line set have 69 characters: "1 " and 67 more, or 12 up to the point
    // of the inclination and 57 after it.
    EXPECT_THAT(read_test_file(kFile), ContainsRegex("\n# 1 [^\n]{67}\n# 2 ..... 051\\.[^\n]{57}\n# State"));

    // The same orbit is now described about the Sun, although the satellite is bound to the Earth.
    element_center = kSun;
    set_setting("ELEMENTS_FRAME", "7");
    set_setting("ELEMENT_EPOCH", "J2025");
    satellite.write(kElementsWithSigmas);
    EXPECT_THAT(read_test_file(kFile), AllOf(HasSubstr("Perihelion"), HasSubstr("(J2025)")));
}

TEST(WriteElements, WarnsOfUnlikelyOrbits) {
    SampleObject visitor(sample_elements(2, 3, 40, 0, 0, 0));
    EXPECT_EQ(visitor.write(), kElementsTooHyperbolic);
    EXPECT_EQ(read_test_file("mpc_fmt.txt"), "");
    // An object known to come from outside the solar system may be this hyperbolic, so the same
    // orbit now gives no warning.
    object_nature.is_interstellar = true;
    EXPECT_EQ(visitor.write(), 0);
    EXPECT_EQ(SampleObject(sample_elements(95, 0.1, 40, 0, 0, 0)).write(), kElementsTooDistant);
}

TEST(WriteElements, WritesNoElementsForAnOrbitThatDoesNotReachTheEpoch) {
    SampleObject object(near_earth_asteroid());
    // Julian date 0 and a day past the last allowed date. The elements file still names the object
    // and its observations, while the files beside it stay empty.
    for (const double output_epoch : {0., allowed_jd_range.last + 1}) {
        EXPECT_EQ(
            write_elements(object.orbit, kSampleEpoch, output_epoch, object.observations, "", 5, false, 0),
            kNoElements);
        EXPECT_THAT(read_test_file(kFile),
                    StartsWith("Orbital elements: \n2023 RA1\nNo elements available\nFrom 12 "));
        for (const char* sibling : {"sof.txt", "mpc_fmt.txt", "pavrek.txt", "elements.json"})
            EXPECT_EQ(read_test_file(sibling), "") << sibling;
    }
}

TEST(CommentLines, DescribeTheOrbitAndCanBeShutOff) {
    perturber_mask = kPlanetsAndMoon;
    SampleObject object(near_earth_asteroid());
    set_setting("VECTOR_OPTS", "1");
    object.write();
    // Tisserand's parameter is 1/a + 2 cos i sqrt(a (1 - e^2)), with 1/a = 0.6 / 0.95 and a (1 -
    // e^2) = q (1 + e) = 0.95 * 1.4. That makes 2.9293, and the encounter velocity 30 * sqrt(3 -
    // 2.9293) is about 7.98 km/s.
    const double tisserand = 0.6 / 0.95 + 2 * std::cos(5 * kRadiansPerDegree) * std::sqrt(0.95 * 1.4);
    EXPECT_NEAR(number_after(kFile, "Tisserand relative to Earth:"), tisserand, 1e-5);
    EXPECT_NEAR(number_after(kFile, "Earth encounter velocity"), 30 * std::sqrt(3 - tisserand), 1e-4);
    EXPECT_NEAR(number_after(kFile, "Barbee-style encounter velocity:"), 30 * std::sqrt(3 - tisserand), 0.5);
    // The label runs over the line break and the comment sign, so the number read is the first one
    // of the next line.
    EXPECT_NEAR(number_after(kFile, "ecliptic J2000):\n#"), object.orbit[0], 1e-12);
    // Bits 1 to 10 are set, nine for Mercury to Pluto and one for the Moon, which makes 7fe.
    EXPECT_EQ(line_with(kFile, "Perturbers"), "# Perturbers: 000007fe (Merc-Pluto plus Luna);  JPL DE-405");
    EXPECT_THAT(line_with(kFile, "$Name"), StartsWith("#  $Name=2023%20RA1  $Ty=2023  $Tm=08  $Td=2"));

    set_setting("COMMENT_SHUTOFF", "TLE State MOID OPP Twrit ObsRange Ver Per DE Tis Vin Sco Pse");
    object.write();
    // Starts at the first comment sign, so the anchored pattern proves that the diameter is the
    // only comment line left.
    const std::string text = read_test_file(kFile);
    EXPECT_THAT(std::string(slice(text, text.find('#'))),
                ContainsRegex("^# Diameter [0-9.]+ meters \\(assuming 10% albedo\\)\n$"));
}

TEST(CommentLines, PointToThePerihelionOfASungrazer) {
    // C/1965 S1, of the Kreutz group, whose perihelia lie near longitude 283 and latitude +35.
    SampleObject(sample_elements(0.007786, 0.999915, 141.8642, 69.0486, 346.9947, -40)).write();
    // The latitude is asin(sin i sin w) = asin(0.6175 * 0.9339), about 35.2 degrees.
    EXPECT_THAT(line_with(kFile, "# Perihelion"), ContainsRegex("^# Perihelion \\(282\\.9.., 35\\.2..\\)$"));
}

TEST(CommentLines, ScoreTheShareOfVariantsBoundToTheEarth) {
    SampleObject satellite(earth_satellite(20000, 0.5, 0.4));
    sigma_availability = kVariantSetSigmas;
    sr_orbits.epoch = kSampleEpoch;
    // Three orbits bound to the Earth and one about the Sun give a score of 3 / 4, or 75.
    sr_orbits.orbits.assign(3, satellite.orbit);
    sr_orbits.orbits.push_back(SampleObject(near_earth_asteroid()).orbit);
    satellite.write(kElementsWithSigmas);
    EXPECT_EQ(line_with(kFile, "GEO"), "# GEO score 75");
    EXPECT_THAT(read_test_file(kFile), HasSubstr("  SR\nq "));
}

TEST(Impact, MatchesKeplersEquationOnASphere) {
    constexpr double kEcc = 0.5;
    constexpr double kRadius = 1737.4 / kKmPerAu;
    const ElementsRecord elements = sample_elements(kRadius / 2, kEcc, 30, 0, 0, 0, kMoon);
    // The distance is a (1 - e cos E). With q half the radius and e = 0.5, a equals the radius, so
    // E is 90 degrees at the surface and the time to pericentre is (pi/2 - 0.5) * `t0`. The impact
    // precedes the epoch, which is the time of pericentre.
    const double anomaly = std::acos((1 - kRadius / elements.major_axis) / kEcc);
    const double days = (anomaly - kEcc * std::sin(anomaly)) * elements.t0;
    EXPECT_NEAR(impact_or_launch_time(elements, CrossingKind::kImpact).value().jd, kSampleEpoch - days, 1e-7);
}

TEST(Impact, IsPlacedEastOfGreenwichBySiderealTime) {
    // At J2000.0 Greenwich is 280.46 degrees east of the equinox (IAU 1982).
    const PlanetFixedPlace under = planet_fixed_lon_lat(kJ2000, {42164 / kKmPerAu, 0, 0}, kEarth);
    EXPECT_NEAR(under.place.lon * kDegreesPerRadian, 360 - 280.4606, 0.01);
    EXPECT_NEAR(under.metres, 42164e3 - 6378137, 1);
}

TEST(Impact, GetsALineBeforeThePerigeeAndALaunchAfterIt) {
    // The perigee is some 72 km above the equatorial radius, so by default there is no impact.
    SampleObject(earth_satellite(6450, 0.9, -0.05)).write();
    EXPECT_THAT(line_with(kFile, " lat "), IsEmpty());

    // In metres: the limit now lies at about 6478 km, above the perigee of 6450 km. The orbit
    // crosses it inwards shortly before the perigee at 1:12 TT, and in the next case outwards
    // shortly after the one at 22:48 TT.
    set_setting("COLLISION_ALTITUDE", "100000");
    SampleObject(earth_satellite(6450, 0.9, -0.05)).write();
    EXPECT_THAT(line_with(kFile, " lat "),
                ContainsRegex("^IMPACT at  13 Sep 2023  1:0.* lat \\+[0-9.]+ lon [EW][0-9.]+$"));
    SampleObject(earth_satellite(6450, 0.9, 0.05)).write();
    EXPECT_THAT(line_with(kFile, " lat "), StartsWith("LAUNCH at  12 Sep 2023 22:4"));
    EXPECT_THAT(read_test_file("pavrek.txt"), HasSubstr("12 of 12 12 Sep 2023 22:4"));
}

}  // namespace
}  // namespace zelvanor
