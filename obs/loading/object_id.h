#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zelvanor {

/// One object found in an input file. Times are Julian Days in UTC.
struct ObjectId {
    double first_jd = 0.;
    double last_jd = 0.;
    double updated_jd = 0.;        ///< the latest observation time or NEOCP update time
    std::int64_t file_offset = 0;  ///< reading from here on yields all its observations
    std::string display_name;      ///< outside text
    int n_obs = 0;                 ///< observations; second lines are not counted
    std::string packed_desig;      ///< 12 columns, after translation
    /// From the scan, the number of deleted observations (at most 255). The front end replaces it
    /// by 1 or 0: whether there is a stored orbit.
    std::uint8_t deleted_or_stored = 0;
    std::string station_codes;  ///< the first five distinct codes, three characters each
};

enum ObjectSortMode : int {
    kSortObjectsByDesignation = 0,
    kSortObjectsByLastTime = 1,
    kSortObjectsByName = 2,  ///< as does any number not listed here
    kSortObjectsByUpdateTime = 3,
};

/// Three-way comparison under an `ObjectSortMode`.
int compare_object_records(const ObjectId& a, const ObjectId& b, int mode);

/// Sorts in ascending order; objects that compare equal keep their order.
void sort_object_records(std::span<ObjectId> objects, int mode);

}  // namespace zelvanor
