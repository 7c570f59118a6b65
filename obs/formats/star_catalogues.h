// The letters by which column 72 of an observation line names the reference star catalogue.
#pragma once

#include <string_view>

namespace zelvanor {

/// The catalogue's name, or an empty text for an unknown letter.
std::string_view catalogue_name_from_code(char code);

/// The letter for a name, or '?'. Case, blanks, hyphens, ".0" and "DR" do not matter.
char catalogue_code_from_name(std::string_view name);

}  // namespace zelvanor
