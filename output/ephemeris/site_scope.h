#pragma once
/// Finding the description of a station's telescope.

#include <optional>
#include <string_view>

#include "output/ephemeris/scope_details.h"

namespace zelvanor {

/// From the first of "site_<code>.txt", the file that SCOPE_JSON_FILE names and "scope.json" that has a
/// section for the station or a default one; nothing when none has. With the default section, the size
/// of the telescope comes from "details.txt" if that gives it.
std::optional<ScopeDetails> load_site_scope(std::string_view code);

}  // namespace zelvanor
