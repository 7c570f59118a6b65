/*
 * Writes sample orbits to JSON and reads the results back with a separate Python process, so that
 * validity is judged by an independent parser. Each test prepares an object, writes all the output
 * files and then evaluates a short expression on one of them. The cases cover sigmas and
 * residuals, orbits without well-defined elements, awkward texts, linkage and satellite files, and
 * output paths taken from settings. Settings and global state must be in place before the object
 * is written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fitting/full_improvement.h"
#include "lib/support/child_process.h"
#include "lib/support/settings.h"
#include "obs/loading/object_selection.h"
#include "output/elements/configured_output.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;

/// What a strict reader (no NaN, no repeated key, valid UTF-8) prints for a Python expression in the
/// document `doc`, whose one object is `obj`.
std::string read_json(const std::string& file_name, const std::string& expression) {
    // The expression is evaluated with doc and obj in reach, and ascii() keeps the printed result
    // free of encoding differences. When there is no list of ids, obj is the first link of a
    // linkage document.
    constexpr char kReader[] = R"(
import json, sys
def unique(pairs):
    assert len(dict(pairs)) == len(pairs), 'repeated key'
    return dict(pairs)
def refuse(word):
    raise ValueError(word)
doc = json.load(open(sys.argv[1], encoding='utf-8'), object_pairs_hook=unique, parse_constant=refuse)
obj = doc['objects'][doc['ids'][0]] if 'ids' in doc else doc.get('links', {}).get('link_0')
print(ascii(eval(sys.argv[2])), end='')
)";
    const auto result = run_child_process({system_python(), "-S", "-c", kReader, file_name, expression},
                                          {.capture_output = true});
    // On failure the file's own text is returned, so the failed comparison shows what the reader
    // refused.
    return result && result->exit_status == 0 ? result->output : "refused:\n" + read_test_file(file_name);
}

TEST(ElementsJson, HoldsTheOrbitItsSigmasAndTheResiduals) {
    SampleObject object(sample_elements(1.29, 0.4, 5, 130, 200, 20));
    // Excluding for good and merely leaving out differ: both lower the used count to 10, but only
    // the first also moves the earliest unbanned date. Two coordinates for each used observation
    // make 20 residuals.
    exclude_for_good(object.observations[0]);
    object.observations[1].is_included = false;
    object.observations[2].obs_mag = kNoMagnitude;
    // A small residual keeps three significant digits, 0.00412, where the others are printed as
    // 0.3.
    object.observations[2].dec = object.observations[2].computed_dec + 0.00412345 * kRadiansPerArcsec;
    // q is 1.29 and its sigma 0.01, so the argument of erf is exactly 1 and the probability is 50
    // * 1.8427 = 92.135. The NaN must come out as null.
    object.set_covariance_sigmas(
        "sigma_e  2.2e-5 \nsigma_q  0.01 AU (1495979 km)\nsigma_i  NaN deg\nsigma_M  .5 deg\n");
    object.write();

    // p_NEO = 50 (1 + erf((1.3 - q) / sigma_q)); erf(1) = 0.8427007929, Abramowitz and Stegun table 7.1
    EXPECT_EQ(read_json("elements.json",
                        "[obj['elements'][k] for k in ('central body', 'frame', 'epoch_iso', 'e', 'e sigma', "
                        "'i sigma', 'M sigma', 'p_NEO', 'n_resids')]"),
              "['Sun', 'J2000 ecliptic', '2023-09-13T00:00:00Z', 0.4, 2.2e-05, None, 0.5, 92.135, 20]");
    EXPECT_EQ(
        read_json("elements.json",
                  "[[r['dDec'], r['incl'], 'dMag' in r] for r in obj['observations']['residuals'][1:4]]"),
        "[[-0.3, 0, True], [0.00412, 1, False], [-0.3, 1, True]]");
    EXPECT_EQ(
        read_json(
            "elem_short.json",
            "[obj['observations'][k] for k in ('count', 'used', 'earliest_unbanned iso', 'residuals')]"),
        "[12, 10, '2023-08-23T23:58:50.816Z', []]");
}

TEST(ElementsJson, HasEverySigmaOfARealFit) {
    set_force_model(kCometA1A2);
    SampleObject object(near_earth_asteroid(), "     K23R01A", 40, 20);
    ASSERT_EQ(full_improvement(object.observations, object.orbit, kSampleEpoch, "", SecondEpoch::kAsGiven,
                               kSampleEpoch),
              kImproved);
    object.write(kElementsWithSigmas);
    // A null sigma would stop the comparison with zero and make the reader fail, so each sigma
    // listed is a real positive number.
    EXPECT_EQ(
        read_json("elem_short.json",
                  "' '.join(k.split()[0] for k, v in obj['elements'].items() if 'sigma' in k and v > 0)"),
        "'P M n a e q Q i arg_per asc_node Tp sigma_A1 sigma_A2'");
    // Six orbital elements and the two parameters A1 and A2.
    EXPECT_EQ(read_json("covar.json", "len(doc['covar'])"), "8");
    std::string text = read_test_file("elements.txt");
    EXPECT_EQ(replace_all_in_string(text, " +/- ", ""), 12);
}

TEST(ElementsJson, StaysValidForDegenerateOrbits) {
    // These states leave angles, periods or anomalies undefined or out of range. In the fourth, r
    // v^2 / k^2 is 60000 * 64 / 0.000296, about 1.3e10.
    const StateVector states[] = {
        {{1, 0, 0}, {-0.01, 0, 0}},                        // straight into the Sun
        {{2, 0, 0}, {0, kGaussK, 0}},                      // a parabola
        {{1, 0, 0}, {0, kGaussK, 0}},                      // a circle in the ecliptic
        {{60000, 0, 1}, {0, 8, 1e-9}},                     // e above 1e10
        get_body_position_velocity(kSampleEpoch, kEarth),  // at the centre of the Earth
    };
    SampleObject object(near_earth_asteroid());
    // 1e999 is beyond the range of a double, so the sigma is read from a file that cannot give a
    // finite number.
    write_test_file("monte.txt", "sigma_q  1e999 AU (\n");
    sigma_availability = kMonteCarloSigmas;
    for (const StateVector& state : states) {
        for (const int precision : {-1, 15, 99})
            write_elements(make_orbit_vector(state), kSampleEpoch, kSampleEpoch, object.observations, "e=1",
                           precision, false, precision == 15 ? 0 : kElementsWithSigmas);
        EXPECT_EQ(read_json("elements.json", "doc['num']"), "1");
    }
}

TEST(ElementsJson, StaysValidForHostileTextsAndValues) {
    // The name mixes a quote, a backslash, a control character, a byte that is not valid UTF-8 and
    // printf directives with a proper "é".
    SampleObject object(sample_elements(1.5, 1.1, 5, 130, 200, 20), "\"\\\x01\xff%s%n<é>");
    set_setting("REFERENCE", "\"}\\");
    ObservationRecord& obs = object.observations[1];
    strlcpy(obs.packed_id, "     \"A\\B\"  ");
    strlcpy(obs.mpc_code, "\"\\\t");
    // \xc3 opens a two-byte UTF-8 character, but a quote follows it. Copied as it stands, it would
    // make the file invalid.
    strlcpy(obs.reference, "\xc3\"\n");
    obs.note1 = '"';
    obs.note2 = '\0';
    obs.mag_band = '\\';
    obs.astrometric_net = '\x80';
    obs.posn_sigma_1 = obs.posn_sigma_2 = 0;
    obs.ra = std::nan("");
    object.write();

    EXPECT_EQ(
        read_json("elements.json",
                  "[obj['observations']['residuals'][1][k] for k in ('obscode', 'note1', 'note2', 'RA')] + "
                  "[obj['elements']['reference'], 'P' in obj['elements']]"),
        R"(['"\\\t', '"', '', None, '"}\\', False])");
    // The step of 2 picks the designation and the station code and skips the time between them.
    EXPECT_EQ(read_json("linkage.json", "obj['trksubs'][1][::2]"), R"(['"A\\B"', '"\\\t'])");
}

TEST(ElementsJson, NamesTheDiscoveryOfANumberedObject) {
    write_test_file(
        "NumberedMPs.txt",
        "     (1) Cérès                           1801 01 01  Palermo            M 123 Piazzi, G.\n");
    SampleObject(near_earth_asteroid(), "00001       ").write();
    EXPECT_EQ(read_json("elem_short.json",
                        "[obj.get(k) for k in ('name', 'prov_desig', 'disc_site', 'discover', 'packed')]"),
              R"(['C\xe9r\xe8s', None, 'Palermo', 'Piazzi, G.', '00001'])");
}

TEST(LinkageJson, ListsDesignationsAndTracklets) {
    SampleObject object(near_earth_asteroid(), "00433I98D00Q");
    // Both forms stand for number 433, so there is nothing to link and the linkage file stays
    // empty.
    strlcpy(object.observations[1].packed_id, "00433       ");
    object.write();
    EXPECT_EQ(read_test_file("linkage.json"), "");

    // A temporary designation gives the second identity that a link needs, and the NEOCP reference
    // sets its type. The time is 69.184 seconds before midnight, 0.999199 of a day, cut off to
    // .99919.
    strlcpy(object.observations[11].packed_id, "     P21abcd");
    strlcpy(object.observations[11].reference, "NEOCP");
    object.write();
    EXPECT_EQ(read_json("linkage.json",
                        "[obj['designations'], obj['trksubs'], obj['identification_type'], "
                        "obj['orbit']['eccentricity']]"),
              "[['00433'], [['P21abcd', '2023 09 12.99919', '500']], 'neocp', 0.4]");
}

TEST(LinkageJson, CallsAnEarthSatelliteAnArtsat) {
    SampleObject(earth_satellite()).write();
    EXPECT_EQ(read_json("artsat.json", "[obj, doc['header']['comment'][:21]]"),
              "[{'designations': ['ARTSAT', 'K23R01A']}, 'Identified as artsat.']");
    // With an international designation of its own, the satellite is listed as a link with
    // tracklets instead of under the general ARTSAT name.
    SampleObject(earth_satellite(), "1998-067A   ").write();
    EXPECT_EQ(read_json("artsat.json", "list(obj)"), "['designations', 'trksubs']");
}

TEST(ConfiguredOutput, GoesWhereItsSettingSaysAndNowhereElse) {
    run_seed = 0xbeef;
    ephemeris_observatory_code = "../";
    // %p is the packed designation, %r the seed in hexadecimal and %c the observatory code.
    // Slashes and a leading dot in inserted text become underscores, so "../../x" cannot leave the
    // folder. Inserted text is not expanded again, and an unknown directive such as %x stays as it
    // is.
    const struct {
        const char* pattern;
        const char* packed_id;
        const char* path;
    } cases[] = {
        {"out/%p/%r.json", "00433I98D00Q", "out/00433/beef.json"},
        {"out/%p/e.json", "../../x     ", "out/_._.._x/e.json"},
        {"%p/%c/e.json", "            ", "_/_._/e.json"},
        {"%p%x.json", "     %r     ", "%r%x.json"},
    };
    set_setting("WIN_JSON_ELEMENTS_NAME", "none");
    for (const auto& c : cases) {
        set_setting("WIN_JSON_SHORT_ELEMENTS", c.pattern);
        SampleObject(near_earth_asteroid(), c.packed_id).write();
        EXPECT_THAT(read_test_file(c.path), HasSubstr("\"elements\":")) << c.path;
    }
    // Neither default name may appear: one output is switched off and the other has been
    // redirected.
    EXPECT_EQ(read_test_file("elements.json") + read_test_file("elem_short.json"), "");

    // The name for combined objects replaces the packed designation of the observations, in the
    // path as well as in the ids.
    object_selection.combine_all_name = "K23R01B";
    set_setting("WIN_JSON_SHORT_ELEMENTS", "%p.json");
    SampleObject(near_earth_asteroid()).write();
    EXPECT_EQ(read_json("K23R01B.json", "doc['ids']"), "['2023 RB1']");

    // elements.txt is an ordinary output file, so no folder of that name can be made. The failure
    // must be shown once, with the path.
    set_setting("WIN_JSON_SHORT_ELEMENTS", "elements.txt/e.json");
    SampleObject(near_earth_asteroid()).write();
    EXPECT_THAT(shown_messages(), testing::ElementsAre(HasSubstr("elements.txt/e.json")));
}

}  // namespace
}  // namespace zelvanor
