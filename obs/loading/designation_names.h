#pragma once

#include <string>
#include <string_view>

#include "lib/orbits/designation.h"
#include "obs/loading/numbered_mp_file.h"

namespace zelvanor {

/// The name to show for a packed designation, after translation: its row in "odd_name.txt" or from a
/// "#fullname" directive, else its readable form completed from "NumberedMPs.txt", "ELEMENTS.COMET" or
/// "satcat.html" where those exist. It is outside text. A numbered minor planet begins with "(number)".
std::string designation_display_name(std::string_view packed);

/// The kind of a designation after translation. An object whose name row holds a launch designation is
/// an artificial satellite.
DesignationKind translated_designation_kind(std::string_view packed);

/// Names an object for the rest of the run, unless "odd_name.txt" does.
void add_designation_name(std::string_view packed, std::string_view name);

/// Frees all the name tables, and closes "NumberedMPs.txt".
void release_designation_names();

}  // namespace zelvanor
