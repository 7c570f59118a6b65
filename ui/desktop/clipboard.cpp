/*
 * Copies text or a file to the desktop clipboard, and pastes the clipboard into a file, by running
 * external clipboard programs as child processes. Copying converts the line ends first and passes
 * the result as the child's input; pasting captures the child's output and writes it as it came.
 * Both directions go through `run_clipboard_tool`, which picks the program. No state is kept
 * between calls.
 */
#include "ui/desktop/clipboard.h"

#include <cstdlib>
#include <vector>

#include "lib/support/child_process.h"
#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

struct ClipboardTool {
    const char* display_variable;  ///< set when the display server that the tool needs is there
    std::string_view copy_command;
    std::string_view paste_command;
};

// The order is the order of preference. Where both display variables are set, the X11 tools still
// get a turn after wl-copy or wl-paste has failed.
constexpr ClipboardTool kClipboardTools[] = {
    {"WAYLAND_DISPLAY", "wl-copy --type text/plain", "wl-paste --no-newline --type text"},
    {"DISPLAY", "xclip -selection clipboard -in", "xclip -selection clipboard -out"},
    {"DISPLAY", "xsel --clipboard --input", "xsel --clipboard --output"},
};

/// Tries the tools in turn until one succeeds; nothing when none could even be started.
std::optional<ChildResult> run_clipboard_tool(std::string_view ClipboardTool::*command,
                                              const ChildOptions& options) {
    std::optional<ChildResult> last_result;
    for (const ClipboardTool& tool : kClipboardTools) {
        const char* display = std::getenv(tool.display_variable);
        // A variable that is set but empty counts as no display.
        if (display == nullptr || *display == '\0')
            continue;
        const std::vector<std::string_view> words = split_words(tool.*command);
        // A tool that cannot be started leaves an earlier tool's result in place, so the caller
        // can tell a failed run from having no tool at all.
        if (auto result = run_child_process({words.begin(), words.end()}, options))
            last_result = std::move(result);
        if (last_result && last_result->exit_status == 0)
            break;
    }
    return last_result;
}

}  // namespace

std::string with_crlf_line_ends(std::string_view text) {
    std::string converted;
    for (const char byte : text) {
        // `back()` needs a non-empty string, hence the order of the tests. "a\n\n" becomes
        // "a\r\n\r\n", while "a\r\n" stays as it is.
        if (byte == '\n' && !converted.empty() && converted.back() != '\r')
            converted += '\r';
        converted += byte;
    }
    return converted;
}

CopyStatus text_to_clipboard(std::string_view text) {
    const std::string converted = with_crlf_line_ends(text);
    const auto result = run_clipboard_tool(&ClipboardTool::copy_command, {.input = converted});
    if (!result)
        return CopyStatus::kNoClipboard;
    return result->exit_status == 0 ? CopyStatus::kDone : CopyStatus::kNotTaken;
}

CopyStatus file_to_clipboard(std::string_view path) {
    const std::optional<std::string> text = read_program_file(path, "rb");
    return text ? text_to_clipboard(*text) : CopyStatus::kFileUnreadable;
}

PasteStatus paste_clipboard_into_file(std::string_view path, bool append) {
    const auto result =
        run_clipboard_tool(&ClipboardTool::paste_command, {.input = "", .capture_output = true});
    if (!result)
        return PasteStatus::kNoClipboard;
    // This has to come before the file is opened, since mode "wb" would empty an existing file
    // even with nothing to write.
    if (result->exit_status != 0 || result->output.empty())
        return PasteStatus::kNoText;
    return write_program_file(path, append ? "ab" : "wb", result->output) ? PasteStatus::kDone
                                                                          : PasteStatus::kFileUnwritable;
}

}  // namespace zelvanor
