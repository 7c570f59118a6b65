/*
 * Keeps earlier orbits on a stack in memory, newest last. An orbit makes sense only with the
 * parameter count, force model and perturbers in use when it was saved, so these globals are
 * stored and put back with it.
 */
#include "engine/fitting/orbit_undo.h"

#include <algorithm>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/uncertainty.h"

namespace zelvanor {
namespace {

struct OrbitUndoEntry {
    double epoch;
    OrbitVector orbit;
    int n_orbit_params;
    unsigned force_model;
    PerturberMask perturber_mask;
};

std::vector<OrbitUndoEntry> undo_stack;

}  // namespace

void save_orbit_for_undo(double epoch, const OrbitVector& orbit) {
    // Elements beyond the parameters in use are stored as zeros, so leftovers there do not come
    // back.
    OrbitVector in_use{};
    std::copy_n(orbit.begin(), n_orbit_params, in_use.begin());
    undo_stack.push_back({epoch, in_use, n_orbit_params, force_model, perturber_mask});
}

bool restore_orbit_from_undo(double& epoch, OrbitVector& orbit) {
    if (undo_stack.empty())
        return false;
    // A reference into the stack, so everything must be copied out before the entry is popped.
    const OrbitUndoEntry& entry = undo_stack.back();
    epoch = entry.epoch;
    orbit = entry.orbit;
    n_orbit_params = entry.n_orbit_params;
    force_model = entry.force_model;
    perturber_mask = entry.perturber_mask;
    sigma_availability = kNoSigmas;
    return discard_orbit_from_undo();
}

bool discard_orbit_from_undo() {
    if (undo_stack.empty())
        return false;
    undo_stack.pop_back();
    return true;
}

void clear_orbit_undo_stack() {
    // Assigning a new vector also gives up the storage, which `clear()` would keep.
    undo_stack = std::vector<OrbitUndoEntry>();
}

}  // namespace zelvanor
