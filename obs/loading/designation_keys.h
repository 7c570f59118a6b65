#pragma once

#include <string>
#include <string_view>

namespace zelvanor {

/// The 12 columns under which differently written designations of one object compare equal: of a
/// number and a provisional designation only one is kept (`key_by_provisional`). `packed` may be a
/// whole observation line.
std::string designation_key(std::string_view packed);

/// Replaces columns 1-12 of `text` when "xdesig.txt" or a "#=" directive gives the object another
/// designation. A shorter text is left alone.
void translate_designation(std::string& text);

/// From now on `source` translates to `target` (12 columns each).
void add_designation_translation(std::string_view source, std::string_view target);

void release_designation_translations();

}  // namespace zelvanor
