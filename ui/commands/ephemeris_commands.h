#pragma once
/// Ephemerides and pseudo-MPEC pages.

#include <string>

#include "output/ephemeris/ephemeris.h"
#include "ui/commands/command.h"
#include "ui/screens/ephemeris_span.h"

namespace zelvanor {

/// Runs the ephemeris menu; then makes and shows the ephemeris, and writes the pseudo-MPEC.
CommandResult make_ephemeris(Session& session);

/// Appends to a vector ephemeris its trailer. Its span ends where the steps ended early, if they did: at the
/// body that the object met. It has none when the object met the body before the first step.
void append_vector_trailer(const std::string& file_name, const RequestedSpan& span,
                           const EphemerisOutcome& outcome);

/// A pseudo-MPEC that is named for the object and has no ephemeris.
CommandResult make_page_without_ephemeris(Session& session);

}  // namespace zelvanor
