/*
 * Builds an artificial Earth orientation file in fixed columns, loads it through the real loader
 * and compares interpolated values with the formulas that made it. The loaded table is global
 * state read by the value and Delta-T functions, so each test has to leave none loaded. Damaged
 * variants of the same text check that refusal also removes the older table.
 */
#include "lib/time/eop_table.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/delta_t.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

constexpr int kFirstMjd = 41684;  // TT - UTC was 44.184 s
constexpr int kRows = 16400;
constexpr int kMeasuredRows = 16380;
constexpr int kRowsWithOffsets = 16390;

/// UT1 loses 2 ms a day, and every 500 days a leap second makes up for it.
std::string finals_text(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        std::string line =
            format_text("%7s%5d.00 %c %9.6f%10s%9.6f%12s%10.7f", "", kFirstMjd + row,
                        row < kMeasuredRows ? 'I' : 'P', 0.2, "", -0.4, "", 0.5 - 0.002 * (row % 500));
        if (row < kRowsWithOffsets)
            overwrite_at(line, 95, format_text("I %9.3f%10s%9.3f", 0.3, "", -0.1));
        text += fixed_width(line, 187) + '\n';
    }
    // The closing row holds a date and no values. It does not count as data: the load returns the
    // day before it, while end_mjd equals its date.
    return text + fixed_width(format_text("%7s%5d.00", "", kFirstMjd + rows), 187) + '\n';
}

int load_text(const std::string& text) {
    write_test_file("finals.all", text);
    return load_eop_file("finals.all");
}

TEST(EopTable, GivesValuesWithinItsSpanAndTheModelOutside) {
    ASSERT_EQ(load_text(finals_text(kRows)), kFirstMjd + kRows - 1);
    const EopCoverage coverage = eop_coverage().value();
    EXPECT_EQ(coverage.end_mjd, kFirstMjd + kRows);
    EXPECT_EQ(coverage.pole_offset_end_mjd, kFirstMjd + kRowsWithOffsets);
    EXPECT_EQ(coverage.last_final_mjd, kFirstMjd + kMeasuredRows - 1);

    const double first_jd = kFirstMjd + kMjdOffset;
    // Row 999 has UT1 - UTC = -0.498 and row 1000 has 0.5, so interpolating the raw column would
    // give nearly 0. Delta-T runs smoothly, 45.682 s to 45.684 s, and must be 45.683 s halfway.
    const EopValues values = get_eop_values(first_jd + 999.5, kAllEopItems);  // at a leap second
    EXPECT_EQ(values.missing, 0);
    EXPECT_NEAR(values.delta_t, 44.184 - 0.5 + 0.002 * 999.5, 1e-9);
    EXPECT_NEAR(values.x * kArcsecPerRadian, 0.2, 1e-9);
    EXPECT_NEAR(values.y * kArcsecPerRadian, -0.4, 1e-9);
    // The file gives pole offsets in thousandths of an arcsecond, so 0.3 becomes 0.0003.
    EXPECT_NEAR(values.dx * kArcsecPerRadian, 0.0003, 1e-12);
    EXPECT_NEAR(values.dy * kArcsecPerRadian, -0.0001, 1e-12);

    EXPECT_EQ(get_eop_values(first_jd + kRowsWithOffsets, kAllEopItems).missing, kEopOffsetX | kEopOffsetY);
    // Half a day after the first row and the time of the last row but one already count as
    // outside, and Delta-T then comes from the model.
    for (const double jd : {first_jd + 0.5, first_jd + kRows - 2, 1e300}) {
        EXPECT_EQ(get_eop_values(jd, kAllEopItems).missing, kAllEopItems);
        EXPECT_EQ(delta_t_seconds(jd), delta_t_model(jd));
    }
    // Without this, later tests in the same process would get Delta-T from the artificial table.
    release_eop_table();
}

TEST(EopTable, ARefusedFileLeavesNothingLoaded) {
    const std::string good = finals_text(kRows);
    std::string predicted = good;
    predicted[16] = 'P';
    const std::string carriage_return = std::string(good).insert(187, "\r");
    // The variants are a first row marked as predicted, a first row one byte too long, and a file
    // cut after 16370 rows of 188 bytes, which loses the closing row.
    for (const std::string& text : {predicted, carriage_return, good.substr(0, 188 * 16370)}) {
        // Loading the good text first makes sure there is a table for the refused file to clear.
        ASSERT_GT(load_text(good), 0);
        EXPECT_EQ(load_text(text), kEopFileInvalid);
        EXPECT_FALSE(eop_coverage());
    }
    EXPECT_EQ(load_eop_file(""), kEopFileUnreadable);
    EXPECT_EQ(get_eop_values(kJ2000, kAllEopItems).missing, kNoEopTable);
}

}  // namespace
}  // namespace zelvanor
