/*
 * Lets the user pick a file by typing a path or by moving through a list of matching names. Each
 * pass of the loop in `run_chooser` draws the screen, lets the field take one input, lists the
 * directory again if the text changed, and only then acts on the key. The other functions share
 * one `Chooser`, whose entries, highlight and scroll position belong to the text in `listed_for`.
 * Code that changes the field itself therefore goes through `set_path`, which renews the list as
 * well.
 */
#include "ui/widgets/file_chooser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "lib/support/text.h"
#include "ui/desktop/file_system.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kFieldLine = 1;
constexpr int kFirstListLine = 3;
// One before the first index, so that Down from here reaches entry 0 and Up from entry 0 comes
// back to the typed name.
constexpr int kNoEntry = -1;

enum class Purpose { kOpen, kSave };

struct Chooser {
    Purpose purpose = Purpose::kOpen;
    EditedLine field{PATH_MAX};
    std::string listed_for = {};            ///< the field's text when the list was made
    std::string directory = {};             ///< as typed: empty, or ending in '/'
    std::vector<std::string> entries = {};  ///< those of the directory that start with the rest of the field
    int highlighted = kNoEntry;
    int first_shown = 0;
};

// Three lines above the list and one below it are taken: 24 screen lines leave 20. The minimum of
// 1 also keeps the bounds in `highlight` in order, as `std::clamp` requires.
int list_rows() {
    return std::max(1, screen_lines() - kFirstListLine - 1);
}

int entry_count(const Chooser& chooser) {
    return static_cast<int>(chooser.entries.size());
}

// Only a leading "~/" is replaced; a bare "~" stays as it is, and so does everything when HOME is
// unset. The slash is kept from the path, so "~/a" becomes HOME followed by "/a".
std::string with_home_expanded(const std::string& path) {
    const char* home = std::getenv("HOME");
    return home != nullptr && path.starts_with("~/") ? home + path.substr(1) : path;
}

void list_matches(Chooser& chooser) {
    chooser.listed_for = edited_text(chooser.field);
    const std::string path = with_home_expanded(chooser.listed_for);
    // A view into `path`, which must therefore outlive the filter below. For "/tmp/ab" it is "ab",
    // which leaves "/tmp/" as the directory.
    const std::string_view start = name_without_directory(path);
    chooser.directory = path.substr(0, path.size() - start.size());
    // The added "." makes an empty directory mean the current one.
    chooser.entries = list_directory(chooser.directory + ".");
    std::erase_if(chooser.entries, [start](const std::string& name) {
        // Dot files appear once the typed name itself starts with a dot; "../" is kept so that the
        // parent can be picked.
        const bool hidden = start.empty() && name.starts_with('.') && name != "../";
        return hidden || !name.starts_with(start);
    });
    chooser.highlighted = kNoEntry;
    chooser.first_shown = 0;
}

void set_path(Chooser& chooser, std::string_view path) {
    set_edited_text(chooser.field, path);
    list_matches(chooser);
}

void draw_chooser(const Chooser& chooser, std::string_view title) {
    clear_screen();
    draw_colored_text(" " + std::string(title), 0, 0, kToEndOfLine, kColorDialog);
    draw_label(" Name:", kFieldLine, 0, kColorInfo);
    draw_colored_text(" In " + full_path(chooser.directory + "."), kFieldLine + 1, 0, kToEndOfLine,
                      kColorLegend);
    // The last page may be shorter than the screen, so the rows stop at the end of the entries.
    const int rows = std::min(list_rows(), entry_count(chooser) - chooser.first_shown);
    for (int row = 0; row < rows; ++row) {
        const int index = chooser.first_shown + row;
        const std::string& name = chooser.entries[index];
        const int color = index == chooser.highlighted ? kColorHighlight
                          : name.ends_with('/')        ? kColorInfo
                                                       : kColorNormal;
        draw_colored_text(" " + name, kFirstListLine + row, 0, kToEndOfLine, color);
    }
    if (rows < entry_count(chooser))
        draw_scroll_bar(kFirstListLine, rows, chooser.first_shown, entry_count(chooser));
    draw_colored_text(" Type a name or pick one.  Tab completes, Enter accepts, Esc cancels.",
                      screen_lines() - 1, 0, kToEndOfLine, kColorMenu);
}

void highlight(Chooser& chooser, int index) {
    chooser.highlighted = std::clamp(index, kNoEntry, entry_count(chooser) - 1);
    const int row = std::max(chooser.highlighted, 0);
    // Scrolls no further than needed to show the row. With 20 rows and `first_shown` 0, entry 25
    // gives the bounds 6 and 25, so the list then starts at 6.
    chooser.first_shown = std::clamp(chooser.first_shown, std::max(0, row - list_rows() + 1), row);
}

/// Extends the field to the highlighted entry, or else as far as all the entries agree.
void complete_name(Chooser& chooser) {
    if (chooser.entries.empty())
        return;
    // Without a highlight, the first entry is only a starting value that the loop cuts down:
    // "notes.txt" and "notes.old" leave "notes.". Each entry starts with what was typed, so the
    // typed part survives.
    std::string name = chooser.entries[std::max(chooser.highlighted, 0)];
    if (chooser.highlighted == kNoEntry)
        for (const std::string& entry : chooser.entries)
            name.erase(std::mismatch(name.begin(), name.end(), entry.begin(), entry.end()).first, name.end());
    set_path(chooser, chooser.directory + name);
}

/// Highlights the entry under a click. Returns the key that the event stands for besides.
int key_of_mouse_event(Chooser& chooser, const MouseEvent& event) {
    if (is_wheel(event))
        return event.action == MouseAction::kWheelUp ? kKeyUp : kKeyDown;
    const int row = event.line - kFirstListLine;
    if (!is_left_click(event) || row < 0 || row >= list_rows() ||
        chooser.first_shown + row >= entry_count(chooser))
        return kKeyNone;
    // Comes before the Enter of a double click is returned, because `accept` takes the highlighted
    // entry.
    highlight(chooser, chooser.first_shown + row);
    return is_double_click(event) ? kKeyEnter : kKeyNone;
}

bool user_agrees_to_replace(const std::string& path) {
    const int key = run_prompt_box(format_text("Y  Replace '%s'\nN  Choose another name", path.c_str()));
    // Y in either case or a choice of the first line agrees; any other answer leads back to the
    // chooser.
    return to_lower(ascii_of_key(key)) == 'y' || clicked_line(key) == 0;
}

/// Enters a directory, or returns the chosen file.
std::optional<std::string> accept(Chooser& chooser) {
    // A highlighted entry takes precedence over the typed text. `listed_for` can stand for the
    // field here because the loop has already listed any new text.
    const std::string path = chooser.highlighted == kNoEntry
                                 ? with_home_expanded(chooser.listed_for)
                                 : chooser.directory + chooser.entries[chooser.highlighted];
    if (path.empty())
        return std::nullopt;
    const PathKind kind = path_kind(path);
    if (kind == PathKind::kDirectory) {
        const std::string directory = full_path(path);
        // The final slash makes `list_matches` show what is in the directory instead of names that
        // start like it. A path that already ends in one gets no second.
        set_path(chooser, directory.ends_with('/') ? directory : directory + "/");
        return std::nullopt;
    }
    if (kind == PathKind::kFile)
        return chooser.purpose == Purpose::kOpen || user_agrees_to_replace(path)
                   ? std::optional(full_path(path))
                   : std::nullopt;
    // A new file's path is returned without `full_path`, so it may be relative to the current
    // directory.
    if (kind == PathKind::kMissing && chooser.purpose == Purpose::kSave)
        return path;
    prompt_box(format_text("Couldn't open '%s'", path.c_str()), kColorDialog);
    return std::nullopt;
}

// Other keys have a step of 0 but still pass through `highlight`, which fits the scroll position
// to the present height of the screen.
void move_in_list(Chooser& chooser, int key) {
    const int step = key == kKeyUp || key == kKeyDown           ? 1
                     : key == kKeyPageUp || key == kKeyPageDown ? list_rows()
                                                                : 0;
    highlight(chooser, chooser.highlighted + (key == kKeyUp || key == kKeyPageUp ? -step : step));
}

std::optional<std::string> run_chooser(std::string_view title, Purpose purpose) {
    constexpr int kFieldColumn = 7;
    const SavedScreen screen;
    const ScopedCursorShape cursor(CursorShape::kNormal);
    Chooser chooser{purpose};
    list_matches(chooser);
    for (;;) {
        draw_chooser(chooser, title);
        int key = edit_line_once(chooser.field,
                                 {{kFieldLine, kFieldColumn}, std::max(1, screen_columns() - kFieldColumn)});
        // Must precede the handling of the key, so that Tab and Enter work on the new text.
        // Unchanged text keeps its list, and with it the highlight.
        if (edited_text(chooser.field) != chooser.listed_for)
            list_matches(chooser);
        // Replaces the event by a key before the tests below, so that a double click is accepted
        // just like Enter.
        if (key == kKeyMouse)
            key = key_of_mouse_event(chooser, get_mouse_event());
        if (key == kKeyEscape || key == kKeyExit)
            return std::nullopt;
        if (key == kKeyTab)
            complete_name(chooser);
        else if (!is_enter_key(key))
            move_in_list(chooser, key);
        else if (std::optional<std::string> path = accept(chooser))
            return path;
    }
}

}  // namespace

// The result is a path that `path_kind` reported as a file, or nothing after Esc or `kKeyExit`.
std::optional<std::string> choose_file_to_open(std::string_view title) {
    return run_chooser(title, Purpose::kOpen);
}

// The result may name a file that does not exist yet; an existing one is returned only after the
// user agreed to replace it.
std::optional<std::string> choose_file_to_save(std::string_view title) {
    return run_chooser(title, Purpose::kSave);
}

}  // namespace zelvanor
