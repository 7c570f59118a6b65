#pragma once

#include <string>

namespace zelvanor {

/// The exit status by which the fetch program says that it does not know an object.
inline constexpr int kFetchUnknownObject = 209;

/// Runs the fetch program (MPC_GRAB_PROGRAM) with two literal arguments: the file to write, and a URL or a
/// designation. Returns its exit status, 0 for success, or -1 when it cannot be started. Failures are logged.
int download_url_to_file(const std::string& file_name, const std::string& wanted);

}  // namespace zelvanor
