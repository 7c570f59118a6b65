#pragma once
/// Commands that change what the main display shows of the observations, and its layout.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult toggle_list_order(Session& session);
CommandResult cycle_legend_size(Session& session);

CommandResult choose_residual_pair(Session& session);
CommandResult show_next_residual_pair(Session& session);
CommandResult show_previous_residual_pair(Session& session);
CommandResult cycle_residual_precision(Session& session);
CommandResult toggle_magnitude_residuals(Session& session);
CommandResult toggle_extra_columns(Session& session);
CommandResult toggle_computer_friendly_residuals(Session& session);

CommandResult choose_position_format(Session& session);

/// When the wheel has called it, this is `step_through_time`.
CommandResult choose_time_format(Session& session);

/// From the plain column to the sigmas, to the designations, and back.
CommandResult cycle_sigma_column(Session& session);

CommandResult toggle_alternative_info(Session& session);
CommandResult toggle_details_view(Session& session);
CommandResult toggle_comment_view(Session& session);
CommandResult toggle_mouse_debugging(Session& session);
CommandResult choose_language(Session& session);

CommandResult add_menu_line(Session& session);
CommandResult remove_menu_line(Session& session);
CommandResult report_new_size(Session& session);

}  // namespace zelvanor
