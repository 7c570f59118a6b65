#pragma once
/// The choices of the ephemeris menu, kept under a letter in the settings STORED_EPHEM_A to STORED_EPHEM_Z.
/// A preset has all of them but the magnitude limit.

#include "ui/session.h"

namespace zelvanor {

/// False, with `choices` unchanged, when no complete preset is stored. 'F' has a built-in value.
bool get_stored_ephem_options(EphemerisChoices& choices, char name);

void put_stored_ephem_options(const EphemerisChoices& choices, char name);

}  // namespace zelvanor
