/*
 * Turns the WIN_ setting of an output into a path, then opens and closes the file there and
 * reports failures. Opening and closing each work out the path anew through
 * configured_output_path, so the setting, the designation, the observatory code and run_seed must
 * not change in between if the report is to name the file that was opened.
 */
#include "output/elements/configured_output.h"

#include <algorithm>

#include "lib/orbits/designation.h"
#include "lib/support/escaping.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/loading/object_selection.h"
#include "output/elements/output_files.h"

namespace zelvanor {

std::string expand_path_template(std::string_view pattern,
                                 std::initializer_list<PathPlaceholder> placeholders) {
    std::string path;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only the template is scanned, not the inserted text. A '%' before an unknown letter is
        // copied as it is, so "%%p" becomes '%' followed by the piece.
        const auto found =
            std::find_if(placeholders.begin(), placeholders.end(), [&](const PathPlaceholder& p) {
                return pattern[i] == '%' && char_at(pattern, i + 1) == p.letter;
            });
        if (found != placeholders.end()) {
            // An empty piece at the start would turn "%p/a.json" into a path from the root.
            path += found->text.empty() && path.empty() ? "_" : safe_path_piece(found->text);
            ++i;
        } else {
            path += pattern[i];
        }
    }
    return path;
}

std::string output_designation(std::string_view packed_id) {
    const std::optional<std::string>& name = object_selection.combine_all_name;
    // An empty combined name counts as none.
    return name && !name->empty() ? *name : compact_packed_id(packed_id);
}

std::optional<std::string> configured_output_path(const ConfiguredOutput& output,
                                                  std::string_view packed_id) {
    const std::string& pattern = get_setting(std::string("WIN_") + output.setting_name);
    if (pattern.empty())
        return program_file_path(make_process_file_name(output.default_name));
    if (pattern == "none")
        return std::nullopt;
    return expand_path_template(pattern, {{'p', output_designation(packed_id)},
                                          {'c', ephemeris_observatory_code},
                                          {'r', format_text("%x", run_seed)}});
}

File open_configured_output_file(const ConfiguredOutput& output, std::string_view packed_id,
                                 const char* mode) {
    const std::optional<std::string> path = configured_output_path(output, packed_id);
    if (!path)
        return nullptr;
    File file = open_program_file(*path, mode);
    // Reading ends here: a missing file is not reported and no directories are created for it.
    if (mode[0] == 'r')
        return file;
    // Directories are created only after a first failure, and opening is then tried once more.
    if (!file) {
        create_dirs_for_path(*path);
        file = open_program_file(*path, mode);
    }
    // Success is not noted yet, because buffered data can still fail to be written at closing.
    if (!file)
        note_write_outcome(*path, false);
    return file;
}

bool close_configured_output_file(File file, const ConfiguredOutput& output, std::string_view packed_id) {
    const std::string path = configured_output_path(output, packed_id).value_or(output.default_name);
    return note_write_outcome(path, close_written_file(std::move(file)));
}

}  // namespace zelvanor
