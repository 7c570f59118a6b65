#pragma once

#include <string_view>

namespace zelvanor {

/// The name of an ADES element. It points into a table and so never dangles.
using AdesTag = std::string_view;

/// Empty for a name that ADES does not have. Case matters.
AdesTag find_ades_tag(std::string_view name);

}  // namespace zelvanor
