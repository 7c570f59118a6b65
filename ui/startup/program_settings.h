#pragma once
/// Between the settings store and the variables that hold settings during a run. A setting that is missing,
/// or stops short, leaves the variables of its absent fields as they are.

#include "ui/session.h"

namespace zelvanor {

/// CONSOLE_OPTS: the ephemeris location, the residual format and the size of the station legend.
void load_console_options(Session& session);

/// All the others. OBSERVATION_DATE_RANGE is left out when the command line has given a range.
void load_program_settings(Session& session, bool has_date_range);

/// Puts back all that the user can change from the keyboard.
void store_program_settings(const Session& session);

}  // namespace zelvanor
