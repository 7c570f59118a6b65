#pragma once
/// The menu in which an ephemeris is set up. "dosephem.txt" tells the user about its keys.

#include "ui/session.h"

namespace zelvanor {

/// Lets the user edit the choices. True when they ask for the ephemeris to be made and the choices are fit
/// for that; false when they leave.
bool run_ephemeris_menu(EphemerisChoices& choices);

}  // namespace zelvanor
