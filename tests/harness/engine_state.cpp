/*
 * Puts the engine's global state back between tests. The first call copies the listed globals, and
 * that call and later ones write the copies back and then drop caches, histories and pending
 * reports. It is registered under Layer::kEngine and is run by restore_start_up_state after the
 * library's own state is restored.
 */
#include "engine/dynamics/asteroid_perturbers.h"
#include "engine/dynamics/force_model.h"
#include "engine/dynamics/integration_panel.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/oblateness.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/least_squares.h"
#include "engine/fitting/light_time.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/observation_weights.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/object_loader.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/variants/random_deviates.h"
#include "engine/variants/range_intervals.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/statistical_ranging.h"
#include "engine/variants/variant_output.h"
#include "tests/harness/start_up_state.h"

namespace zelvanor {
namespace {

// The static copies are made on the first call only, so that call must come before any test has
// changed these globals; otherwise the changed values become the start values. A new engine global
// that tests can alter belongs in one of the four groups, or needs a release call below.
void restore_engine_state() {
    static const StartValues model(force_model, n_orbit_params, perturber_mask, base_perturber_mask,
                                   element_center, element_center_before_ceres, self_exclusion,
                                   current_object_number, all_orbits_reasonable, j2_multiplier,
                                   relativity_factor, body_proximity, encountered_planets);
    static const StartValues integration(integration_method, integration_tolerance, allowed_jd_range,
                                         integration_control);
    static const StartValues fitting(filtering, sigma_availability, sigmas_orbit_hash, uncertainty_parameter,
                                     damping_lambda, light_bending_enabled, symmetric_partials,
                                     final_locs_all_obs, asteroid_slope_g, comet_slope_k,
                                     fixed_absolute_magnitude, optical_albedo, observation_line_hook);
    static const StartValues searches(first_orbit_options, single_obs_guess_mode, distance_center_body,
                                      ranging_options, allowed_ranges, sr_orbits, random_stream,
                                      crossbreeding_stream, variant_output);
    // The plain values go back first, so the release and reset calls that follow already find the
    // start settings.
    model.restore();
    integration.restore();
    fitting.restore();
    searches.restore();
    set_srp_scale_from_text();
    release_asteroid_perturbers();
    release_orientation_cache();
    release_propagation_history();
    release_integration_panel();
    reset_improvement_state();
    clear_orbit_undo_stack();
    release_band_report();
    release_unwritten_sigma_files();
}

// Initializing this constant performs the registration during static initialization; its value is
// not used.
const bool added = add_layer_restore(Layer::kEngine, restore_engine_state);

}  // namespace
}  // namespace zelvanor
