/*
 * Keeps a line of UTF-32 characters with a cursor and shows the part of it that fits a field. A
 * round of editing draws the field, which also settles the scroll position, then reads one event
 * and applies it to the `EditedLine`. That struct holds the state between rounds, except for the
 * insert mode, which is shared by the whole program. Positions in the text count characters while
 * the field counts screen columns, so drawing and clicking convert between the two.
 */
#include "ui/widgets/line_editor.h"

#include <algorithm>

#include "lib/support/utf8.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"

namespace zelvanor {
namespace {

std::string to_utf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters)
        append_utf8(text, character);
    return text;
}

EditOutcome type_character(EditedLine& line, char32_t character) {
    // Overwriting swaps one character for another, so it still works in a full line; only a
    // character that would lengthen the text is refused. At the end there is nothing to overwrite,
    // so typing there lengthens the text in either mode.
    const bool lengthens = line_editor_insert_mode || line.cursor == line.text.size();
    if (lengthens && line.text.size() >= line.max_length)
        return EditOutcome::kFull;
    line.text.replace(line.cursor++, lengthens ? 0 : 1, 1, character);
    return EditOutcome::kHandled;
}

/// Deletes the word at or before the cursor, with the blanks in front of it.
void delete_word(EditedLine& line) {
    // The passes step back over blanks, a word and the blanks before it; `end` is then the end of
    // that word, even if it lies past the cursor. In "one two three" with the cursor after "tw",
    // `start` becomes 3 and `end` 7, which leaves "one three".
    size_t start = line.cursor;
    for (const bool over_blanks : {true, false, true})
        while (start > 0 && (line.text[start - 1] == ' ') == over_blanks)
            --start;
    const size_t end = line.text.find(' ', line.text.find_first_not_of(' ', start));
    line.text.erase(start, std::min(end, line.text.size()) - start);
    line.cursor = start;
}

/// The columns between the left edge of the field and a character.
int columns_before(const EditedLine& line, size_t index) {
    int columns = 0;
    for (size_t i = line.first_shown; i < index; ++i)
        columns += character_columns(line.text[i]);
    return columns;
}

void draw_field(EditedLine& line, const EditField& field) {
    line.first_shown = std::min(line.first_shown, line.cursor);
    // The cursor needs a column of its own: after ten narrow characters in a field ten columns
    // wide it would stand at column 10, so the first character scrolls out.
    while (line.first_shown < line.cursor && columns_before(line, line.cursor) >= field.width)
        ++line.first_shown;
    const std::string shown = to_utf8(std::u32string_view(line.text).substr(line.first_shown));
    draw_label(fit_to_columns(shown, field.width), field.origin.line, field.origin.column, kColorNormal);
    move_cursor({field.origin.line, field.origin.column + columns_before(line, line.cursor)});
}

/// False when the event is no click into the field.
bool move_cursor_to_click(EditedLine& line, const EditField& field, const MouseEvent& event) {
    const int column = event.column - field.origin.column;
    if (!is_left_click(event) || event.line != field.origin.line || column < 0 || column >= field.width)
        return false;
    line.cursor = line.first_shown;
    // Stops at the character that covers the clicked column, so either half of a wide one selects
    // it; a click beyond the text gives its end.
    while (line.cursor < line.text.size() && columns_before(line, line.cursor + 1) <= column)
        ++line.cursor;
    return true;
}

}  // namespace

std::string edited_text(const EditedLine& line) {
    return to_utf8(line.text);
}

void set_edited_text(EditedLine& line, std::string_view text) {
    line.text.clear();
    while (!text.empty()) {
        const Utf8Character character = decode_utf8(text);
        line.text += character.code;
        text.remove_prefix(character.bytes);
    }
    line.cursor = line.text.size();
    line.first_shown = 0;
}

EditOutcome apply_edit_key(EditedLine& line, int key) {
    if (is_printable_key(key))
        return type_character(line, key);
    // Delete at the end of the text is valid and erases nothing. Special keys that the editor
    // handles must be tested before the last branch, which hands the others back.
    if (key == kKeyBackspace && line.cursor > 0)
        line.text.erase(--line.cursor, 1);
    else if (key == kKeyDelete)
        line.text.erase(line.cursor, 1);
    else if (key == ctrl_key('U'))
        set_edited_text(line, "");
    else if (key == ctrl_key('W'))
        delete_word(line);
    else if (key == kKeyLeft)
        line.cursor -= line.cursor > 0 ? 1 : 0;
    else if (key == kKeyRight)
        line.cursor = std::min(line.cursor + 1, line.text.size());
    else if (key == kKeyHome)
        line.cursor = 0;
    else if (key == kKeyEnd)
        line.cursor = line.text.size();
    else if (key == kKeyInsert)
        line_editor_insert_mode = !line_editor_insert_mode;
    else if (key >= kFirstSpecialKey || key == kKeyTab || key == kKeyEscape || is_enter_key(key))
        return EditOutcome::kNotForEditor;
    return EditOutcome::kHandled;
}

int edit_line_once(EditedLine& line, const EditField& field) {
    const ScopedCursorShape shape(line_editor_insert_mode ? CursorShape::kBlock : CursorShape::kNormal);
    draw_field(line, field);
    const int key = read_key();
    if (key == kKeyMouse && move_cursor_to_click(line, field, get_mouse_event()))
        return kKeyNone;
    const EditOutcome outcome = apply_edit_key(line, key);
    if (outcome == EditOutcome::kFull)
        sound_bell();
    return outcome == EditOutcome::kNotForEditor ? key : kKeyNone;
}

int getn_str_ex(EditedLine& line, const EditField& field) {
    int key = kKeyNone;
    while (key == kKeyNone)
        key = edit_line_once(line, field);
    return is_enter_key(key) ? 0 : key;
}

}  // namespace zelvanor
