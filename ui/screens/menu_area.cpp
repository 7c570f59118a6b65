/*
 * Draws the distances, the command menu and the perturber toggles, and lays a hot spot with the
 * matching key over each, so that a click does what typing the key would. The menu wraps into as
 * many lines as it is allowed, and the toggles go on the line that the caller names.
 */
#include "ui/screens/menu_area.h"

#include "engine/dynamics/orbit_model.h"
#include "lib/support/language.h"
#include "lib/support/quantity_text.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"
#include "ui/widgets/pickers.h"

namespace zelvanor {
namespace {

constexpr int kFirstMenuColumn = 24;

// Columns from the right edge.
constexpr int kHelpButton = 4, kMoreButton = 8, kLessButton = 12;

void draw_menu_word(std::string_view text, int key, ScreenPoint place, HotSpotList& spots) {
    add_hotspot(spots, key, place.line, place.column, utf8_column_count(text));
    draw_label(text, place.line, place.column, kColorMenu);
}

void draw_distances(const Session& session, HotSpotList& spots) {
    constexpr int kWidth = 22;
    draw_colored_text("R1:" + distance_to_text(session.r1) + "  R2:" + distance_to_text(session.r2), 0, 0,
                      kToEndOfLine, kColorNormal);
    add_hotspot(spots, 'r', 0, 0, kWidth);
}

}  // namespace

int draw_command_menu(const Session& session, HotSpotList& spots) {
    const int width = screen_columns();
    const int allowed_lines = session.display.menu_lines;
    // The distances are drawn to the end of the line, so they come before the words and buttons
    // that share it.
    draw_distances(session, spots);
    draw_menu_word("[?]", '?', {0, width - kHelpButton}, spots);

    ScreenPoint place{0, kFirstMenuColumn};
    // The first line keeps room at the right for "[?]" and "[+]", and for "[-]" too when several
    // lines are allowed.
    int usable_width = width - (allowed_lines <= 1 ? kMoreButton : kLessButton);
    for (const MenuItem& item : command_file().menu) {
        const int length = utf8_column_count(item.text);
        // A blank stays before the buttons. On 80 columns with one line allowed the limit is 72: a
        // word of five columns fits at 66, but not at 67.
        if (place.column + length >= usable_width) {
            if (place.line + 1 >= allowed_lines) {
                draw_menu_word("[+]", PSEUDO_KEY_MORE_MENU, {0, width - kMoreButton}, spots);
                break;
            }
            // The button to shrink the menu appears at the first wrap, so a menu that fits on one
            // line has none even when more are allowed.
            if (place.line == 0)
                draw_menu_word("[-]", PSEUDO_KEY_LESS_MENU, {0, width - kLessButton}, spots);
            place = {place.line + 1, 0};
            usable_width = width;
        }
        draw_menu_word(item.text, item.key, place, spots);
        place.column += length + 1;
    }
    return place.line + 1;
}

void show_perturber_toggles(int line, HotSpotList& spots) {
    constexpr std::string_view kKeys = "1234567890a";
    constexpr int kSpacing = 7, kMarkWidth = 3, kNameWidth = 3;
    for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
        // The keys run in the order of the bodies, so "0" at index 9 stands for number 10. The "a"
        // has a bit of its own.
        const bool is_on =
            (perturber_mask & (kKeys[i] == 'a' ? kAsteroidPerturberBit : perturber_bit(i + 1))) != 0;
        const int column = kSpacing * i;
        draw_label(format_text("(%c)", is_on ? 'o' : kKeys[i]), line, column,
                   is_on ? kColorHighlight : kColorNormal);
        draw_colored_text(get_text(kTextFirstBodyName + i), line, column + kMarkWidth, kNameWidth,
                          kColorNormal);
        // Mark and name take six of every seven columns, which leaves one blank between spots. The
        // last of the eleven toggles ends at column 75.
        add_hotspot(spots, kKeys[i], line, column, kMarkWidth + kNameWidth);
    }
}

}  // namespace zelvanor
