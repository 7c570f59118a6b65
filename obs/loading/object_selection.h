#pragma once

#include <optional>
#include <string>

namespace zelvanor {

/// Which lines of a file count, and how they are grouped into objects. The front end sets these;
/// the object scan and the reader obey them.
struct ObjectSelection {
    /// When set, even to an empty text, all observations belong to one object. The scan sets it on
    /// meeting "#Combine all", for the objects of that file.
    std::optional<std::string> combine_all_name;
    bool combined_by_file = false;  ///< `combine_all_name` is set only because the file scanned last says so
    /// Comma-separated wildcard lists; when set, the scan keeps only the objects that match.
    std::optional<std::string> packed_desig_patterns;
    std::optional<std::string> object_name_patterns;
    /// Of a number and a provisional designation on one line, group by the latter.
    bool key_by_provisional = false;
    /// Observations count strictly between these Julian Days: by default the years 1100 and 2300.
    double minimum_observation_jd = 2122820.;
    double maximum_observation_jd = 2561120.;

    bool accepts_time(double jd) const { return jd > minimum_observation_jd && jd < maximum_observation_jd; }
};

inline ObjectSelection object_selection;

}  // namespace zelvanor
