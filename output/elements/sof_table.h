// Writing stored-orbit tables; lib/orbits/sof_line.h describes their layout and reads them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// The absolute magnitudes last fitted for a comet: the columns MN and MT.
inline double comet_abs_mag_nuclear = 0;
inline double comet_abs_mag_total = 0;

/// What a table line is made from.
struct SofEntry {
    ElementsRecord elements;  ///< equatorial J2000 about the Earth, else ecliptic J2000
    OrbitVector orbit{};      ///< for its extra parameters
    std::span<const ObservationRecord> observations;  ///< at least one
};

/// The data line for a template, whose line end it repeats. Zeros and unknown columns are left blank.
std::string format_sof_line(std::string_view template_line, const SofEntry& entry);

struct SofTable {
    const char* name;
    const char* template_file;  ///< its first line starts a new table
    bool is_users_work;         ///< rewritten beside itself, not patched in place
};

/// Puts the object's line into a table of the configuration directory, in place of its old one. With a
/// process number, the line is appended to that process's table in the current directory instead. False,
/// after a message, when that fails.
bool store_sof_line(const SofTable& table, const SofEntry& entry);

}  // namespace zelvanor
