/*
 * Reads the command file line by line into four tables and answers look-ups in them. A line either
 * opens another section or is parsed by the rules of the current one; a line that does not parse
 * is dropped without a message. The result is cached in a static object and replaced when the
 * file's stamp differs, so fetch it again rather than keep pointers into it across calls.
 */
#include "ui/terminal/command_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <tuple>

#include "lib/support/files.h"
#include "lib/support/text.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

constexpr size_t kTextColumn = 15;

// The order matters: `section_opened_by` uses <= to mean "menu or colours".
enum class Section { kMenu, kColors, kBetween, kHints, kRemaps };

/// The section that this line opens; nothing for an ordinary line.
std::optional<Section> section_opened_by(std::string_view line, Section current) {
    if (line.starts_with("Start re"))
        return Section::kRemaps;
    if (line.starts_with("Start h"))
        return Section::kHints;
    if (current <= Section::kColors && line.starts_with("End c"))
        return Section::kBetween;
    // Tested after "End c", which would match here too: in the menu, that line ends menu and
    // colours at once.
    if (current == Section::kMenu && line.starts_with("End"))
        return Section::kColors;
    return std::nullopt;
}

void add_color_line(CommandFile& file, const std::string& line) {
    constexpr unsigned kRgbBits = 0xffffff;
    int pair = 0;
    unsigned foreground = 0, background = 0;
    // Eight hex digits are accepted, but the mask keeps the low 24 bits: "c 14 ff102030 0" gives
    // foreground 0x102030.
    if ((line[0] == 'c' || line[0] == '8') &&
        std::sscanf(line.c_str() + 1, "%5d %8x %8x", &pair, &foreground, &background) == 3)
        file.colors.push_back({line[0] == '8', pair, static_cast<int>(foreground & kRgbBits),
                               static_cast<int>(background & kRgbBits)});
}

void add_keyed_line(CommandFile& file, Section section, std::string_view line) {
    const int key = key_name_to_code(line);
    const std::string text(slice(line, kTextColumn));
    if (key <= 0 || text.empty())
        return;
    if (section == Section::kMenu)
        file.menu.push_back({key, text});
    else if (section == Section::kHints)
        file.hints.push_back({key, std::string(line.substr(0, line.find(' '))), text});
    else if (const int key_meant = key_name_to_code(text); key_meant > 0)
        file.remaps.push_back({key, key_meant});
}

using FileStamp = std::tuple<time_t, long, off_t>;

// If stat fails, the stamp stays all zero. The nanoseconds and the size tell apart two edits
// within one second.
FileStamp stamp_of_command_file() {
    struct stat status {};
    stat(program_file_path(kCommandFileName).c_str(), &status);
    return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size};
}

}  // namespace

CommandFile parse_command_file(std::string_view text) {
    CommandFile file;
    Section section = Section::kMenu;
    for (const std::string& line : split_lines(text)) {
        if (const std::optional<Section> opened = section_opened_by(line, section))
            section = *opened;
        else if (section == Section::kColors)
            add_color_line(file, line);
        else if (section != Section::kBetween)
            add_keyed_line(file, section, line);
    }
    return file;
}

const CommandFile& command_file() {
    static CommandFile file;
    static std::optional<FileStamp> stamp_when_read;
    if (const FileStamp stamp = stamp_of_command_file(); stamp != stamp_when_read) {
        if (const auto text = read_program_file(kCommandFileName, stamp_when_read ? "crb" : "fcrb"))
            file = parse_command_file(*text);
        // Stored even after a failed read, so that a vanished file is tried once and not at each
        // call.
        stamp_when_read = stamp;
    }
    return file;
}

std::string hover_hint_for_key(const CommandFile& file, int key) {
    for (const HoverHint& hint : file.hints) {
        if (hint.key != key)
            continue;
        if (hint.key_name.starts_with("U+"))
            return hint.text;
        return hint.text + format_text("\nHotkey for this is %s", hint.key_name.c_str());
    }
    return "";
}

// With a→b before b→c, typing a gives c; in the reverse order it gives b. The single pass ends
// even when pairs form a circle.
int remap_key(const KeyRemapTable& table, int key) {
    for (const KeyRemap& pair : table)
        if (key == pair.key_typed)
            key = pair.key_meant;
    return key;
}

}  // namespace zelvanor
