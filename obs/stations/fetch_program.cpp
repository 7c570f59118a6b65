/*
 * Runs an external program to fetch something into a file and hands back its exit status, logging
 * each nonzero one.
 */
#include "obs/stations/fetch_program.h"

#include <cerrno>
#include <cstring>

#include "lib/support/child_process.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"

namespace zelvanor {

int download_url_to_file(const std::string& file_name, const std::string& wanted) {
    const std::string& chosen = get_setting("MPC_GRAB_PROGRAM");
    const std::string program = chosen.empty() ? "strovik" : chosen;
    const std::optional<ChildResult> result = run_child_process({program, file_name, wanted});
    const int status = result ? result->exit_status : -1;
    if (status != 0) {
        // `errno` explains only a child that did not start, hence the two cases. It is turned into
        // text before the logging calls, which might change it.
        const std::string reason = result ? "(exit status)" : std::strerror(errno);
        debug_log("Command '%s %s %s' failed\n", program.c_str(), file_name.c_str(), wanted.c_str());
        debug_log("strovik error code %d (%x) %s\n", status, static_cast<unsigned>(status), reason.c_str());
    }
    return status;
}

}  // namespace zelvanor
