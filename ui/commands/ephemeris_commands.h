#pragma once
/// Ephemerides and pseudo-MPEC pages.

#include <string>

#include "output/ephemeris/ephemeris.h"
#include "ui/commands/command.h"
#include "ui/screens/ephemeris_span.h"

namespace zelvanor {

/// Runs the ephemeris menu; then makes and shows the ephemeris, and writes the pseudo-MPEC.
CommandResult make_ephemeris(Session& session);

/// Appends to a vector ephemeris the trailer of its span, which ends where the steps ended early, if they
/// did: at the body that the object met, or at the start when it met the body before it.
void append_vector_trailer(const std::string& file_name, const RequestedSpan& span,
                           const EphemerisOutcome& outcome);

/// A pseudo-MPEC that is named for the object and has no ephemeris.
CommandResult make_page_without_ephemeris(Session& session);

}  // namespace zelvanor
