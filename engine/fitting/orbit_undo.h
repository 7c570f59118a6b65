#pragma once
/// A stack of earlier orbits, each with the force model and the perturbers that it was made with.

#include "lib/orbits/state_vector.h"

namespace zelvanor {

void save_orbit_for_undo(double epoch, const OrbitVector& orbit);

/// Takes the newest entry off the stack and back into use, together with its `force_model`,
/// `n_orbit_params` and `perturber_mask`; no sigmas are then available. False, with nothing changed, when
/// the stack is empty.
bool restore_orbit_from_undo(double& epoch, OrbitVector& orbit);

/// Drops the newest entry and changes nothing else. False when the stack is empty.
bool discard_orbit_from_undo();

void clear_orbit_undo_stack();

}  // namespace zelvanor
