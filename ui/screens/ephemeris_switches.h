#pragma once
/// The ephemeris menu's check boxes, which choose the columns of an ephemeris of observables.

#include <string>

#include "ui/session.h"

namespace zelvanor {

/// Includes the lines for the magnitude limit and for the advanced options.
std::string switch_menu_lines(const EphemerisChoices& choices, bool show_advanced);

/// Flips the switch of a key, whether or not it is shown; false when the key has none. Some switches also ask
/// for the format of their columns.
bool handle_switch_key(EphemerisChoices& choices, char key);

}  // namespace zelvanor
