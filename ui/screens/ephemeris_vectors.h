#pragma once
/// The ephemeris menu's entries for state vectors and positions, which edit the setting VECTOR_OPTS.

#include <string>

namespace zelvanor {

std::string vector_menu_lines(bool with_velocities);

/// Acts on a lower-case letter of those lines; false for any other character.
bool handle_vector_key(char key);

}  // namespace zelvanor
