#pragma once
/// The quantities whose sigmas are reported, and their scatter over a set of variant orbits.

#include <array>
#include <string>
#include <string_view>

#include "lib/orbits/elements.h"

namespace zelvanor {

/// Distances are in AU, angles in degrees.
enum ElementStat : int {
    kStatPerihelionTime,
    kStatEccentricity,
    kStatPerihelionDistance,
    kStatAphelionDistance,
    kStatInverseAxis,
    kStatInclination,
    kStatMeanAnomaly,
    kStatArgumentOfPerihelion,
    kStatAscendingNode,
    kStatMoid,  ///< always 0
    kStatAbsoluteMagnitude,
    kElementStatCount
};

using StatsVector = std::array<double, kElementStatCount>;

inline constexpr std::array<const char*, kElementStatCount> kElementStatNames = {
    "Tp", "e", "q", "Q", "1/a", "i", "M", "omega", "Omega", "MOID", "H"};

StatsVector elements_to_stats_vector(const ElementsRecord& elements);

/// `stats` minus `reference`, with the angles taken the short way round.
StatsVector stats_difference(const StatsVector& stats, const StatsVector& reference);

/// Running sums over a set of orbits. A new set starts from `{}`.
struct ElementStats {
    int count = 0;
    StatsVector reference{};  ///< of the first orbit
    StatsVector sums{};       ///< of the differences from the reference
    StatsVector sums_of_squares{};
};

void accumulate_element_stats(ElementStats& stats, const ElementsRecord& elements);

/// The standard deviations over the set; zeros for an empty one.
StatsVector element_stats_sigmas(const ElementStats& stats);

/// Appends the "Sigmas:" block of "covar.txt" and "monte.txt" to a report, for an orbit about `center`.
/// Sets `sigma_availability` to `kMonteCarloSigmas`, which a caller with other sigmas then corrects.
/// Returns the uncertainty parameter U, or `kUncertaintyNotComputable`.
double write_sigmas_block(std::string& report, const StatsVector& sigmas, double major_axis, double ecc,
                          int center);

/// Writes a report of sigmas under its per-process name. A failure is shown to the user, but not again
/// until a write has succeeded: searches write these files many times over.
void write_sigma_file(std::string_view name, std::string_view text);

/// The report last given to `write_sigma_file`, even if that failed and the file holds another orbit's.
/// Empty when there is none.
std::string read_sigma_file(std::string_view name);

/// Drops the reports that could not be written, and lets the next failure be shown.
void release_unwritten_sigma_files();

}  // namespace zelvanor
