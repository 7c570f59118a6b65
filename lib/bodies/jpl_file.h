#pragma once
/// The layout of a JPL DE or INPOP binary ephemeris, in either byte order: a header record, a
/// record of constants, then one record of Chebyshev coefficients for each span of days.
/// jpl_states.h evaluates them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/support/mapped_file.h"

namespace zelvanor {

/// What a record tabulates. Items 0 to 8 are Mercury to Pluto about the solar-system barycentre.
enum JplItem : int {
    kJplItemEarthMoonBarycentre = 2,
    kJplItemPluto = 8,
    kJplItemMoon = 9,  ///< geocentric
    kJplItemSun = 10,
    kJplItemNutations = 11,
    kJplItemLibrations = 12,
    kJplItemLunarMantle = 13,
    kJplItemTtMinusTdb = 14,
    kJplItemCount = 15,
};

constexpr int jpl_item_components(int item) {
    return item == kJplItemNutations ? 2 : item == kJplItemTtMinusTdb ? 1 : 3;
}

inline constexpr int kMaxChebyshevCoefficients = 18;

/// Where an item lies in a record: sub-interval by sub-interval, component by component.
struct JplItemPointer {
    std::int32_t first = 0;           ///< counted in doubles, from 1
    std::int32_t n_coefficients = 0;  ///< per component; 0 when the file lacks the item
    std::int32_t n_intervals = 0;
};

struct JplHeader {
    std::string name;  ///< "DE440/LE440"
    int version = 0;
    double first_jd = 0;
    double last_jd = 0;
    double days_per_record = 0;
    double km_per_au = 0;
    double earth_moon_mass_ratio = 0;
    int n_constants = 0;
    std::array<JplItemPointer, kJplItemCount> items{};
    size_t doubles_per_record = 0;
    bool swap_bytes = false;

    size_t record_bytes() const { return doubles_per_record * sizeof(double); }
};

/// Closed when it is destroyed. It has all the bodies, and every item lies within a record.
struct JplFile {
    JplHeader header;
    MappedFile contents;
};

enum class JplOpenStatus {
    kOk = 0,
    kCannotOpen = -1,
    kNoTitle = -3,
    kNoHeaderNumbers = -4,
    kBadMassRatio = -5,  ///< the usual answer for a file that is no ephemeris
    kNoConstantValues = -7,
    kNoConstantNames = -8,
    kBadLayout = -9,
    kNoLaterPointers = -10,
};

struct JplOpenResult {
    JplOpenStatus status = JplOpenStatus::kOk;
    /// Present on success, and when only the constants cannot be read.
    std::optional<JplFile> file = std::nullopt;
};

/// Opens the file at `path` as it stands, not in the configuration directory.
JplOpenResult jpl_open_file(std::string_view path);

struct JplConstant {
    std::string name;  ///< without its padding
    double value = 0;
};

/// Nothing for an index outside the file's constants, which count from 0.
std::optional<JplConstant> jpl_constant_by_index(const JplFile& file, int index);

/// Data record `index` in the machine's byte order; empty when the file is cut short before its
/// end. It lies in the file's mapping, or in `buffer` when its bytes had to be swapped.
std::span<const double> jpl_data_record(const JplFile& file, size_t index, std::vector<double>& buffer);

}  // namespace zelvanor
