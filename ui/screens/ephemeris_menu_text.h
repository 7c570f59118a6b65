#pragma once
/// The lines of the ephemeris menu. Each begins with the key that acts on it, but for the start and end
/// times at the top.

#include <string>
#include <string_view>

#include "ui/session.h"

namespace zelvanor {

struct EphemerisMenuView {
    bool show_advanced = false;
    int scroll_offset = 0;  ///< of the options, when the screen is too low for them all
};

inline constexpr std::string_view kEphemerisScrollHint = "Up/down arrows or mouse wheel for other options";

/// For a screen of `rows` lines. Brings the scroll offset into its range.
std::string ephemeris_menu_text(const EphemerisChoices& choices, EphemerisMenuView& view, int rows);

}  // namespace zelvanor
