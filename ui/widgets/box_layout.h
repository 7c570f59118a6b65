#pragma once
/// Where a prompt box lies on the screen, and what a place in it stands for.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/terminal/colors.h"
#include "ui/terminal/mouse.h"

namespace zelvanor {

/// Meant for designated initialisers: `{.color = kColorMenu, .prompt_help_file = "nongravs.txt"}`.
struct BoxStyle {
    int color = kColorDialog;
    /// The page that '?' (in an edit box: F1) or a click on "[?]" opens.
    std::string_view prompt_help_file = {};
    /// For a menu that is a grid of four-column items above a "Cancel" line: their number.
    int prompt_grid_items = 0;
    /// Beside this place instead of in the middle of the screen.
    std::optional<ScreenPoint> beside = {};
    /// For a menu whose function keys mean something else: the keys that clicks on its first lines give.
    std::span<const int> line_keys = {};
    /// For a menu opened by a click at `beside`: the second click of a double click there closes it with
    /// `kKeyRepeatedClick`, so that the double click is not lost to the menu.
    bool closes_on_repeated_click = false;
};

inline constexpr int kEditRows = 3;  ///< below an edit box's text: the field, a gap and the buttons
inline constexpr int kGridItemColumns = 4;

struct BoxLayout {
    std::vector<std::string> lines;
    int top = 0;
    int left = 0;  ///< the text starts one column further right
    int text_width = 0;

    int width() const { return text_width + 2; }
    int line_count() const { return static_cast<int>(lines.size()); }
};

struct ScreenSize {
    int lines = 0;
    int columns = 0;
};

BoxLayout lay_out_box(std::string_view text, const BoxStyle& style, bool has_edit_field, ScreenSize screen);

/// A line of a menu, or an item of a grid, with the cells that light up under the pointer.
struct BoxTarget {
    int key = 0;
    ScreenPoint start;
    int length = 0;
};

/// Whether the event ends a box with `kKeyRepeatedClick`.
bool repeats_opening_click(const BoxStyle& style, const MouseEvent& event);

/// What a click at this place of the screen would choose.
std::optional<BoxTarget> box_target_at(const BoxLayout& layout, const BoxStyle& style, ScreenPoint place);

}  // namespace zelvanor
