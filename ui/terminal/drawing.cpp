/*
 * Puts UTF-8 text and attributes into the curses screen buffer, which `update_screen` sends to the
 * terminal. Text passes through one measuring step that decodes it, substitutes what cannot be
 * shown and stops at the available width, so measuring, padding and drawing agree on columns.
 * Colour words are split here into a pair number and curses attributes. Two scope objects restore
 * the cursor shape and the screen contents when they end.
 */
#include "ui/terminal/drawing.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "ui/terminal/curses_library.h"

namespace zelvanor {
namespace {

struct AttributeBit {
    int bit;
    attr_t attribute;
};

constexpr AttributeBit kAttributeBits[] = {{kColorInvisible, A_INVIS},
                                           {kColorUnderline, A_UNDERLINE},
                                           {kColorReverse, A_REVERSE},
                                           {kColorBlink, A_BLINK},
                                           {kColorBold, A_BOLD}};

/// The pairs that must stand out on a terminal without colours.
constexpr int kMonochromeReversePairs[] = {kColorSelected, kColorHighlight, kColorStatus, kColorLegend,
                                           kColorMenu,     kColorDialog,    kColorWarning};

void use_color(int color) {
    int pair = color & kColorPairBits;
    attr_t attributes = A_NORMAL;
    for (const AttributeBit& row : kAttributeBits)
        if ((color & row.bit) != 0)
            attributes |= row.attribute;
    // Toggled rather than set: a word that already asks for reverse shows plain here, so that it
    // still differs from its neighbours in the same pair.
    if (!has_colors() &&
        std::count(std::begin(kMonochromeReversePairs), std::end(kMonochromeReversePairs), pair) != 0)
        attributes ^= A_REVERSE;
    attr_set(attributes, static_cast<short>(pair < COLOR_PAIRS ? pair : 0), nullptr);
}

wchar_t shown_character(char32_t code) {
    if (code < ' ' || code == 0x7f)
        return L' ';
    const auto character = static_cast<wchar_t>(code);
    // Characters for which wcwidth gives -1 become '?', so that the widths added up in `fit_text`
    // are not negative.
    return code < 0x80 || (code != kReplacementCharacter && wcwidth(character) >= 0) ? character : L'?';
}

/// The start of a text that fits into some columns.
struct FittedText {
    std::wstring characters;
    size_t bytes = 0;
    int columns = 0;
    bool valid = true;
};

FittedText fit_text(std::string_view text, int room) {
    FittedText fitted;
    while (fitted.bytes < text.size()) {
        const Utf8Character character = decode_utf8(text.substr(fitted.bytes));
        const int width = character_columns(character.code);
        // A wide character that would straddle the limit is left out whole: with room for 3
        // columns, two double-width characters yield one character and 2 columns. Combining marks
        // have width 0 and still join a full line.
        if (fitted.columns + width > room)
            break;
        fitted.characters += shown_character(character.code);
        fitted.bytes += character.bytes;
        fitted.columns += width;
        fitted.valid = fitted.valid && character.valid;
    }
    return fitted;
}

bool is_on_screen(int line, int column) {
    return line >= 0 && line < LINES && column >= 0 && column < COLS;
}

}  // namespace

int screen_lines() {
    return LINES;
}

int screen_columns() {
    return COLS;
}

int character_columns(char32_t character) {
    return character < 0x80 ? 1 : wcwidth(shown_character(character));
}

int utf8_column_count(std::string_view text) {
    // Half of INT_MAX leaves headroom, so adding a character's width to the count cannot overflow.
    return fit_text(text, INT_MAX / 2).columns;
}

std::string fit_to_columns(std::string_view text, int columns) {
    const FittedText fitted = fit_text(text, columns);
    // The bytes are copied as they came, without the substitutions of `fit_text`. The padding also
    // fills the column left by a wide character that did not fit.
    return std::string(text.substr(0, fitted.bytes)).append(std::max(0, columns - fitted.columns), ' ');
}

void draw_colored_text(std::string_view text, int line, int column, int length, int color) {
    if (!is_on_screen(line, column))
        return;
    // On an 80-column screen, a length of 20 at column 70 leaves room for 10.
    const int room = length > 0 ? std::min(length, COLS - column) : COLS - column;
    FittedText fitted = fit_text(text, room);
    if (length <= 0) {
        if (!fitted.valid)
            debug_log("Bad text, col %d, line %d: '%s'\n", column, line, std::string(text).c_str());
        fitted.characters.append(room - fitted.columns, L' ');
    }
    use_color(color);
    mvaddwstr(line, column, fitted.characters.c_str());
}

void draw_label(std::string_view text, int line, int column, int color) {
    // A huge positive length is cut to the screen width and, unlike `kToEndOfLine`, adds no
    // blanks.
    draw_colored_text(text, line, column, INT_MAX, color);
}

// The count is tested because curses takes a negative one to mean the rest of the line. The pair
// travels through the last argument as an int, which ncurses then uses in place of the short
// before it.
void recolor_cells(int line, int column, int count, int pair) {
    if (is_on_screen(line, column) && count > 0)
        mvchgat(line, column, count, A_NORMAL, 0, &pair);
}

// Goes cell by cell, since each has its own attributes and pair to keep; a second call undoes the
// first. Reading a cell also moves the cursor there, which is where chgat then works.
void toggle_reverse_video(int line, int column, int count) {
    for (int x = column; x < column + count; ++x) {
        cchar_t cell{};
        wchar_t characters[CCHARW_MAX + 1];
        attr_t attributes = A_NORMAL;
        short pair = 0;
        if (is_on_screen(line, x) && mvin_wch(line, x, &cell) != ERR &&
            getcchar(&cell, characters, &attributes, &pair, nullptr) != ERR)
            chgat(1, (attributes & ~A_COLOR) ^ A_REVERSE, pair, nullptr);
    }
}

// `total` must not be 0, being a divisor. With 12 rows of 24 items from item 0, the track is 10,
// the thumb runs from 0 to 5 and rows 1 to 6 light up. The + 1 below keeps a row lit even when
// both ends round to the same value.
void draw_scroll_bar(int top_line, int rows, int first_shown, int total) {
    const long track = rows - 2;
    const long thumb_start = track * first_shown / total;
    const long thumb_end = track * (first_shown + rows) / total;
    const auto draw_end = [top_line](int row, const char* arrow, bool more) {
        draw_label(more ? arrow : "-", top_line + row, COLS - 1, more ? kColorInfo : kColorMenu);
    };
    if (rows > 0)
        draw_end(0, "^", first_shown > 0);
    for (int row = 1; row < rows - 1; ++row) {
        const bool on_thumb = row > thumb_start && row <= thumb_end + 1;
        draw_label("|", top_line + row, COLS - 1, on_thumb ? kColorHighlight : kColorScrollTrack);
    }
    if (rows > 1)
        draw_end(rows - 1, "v", first_shown + rows != total);
}

void show_obs_counter(int count, int current, int color) {
    const std::string text = format_text(" %d/%d", current + 1, count);
    // The text is plain ASCII, so its bytes equal its columns.
    draw_label(text, LINES - 1, COLS - static_cast<int>(text.size()), color);
}

void clear_screen() {
    for (int line = 0; line < LINES; ++line)
        draw_colored_text("", line, 0, kToEndOfLine, kColorNormal);
}

void update_screen() {
    refresh();
}

void sound_bell() {
    beep();
}

void move_cursor(ScreenPoint place) {
    move(place.line, place.column);
}

ScopedCursorShape::ScopedCursorShape(CursorShape shape) : previous_(curs_set(static_cast<int>(shape))) {}

ScopedCursorShape::~ScopedCursorShape() {
    // curs_set gives ERR on a terminal that cannot change the cursor; then there is nothing to
    // restore.
    if (previous_ != ERR)
        curs_set(previous_);
}

SavedScreen::SavedScreen() : window_(dupwin(stdscr)) {}

SavedScreen::~SavedScreen() {
    put_back();
    delwin(static_cast<WINDOW*>(window_));
}

// Clearing first blanks the cells that the copy does not cover if the screen has grown. The copied
// area is the overlap of both sizes, as copywin refuses one that does not fit. The destructor
// calls this again, so whatever is drawn after an early call is lost at the end of the scope.
void SavedScreen::put_back() const {
    const auto* saved = static_cast<WINDOW*>(window_);
    clear_screen();
    if (saved == nullptr)
        return;
    attr_set(A_NORMAL, 0, nullptr);
    copywin(saved, stdscr, 0, 0, 0, 0, std::min(LINES, getmaxy(saved)) - 1,
            std::min(COLS, getmaxx(saved)) - 1, FALSE);
    move(getcury(saved), getcurx(saved));
}

}  // namespace zelvanor
