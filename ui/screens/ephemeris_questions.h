#pragma once
/// The questions that the ephemeris menu asks. A cancelled or refused answer changes nothing.

#include "ui/session.h"

namespace zelvanor {

/// Text number of the numbered menu of the ephemeris types.
inline constexpr int kTextEphemerisTypeMenu = 2064;

void ask_ephemeris_start(EphemerisChoices& choices);
void ask_ephemeris_end(EphemerisChoices& choices);
void ask_ephemeris_step_count(EphemerisChoices& choices);
void ask_ephemeris_step_size(EphemerisChoices& choices);
void ask_ephemeris_location(EphemerisChoices& choices);
void ask_ephemeris_type(EphemerisChoices& choices);
void ask_ephemeris_magnitude_limit(EphemerisChoices& choices);

}  // namespace zelvanor
