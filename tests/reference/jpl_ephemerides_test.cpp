/*
 * Checks the reading of binary planetary ephemerides in two ways. One compares states with
 * published test points, a single coordinate per line, and also fixes how many lines each file
 * must cover. The other takes the Earth's place from the Sun at a file's last date and compares it
 * with ERFA's own series. Both check the version read from the header first, and stop with an
 * exception if a file does not open.
 */
#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/bodies/jpl_states.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

std::string sample(const char* name) {
    return reference_file(std::string("reference/ephemerides/") + name);
}

/// Checks every line of one of JPL's test files that the ephemeris covers, and counts them.
/// A line reads: version, date, JD, target, centre, coordinate (1 to 6), value.
int check_against_testpo(JplEphemeris& ephemeris, const std::string& testpo) {
    int checked = 0;
    for (const std::string& line : split_lines(read_test_file(testpo))) {
        const std::vector<std::string_view> words = split_words(line);
        // Passes over the heading and anything else that is not seven words starting with a
        // number.
        if (words.size() != 7 || !is_all_digits(words[0]))
            continue;
        const int target = text_to_int(words[3]);
        const JplResult result = jpl_body_state(ephemeris, text_to_double(words[2]), target,
                                                text_to_int(words[4]), JplOrder::kVelocity);
        if (result.status == JplStatus::kOutsideSpan)
            continue;
        // Coordinates past the position belong to the velocity. For a body, 4 becomes index 3 and
        // reads velocity[0]; nutations have two angles and two rates, so there 3 becomes index 2
        // and reads velocity[0].
        const int coordinate = text_to_int(words[5]) - 1;
        const int components = target == kJplNutations ? 2 : 3;
        const Vec3& vector = coordinate < components ? result.state.position : result.state.velocity;
        const double expected = text_to_double(words[6]);
        EXPECT_NEAR(vector[coordinate % components], expected, 1e-12) << line;
        ++checked;
    }
    return checked;
}

TEST(JplEphemerides, MeetJplsOwnTestPoints) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const struct {
        std::string path;
        const char* testpo;
        int version, lines;
    } cases[] = {
        {"linux_p1960p2060.405", "testpo.405", 405, 1201},
        {sample("unxp0003.405"), "testpo.405", 405, 14},
        {sample("lnxp0000.431"), "testpo.431", 431, 5},
        {sample("unxp0007.440"), "testpo.440", 0, 13},  // its title names no version
    };
    for (const auto& c : cases) {
        JplEphemeris ephemeris = {jpl_open_file(c.path).file.value()};
        EXPECT_EQ(ephemeris.file.header.version, c.version);
        // The exact count matters because lines outside the span are skipped: a reader that
        // wrongly refused dates would otherwise pass with fewer comparisons.
        EXPECT_EQ(check_against_testpo(ephemeris, sample(c.testpo)), c.lines) << c.path;
    }
}

TEST(JplEphemerides, OtherEphemeridesPlaceTheEarthWhereErfaDoes) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const struct {
        const char* file;
        const char* name;
        int version;
    } cases[] = {
        {"linux_p1550p2650.440", "DE440/LE440", 440},
        {"inpop10b_TDB_summer_1969_bigendian.dat", "INPOP10b", 10},
    };
    for (const auto& c : cases) {
        JplEphemeris ephemeris = {jpl_open_file(sample(c.file)).file.value()};
        const JplHeader& header = ephemeris.file.header;
        EXPECT_EQ(header.name, c.name);
        EXPECT_EQ(header.version, c.version);
        double earth[2][3], barycentric[2][3];
        // ERFA fills both arrays, but only the heliocentric position, in AU, is used.
        eraEpv00(header.last_jd, 0, earth, barycentric);
        const JplResult result =
            jpl_body_state(ephemeris, header.last_jd, kJplEarth, kJplSun, JplOrder::kPosition);
        EXPECT_LT(vec3_length(result.state.position - Vec3{earth[0][0], earth[0][1], earth[0][2]}),
                  12 / kKmPerAu);
    }
}

}  // namespace
}  // namespace zelvanor
