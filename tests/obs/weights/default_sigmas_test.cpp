/*
 * Checks how default uncertainties are chosen from a table by station, note, date and magnitude.
 * The first test writes a small table, names it in the settings and reads it, and its lookups then
 * show which record supplies each value. Position, magnitude and time are searched for separately,
 * so one result can combine several records. The second test runs on the shipped table and samples
 * it across stations and years.
 */
#include "obs/weights/default_sigmas.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "tests/harness/harness.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

TEST(DefaultSigmas, EachSigmaComesFromTheFirstRecordThatGivesIt) {
    // Six of the seven lines count as records, as the first is a comment. The record without a
    // station applies to all, and because it precedes the one for G96, the 0.10 there is never
    // reached.
    write_test_file("own.txt", file_of({"a comment",  //
                                        " F51                                         0.11",
                                        " F51 K                                  0.30",
                                        " F51    2010 01 01 2011 01 01           0.40",
                                        " F51                          16.0 18.0 0.50",
                                        "                                        1.50 0.70  2.00",
                                        " G96                                    0.10"}));
    set_setting("SIGMAS_FILE", "own.txt");
    ASSERT_EQ(read_sigma_table(), 6);

    // The date limits are tested at noon on January 1. A hundredth of a day after the first limit
    // the record applies, but exactly at either limit, 365 days apart, it does not.
    constexpr double kNoonOf2010 = 2455198;
    const struct {
        const char* station;
        char note;
        double jd;
        // Tenths of a magnitude: 180 is 18.0 and still inside the range from 16.0 to 18.0, while
        // 160 lies on its lower limit and falls outside.
        int magnitude;
        double position;
    } cases[] = {{"F51", 'K', kJ2000, 999, 0.3},      {"F51", ' ', kNoonOf2010 + 0.01, 999, 0.4},
                 {"F51", ' ', kNoonOf2010, 999, 1.5}, {"F51", ' ', kNoonOf2010 + 365, 999, 1.5},
                 {"F51", ' ', kJ2000, 180, 0.5},      {"F51", ' ', kJ2000, 160, 1.5},
                 {"G96", ' ', kJ2000, 999, 1.5}};
    for (const auto& c : cases)
        EXPECT_EQ(lookup_default_sigmas(c.jd, c.magnitude, c.station, c.note).position, c.position)
            << &c - cases;
    const DefaultSigmas sigmas = lookup_default_sigmas(kJ2000, 999, "F51", ' ');
    // The first F51 record gives only this value, so it wins over the 0.70 of the general record,
    // which still supplies the time. The 2.00 seconds there become days.
    EXPECT_EQ(sigmas.magnitude, 0.11);
    EXPECT_EQ(sigmas.time, 2 / kSecondsPerDay);
}

TEST(DefaultSigmas, TheShippedTableFollowsThePublishedWeights) {
    const struct {
        const char* station;
        double year;
        double position;
    } cases[] = {// Veres et al. 2017
                 {"F51", 2015, 0.2}, {"703", 2013, 1.0}, {"703", 2015, 0.8},
                 {"Z99", 2020, 1.0}, {"000", 1880, 10},  {"024", 1930, 5}};
    for (const auto& c : cases) {
        const DefaultSigmas sigmas = lookup_default_sigmas(year_to_jd(c.year), 200, c.station, ' ');
        EXPECT_EQ(sigmas.position, c.position) << c.station;
        // The product is zero if either sigma is, so one check covers both.
        EXPECT_GT(sigmas.magnitude * sigmas.time, 0) << c.station;
    }
}

}  // namespace
}  // namespace zelvanor
