#pragma once
/// Commands that move through the observations. The plain cursor keys follow the rows of the list, in
/// whatever order it is shown; the others follow time.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult go_to_next_row(Session& session);
CommandResult go_to_previous_row(Session& session);
CommandResult go_to_next_page(Session& session);
CommandResult go_to_previous_page(Session& session);
CommandResult go_to_first_row(Session& session);
CommandResult go_to_last_row(Session& session);

/// For Alt-0 to Alt-9. The cursor stays.
CommandResult scroll_to_tenth(Session& session);

CommandResult go_to_next_of_station(Session& session);
CommandResult go_to_previous_of_station(Session& session);
CommandResult go_to_next_excluded(Session& session);
CommandResult go_to_previous_excluded(Session& session);
CommandResult go_to_first_included(Session& session);
CommandResult go_to_last_included(Session& session);
CommandResult go_to_opposition_start(Session& session);
CommandResult go_to_opposition_end(Session& session);

/// Straight after a 'w', the next largest residual.
CommandResult go_to_worst_observation(Session& session);

CommandResult go_to_picked_station(Session& session);
CommandResult search_observations(Session& session);

/// For the wheel over the head of the date column: the digit under the pointer gives the size of a step.
CommandResult step_through_time(Session& session);

}  // namespace zelvanor
