/*
 * Asks for the source of observations and returns the answer as a FileChoice, without opening
 * anything itself. Keys and mouse clicks are both turned into a menu line number, and that number
 * alone decides the result. The list of earlier files is taken once and used for drawing and for
 * decoding, so that a line and its file stay together. A cancelled question gives kNothing, which
 * leaves it to the caller to show the menu again.
 */
#include "ui/screens/file_menu.h"

#include <algorithm>

#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/utf8.h"
#include "ui/screens/previous_files.h"
#include "ui/terminal/drawing.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

constexpr int kTextFileMenu = 2031;
constexpr std::string_view kHelpPage = "openfile.txt";
// Holds no c, f, n, q or s: the first four have their own meaning in line_of_key, and would hide a
// file that was given such a letter.
constexpr std::string_view kFileLetters = "0123456789abdeghijklmoprtuvwxyz;',./=-[]()*&^%$#@!:<>";

// These are also the line numbers that clicks give, so the fixed text must have exactly three
// lines ahead of the files.
enum MenuLine : int { kOpenLine, kFetchLine, kClipboardLine, kFirstFileLine };

/// The start of the help page, up to a line that begins with '$'.
void draw_introduction() {
    clear_screen();
    int line = 0;
    for (const std::string& text : split_lines(read_program_file(kHelpPage, "clrb").value_or(""))) {
        if (text.starts_with('$'))
            break;
        draw_colored_text(text, line++, 0, kToEndOfLine, kColorNormal);
    }
}

std::vector<std::string> files_to_offer() {
    // On a screen of 20 lines at most 8 files are offered. The limit at 0 matters on a very low
    // screen, where a negative count would turn into a huge size_t.
    constexpr int kLinesForTheRest = 12;
    std::vector<std::string> files = existing_previous_files();
    files.resize(std::min<size_t>(
        {files.size(), kFileLetters.size(), size_t(std::max(0, screen_lines() - kLinesForTheRest))}));
    return files;
}

/// Paths differ at their ends, so a long one loses its start.
std::string shortened_path(const std::string& path) {
    // With 80 columns the room is 76. A path of 100 characters loses its first 27, and the
    // remaining 73 and the three dots fill the room. The minimum of 4 leaves at least one
    // character after the dots.
    const size_t room = std::max(4, screen_columns() - 4), length = utf8_length(path);
    return length <= room ? path : "..." + std::string(utf8_skip_chars(path, length - room + 3));
}

std::string menu_text(const std::vector<std::string>& files, bool can_go_back) {
    const std::string& fixed_lines = get_text(kTextFileMenu);
    // The fixed text is cut before its line "S"; if there is no such line, find gives npos and all
    // of it stays.
    std::string text = fixed_lines.substr(0, fixed_lines.find("\nS "));
    for (size_t i = 0; i < files.size(); ++i)
        append_format(text, "\n%c %s", kFileLetters[i], shortened_path(files[i]).c_str());
    return text + (can_go_back ? "\nQ Cancel" : "\nQ Quit");
}

/// -1 for a key that stands for no line.
int line_of_key(int key, int quit_line) {
    const char letter = ascii_of_key(key);
    if (key == kKeyEscape || key == kKeyExit || to_lower(letter) == 'q')
        return quit_line;
    if (const size_t line = std::string_view("fnc").find(to_lower(letter)); line != std::string::npos)
        return static_cast<int>(line);
    if (const size_t place = kFileLetters.find(letter); place != std::string::npos)
        return kFirstFileLine + static_cast<int>(place);
    return clicked_line(key).value_or(-1);
}

FileChoice choice_of_answer(FileChoice::Kind kind, const std::optional<std::string>& answer) {
    return answer && !answer->empty() ? FileChoice{kind, *answer} : FileChoice{};
}

}  // namespace

FileChoice run_file_menu(bool can_go_back) {
    constexpr size_t kLongestObjectName = 40;
    draw_introduction();
    const std::vector<std::string> files = files_to_offer();
    int key = kKeyNone;
    // An upper-case C shows the calendar and asks again, so only the lower-case letter reaches the
    // clipboard line.
    while ((key = run_prompt_box(menu_text(files, can_go_back), {.prompt_help_file = kHelpPage})) == 'C')
        show_calendar();

    const int quit_line = kFirstFileLine + static_cast<int>(files.size());
    const int line = line_of_key(key, quit_line);
    if (line == kOpenLine)
        return choice_of_answer(FileChoice::kFile, choose_file_to_open("Open astrometry file"));
    if (line == kFetchLine)
        return choice_of_answer(
            FileChoice::kFetch,
            ask_text("Enter object name :", {.prompt_help_file = "obj_name.txt"}, kLongestObjectName));
    if (line == kClipboardLine)
        return {FileChoice::kClipboard};
    if (line >= kFirstFileLine && line < quit_line)
        return {FileChoice::kFile, files[line - kFirstFileLine]};
    return {line == quit_line ? FileChoice::kLeave : FileChoice::kNothing};
}

}  // namespace zelvanor
