/*
 * Gives the output layer's variables their start-up values again and releases the results that its
 * modules still hold. The variables are noted in three groups on the first call, and later calls
 * write the same values back. A static initialiser registers the function under the layer that
 * runs after the engine's and before the user interface's.
 */
#include "output/elements/configured_output.h"
#include "output/elements/output_files.h"
#include "output/elements/sof_table.h"
#include "output/elements/variant_counts.h"
#include "output/elements/write_elements.h"
#include "output/ephemeris/observables_setup.h"
#include "output/ephemeris/sky_image.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_format.h"
#include "tests/harness/start_up_state.h"

namespace zelvanor {
namespace {

void restore_output_state() {
    static const StartValues elements(saved_page_state, save_orbit_requested, save_orbit_outcome,
                                      elements_file_name, append_to_elements_file, comet_abs_mag_nuclear,
                                      comet_abs_mag_total, run_seed, ephemeris_observatory_code);
    static const StartValues variants(variant_mode, mc_noise_level, variant_count, good_variant_count,
                                      impact_variant_count);
    static const StartValues observations(observation_file_name, show_sigmas_in_obs_lines);
    // By here all three groups have been noted, so no release below can change a value before it
    // is kept.
    elements.restore();
    variants.restore();
    observations.restore();
    release_unwritten_elements();
    release_failed_files();
    release_filter_report();
    release_sky_image();
}

const bool added = add_layer_restore(Layer::kOutput, restore_output_state);

}  // namespace
}  // namespace zelvanor
