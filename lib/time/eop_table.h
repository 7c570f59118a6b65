#pragma once
/// Daily Earth orientation parameters from an IERS "finals" file.

#include <optional>
#include <string_view>

namespace zelvanor {

inline constexpr int kEopFileUnreadable = -1;
inline constexpr int kEopFileInvalid = -2;  ///< not a finals file, or too short a one

/// The full series from 1973 has at least this many rows; a shorter file is an excerpt.
inline constexpr size_t kFewestEopRows = 16371;

/// Replaces the table with the file at `path` (taken as it stands, not in the configuration
/// directory). Returns the MJD of the last line read minus one, or one of the two codes above,
/// after which nothing is loaded.
int load_eop_file(std::string_view path, size_t minimum_rows = kFewestEopRows);

void release_eop_table();

struct EopCoverage {
    int first_mjd = 0;
    int end_mjd = 0;              ///< the day after the last with polar motion and UT1
    int pole_offset_end_mjd = 0;  ///< the day after the last with celestial pole offsets
    int last_final_mjd = 0;       ///< the last day with measured rather than predicted values
};

/// Nothing when no table is loaded.
std::optional<EopCoverage> eop_coverage();

enum EopItem : int {
    kEopPoleX = 1,
    kEopPoleY = 2,
    kEopDeltaT = 4,
    kEopOffsetX = 8,
    kEopOffsetY = 16,
    kAllEopItems = 31,
};

inline constexpr int kNoEopTable = -1;

/// An item that was not asked for or is not available reads 0.
struct EopValues {
    double x = 0;        ///< polar motion, radians
    double y = 0;        ///< polar motion, radians
    double dx = 0;       ///< celestial pole offset, radians
    double dy = 0;       ///< celestial pole offset, radians
    double delta_t = 0;  ///< TT - UT1, seconds; from the model where the table has none
    int missing = 0;     ///< the items asked for that the table does not cover, or kNoEopTable
};

/// The items of the EopItem mask `items`, interpolated to `jd`.
EopValues get_eop_values(double jd, int items);

}  // namespace zelvanor
