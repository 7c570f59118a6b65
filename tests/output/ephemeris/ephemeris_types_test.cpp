/*
 * Runs the types of ephemeris output, from observables to close approaches, and reads back the
 * files they leave. A test fills in a trial, its run writes ephemeri.txt and ephemeri.json, and
 * lines, entries or json_end are compared with values worked out apart from that run. The longest
 * tests build an orbit that meets the Earth or the Moon at a known instant and follow how it ends
 * the ephemeris under different steps and integration methods. Settings, masks and hooks are
 * global and act on the next run, so they are set before it.
 */
#include <erfa.h>
#include <gmock/gmock.h>

#include <cstring>
#include <map>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/residuals.h"
#include "lib/bodies/body_masses.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/matrix3.h"
#include "lib/support/console_hooks.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/time/date_flags.h"
#include "lib/time/iso_time.h"
#include "lib/time/time_format.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"
#include "output/ephemeris/close_approach.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/harness.h"
#include "tests/harness/load_file.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

// The orbit is declared ahead of the trial because members are initialised in that order and the
// trial is built from it. The observations serve the types that write elements, which cannot be
// made without them.
struct EphemerisTypes : testing::Test {
    const OrbitVector orbit = sample_orbit();
    EphemerisTrial trial{orbit, kSampleEpoch};

    EphemerisTypes() { trial.records = sample_observations(orbit, 5, 20); }
};

// Reads three numbers that follow each other on a line. Words count from 0, and the time is word
// 0, so a position starts at 1 and a velocity at 4. On a line that is too short, at() throws and
// the test fails.
Vec3 vector_in(const std::string& line, size_t first_word) {
    const std::vector<std::string_view> words = split_words(line);
    return {text_to_double(words.at(first_word)), text_to_double(words.at(first_word + 1)),
            text_to_double(words.at(first_word + 2))};
}

TEST_F(EphemerisTypes, VectorsAreGeometricAndInTheChosenFrame) {
    // Both states are taken at the same instant, with no allowance for the travel of light, which
    // is what geometric means here. The difference is in the ecliptic frame and is turned for the
    // equatorial cases.
    const StateVector ecliptic = state_of(orbit) - get_body_position_velocity(kSampleEpoch, kEarth);
    const StateVector equatorial = ecliptic_to_equatorial_j2000(ecliptic);
    // ERFA's matrix takes J2000 equatorial axes to those of the date. Position and velocity are
    // turned by the same fixed matrix, so the slow turning of the axes themselves adds nothing to
    // the velocity.
    const auto turned = [&](void (*erfa_matrix)(double, double, double[3][3]), double jd) {
        double r[3][3];
        erfa_matrix(jd, 0, r);
        const Matrix3 m{
            {{r[0][0], r[0][1], r[0][2]}, {r[1][0], r[1][1], r[1][2]}, {r[2][0], r[2][1], r[2][2]}}};
        return StateVector{matrix3_apply(m, equatorial.position), matrix3_apply(m, equatorial.velocity)};
    };
    // The parts of a setting are, in order, the frame (1 for the ecliptic), the length that one AU
    // counts as, the time that one day counts as, and the equinox: a year, or m for the mean and t
    // for the true one of date. With 149597870.7 and 86400 the output is in km and km/s. A length
    // of zero and the year 9999 are refused with a message, and the default is used.
    const struct {
        const char* setting;
        StateVector expected;
        double tolerance = 1e-12;
    } cases[] = {{"", equatorial},
                 {"1", ecliptic},
                 {"1,149597870.7,86400",
                  {ecliptic.position * kKmPerAu, ecliptic.velocity * (kKmPerAu / kSecondsPerDay)}},
                 {"0,1,1,1950", turned(eraPmat76, year_to_jd(1950)), 1e-7},
                 {"0,1,1,m", turned(eraPmat76, kSampleEpoch), 1e-7},
                 {"0,1,1,t", turned(eraPnm80, kSampleEpoch), 1e-7},
                 {"0,0,1", equatorial},
                 {"0,1,1,9999", equatorial}};
    trial.options = options_of(EphemerisType::kStateVectors);
    for (const auto& c : cases) {
        set_setting("VECTOR_OPTS", c.setting);
        const std::vector<std::string> lines = trial.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0],
                    StartsWith(format_text("2458849.50000 1.000000 1 %s (500) Geocentric", c.setting)));
        EXPECT_EQ(lines[1].size(), 13u + 6 * 21 + 1);
        EXPECT_LT(vec3_length(vector_in(lines[1], 1) - c.expected.position),
                  c.tolerance * vec3_length(c.expected.position))
            << c.setting;
        EXPECT_LT(vec3_length(vector_in(lines[1], 4) - c.expected.velocity),
                  c.tolerance * vec3_length(c.expected.velocity))
            << c.setting;
    }
    // ElementsAre also fixes the count, so the six good settings brought no message.
    EXPECT_THAT(shown_messages(), ElementsAre(HasSubstr("0,0,1"), HasSubstr("9999")));
}

TEST_F(EphemerisTypes, PositionsCanHaveMoidsAndATrailer) {
    trial.options = options_of(EphemerisType::kPositions, kEphemMoids);
    const std::string line = trial.lines().at(1);
    ASSERT_EQ(line.size(), 13u + 3 * 21 + 8 * 8);
    // Words 4 to 6 are the first three of the eight MOIDs, so z is the third, that with the Earth:
    // a perihelion at 2.2 AU less the Earth's 0.985 gives 1.215.
    EXPECT_NEAR(vector_in(line, 4).z, 2.2 - 0.985, 0.01);  // the perihelion lies near the node

    write_test_file("elements.txt", "the elements\n");
    // The file handle is a temporary that dies at the end of the statement, which closes the file,
    // so its text is complete when it is read below. The contents of elements.txt come last in it.
    write_vector_file_header(open_program_file("ephemeri.txt", "ca").get(),
                             VectorSpan{kSampleEpoch, kSampleEpoch + 1});
    EXPECT_THAT(
        read_test_file("ephemeri.txt"),
        testing::EndsWith("Times are all TDT\nPositions/velocities are in equatorial J2000\nthe elements\n"));
}

TEST_F(EphemerisTypes, ElementsComeOnceAStepWithCommentsOnlyAtTheEnd) {
    trial.step_count = 3;
    trial.options = options_of(EphemerisType::kMpcorbLines);
    // K2011 is the packed epoch 2020 January 1: K20 for the year, then the month and the day. The
    // file mpc_fmt.txt is left with the last step.
    EXPECT_THAT(trial.lines(), ElementsAre(StartsWith("2458849.50000"), HasSubstr(" K2011 "),
                                           HasSubstr(" K2012 "), HasSubstr(" K2013 ")));
    EXPECT_THAT(read_test_file("mpc_fmt.txt"), HasSubstr(" K2013 "));

    trial.options = options_of(EphemerisType::kElementBlocks);
    EXPECT_THAT(trial.lines(), Contains(StartsWith("Epoch 2020 Jan")).Times(3));
    const std::string text = read_test_file("ephemeri.txt");
    // find gives the first such comment, so its place after the last epoch means that the two
    // earlier blocks have none.
    EXPECT_GT(text.find("\n# State vector"), text.find("Epoch 2020 Jan  3"));

    trial.variants = {sample_orbit({.ecc = 1.5})};
    trial.options = options_of(EphemerisType::kMpcorbLines);
    EXPECT_EQ(trial.lines().size(), 1u);  // the layout cannot hold a hyperbola
}

TEST_F(EphemerisTypes, AFlybyIsFoundWithEveryKindOfStep) {
    constexpr double kPerigeeKm = 20000, kPerigeeJd = kSampleEpoch + 0.3217;
    perturber_mask = kPlanetsAndMoon;
    // At zero days from perihelion the state about the Earth is the perigee itself, so adding the
    // Earth's own state at kPerigeeJd fixes both the time and the distance to be found. The orbit
    // is then carried back 3.3 days to the start of the ephemeris, because the search has to come
    // upon the perigee from afar.
    const OrbitVector about_earth = sample_orbit(
        {.q = kPerigeeKm / kKmPerAu, .ecc = 6, .days_from_perihelion = 0, .gm = body_gm(kEarth)});
    OrbitVector flyby =
        make_orbit_vector(state_of(about_earth) + get_body_position_velocity(kPerigeeJd, kEarth));
    trial.epoch = trial.start_jd = kSampleEpoch - 3;
    propagate_orbit_double(flyby, kPerigeeJd, trial.epoch);
    trial.variants = {flyby};
    trial.options = options_of(EphemerisType::kCloseApproaches);
    write_test_file("times.txt", "2019 12 30\n2020 1 1.1\n2020 1 1.9\n");
    // With daily steps the perigee falls between the fourth and the fifth; with the file it falls
    // between January 1.1 and 1.9, and the file, not the count of 0, says how many steps there
    // are.
    for (const auto& [text, count] : {std::pair{"1d", 7}, {"a0.5", 40}, {"t times.txt", 0}}) {
        trial.step_text = text;
        trial.step_count = count;
        const std::vector<std::string> lines = trial.lines();
        ASSERT_THAT(lines, ElementsAre(testing::MatchesRegex("Close approach at .{19}: +20000"))) << text;
        // The time follows the 18 characters of "Close approach at " and is in TT, for UTC would
        // be 69 seconds off. Two seconds of tolerance cover a text in whole seconds.
        EXPECT_NEAR(parse_time_text(0, slice(lines[0], 18, 19), kTypedDateFlags).jd, kPerigeeJd,
                    2 / kSecondsPerDay)
            << text;
    }
    const CloseApproach found = close_approach_time(flyby, trial.epoch, kEarth).value();
    EXPECT_NEAR(found.jd, kPerigeeJd, 1 / kSecondsPerDay);
    EXPECT_NEAR(found.distance * kKmPerAu, kPerigeeKm, 0.1);

    trial.variants = {orbit};  // its oppositions are more than half an AU away
    trial.step_text = "20d";
    trial.step_count = 50;
    EXPECT_THAT(trial.lines(), IsEmpty());
}

/// What "ephemeri.json" says of where the steps ended: its "event", "body" and "iso"; none when it is silent.
std::map<std::string, std::string> json_end() {
    const std::string json = read_test_file("ephemeri.json");
    std::map<std::string, std::string> values;
    const size_t start = json.find("\"end\":"), end = json.find('}', start);
    if (start == std::string::npos)
        return values;
    for (const char* key : {"event", "body", "iso"}) {
        // Around the key the pattern has five more characters, three quotes, a colon and a blank,
        // so this is where the value starts. A place past the closing brace belongs to something
        // else and is left out.
        const size_t from = json.find(format_text("\"%s\": \"", key), start) + std::strlen(key) + 5;
        if (from < end)
            values[key] = json.substr(from, json.find('"', from) - from);
    }
    return values;
}

/// Seconds from 0h of the day.
double seconds_of_day(double jd) {
    // A Julian date turns over at noon; half a day more makes it turn at midnight. 2458849.75
    // gives 0.25 of a day, or 21600 seconds.
    return (jd + 0.5 - std::floor(jd + 0.5)) * kSecondsPerDay;
}

/// Of a text that starts with "HH:MM:SS", perhaps with decimals; NaN for any other.
double seconds_of_day(std::string_view text) {
    // NaN fails a comparison with a tolerance, so a text of another shape cannot pass for a time.
    // The six characters taken for the seconds below have room for milliseconds, as in 51.316.
    if (text.size() < 8 || text[2] != ':' || text[5] != ':')
        return std::nan("");
    return text_to_double(slice(text, 0, 2)) * 3600 + text_to_double(slice(text, 3, 2)) * 60 +
           text_to_double(slice(text, 6, 6));
}

/// The time to a level pass over the equator at `pericentre_km` from the radius `r_km` on the way in: that of
/// the hyperbola about the Earth (IERS 2010: GM), and what the Earth's J2 adds to it. Over the equator J2
/// adds 3/2 J2 (R/r)^2 to the pull, by which the path climbs from the pericentre more slowly: some half that
/// acceleration times the time squared lower, which takes that over the radial speed longer to climb.
double level_pass_seconds(double pericentre_km, double km_per_s, double r_km) {
    constexpr double kEarthGm = 398600.4418;  // km^3/s^2
    constexpr double kEarthJ2 = 1.0826e-3, kEarthRadius = 6378.137;
    // At the pericentre the velocity is level, so radius and speed alone give the eccentricity.
    // 6377.137 km at 12 km/s makes e = 1.304 and a = -20990 km, negative as for any hyperbola. The
    // speed must be above that of escape and r_km not below the pericentre, or the roots and acosh
    // below have no real value.
    const double e = pericentre_km * km_per_s * km_per_s / kEarthGm - 1;
    const double a = pericentre_km / (1 - e);
    const double anomaly = std::acosh((1 - r_km / a) / e);
    // Kepler's equation for a hyperbola. From 6378.137 km down to 6377.137 at 12 km/s it comes to
    // some 12.5 seconds, to which J2 adds less than 0.01.
    const double seconds = std::sqrt(-a * a * a / kEarthGm) * (e * std::sinh(anomaly) - anomaly);
    const double speed_squared = kEarthGm * (2 / r_km - 1 / a);
    // The angular momentum, pericentre times speed, divided by the radius is the level part of the
    // speed; what is left of the total is radial.
    const double radial_speed = std::sqrt(speed_squared - std::pow(pericentre_km * km_per_s / r_km, 2));
    const double j2_pull = 1.5 * kEarthJ2 * std::pow(kEarthRadius / r_km, 2) * kEarthGm / (r_km * r_km);
    return seconds + 0.5 * j2_pull * seconds * seconds / radial_speed;
}

TEST_F(EphemerisTypes, AnEphemerisEndsWhereTheObjectMeetsABodyWhateverItsSteps) {
    constexpr double kPass = kSampleEpoch + 0.4;
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    // A row puts an object at a known height over a body at a known instant, and says from where
    // and with what steps the ephemeris comes to it. Rows that leave out the speed use the default
    // of SurfacePass, which the calls of level_pass_seconds take to be 12 km/s. A negative speed
    // leads away from the surface, so the crossing is met going back in time.
    const struct {
        const char* what;
        SurfacePass pass;
        double start;  // days from the epoch
        const char* step;
        // Steps before the crossing. From day -6 in steps of 12 the next is day 6, and the pass at
        // 0.4 lies between, so one. From 0.35 by the hour, 0.35 and 0.392 come first, so two. A
        // miss shows the three that are asked for.
        size_t steps_shown;
        const char* closing;                   // none when the ephemeris goes on to its last step
        // A level pass is at its lowest at pass.jd, so it went through the surface this much
        // earlier; the steep ones cross at pass.jd itself.
        double seconds = 0;                    // before the pass, to the crossing
        const char* collision_altitude = "0";  // metres
        int method = kFehlberg45;
        const char* fixed_step = "";  // days
        double epoch = 0;             // days from the sample epoch, where the orbit is given
    } cases[] = {
        {"12-day steps through the Earth", {.jd = kPass}, -6, "12d", 1, "has hit the Earth"},
        {"60-day steps through the Earth", {.jd = kPass}, -40, "60d", 1, "has hit the Earth"},
        {"through the Earth before the first step", {.jd = kPass}, 2, "1d", 0, "has hit the Earth"},
        {"5-day steps through the Moon",
         {.body = kMoon, .jd = kPass, .km_per_s = 3},
         -2,
         "5d",
         1,
         "has hit the Moon"},
        {"back in time through a launch",
         {.jd = kSampleEpoch - 0.3, .km_per_s = -12},
         0,
         "-2d",
         1,
         "was launched from the Earth"},
        {"a graze 1 km deep",
         {.jd = kPass, .altitude_km = -1, .degrees_from_vertical = 90},
         -6,
         "12d",
         1,
         "has hit the Earth",
         level_pass_seconds(6377.137, 12, 6378.137)},
        {"a level pass 50 km up, with the Earth's surface put 100 km up",
         {.jd = kPass, .altitude_km = 50, .degrees_from_vertical = 90},
         -6,
         "12d",
         1,
         "has hit the Earth",
         level_pass_seconds(6428.137, 12, 6478.137),
         "100000"},
        {"a miss by 1 km",
         {.jd = kPass, .altitude_km = 1, .degrees_from_vertical = 90},
         -6,
         "12d",
         3,
         nullptr},
        {"a miss by two Earth radii",
         {.jd = kPass, .altitude_km = 2 * 6378.137, .degrees_from_vertical = 90},
         -6,
         "12d",
         3,
         nullptr},
        // The steps of the symplectic method are 2 days long at most, and take the object through the Earth
        // as if it were not there; those of FIXED_STEPSIZE are as long as it says.
        {.what = "symplectic steps through the Earth",
         .pass = {.jd = kPass},
         .start = -6,
         .step = "12d",
         .steps_shown = 1,
         .closing = "has hit the Earth",
         .method = kSymplectic6},
        {.what = "1-hour symplectic steps through the Earth",
         .pass = {.jd = kPass},
         .start = 0.35,
         .step = "1h",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .method = kSymplectic6},
        {.what = "fixed 1-day steps through the Earth",
         .pass = {.jd = kPass},
         .start = -1,
         .step = "1d",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .fixed_step = "1"},
        {.what = "fixed 1-day steps of Prince-Dormand through the Earth",
         .pass = {.jd = kPass},
         .start = -1,
         .step = "1d",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .method = kPrinceDormand87,
         .fixed_step = "1"},
        {.what = "symplectic steps through the Moon",
         .pass = {.body = kMoon, .jd = kPass, .km_per_s = 3},
         .start = -2,
         .step = "5d",
         .steps_shown = 1,
         .closing = "has hit the Moon",
         .method = kSymplectic6},
        {.what = "fixed 1-day steps through the Moon",
         .pass = {.body = kMoon, .jd = kPass, .km_per_s = 3},
         .start = -1,
         .step = "1d",
         .steps_shown = 2,
         .closing = "has hit the Moon",
         .fixed_step = "1"},
        {.what = "symplectic steps back in time through a launch",
         .pass = {.jd = kSampleEpoch - 0.3, .km_per_s = -12},
         .start = 0,
         .step = "-2d",
         .steps_shown = 1,
         .closing = "was launched from the Earth",
         .method = kSymplectic6},
        {.what = "fixed 1-day steps back in time through a launch",
         .pass = {.jd = kSampleEpoch - 0.3, .km_per_s = -12},
         .start = 0,
         .step = "-1d",
         .steps_shown = 1,
         .closing = "was launched from the Earth",
         .fixed_step = "1"},
        {.what = "a graze 1 km deep in symplectic steps",
         .pass = {.jd = kPass, .altitude_km = -1, .degrees_from_vertical = 90},
         .start = -6,
         .step = "12d",
         .steps_shown = 1,
         .closing = "has hit the Earth",
         .seconds = level_pass_seconds(6377.137, 12, 6378.137),
         .method = kSymplectic6},
        {.what = "a graze 1 km deep in fixed 1-day steps",
         .pass = {.jd = kPass, .altitude_km = -1, .degrees_from_vertical = 90},
         .start = -1,
         .step = "1d",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .seconds = level_pass_seconds(6377.137, 12, 6378.137),
         .fixed_step = "1"},
        {.what = "a miss by 1 km in symplectic steps",
         .pass = {.jd = kPass, .altitude_km = 1, .degrees_from_vertical = 90},
         .start = -6,
         .step = "12d",
         .steps_shown = 3,
         .method = kSymplectic6},
        {.what = "a miss by 1 km in fixed 1-day steps",
         .pass = {.jd = kPass, .altitude_km = 1, .degrees_from_vertical = 90},
         .start = -1,
         .step = "1d",
         .steps_shown = 3,
         .fixed_step = "1"},
        {.what = "a miss of the Moon by 1 km in fixed 1-day steps",
         .pass = {.body = kMoon, .jd = kPass, .altitude_km = 1, .km_per_s = 3, .degrees_from_vertical = 90},
         .start = -1,
         .step = "1d",
         .steps_shown = 3,
         .fixed_step = "1"},
        // Long fixed steps stray from the path far from any body too: a step from a third of an AU away,
        // or after years of them, may pass the body by.
        {.what = "fixed 45-day steps from a third of an AU away through the Earth",
         .pass = {.jd = kSampleEpoch + 20, .km_per_s = 30},
         .start = 0,
         .step = "100d",
         .steps_shown = 1,
         .closing = "has hit the Earth",
         .fixed_step = "45"},
        {.what = "fixed 60-day steps of Prince-Dormand from afar through the Moon",
         .pass = {.body = kMoon, .jd = kSampleEpoch + 20, .km_per_s = 20},
         .start = 0,
         .step = "100d",
         .steps_shown = 1,
         .closing = "has hit the Moon",
         .method = kPrinceDormand87,
         .fixed_step = "60"},
        {.what = "fixed 45-day steps back in time to a launch from afar",
         .pass = {.jd = kSampleEpoch - 20, .km_per_s = -30},
         .start = 0,
         .step = "-100d",
         .steps_shown = 1,
         .closing = "was launched from the Earth",
         .fixed_step = "45"},
        {.what = "symplectic steps from an epoch 3000 days before",
         .pass = {.jd = kSampleEpoch + 7},
         .start = -30,
         .step = "20d",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .method = kSymplectic6,
         .epoch = -3000},
        {.what = "fixed 45-day steps from an epoch 3000 days before",
         .pass = {.jd = kSampleEpoch + 7},
         .start = -30,
         .step = "20d",
         .steps_shown = 2,
         .closing = "has hit the Earth",
         .fixed_step = "45",
         .epoch = -3000},
    };
    trial.options = options_of(EphemerisType::kObservables);
    trial.step_count = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedSetting surface("COLLISION_ALTITUDE", c.collision_altitude);
        // The orbit is carried to its own epoch with the method in force outside the rows. The
        // row's method and fixed step must come into force after this and after the reference run
        // below, or they would shape the value they are tested against.
        OrbitVector given = orbit_through(c.pass);
        propagate_orbit_double(given, kSampleEpoch, kSampleEpoch + c.epoch);
        trial.variants = {given};
        trial.epoch = kSampleEpoch + c.epoch;
        trial.start_jd = kSampleEpoch + c.start;
        trial.step_text = c.step;
        // The pass is given in TT, while observables are in UTC.
        double crossing = static_cast<double>(tt_to_utc_jd(c.pass.jd)) - c.seconds / kSecondsPerDay;
        // The bisection is good to 0.9 ms, and JSON gives milliseconds; the level passes' share of J2 is an
        // estimate. Over years the integration back to the epoch and forth again moves the crossing by
        // milliseconds, and methods differ by as much: there the crossing to meet, within a second, is that
        // of the adaptive steps of Fehlberg's method.
        double allowed_seconds = c.seconds == 0 ? 0.002 : 0.01;
        if (c.epoch != 0) {
            crossing = trial.outcome().early_end_jd.value_or(0);
            allowed_seconds = 1;
        }
        const ScopedValue method(integration_method, c.method);
        const ScopedSetting fixed_step("FIXED_STEPSIZE", c.fixed_step);
        const EphemerisOutcome outcome = trial.outcome();
        EXPECT_EQ(outcome.status, EphemerisStatus::kDone);
        EXPECT_EQ(read_ephemeris_entries().size(), c.steps_shown);
        const std::vector<std::string> lines = split_lines(read_test_file("ephemeri.txt"));
        std::map<std::string, std::string> end = json_end();
        // A miss must leave no sign of an end in the text, the JSON or the outcome.
        if (!c.closing) {
            EXPECT_THAT(lines.back(), Not(StartsWith("#")));
            EXPECT_THAT(end, IsEmpty());
            EXPECT_FALSE(outcome.early_end_jd);
            continue;
        }
        // Eleven characters are the date and the blank after it. Date and clock are compared
        // apart, because the text has whole seconds and may differ from the crossing by up to one.
        const std::string date = format_time_text(crossing, kNumericDateFlags).substr(0, 11);
        const std::string& line = lines.back();
        EXPECT_THAT(line, AllOf(StartsWith(format_text("# The object %s at %s", c.closing, date.c_str())),
                                EndsWith(" UTC: the ephemeris ends there.")));
        EXPECT_NEAR(seconds_of_day(slice(line, line.find(date) + date.size())), seconds_of_day(crossing), 1);
        EXPECT_THAT(lines, Not(Contains(StartsWith("No ephemeris output"))));
        EXPECT_EQ(end["event"],
                  std::string_view(c.closing).starts_with("was launched") ? "launch" : "impact");
        EXPECT_EQ(end["body"], c.pass.body == kEarth ? "Earth" : "Moon");
        const std::string iso = end["iso"];
        EXPECT_EQ(iso.substr(0, 10), iso_time_text(crossing, 3).substr(0, 10));
        EXPECT_NEAR(seconds_of_day(slice(iso, 11)), seconds_of_day(crossing), allowed_seconds);
        EXPECT_NEAR(outcome.early_end_jd.value_or(0), crossing,
                    std::max(allowed_seconds, 0.01) / kSecondsPerDay);
    }
}

// Thrown up from the equator at 9 km/s and 60 degrees from the vertical, an object is bound to the Earth and
// falls back on the equator 7091.1 s later, by a separate integration under its point mass and J2 (IERS 2010:
// GM, and J2 = 1.0826e-3). A long step that starts on the way up ends past the fall, and a run without error
// control must look into it.
TEST_F(EphemerisTypes, AnObjectThatFallsBackWithinALongStepMeetsTheGround) {
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    constexpr double kThrown = kSampleEpoch + 0.4;
    // Two directions at right angles in the plane of the equator, one straight up and one level.
    // Below, 0.5 and sqrt(0.75) are the cosine and sine of 60 degrees, so the speed stays 9 km/s;
    // the state is turned to the ecliptic before the Earth's is added.
    const Vec3 out{std::cos(1.), std::sin(1.), 0}, along{-out.y, out.x, 0};
    const StateVector thrown{out * (6378.137 / kKmPerAu),
                             (out * 0.5 + along * std::sqrt(0.75)) * (9 * kSecondsPerDay / kKmPerAu)};
    trial.variants = {make_orbit_vector(get_body_position_velocity(kThrown, kEarth) +
                                        equatorial_to_ecliptic_j2000(thrown))};
    trial.epoch = kThrown;
    // That is 864 seconds after the throw. The shortest steps in the list, of one hour, come at
    // 864, 4464 and 8064 seconds, so the fall at 7091 lies before the third.
    trial.start_jd = kThrown + 0.01;  // on the way up
    trial.options = options_of(EphemerisType::kStateVectors);
    trial.step_count = 3;
    const struct {
        int method;
        const char* fixed_step;
        const char* step;
    } cases[] = {{kFehlberg45, "", "1d"},      {kPrinceDormand87, "", "1d"}, {kSymplectic6, "", "1d"},
                 {kSymplectic6, "", "1h"},     {kFehlberg45, "1", "1d"},     {kFehlberg45, "0.5", "2d"},
                 {kPrinceDormand87, "1", "1d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(
            format_text("method %d, FIXED_STEPSIZE=%s, steps of %s", c.method, c.fixed_step, c.step));
        const ScopedValue method(integration_method, c.method);
        const ScopedSetting fixed_step("FIXED_STEPSIZE", c.fixed_step);
        trial.step_text = c.step;
        const EphemerisOutcome outcome = trial.outcome();
        ASSERT_TRUE(outcome.early_end_jd);
        // State vectors are in TT, as is kThrown, so the difference needs no conversion.
        EXPECT_NEAR((*outcome.early_end_jd - kThrown) * kSecondsPerDay, 7091.1, 1);
    }
}

TEST_F(EphemerisTypes, EveryTypeButCloseApproachesEndsThere) {
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    // At 09:36:00.5 TT, which is 09:34:51.316 UTC, half a second from where the clock's shown second turns;
    // vectors and elements are in TT.
    constexpr double kPass = kSampleEpoch + 0.4 + 0.5 / kSecondsPerDay;
    trial.variants = {orbit_through({.jd = kPass})};
    trial.start_jd = kSampleEpoch - 6;
    trial.step_text = "12d";
    trial.step_count = 3;
    const struct {
        EphemerisType type;
        const char* clock;
    } cases[] = {
        {EphemerisType::kObservables, "09:34:51 UTC"}, {EphemerisType::kFakeAstrometry, "09:34:51 UTC"},
        {EphemerisType::kStateVectors, "09:36:00 TT"}, {EphemerisType::kPositions, "09:36:00 TT"},
        {EphemerisType::kMpcorbLines, "09:36:00 TT"},  {EphemerisType::kElementBlocks, "09:36:00 TT"}};
    // The element blocks must stay last in the list: the files read after the loop are those of
    // the last run.
    for (const auto& [type, clock] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        trial.options = options_of(type);
        const EphemerisOutcome outcome = trial.outcome();
        EXPECT_EQ(outcome.status, EphemerisStatus::kDone);
        const bool in_tt = std::string_view(clock).ends_with("TT");
        EXPECT_NEAR(outcome.early_end_jd.value_or(0),
                    in_tt ? kPass : static_cast<double>(tt_to_utc_jd(kPass)), 0.002 / kSecondsPerDay);
        EXPECT_EQ(
            trial.lines().back(),
            format_text("# The object has hit the Earth at 2020 01 01 %s: the ephemeris ends there.", clock));
    }
    // The step that was reached is the last, with the comment lines, and the elements are left as of it.
    const std::string text = read_test_file("ephemeri.txt");
    const size_t closing = text.find("\n# The object has hit");
    EXPECT_LT(text.find("Epoch 2019 Dec 26.0 TT"), text.find("\n# State vector"));
    EXPECT_LT(text.find("\n# State vector"), closing);
    // For a missing text find gives its largest value, which would pass the comparison above; this
    // line rules that out.
    EXPECT_NE(closing, std::string::npos);
    EXPECT_THAT(read_test_file("elements.txt"), HasSubstr("Epoch 2019 Dec 26.0 TT"));

    trial.options = options_of(EphemerisType::kCloseApproaches);
    // This type does not stop at the surface: the pass yields its one line and no closing comment.
    EXPECT_THAT(trial.lines(), ElementsAre(MatchesRegex("Close approach at 2020 01 01 09:..:..: +[0-9]+")));

    // A step that was reached but too faint to show is the reason for the notice; the impact is not.
    trial.options = options_of(EphemerisType::kObservables);
    trial.magnitude_limit = -30;
    const std::vector<std::string> lines = trial.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(std::vector(lines.end() - 3, lines.end()),
                ElementsAre(StartsWith("No ephemeris output."), StartsWith("or below horizon"),
                            StartsWith("# The object has hit the Earth")));
}

TEST_F(EphemerisTypes, FakeAstrometryFitsBackToItsOrbit) {
    set_setting("TT_EPHEMERIS", "1");
    set_setting("DISABLE_LIGHT_BENDING", "1");
    perturber_mask = kPlanetsAndMoon;
    fixed_absolute_magnitude = 14;
    // A second orbit gives the position sigma something to work with. The MOIDs are the eight
    // numbers at the end of the line.
    trial.variants.push_back(add_scaled(orbit, 1e-5, {1}));
    trial.options = options_of(EphemerisType::kFakeAstrometry, kEphemMoids | kEphemPositionSigma);
    trial.location = "G96";
    // Twenty steps of 6 days run from 59.8 days before the epoch to 54.2 after it, so the orbit is
    // held from both sides.
    trial.start_jd = kSampleEpoch - 59.8;
    trial.step_text = "6d";
    trial.step_count = 20;
    EXPECT_THAT(
        trial.lines().back(),
        testing::MatchesRegex(
            R"( \| \|EphemOb\|CCD\|G96 \|2020-.{21}Z\|.{18}\|.{18}\|1.\..\|V( +[0-9]+\.[0-9]{4}){8})"));

    std::vector<ObservationRecord> read_back = load_observation_text(read_test_file("ephemeri.txt"));
    ASSERT_EQ(read_back.size(), 20u);
    // The start is off by up to 2e-4 AU on an axis, about 30,000 km, so the fit has real work to
    // do; three rounds must bring it to within 1e-9 AU, or 150 m. An error in the times or places
    // that the file gives would leave residuals or a different orbit.
    OrbitVector fitted = add_scaled(orbit, 1e-4, {1, -2, 1, 0.01, 0.01, -0.01});
    set_locs(fitted, kSampleEpoch, read_back);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(full_improvement(read_back, fitted, kSampleEpoch, "", SecondEpoch::kAsGiven, kSampleEpoch),
                  0);
    EXPECT_LT(rms_of_residuals(read_back), 1e-4);
    EXPECT_LT(vec3_length(position_of(fitted) - position_of(orbit)), 1e-9);
    EXPECT_LT(vec3_length(velocity_of(fitted) - velocity_of(orbit)), 1e-11);
}

TEST_F(EphemerisTypes, ASpacecraftFollowsItsTableOfElements) {
    write_test_file("eph_C51.txt",  // a circle of 3 AU, at the equinox on the day of the ephemeris
                    "Name        |Te      |Tp      |q  |e |i |om|Om\n"
                    "probe        20200101 20200101   3  0  0  0  0\n");
    // With its angles zero and its perihelion on this very day, the craft stands at (3, 0, 0) AU
    // on ecliptic axes, so the vectors are asked for on the same axes. It moves some 0.01 AU a
    // day, and even a small error of time would break the tolerance of 1e-12.
    set_setting("VECTOR_OPTS", "1");
    trial.options = options_of(EphemerisType::kPositions);
    trial.location = "C51";
    const std::string line = trial.lines().at(1);
    const Vec3 expected = position_of(trial.variants[0]) - Vec3{3, 0, 0};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(text_to_double(split_words(line).at(1 + axis)), expected[axis], 1e-12);
}

TEST_F(EphemerisTypes, TheUndefinedTypeSaysSo) {
    trial.options = options_of(EphemerisType::kUndefined);
    trial.step_count = 2;
    EXPECT_THAT(trial.lines(), ElementsAre("DANGER!", "DANGER!"));
}

TEST_F(EphemerisTypes, BadRequestsHaveTheirStatus) {
    // The fault is put into a copy, so the trial stays good and each status has one cause. The
    // member pointer reaches a text field that the trial inherits from EphemerisRequest.
    const auto status_with = [&](std::string EphemerisRequest::*field, const char* text) {
        EphemerisTrial changed = trial;
        changed.*field = text;
        return changed.run();
    };
    EXPECT_EQ(status_with(&EphemerisRequest::step_text, "5x"), EphemerisStatus::kUnusableStep);
    EXPECT_EQ(status_with(&EphemerisRequest::file_name, "no/such/place"), EphemerisStatus::kFileError);
    // On Linux this device can be opened but refuses writes as if the disk were full, so the
    // failure comes after the file is open.
    EXPECT_EQ(status_with(&EphemerisRequest::file_name, "/dev/full"), EphemerisStatus::kFileError);
    EXPECT_EQ(status_with(&EphemerisRequest::location, "nowhere"), EphemerisStatus::kUnknownObserver);
    // C51 is a usable location once it has a table of elements; here there is none, and the
    // message names the file that was looked for.
    EXPECT_EQ(status_with(&EphemerisRequest::location, "C51"), EphemerisStatus::kUnknownObserver);
    EXPECT_THAT(shown_messages().back(), HasSubstr("eph_C51.txt"));
}

TEST_F(EphemerisTypes, WildSettingsAndStepsDoNoHarm) {
    trial.variants.assign(3, orbit);
    trial.step_count = 2;
    // The values are negative, too large for 32 bits, near the largest double, near the smallest
    // normal one, and an ordinary number that is too large for a count of digits.
    for (const std::string wild : {"-1", "99999999999", "1e308", "1e-308", "415"}) {
        for (const char* key : {"DATE_FORMAT", "MAG_DIGITS", "SIGMA_MULTIPLIER", "EXPTIME", "SNR", "ABS_MAG",
                                "GALACTIC_ADDENDUM"})
            set_setting(key, wild);
        for (const char* key : {"RA_DEC_FORMAT", "VECTOR_OPTS", "RADAR_G96", "RADAR_SE2"})
            set_setting(key, wild + ',' + wild + ',' + wild + ',' + wild + ',' + wild);
        for (const std::string& step : {wild, 'a' + wild}) {
            for (const char* location : {"G96", "SE2"}) {
                trial.step_text = step;
                trial.location = location;
                trial.options = options_of(EphemerisType::kStateVectors, kEphemRoundToStep);
                // The status is left unread: a refusal is as good as a result, as long as the run
                // comes back. Where the run below reports success, it must have both of its steps.
                trial.run();
                trial.options = kEveryColumn;
                if (trial.run() == EphemerisStatus::kDone) {
                    EXPECT_EQ(read_ephemeris_entries().size(), 2u) << step << ' ' << location;
                }
            }
        }
    }
}

TEST_F(EphemerisTypes, AFailedOrInterruptedIntegrationIsNeverAResult) {
    trial.step_count = 5;
    trial.magnitude_limit = -30;  // no step is shown, but that is not the reason the file ends
    // The steps at the epoch and a day later are within the range. The third, on January 3, is
    // beyond it and is the one that the closing line has to name.
    allowed_jd_range.last = kSampleEpoch + 1.5;
    for (int type = 0; type < 7; ++type) {
        trial.options = type;
        EXPECT_EQ(trial.run(), EphemerisStatus::kIntegrationFailed) << type;
        const std::vector<std::string> lines = trial.lines();
        EXPECT_THAT(lines.back(), MatchesRegex("# The ephemeris is incomplete: .* 2020 01 03 00:00:00."))
            << type;
        EXPECT_THAT(lines, Not(Contains(StartsWith("No ephemeris output")))) << type;
    }
    allowed_jd_range = {};

    // Without observations no elements can be made: the first step is the one that failed.
    const std::vector<ObservationRecord> records = std::exchange(trial.records, {});
    trial.options = options_of(EphemerisType::kMpcorbLines);
    trial.step_count = 3;
    EXPECT_THAT(trial.lines(), ElementsAre(StartsWith("2458849.50000 1.000000 3"),
                                           "# The ephemeris is incomplete: the integration failed or was "
                                           "stopped before 2020 01 01 00:00:00."));
    trial.records = records;
    console_hooks.poll_user_key = [] { return 27; };
    trial.options = 0;
    // The key 27, Escape, is pending whenever the program asks, and the first step is a million
    // days away, so the integration is stopped on its way there. With no step finished, both files
    // below are empty.
    trial.start_jd = kSampleEpoch + 1e6;
    EXPECT_EQ(trial.run(), EphemerisStatus::kIntegrationFailed);
    EXPECT_EQ(read_test_file("alt_eph.txt"), "");
    EXPECT_EQ(read_test_file("ephemeri.json"), "");

    // A deadline stops the steps of an impactor under every method, also while the path of steps without
    // error control is retraced.
    console_hooks.poll_user_key = [] { return kNoKeyPending; };
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    trial.variants = {orbit_through({.jd = kSampleEpoch + 10, .km_per_s = 30})};
    trial.start_jd = kSampleEpoch;
    const ScopedValue passed(integration_control.deadline, 1e-9);  // processor seconds
    // The impact comes on day 10, among the 40 daily steps or inside the single stretch of 40
    // days. In both the deadline must win, and the run must report a failure and not an early end.
    for (const auto& [method, fixed_step, step, count] :
         {std::tuple{kFehlberg45, "", "1d", 40}, std::tuple{kFehlberg45, "1", "1d", 40},
          std::tuple{kFehlberg45, "1", "40d", 2}, std::tuple{kSymplectic6, "", "40d", 2}}) {
        const ScopedValue method_used(integration_method, method);
        const ScopedSetting fixed("FIXED_STEPSIZE", fixed_step);
        trial.step_text = step;
        trial.step_count = count;
        EXPECT_EQ(trial.run(), EphemerisStatus::kIntegrationFailed)
            << method << " " << fixed_step << " " << step;
    }
}

}  // namespace
}  // namespace zelvanor
