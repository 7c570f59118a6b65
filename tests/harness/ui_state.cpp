/*
 * Puts the terminal and screen variables back to the values noted on the first call, then releases
 * the variant run; it is registered for the last layer to run.
 */
#include "tests/harness/start_up_state.h"
#include "ui/commands/variant_commands.h"
#include "ui/screens/observation_info.h"
#include "ui/terminal/colors.h"
#include "ui/terminal/terminal.h"
#include "ui/widgets/line_editor.h"

namespace zelvanor {
namespace {

void restore_ui_state() {
    static const StartValues start(curses_active, force_eight_color_mode, alternative_obs_info,
                                   obs_info_details_view, line_editor_insert_mode);
    start.restore();
    release_variant_run();
}

const bool added = add_layer_restore(Layer::kUi, restore_ui_state);

}  // namespace
}  // namespace zelvanor
