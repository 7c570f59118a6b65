#pragma once
/// Commands that select, exclude, weigh or alter observations. The orbit follows at the next fit.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult select_current_tracklet(Session& session);
CommandResult select_current_station(Session& session);

CommandResult toggle_selected(Session& session);
CommandResult toggle_current_tracklet(Session& session);
CommandResult toggle_current_station(Session& session);
CommandResult toggle_later_observations(Session& session);
CommandResult toggle_earlier_observations(Session& session);
CommandResult filter_outliers(Session& session);
CommandResult extend_arc(Session& session);

CommandResult set_selected_sigmas(Session& session);
CommandResult toggle_station_sigmas(Session& session);

/// Moves the loaded positions too, so that they are as if they had been read under the new setting.
CommandResult toggle_debiasing(Session& session);

CommandResult zero_all_timing_errors(Session& session);
CommandResult zero_selected_timing_errors(Session& session);
CommandResult zero_all_residuals(Session& session);
CommandResult zero_selected_residuals(Session& session);

CommandResult add_other_object(Session& session);

}  // namespace zelvanor
