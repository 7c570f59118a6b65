#pragma once
/// A one-line text editor that scrolls inside a field of the screen.

#include <string>
#include <string_view>

#include "ui/terminal/mouse.h"

namespace zelvanor {

/// Overwriting at first; the Insert key toggles it for the rest of the run.
inline bool line_editor_insert_mode = false;

inline constexpr size_t kLongestAnswer = 254;  ///< characters

/// The caller keeps it between calls of the editor, so that the user goes on where they left off.
struct EditedLine {
    size_t max_length = kLongestAnswer;  ///< characters
    std::u32string text = {};
    size_t cursor = 0;
    size_t first_shown = 0;
};

struct EditField {
    ScreenPoint origin;
    int width = 1;
};

std::string edited_text(const EditedLine& line);

/// Replaces the text and puts the cursor at its end.
void set_edited_text(EditedLine& line, std::string_view text);

enum class EditOutcome { kHandled, kFull, kNotForEditor };

/// Characters, Backspace, Delete, Insert, Left, Right, Home, End, Ctrl-U (all) and Ctrl-W (a word) are for
/// the editor; so are the other control characters but Tab, Enter and Esc, which it ignores.
EditOutcome apply_edit_key(EditedLine& line, int key);

/// Draws the field, reads one event and acts on it. Returns `kKeyNone` when that was an editing key or a
/// click into the field, else the key.
int edit_line_once(EditedLine& line, const EditField& field);

/// Edits until another key comes and returns that key; 0 for Enter.
int getn_str_ex(EditedLine& line, const EditField& field);

}  // namespace zelvanor
