/*
 * Puts the observation layer back to its start-up state before a test. The first run notes the
 * values of a few variables; each run writes those values back, then drops the tables, reports,
 * names and warnings that the modules have built up. A static initialiser hands the function to
 * the harness, so linking this code in is enough to have it run.
 */
#include "obs/formats/neocp_page.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/excluded_observations.h"
#include "obs/loading/fetch.h"
#include "obs/loading/kept_texts.h"
#include "obs/loading/line_parser.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"
#include "obs/loading/object_selection.h"
#include "obs/loading/observation_reader.h"
#include "obs/radar_details.h"
#include "obs/stations/header_details.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "obs/stations/rover_table.h"
#include "obs/weights/catalogue_bias.h"
#include "obs/weights/default_sigmas.h"
#include "tests/harness/start_up_state.h"

namespace zelvanor {
namespace {

void restore_obs_state() {
    // A local static is made once, on the first call, so that call has to come before any test
    // changes these variables.
    static const StartValues start(load_options, object_selection, object_nature, line_conventions,
                                   observer_table_name, temp_obs_path);
    start.restore();
    reset_working_outlier_limit();
    free_sigma_table();
    release_bias_table();
    release_station_tables();
    release_rover_table();
    free_obs_details();
    release_observer_reports();
    release_radar_details();
    release_designation_names();
    release_designation_translations();
    release_kept_texts();
    release_parser_warnings();
    release_private_obs_decision();
    release_neocp_warning();
}

const bool added = add_layer_restore(Layer::kObs, restore_obs_state);

}  // namespace
}  // namespace zelvanor
