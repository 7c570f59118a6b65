/*
 * Loads small sets of lines and checks what is decided once the records are compared with each
 * other, with the sky and with the load options. The results appear in three places: the number of
 * records, the label in columns 57 to 65 together with the exclusion flags, and the messages
 * shown. The local load() clears the messages first, so each check sees those of the latest load.
 * The last test sorts hand-made records directly, without a load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "obs/loading/load_options.h"
#include "obs/loading/observation_order.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;

Observations load(std::initializer_list<std::string_view> lines) {
    shown_messages().clear();
    return load_observation_text(file_of(lines));
}

/// Each record's label, in parentheses when it is excluded for good.
std::string labels(const Observations& observations) {
    std::string text;
    // Parentheses need both the lasting flag and a cleared is_included, so "(Horizon)" is a record
    // excluded for good and "[]" one that is not and has no label.
    for (const ObservationRecord& obs : observations)
        append_format(text, is_never_included(obs) && !obs.is_included ? "(%s)" : "[%s]",
                      std::string(trim(obs.columns_57_65)).c_str());
    return text;
}

bool was_shown(const std::string& text) {
    // One message can hold several texts joined by line breaks, so a part of it is enough.
    return std::any_of(shown_messages().begin(), shown_messages().end(),
                       [&](const std::string& message) { return contains(message, text); });
}

TEST(LoadChecks, ReportsOfOneExposureAreMergedOrLabelled) {
    const std::string plain(kPlainLine);
    const std::string spacewatch = edited_line({{78, "691"}});
    // Equal or complementary reports become one record. A declination 1 arcsec off keeps both in
    // use, while 3 arcsec off and 0.00001 day later excludes both. At station 691 the letter in
    // column 14 decides which report is replaced: H wins over a blank and a blank wins over K.
    // Text 0 means that no message is looked for.
    const struct {
        std::string first;
        std::string second;
        const char* labels;
        int text;
    } cases[] = {
        {plain, plain, "[Duplicate]", 2009},
        {edited_line({{66, "      "}}), edited_line({{72, "      "}}), "[NearDup]", 2009},
        {plain, edited_line({{52, "46"}}), "[Duplicate][Duplicate]", 2015},
        {plain, edited_line({{31, "8"}, {52, "42"}}), "(Duplicate)(Duplicate)", 2015},
        {plain, edited_line({{73, "other"}}), "[FixDup][Duplicate]", 2016},
        {edited_line({{15, "X"}, {52, "55"}}), plain, "[](Deleted)", 0},
        {spacewatch, edited_line({{14, "H"}, {52, "46"}}, spacewatch), "(Replaced)[FixDup]", 0},
        {spacewatch, edited_line({{14, "K"}, {52, "46"}}, spacewatch), "[FixDup](Replaced)", 0},
        {plain, edited_line({{78, "703"}}), "[][]", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labels(load({c.first, c.second})), c.labels) << c.second;
        EXPECT_TRUE(c.text == 0 || was_shown(format_language_text(c.text, 1))) << c.second;
    }
}

TEST(LoadChecks, AMergedRecordHasTheFieldsOfAllItsReports) {
    // The first report brings the asterisk, the second the magnitude and band, and the third the
    // catalogue and reference, so the merged record must draw on all three.
    const Observations obs = load({edited_line({{13, "*"}, {66, "            "}}),
                                   edited_line({{72, "      "}}), edited_line({{66, "      "}})});
    ASSERT_EQ(obs.size(), 1U);
    EXPECT_EQ(format_text("%c %.1f %c%c%s", obs[0].discovery_asterisk, obs[0].obs_mag, obs[0].mag_band,
                          obs[0].astrometric_net, obs[0].reference),
              "* 19.1 Vq~0yn5");
}

TEST(LoadChecks, RadarOfOneInstantJoinsOnlyForOnePairOfStations) {
    const std::string delay =
        edited_line({{15, "R"}, {33, "  1920285071300                2380 251 JPLRS251"}});
    const std::string delay_sigma =
        edited_line({{15, "r"}, {33, "C         40000                    "}}, delay);
    // The delay occupies columns 33 to 47 and the Doppler value 48 to 62, so blanking the first
    // part leaves a pair of lines that complements the delay.
    const std::string doppler = edited_line({{33, "               -    1008491434"}}, delay);
    const std::string doppler_sigma = edited_line({{34, "                         2500"}}, delay_sigma);

    const Observations joined = load({delay, delay_sigma, doppler, doppler_sigma});
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_EQ(joined[0].radar_line.substr(32, 30), "  1920285071300-    1008491434");
    EXPECT_EQ(joined[0].second_line.substr(32, 30), "C         40000           2500");
    // Column 69 holds the transmitting station and column 78 the receiving one; a difference in
    // either keeps the records apart.
    for (const ColumnEdit station : {ColumnEdit{69, "253"}, {78, "253"}})
        EXPECT_EQ(
            load({delay, delay_sigma, edited_line({station}, doppler), edited_line({station}, doppler_sigma)})
                .size(),
            2U);
    EXPECT_TRUE(shown_messages().empty());
}

TEST(LoadChecks, ExcludesWhatCouldNotHaveBeenSeen) {
    // Day .86257 is early afternoon at this station, and a target at +85 never sets there, so
    // daylight is the sole objection. One at -85 never rises.
    const std::string at_noon = edited_line({{27, "8"}, {45, "+85"}});
    const std::string far_south = edited_line({{45, "-85"}});
    EXPECT_EQ(labels(load({far_south, at_noon})), "(Horizon)(Daylit)");
    EXPECT_TRUE(was_shown(format_language_text(2012, 1) + '\n' + format_language_text(2013, 1)));
    EXPECT_EQ(labels(load({edited_line({{73, "Synth"}}, far_south)})), "[]");
    // At latitude +32.4 the southern target stays between about -37 and -27 degrees, above the
    // limit of -60, and the winter Sun does not reach 60.
    EXPECT_EQ(labels(load({"#obj_alt_limit -60", far_south, "#sun_alt_limit 60", at_noon})), "[][]");

    // Horizon must be found again below, so the default options are restored after the wide
    // limits.
    load_options = {};
    set_setting("DAYTIME_OBS_OK1", "568 G96");
    // The setting lifts the daylight objection for the listed stations but not the one about the
    // horizon.
    EXPECT_EQ(labels(load({far_south, at_noon})), "(Horizon)[]");
    // Despite its name the switch also turns off the horizon check.
    load_options.daylight_check_enabled = false;
    EXPECT_EQ(labels(load({far_south})), "[]");
}

TEST(LoadChecks, WarnsOfOddSets) {
    load_options.daylight_check_enabled = false;
    load_options.max_observation_span = 20;
    // The set runs from 1989 to 2014, 25 years against a limit of 20. Dropping one end is enough,
    // as 1995 to 2014 is 19.
    EXPECT_EQ(load({edited_line({{16, "1989"}}), edited_line({{16, "1995"}, {46, "2"}}), kPlainLine}).size(),
              2U);
    EXPECT_EQ(shown_messages(), std::vector{format_language_text(2007, 25.0, 20.0)});

    // These right ascensions are 0.02 s apart across 0h, although the numbers differ by nearly 24
    // hours.
    load({edited_line({{33, "23 59 59.99"}}), edited_line({{29, "900"}, {33, "00 00 00.01"}})});
    EXPECT_EQ(shown_messages(), std::vector{get_text(2001)});
    load({edited_line({{78, "C51"}})});
    EXPECT_EQ(shown_messages(), std::vector{format_language_text(2017, 1)});
    load({edited_line({{16, "2199"}})});
    EXPECT_TRUE(was_shown(format_language_text(2018, 1)));
}

TEST(LoadChecks, ADeletedSpacecraftObservationTakesTheObserverOfItsReplacement) {
    const std::string first = edited_line({{15, "S"}, {78, "C51"}});
    const Observations obs =
        load({edited_line({{15, "x"}, {52, "40"}}, first), first,
              edited_line({{15, "s"}, {33, "1 + 7000.0000 -   12.0000 +  500.0000"}}, first)});
    // The deleted record had no offset line of its own, so equal positions below mean that it was
    // given the observer of the record that follows.
    ASSERT_EQ(labels(obs).substr(0, 8), "(Deleted");
    EXPECT_EQ(obs.at(0).obs_posn, obs.at(1).obs_posn);
    EXPECT_TRUE(obs[1].is_included);
}

TEST(ObservationOrder, SortsByTimeStationOrUsability) {
    // Two records share a time, so the station code must settle their order. The flagged record
    // and the radar one have to come after the others when usable ones are put first, radar last.
    Observations obs = {{.jd = 1, .mpc_code = "251", .note2 = 'R'},
                        {.jd = 2, .flags = OBS_NEVER_INCLUDE, .mpc_code = "G96"},
                        {.jd = 3, .mpc_code = "703"},
                        {.jd = 3, .mpc_code = "568"}};
    const std::pair<ObservationOrder, const char*> cases[] = {
        {ObservationOrder::kUsableFirst, "568 703 G96 251 "},
        {ObservationOrder::kByStation, "251 568 703 G96 "},
        {ObservationOrder::kByTime, "251 G96 568 703 "}};
    for (const auto& [order, expected] : cases) {
        sort_observations(obs, order);
        std::string codes;
        for (const ObservationRecord& record : obs)
            append_format(codes, "%s ", record.mpc_code);
        EXPECT_EQ(codes, expected);
    }
}

}  // namespace
}  // namespace zelvanor
