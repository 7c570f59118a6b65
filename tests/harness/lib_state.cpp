/*
 * Restores the library's global state and then that of the higher layers. Other files register
 * their restore functions through add_layer_restore; restore_start_up_state runs the library's own
 * first, then the registered ones in order of layer.
 */
#include <algorithm>
#include <utility>

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/bodies/element_table.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/time/delta_t.h"
#include "lib/time/eop_table.h"
#include "lib/time/month_names.h"
#include "tests/harness/harness.h"
#include "tests/harness/start_up_state.h"

namespace zelvanor {
namespace {

using LayerRestore = std::pair<Layer, void (*)()>;

// A static inside a function is created on first use, so registrations from other files work
// whichever file is initialized first.
std::vector<LayerRestore>& layer_restores() {
    static std::vector<LayerRestore> restores;
    return restores;
}

void restore_lib_state() {
    // Copied on the first call, which must follow enter_scratch_config_dir so that the scratch
    // path and the message hook count as start values.
    static const StartValues start(config_dir_enabled, config_dir, process_count, debug_level,
                                   language_letter, budget_clocks, console_hooks, first_warning_text);
    start.restore();
    restore_scratch_config_dir();
    shown_messages().clear();
    release_settings();
    release_language_texts();
    release_month_names();
    set_delta_t_spec("");
    release_eop_table();
    release_rotation_models();
    release_planet_cache();
    release_asteroid_ephemeris();
    release_element_table_report();
    get_setting("LANGUAGE");  // a first lookup loads the shipped defaults, as at start-up
}

}  // namespace

bool add_layer_restore(Layer layer, void (*restore)()) {
    layer_restores().emplace_back(layer, restore);
    return true;
}

void restore_start_up_state() {
    restore_lib_state();
    std::vector<LayerRestore>& restores = layer_restores();
    // Registration order across files is not fixed, so sorting by layer sets it; equal layers keep
    // the order in which they were added.
    std::stable_sort(restores.begin(), restores.end(),
                     [](const LayerRestore& a, const LayerRestore& b) { return a.first < b.first; });
    for (const auto& [layer, restore] : restores)
        restore();
}

}  // namespace zelvanor
