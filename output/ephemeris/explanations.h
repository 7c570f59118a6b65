#pragma once
/// The notes on the columns that can follow an ephemeris.

#include <string>

#include "output/ephemeris/ephemeris_options.h"
#include "output/ephemeris/scope_details.h"

namespace zelvanor {

/// What was assumed of the telescope, then the passages of "eph_expl.txt" that concern these options.
/// That file describes its own layout; when it cannot be read, the user is told.
std::string explanation_text(EphemerisOptions options, const ScopeDetails& scope);

}  // namespace zelvanor
