#pragma once
/// Ephemerides and pseudo-MPEC pages.

#include "ui/commands/command.h"

namespace zelvanor {

/// Runs the ephemeris menu; then makes and shows the ephemeris, and writes the pseudo-MPEC.
CommandResult make_ephemeris(Session& session);

/// A pseudo-MPEC that is named for the object and has no ephemeris.
CommandResult make_page_without_ephemeris(Session& session);

}  // namespace zelvanor
