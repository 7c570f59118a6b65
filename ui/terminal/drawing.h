#pragma once
/// Drawing on the screen. Texts are UTF-8 and may come from anywhere: control characters show as blanks and
/// bytes that are no UTF-8 as '?'. Whatever lies outside the screen is clipped. Colours are colour words.

#include <string>
#include <string_view>

#include "ui/terminal/colors.h"
#include "ui/terminal/mouse.h"

namespace zelvanor {

int screen_lines();
int screen_columns();

/// The columns that a character or a text takes on the screen.
int character_columns(char32_t character);
int utf8_column_count(std::string_view text);

/// The text cut, or padded on the right with blanks, to exactly that many columns.
std::string fit_to_columns(std::string_view text, int columns);

/// As the length of a text: all of it, and then blanks in its colour up to the right edge.
inline constexpr int kToEndOfLine = 0;

/// Draws at most `length` columns of the text.
void draw_colored_text(std::string_view text, int line, int column, int length, int color);

/// Draws the whole text and nothing else.
void draw_label(std::string_view text, int line, int column, int color);

/// Gives drawn cells another pair, whose number may be above 255, and takes their attributes away.
void recolor_cells(int line, int column, int count, int pair);

void toggle_reverse_video(int line, int column, int count);

/// Draws the bar in the last column, for a list of `total` items that shows `rows` from `first_shown` on.
void draw_scroll_bar(int top_line, int rows, int first_shown, int total);

/// Draws " current/count", counting from 1, in the bottom right corner.
void show_obs_counter(int count, int current, int color);

void clear_screen();

/// Sends what has been drawn to the terminal. Waiting for input does so too.
void update_screen();

void sound_bell();

enum class CursorShape { kHidden = 0, kNormal = 1, kBlock = 2 };

void move_cursor(ScreenPoint place);

/// Changes the cursor's shape until the end of the scope.
class ScopedCursorShape {
public:
    explicit ScopedCursorShape(CursorShape shape);
    ~ScopedCursorShape();
    ScopedCursorShape(const ScopedCursorShape&) = delete;
    ScopedCursorShape& operator=(const ScopedCursorShape&) = delete;

private:
    int previous_;
};

/// A copy of the screen, put back at the end of the scope and clipped should the screen have shrunk.
class SavedScreen {
public:
    SavedScreen();
    ~SavedScreen();
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

    void put_back() const;

private:
    void* window_;
};

}  // namespace zelvanor
