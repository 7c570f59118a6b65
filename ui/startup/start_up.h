#pragma once
/// From the command line to a terminal that is ready for the first screen.

#include <optional>
#include <string>

#include "ui/startup/command_line.h"

namespace zelvanor {

struct StartUp {
    std::optional<int> exit_status = {};  ///< set when the run is already over
    std::string input_file = {};          ///< empty when the user is to be asked
};

StartUp start_up(Session& session, Arguments arguments);

}  // namespace zelvanor
