/*
 * Colours stations by a repeated random search for few successive observations that share a
 * colour. assign_station_colors lists the stations by code, counts how often they follow each
 * other and tries seeds; a station's place in the table is also its index in the neighbour lists
 * and the colourings. Later lookups are binary searches, so the table has to stay in order of
 * code. The legend reorders a copy of its own.
 */
#include "ui/screens/station_colors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <random>

#include "lib/support/log.h"
#include "ui/terminal/colors.h"

namespace zelvanor {
namespace {

/// The search gets an amount of work, not of time, so that its result is the same on every machine.
constexpr int kMostSeeds = 200;
constexpr int kWorkBudget = 100'000;  ///< seeds times pairs of neighbouring stations
constexpr int kMostRepairPasses = 49;

struct Neighbour {
    int station;
    int meetings;  ///< how often an observation of the one directly follows one of the other
};
using Neighbourhood = std::vector<std::vector<Neighbour>>;
using Coloring = std::vector<int>;

// A code that the table lacks gives the place of the next greater one, or the table's size.
size_t place_in_table(const StationColorTable& table, std::string_view code) {
    const auto is_before = [](const StationColor& entry, std::string_view wanted) {
        return entry.code < wanted;
    };
    return std::lower_bound(table.begin(), table.end(), code, is_before) - table.begin();
}

StationColorTable list_stations(std::span<const ObservationRecord> observations) {
    // The keys are views of the codes inside the observations. The map's order leaves the table
    // sorted by code, as place_in_table needs.
    std::map<std::string_view, int> counts;
    for (const ObservationRecord& obs : observations)
        ++counts[obs.mpc_code];
    StationColorTable table;
    for (const auto& [code, count] : counts)
        table.push_back({std::string(code), kNoStationColor, count});
    if (debug_level != 0) {
        debug_log("%d obs, %d codes\n", static_cast<int>(observations.size()),
                  static_cast<int>(table.size()));
        for (size_t i = 0; i < table.size(); ++i)
            debug_log("%d: '%s'\n", static_cast<int>(i), table[i].code.c_str());
    }
    return table;
}

Neighbourhood find_neighbours(std::span<const ObservationRecord> observations,
                              const StationColorTable& table) {
    std::map<std::pair<int, int>, int> meetings;
    for (size_t i = 1; i < observations.size(); ++i) {
        if (same_station(observations[i - 1], observations[i]))
            continue;
        const int a = static_cast<int>(place_in_table(table, observations[i - 1].mpc_code));
        const int b = static_cast<int>(place_in_table(table, observations[i].mpc_code));
        // Counted both ways, so that the lists of both stations hold the pair. For the sequence A,
        // B, A both entries come to 2.
        ++meetings[{a, b}];
        ++meetings[{b, a}];
    }
    Neighbourhood neighbours(table.size());
    for (const auto& [stations, count] : meetings)
        neighbours[stations.first].push_back({stations.second, count});
    return neighbours;
}

std::array<int, kMostStationColors> meetings_by_color(const std::vector<Neighbour>& neighbours,
                                                      const Coloring& colors) {
    // Colours index this fixed array, so they must be below kMostStationColors.
    std::array<int, kMostStationColors> meetings{};
    for (const Neighbour& neighbour : neighbours)
        meetings[colors[neighbour.station]] += neighbour.meetings;
    return meetings;
}

/// Gives each station in turn the colour that its neighbours use least, until none gains any more.
void recolor_stations(Coloring& colors, const Neighbourhood& neighbours, int max_n_colors,
                      std::minstd_rand& random) {
    bool changed = true;
    for (int pass = 0; changed && pass < kMostRepairPasses; ++pass) {
        changed = false;
        for (size_t station = 0; station < colors.size(); ++station) {
            // Stays right for the whole inner loop, since a station is not its own neighbour and
            // its changes do not alter these counts.
            const auto meetings = meetings_by_color(neighbours[station], colors);
            for (int color = 0; color < max_n_colors; ++color) {
                // Measured from the colour that the station has by now: with 3 meetings there and
                // 1 in the other, the gain is 2.
                const int gain = meetings[colors[station]] - meetings[color];
                changed = changed || gain > 0;
                // An equally good colour is taken about one time in three, which can lead off a
                // plateau where no single change gains. Such moves do not set `changed`, or they
                // could keep the passes going to their limit.
                if (gain > 0 || (gain == 0 && random() % 3 == 0))
                    colors[station] = color;
            }
        }
    }
}

Coloring coloring_from_seed(int seed, const Neighbourhood& neighbours, int max_n_colors) {
    // The standard fixes this generator's sequence. The plain remainders stand in for the
    // library's distributions and shuffle, whose results may differ between implementations.
    std::minstd_rand random(seed);
    Coloring colors(neighbours.size());
    // Seven stations with 5 colours start as 0 1 2 3 4 0 1, an even use that the shuffle keeps.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<int>(i) % max_n_colors;
    // Needs at least one station, or size() - 1 would wrap; assign_station_colors returns early
    // for an empty table.
    for (size_t i = colors.size() - 1; i > 0; --i)
        std::swap(colors[i], colors[random() % i]);
    recolor_stations(colors, neighbours, max_n_colors, random);
    return colors;
}

/// How often two successive observations of different stations share a colour.
int count_clashes(const Coloring& colors, const Neighbourhood& neighbours) {
    int clashes = 0;
    // Both stations of a pair count their meetings, hence the half: 3 shared meetings add up to 6.
    for (size_t station = 0; station < colors.size(); ++station)
        clashes += meetings_by_color(neighbours[station], colors)[colors[station]];
    return clashes / 2;
}

Coloring best_coloring(const Neighbourhood& neighbours, int max_n_colors) {
    // Starts at 1 so that the division works without neighbours. The lists hold a pair twice; 1999
    // entries make 2000, which allows 50 seeds.
    int pairs = 1;
    for (const auto& list : neighbours)
        pairs += static_cast<int>(list.size());
    const int seed_count = std::clamp(kWorkBudget / pairs, 1, kMostSeeds);
    Coloring best;
    int best_score = INT_MAX, seed = 1;
    // At least one seed runs, and its score is below INT_MAX, so `best` gets filled. A score of 0
    // cannot be beaten and ends the search; on a tie the earlier seed stays.
    for (; seed <= seed_count && best_score > 0; ++seed) {
        const Coloring colors = coloring_from_seed(seed, neighbours, max_n_colors);
        const int score = count_clashes(colors, neighbours);
        if (score < best_score) {
            best = colors;
            best_score = score;
        }
        if (debug_level > 1 && (seed < 10 || seed % 100 == 0))
            debug_log("Seed: %d, score %d, best %d\n", seed, score, best_score);
    }
    if (debug_level != 0)
        debug_log("Color setting: best score %d, i = %d\n", best_score, seed);
    return best;
}

void sort_station_color_table(std::span<StationColor> entries, bool by_code) {
    // Stable, so that stations with equal counts stay in order of code.
    std::stable_sort(entries.begin(), entries.end(), [by_code](const StationColor& a, const StationColor& b) {
        return by_code ? a.code < b.code : a.count > b.count;
    });
}

}  // namespace

StationColorTable assign_station_colors(std::span<const ObservationRecord> observations, int max_n_colors) {
    StationColorTable table = list_stations(observations);
    // Without colours to give, the table still has its codes and counts.
    if (table.empty() || max_n_colors < 1)
        return table;
    const Coloring colors =
        best_coloring(find_neighbours(observations, table), std::min(max_n_colors, kMostStationColors));
    for (size_t i = 0; i < table.size(); ++i)
        table[i].color = colors[i];
    return table;
}

int station_color(const StationColorTable& table, std::string_view code) {
    const size_t place = place_in_table(table, code);
    return place < table.size() && table[place].code == code ? table[place].color : kNoStationColor;
}

int station_color_pair(const StationColorTable& table, std::string_view code) {
    const int color = station_color(table, code);
    return color == kNoStationColor ? kColorWarning : kColorFirstStation + color;
}

std::vector<std::string> stations_for_legend(StationColorTable table,
                                             std::span<const std::string_view> codes_shown, int rows) {
    constexpr int kWeightOfShownRow = 1000;
    // Has to run before the sort by count, as the lookup needs order of code. A station with 12
    // observations and 2 shown rows weighs 2012.
    for (const std::string_view code : codes_shown)
        if (const size_t place = place_in_table(table, code); place < table.size())
            table[place].count += kWeightOfShownRow;
    sort_station_color_table(table, false);
    table.resize(std::min<size_t>(table.size(), std::max(rows, 0)));
    sort_station_color_table(table, true);
    std::vector<std::string> codes;
    for (const StationColor& entry : table)
        codes.push_back(entry.code);
    return codes;
}

}  // namespace zelvanor
