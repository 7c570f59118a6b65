/*
 * Remembers which files could not be written and the `errno` value of each, so that a failure met
 * again on every refresh gives one message. Writers pass their outcome through and get it back
 * unchanged.
 */
#include "output/elements/output_files.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "lib/support/files.h"
#include "lib/support/log.h"

namespace zelvanor {
namespace {

struct FailedFile {
    std::string name;
    int reason = 0;
};
std::vector<FailedFile> failed_files;

}  // namespace

bool note_write_outcome(std::string_view name, bool succeeded) {
    // Taken first, since the calls below may change `errno`.
    const int reason = errno;
    // Looked up before the file's own entry is erased, so a file that fails twice running for one
    // reason is reported once.
    const bool is_known = std::any_of(failed_files.begin(), failed_files.end(),
                                      [&](const FailedFile& file) { return file.reason == reason; });
    std::erase_if(failed_files, [&](const FailedFile& file) { return file.name == name; });
    if (succeeded)
        return true;
    if (!is_known)
        report_file_error(name);
    failed_files.push_back({std::string(name), reason});
    return false;
}

bool write_process_file(std::string_view name, std::string_view text, WriteMode mode) {
    const std::string process_name = make_process_file_name(name);
    return note_write_outcome(
        process_name, write_program_file(process_name, mode == WriteMode::kAppend ? "cab" : "cwb", text));
}

void release_failed_files() {
    failed_files = {};
}

}  // namespace zelvanor
