#pragma once
/// Commands that choose how the elements and the magnitudes of the orbit are given.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult set_display_epoch(Session& session);
CommandResult show_fit_epoch(Session& session);

CommandResult show_more_digits(Session& session);
CommandResult show_fewer_digits(Session& session);
CommandResult toggle_element_layout(Session& session);
CommandResult choose_element_frame(Session& session);
CommandResult choose_element_center(Session& session);
CommandResult set_reference(Session& session);

CommandResult cycle_magnitude_law(Session& session);
CommandResult swap_comet_band(Session& session);
CommandResult set_slope_parameter(Session& session);
CommandResult fix_absolute_magnitude(Session& session);

}  // namespace zelvanor
