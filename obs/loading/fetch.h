#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

/// The file that receives fetched or pasted observations; set by `handle_fetch_option`.
inline std::string temp_obs_path;

/// Appends the observations of one object to `file`: from the first NEOCP_FILE_NAMEn file that has
/// it, else through the fetch program. Returns the bytes written; a failure is shown and gives 0.
std::size_t fetch_observations(std::FILE* file, std::string_view designation);

/// Serves a first option "-f" (fetch an object) or "-o" (one placeholder observation of it): writes
/// `temp_obs_path` and puts that name in place of the option and the words of the designation.
/// `arguments[0]` is the program name. False when there is no such option.
bool handle_fetch_option(std::vector<std::string>& arguments);

}  // namespace zelvanor
