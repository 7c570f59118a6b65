#pragma once
/// Fitting an arc that has just been extended, from an orbit that may miss its new part by degrees.

#include "engine/fitting/arc_growth.h"

namespace zelvanor {

/// Iterates least squares on the included observations until they settle, then drops those that stand out
/// from the rest and settles again. Returns the weighted RMS of what is left, which is infinite when the fit
/// fails or ends inside a body.
double refit_arc(GrowingArc& arc);

}  // namespace zelvanor
