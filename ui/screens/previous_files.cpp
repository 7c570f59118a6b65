#include "ui/screens/previous_files.h"

#include <cerrno>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "ui/desktop/file_system.h"

namespace zelvanor {
namespace {

constexpr std::string_view kListFile = "previous.txt";

/// The list, never empty; nothing when the user's own list is there but cannot be read, since it must
/// not be replaced then.
std::optional<std::vector<std::string>> load_list() {
    std::optional<std::vector<std::string>> lines = load_text_lines(kListFile);
    // errno is tested right after the load, before another call can change it. A missing file is
    // normal and leads on to the defaults.
    if (!lines && errno != ENOENT)
        return std::nullopt;
    if (!lines || lines->empty())
        lines = load_text_lines("previous.def");
    if (!lines || lines->empty())
        return std::vector<std::string>{"#"};
    return lines;
}

bool is_full_path(std::string_view line) {
    return line.starts_with('/');
}

}  // namespace

std::vector<std::string> existing_previous_files() {
    const std::vector<std::string> lines = load_list().value_or(std::vector<std::string>{"#"});
    std::vector<std::string> files;
    for (size_t i = lines.size() - 1; i > 0; --i)
        if (is_full_path(lines[i]) && path_kind(lines[i]) == PathKind::kFile)
            files.push_back(lines[i]);
    return files;
}

std::optional<std::string> find_previous_file(std::string_view ending) {
    for (const std::string& file : existing_previous_files())
        if (file.ends_with(ending))
            return file;
    return std::nullopt;
}

void remember_opened_file(std::string_view path) {
    const std::string newest = full_path(path);
    // The list has one path to a line, so a line break in a name would split it into two entries.
    if (newest.find_first_of("\r\n") != std::string::npos)
        return;
    const std::optional<std::vector<std::string>> list = load_list();
    if (!list) {
        report_file_error(kListFile);
        return;
    }
    const std::vector<std::string>& lines = *list;
    std::string text = lines[0] + "\n";
    // With /a and /b listed, opening /a again leaves /b, /a. Lines that are not full paths are
    // kept.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i] != newest && !(is_full_path(lines[i]) && path_kind(lines[i]) == PathKind::kMissing))
            text += lines[i] + "\n";
    if (!replace_program_file(kListFile, text + newest + "\n"))
        report_file_error(kListFile);
}

}  // namespace zelvanor
