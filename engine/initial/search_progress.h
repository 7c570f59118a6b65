#pragma once
/// The line of the screen on which the search for a first orbit says what it is doing.

#include <string_view>

#include "engine/dynamics/propagation.h"
#include "lib/support/console_hooks.h"
#include "lib/support/text.h"

namespace zelvanor {

inline void show_search_progress(std::string_view text) {
    constexpr int kRow = 14;
    constexpr int kColumn = 10;
    constexpr size_t kLongestText = 80;
    if (integration_control.show_progress)
        show_progress_text(kRow, kColumn, slice(text, 0, kLongestText));
}

}  // namespace zelvanor
