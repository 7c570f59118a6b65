/*
 * Turns a prepared orbit into lines of several SOF tables: the current orbit, a variant one sigma
 * away, and orbits saved for later use. All of them go through entry_for, which settles the
 * reference plane before the elements are computed. The variant and the saved orbit both depend on
 * the fit having left a covariance, which is read from the shared sigma_availability.
 */
#include "output/elements/orbit_tables.h"

#include <optional>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/orbit_hints.h"
#include "engine/initial/stored_orbit.h"
#include "lib/frames/ecliptic.h"
#include "output/elements/output_files.h"
#include "output/elements/sof_table.h"

namespace zelvanor {
namespace {

constexpr SofTable kOrbitTable{"sof.txt", "orbitdef.sof", false};
constexpr SofTable kCometTable{"cmt_sof.txt", "cometdef.sof", false};
constexpr SofTable kSigmaVariantTable{"sofv.txt", "orbitdef.sof", false};
constexpr SofTable kSavedOrbitTable{kSavedOrbitsFile, "orbitdef.sof", true};

SofEntry entry_for(const PreparedOrbit& prepared, const StateVector& centered_state) {
    // States arrive in ecliptic axes; elements about the Earth are computed from equatorial ones,
    // so only those are rotated.
    const StateVector state =
        prepared.center == kEarth ? ecliptic_to_equatorial_j2000(centered_state) : centered_state;
    return {prepared.elements_of(state), prepared.orbit, prepared.observations};
}

/// About the centre, at the output epoch. The step is taken at the fit's epoch, where its direction is known.
std::optional<StateVector> one_sigma_variant_state(const PreparedOrbit& prepared) {
    if (!prepared.has(kElementsWithSigmas) || sigma_availability != kCovarianceSigmas)
        return std::nullopt;
    OrbitVector variant = step_along_eigenvector(prepared.orbit, 1);
    // Moves the variant in place to the output epoch, so that it can be compared with the nominal
    // orbit there. If the integration fails there is no variant, just as without a covariance.
    if (propagate_orbit_double(variant, prepared.epoch, prepared.output_epoch) != kIntegrationDone)
        return std::nullopt;
    return state_relative_to_body(prepared.output_epoch, state_of(variant), prepared.center);
}

/// Without a covariance the size, shape and orientation are left blank.
SofEntry sigma_variant_entry(const PreparedOrbit& prepared) {
    if (const std::optional<StateVector> state = one_sigma_variant_state(prepared))
        return entry_for(prepared, *state);
    SofEntry entry = entry_for(prepared, prepared.centered_state);
    ElementsRecord& elements = entry.elements;
    // These zeros stand for the blank fields; the other elements remain those of the nominal
    // orbit.
    elements.q = elements.ecc = elements.incl = elements.arg_per = elements.asc_node = 0;
    return entry;
}

}  // namespace

void update_running_tables(const PreparedOrbit& prepared) {
    // At least two parameters beyond the state make it a comet entry; an orbit with a single extra
    // one stays in the ordinary table.
    store_sof_line(n_orbit_params >= kStateParams + 2 ? kCometTable : kOrbitTable,
                   entry_for(prepared, prepared.centered_state));
    store_sof_line(kSigmaVariantTable, sigma_variant_entry(prepared));
}

SaveOutcome save_orbit_for_reuse(const PreparedOrbit& prepared) {
    if (sigma_availability != kCovarianceSigmas)
        return SaveOutcome::kNoCovariance;
    const std::string hint = format_orbit_hint(prepared.packed_id, prepared.orbit, prepared.constraint);
    // The hint is stored only after the table line has been written, so a failed line leaves the
    // hints untouched. A failed hint, however, also gives kFileError although the line is already
    // in the table.
    const bool is_stored = store_sof_line(kSavedOrbitTable, entry_for(prepared, prepared.centered_state)) &&
                           note_write_outcome(kHintsFile, store_orbit_hint(prepared.packed_id, hint));
    return is_stored ? SaveOutcome::kSaved : SaveOutcome::kFileError;
}

}  // namespace zelvanor
