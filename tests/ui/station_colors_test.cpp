/*
 * Checks how stations get display colors and which of them the legend names. The tests turn a
 * string of station codes into observations in that order, build a `StationColorTable` from them,
 * and look colors up by code.
 */
#include "ui/screens/station_colors.h"

#include <gmock/gmock.h>

#include "lib/support/bounded_text.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Fills in nothing but the station code, so the order of the codes stands for the order in time.
std::vector<ObservationRecord> observations_from(std::string_view codes) {
    std::vector<ObservationRecord> observations;
    for (const std::string_view code : split_words(codes))
        strlcpy(observations.emplace_back().mpc_code, code);
    return observations;
}

TEST(StationColors, NeighboursInTimeDifferWhenTheyCan) {
    // A ring of six stations has just one colouring in two colours, which the first deal does not give.
    const auto observations = observations_from("AAA CCC CCC EEE BBB FFF DDD AAA");
    const StationColorTable table = assign_station_colors(observations, 2);
    ASSERT_EQ(table.size(), 6u);
    // The equality is checked both ways: neighbours share a color exactly when they are the same
    // station, as with the two CCC in a row.
    for (size_t i = 1; i < observations.size(); ++i)
        EXPECT_EQ(station_color(table, observations[i - 1].mpc_code) ==
                      station_color(table, observations[i].mpc_code),
                  same_station(observations[i - 1], observations[i]))
            << i;
    EXPECT_EQ(station_color(table, "ABC"), kNoStationColor);
}

TEST(StationColors, AnyNumberOfColorsGivesATable) {
    for (const int colors : {-3, 0, 1, 1000}) {
        const StationColorTable table = assign_station_colors(observations_from("AAA BBB CCC AAA"), colors);
        ASSERT_EQ(table.size(), 3u);
        // With fewer than one color the stations stay in the table, but without a color.
        EXPECT_EQ(table[2].color == kNoStationColor, colors < 1);
        EXPECT_LT(table[2].color, kMostStationColors);
    }
}

TEST(StationColors, LegendPrefersStationsOnTheScreenAndThenBusyOnes) {
    const StationColorTable table = assign_station_colors(observations_from("AAA BBB BBB CCC DDD"), 5);
    const std::string_view shown[] = {"DDD"};
    // DDD enters because it is on the screen, BBB because it has two observations against one each
    // for AAA and CCC. The result does not list the preferred station first.
    EXPECT_THAT(stations_for_legend(table, shown, 2), testing::ElementsAre("BBB", "DDD"));
}

}  // namespace
}  // namespace zelvanor
