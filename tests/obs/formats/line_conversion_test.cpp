// Residual files, NEOCP pages and mangled lines, rewritten as 80-column lines.
#include <gtest/gtest.h>

#include "obs/formats/line_repair.h"
#include "obs/formats/neocp_page.h"
#include "obs/formats/rwo.h"
#include "obs/radar_details.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

// Checks that .rwo rows, NEOCP page lines and damaged observation lines come out as 80-column
// lines, or are refused. Many cases overwrite text from a 1-based column of a good line, so input
// and expected output differ only where the test looks. The converters edit their string in place
// and report success separately. Two tests also load the text, to check sigmas, biases and radar
// values after conversion.
constexpr std::string_view kOpticalRow =
    " 2014AA    O C   2014 01 01.26257       1.000E-05 05 32 35.550  1.500E-01    0.600 F    0.120   -0.155 "
    "+13 59 45.00  1.000E-01    0.400 F   -0.340   -0.026 19.1 V  0.70  -0.44   q G96      0.92 1 1";

std::string converted(std::string row) {
    return rwo_to_mpc(row) ? row : "not converted";
}

// The spaces go in before the type letter and move all later columns three to the right;
// conversion must still find them.
std::string with_wide_name(std::string_view row) {
    return std::string(row).insert(10, "   ");
}

TEST(Rwo, ConvertsOpticalRows) {
    const std::string expected = edited_line({{73, ".rwo "}});
    EXPECT_EQ(converted(std::string(kOpticalRow)), expected);
    EXPECT_EQ(converted(with_wide_name(kOpticalRow)), expected);
    EXPECT_EQ(converted(edited_line({{157, "9.7  "}}, kOpticalRow)), edited_line({{66, " 9.7 "}}, expected));
    // With four more digits the spaced date no longer fits in 17 columns, so it is written
    // compactly as K140101.262571234. The 0 in column 195, the first of the two closing flags,
    // becomes the x in column 65.
    EXPECT_EQ(converted(edited_line({{2, "433   "}, {34, "1234"}, {195, "0"}}, kOpticalRow)),
              edited_line({{1, "00433       "}, {16, "K140101.262571234"}, {65, "x"}}, expected));
    // Here the row's tail sits four columns further left, with G96 in column 177 and not 181, and
    // has no catalogue letter. The 0 must still be found.
    EXPECT_EQ(converted(edited_line({{177, "G96           0 1    "}}, kOpticalRow)),
              edited_line({{65, "x"}, {72, " "}}, expected));
    EXPECT_EQ(converted(std::string(kOpticalRow.substr(0, 150))), "not converted");
}

TEST(Rwo, RowsBringTheirSigmasAndBiases) {
    const auto loaded = load_observation_text(file_of({"errmod  = 'vfcc17'", kOpticalRow}));
    ASSERT_EQ(loaded.size(), 1U);
    // posn_sigma_1 takes the declination's 0.400 and posn_sigma_2 the right ascension's 0.600, the
    // reverse of their order in the row.
    EXPECT_EQ(loaded[0].posn_sigma_1, 0.4);
    EXPECT_EQ(loaded[0].posn_sigma_2, 0.6);
    EXPECT_EQ(loaded[0].mag_sigma, 0.7);
    EXPECT_EQ(loaded[0].ra_bias, 0.12);
    EXPECT_EQ(loaded[0].dec_bias, -0.34);
    EXPECT_EQ(loaded[0].flags, OBS_SIGMAS_AS_GIVEN);

    const auto absurd =
        load_observation_text(file_of({"errmod  = 'vfcc17'", edited_line({{78, "9.e99"}}, kOpticalRow)}));
    ASSERT_EQ(absurd.size(), 1U);
    EXPECT_EQ(absurd[0].posn_sigma_2, 1.2) << "as if the row had stated no sigma";
}

TEST(Rwo, ConvertsSecondRows) {
    EXPECT_EQ(converted(" 2014AA    S s   2014 01 01.26257 1   *551.3444   4903.6299-123230.6726 C51"),
              "not converted");
    // Signs move to a column of their own and positive coordinates gain a plus. The last value has
    // no room for its fourth decimal, which is cut and not rounded: 123230.6726 becomes
    // 123230.672.
    EXPECT_EQ(converted(" 2014AA    S s   2014 01 01.26257 1   -551.3444   4903.6299-123230.6726 C51"),
              "     K14A00A  s2014 01 01.26257 1 -  551.3444 + 4903.6299 -123230.672        C51");
    EXPECT_EQ(converted(" 2014AA    O v   2014 01 01.26257 272.146940 -42.960590    120.0 270"),
              "     K14A00A  v2014 01 01.26257 1 272.146940 -42.960590   120                270");
}

TEST(Rwo, RadarRowsBecomeDelayAndDoppler) {
    const std::string range =
        " 2014AA    R c   2020 02 04 20:31:00   4496886.87000   0.14990   0.14990 F     0.00000    -0.01963  "
        "  -47  -43"
        "        0.18  1";
    // 86400 km per day is 1 km/s, and the sigma of 8.64 km per day is 0.0001 km/s, which over both
    // legs gives the 4.776 Hz below.
    const std::string rate = edited_line({{12, "V"}, {37, "     86400.00000   8.64000"}}, range);
    const auto loaded = load_observation_text(file_of({range, rate}));
    ASSERT_EQ(loaded.size(), 1U);
    EXPECT_STREQ(loaded[0].packed_id, "     K14A00A");
    EXPECT_STREQ(loaded[0].mpc_code, "d43");
    const RadarDetails radar = compute_radar_details(loaded[0]);
    EXPECT_NEAR(radar.freq_hz, 7159.45e6, 1e-3);
    EXPECT_NEAR(radar.observed_delay, 30, 1e-8);  // 15 light-seconds away
    EXPECT_NEAR(radar.delay_sigma, 1e-6, 1e-9);
    EXPECT_NEAR(radar.observed_doppler, -2 * 7159.45e6 / 299792.458, 1e-3);  // receding at 1 km/s
    EXPECT_NEAR(radar.doppler_sigma, 4.776, 1e-3);
    EXPECT_EQ(converted(edited_line({{103, "-99"}}, range)), "not converted");
}

TEST(NeocpPage, RowsTakeTheNameAndStationOfTheirPage) {
    constexpr std::string_view kRow = "2025 07 29 12     12 34 56.7 -12 34 56  100.0 19.5   1.00  100.0  Map";
    // The page carries name and station from line to line. A data row read before either is known
    // yields nothing, and a later heading replaces the earlier value.
    NeocpPage page;
    const auto read = [&](std::string_view text) {
        std::string line(text);
        return get_neocp_data(line, page) ? line : "";
    };
    EXPECT_EQ(read(kRow), "");
    for (const char* line :
         {"Ephemerides are for observatory code 568.", "Hint <p><b>ABC1234</b>", "Date", ""})
        EXPECT_EQ(read(line), "");
    EXPECT_EQ(read(kRow), "     ABC1234  C2025 07 29.50000012 34 56.7  -12 34 56            19.5 V neocp568");

    read("*P21xy*");
    read("Ephemerides are for the geocenter.");
    // 0001 is read as hours and minutes, so one minute gives 1/1440 day, or .000694; the bare hour
    // 12 above gives .500000.
    EXPECT_EQ(read(edited_line({{12, "0001"}}, kRow)),
              "     P21xy    C2025 07 29.00069412 34 56.7  -12 34 56            19.5 V neocp500");
    EXPECT_EQ(shown_messages().size(), 1U);
}

TEST(NeocpPage, TagsGoOnlyFromLinesThatStartWithOne) {
    const std::pair<std::string, const char*> cases[] = {{"<a href=x>12</a> 3 < 4", "12 3 < 4"},
                                                         {"1 <b>2", "1 <b>2"}};
    for (auto [line, expected] : cases) {
        strip_markup_tags(line);
        EXPECT_EQ(line, expected);
    }
}

TEST(LineRepair, RestoresTheColumns) {
    const std::string plain(kPlainLine);
    const std::string bare = edited_line({{72, "      "}});
    // In this line date, right ascension and declination touch without a blank, so a row in that
    // state cannot be split at spaces.
    const std::string precise = edited_line({{32, "1"}, {44, "2"}, {66, "            "}});
    const std::string header = "OBS A. Observer, B. Observer and their many helpers";
    const struct {
        std::string line;
        int repairs;
        std::string expected;
    } cases[] = {
        {plain + " \t", 0, plain},
        {edited_line({{1, "2014 AA     "}}), 0, plain},
        {plain.substr(5), kLineAligned, plain},
        {"> " + plain, kLineAligned, plain},
        {"K14A00A C2014 01 01.26257 05 32 35.55 +13 59 45.0 19.1 V G96", kLineRebuilt, bare},
        {"K14A00A C2014 01 01.26257105 32 35.552+13 59 45.0 G96", kLineRebuilt, precise},
        {"K14A00A C2014 01 01.262571 05 32 35.552 +13 59 45.0 G96", kLineRebuilt, precise},
        {header, 0, header},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(fix_observation_line(line), c.repairs) << c.line;
        EXPECT_EQ(line, c.expected);
    }
}

TEST(LineRepair, JustifiesDesignations) {
    // Text moves to start in column 6 while the asterisk stays in column 13. A number in columns 1
    // to 5 stays put, as does a text of nine characters, too long for columns 6 to 12.
    const std::pair<std::string, const char*> cases[] = {{"ABC1234     *", "     ABC1234*"},
                                                         {"  ABC       *", "     ABC    *"},
                                                         {"00433       *", "00433       *"},
                                                         {"ABCDEFGHI   *", "ABCDEFGHI   *"}};
    for (auto [line, expected] : cases) {
        justify_designation_columns(line);
        EXPECT_EQ(line, expected);
    }
}

}  // namespace
}  // namespace zelvanor
