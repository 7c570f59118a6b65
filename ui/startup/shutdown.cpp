/*
 * Ends a run in an order that matters: the terminal is given back, results and settings are
 * written, and only then are the tables of the modules released. Each writing step needs data that
 * a later step discards. New work that reads module data therefore belongs before the final
 * release, and a module that gains tables of its own needs a call there.
 */
#include "ui/startup/shutdown.h"

#include <cstdio>

#include "engine/dynamics/asteroid_perturbers.h"
#include "engine/dynamics/oblateness.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/variants/sr_orbits.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/console_hooks.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/time/eop_table.h"
#include "lib/time/month_names.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/fetch.h"
#include "obs/loading/kept_texts.h"
#include "obs/loading/observation_reader.h"
#include "obs/radar_details.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "obs/weights/catalogue_bias.h"
#include "obs/weights/default_sigmas.h"
#include "output/elements/output_files.h"
#include "output/elements/write_elements.h"
#include "output/ephemeris/sky_image.h"
#include "output/observations/ades_writer.h"
#include "output/observations/observation_file.h"
#include "ui/startup/program_settings.h"
#include "ui/terminal/terminal.h"

namespace zelvanor {
namespace {

// The settings store is among the things released, so this must follow save_settings_file. Nothing
// after it may count on the tables of these modules.
void free_all_module_memory() {
    free_sigma_table();
    release_station_tables();
    release_designation_names();
    release_planet_cache();
    reset_improvement_state();
    release_sr_orbits();
    release_designation_translations();
    release_bias_table();
    release_language_texts();
    release_rotation_models();
    release_eop_table();
    release_settings();
    clear_orbit_undo_stack();
    release_sky_image();
    release_asteroid_perturbers();
    release_kept_texts();
    release_month_names();
    release_observer_reports();
    release_radar_details();
    release_orientation_cache();
    release_unwritten_sigma_files();
    release_failed_files();
    release_unwritten_elements();
    first_warning_text.clear();
}

}  // namespace

void shut_down(Session& session) {
    stop_terminal();
    // With nothing loaded neither file is written, so the output of an earlier run is not replaced
    // by empty files.
    if (!session.observations.empty()) {
        write_observation_file(session.observations, false, session.display.residual_format);
        write_ades_file("observe.xml", session.observations);
    }
    // Both writers above read these observations, so they are freed only now.
    free_observations(session.observations);
    // The variables go into the settings store first and the store goes to disk next; the other
    // way round, changes made during this run would be missing from the file.
    store_program_settings(session);
    save_settings_file();
    // The flag is set in start_up when a fetch was made. The result of the removal is ignored, so
    // a file that is already gone does no harm.
    if (session.input.wrote_temporary_file)
        std::remove(temp_obs_path.c_str());
    free_all_module_memory();
}

}  // namespace zelvanor
