#pragma once

#include <string_view>

namespace zelvanor {

/// True when printf can safely be given this format with arguments of the types in `signature`: 'd' for
/// int, 'l' for long, 'f' for double and 's' for a C string. Arguments may be left over.
bool format_fits_arguments(std::string_view format, std::string_view signature);

}  // namespace zelvanor
