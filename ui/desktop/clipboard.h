#pragma once
/// The desktop's clipboard, reached through wl-copy and wl-paste, xclip or xsel.

#include <string>
#include <string_view>

namespace zelvanor {

enum class CopyStatus { kDone = 0, kFileUnreadable = -1, kNoClipboard = -3, kNotTaken = -5 };
enum class PasteStatus { kDone = 0, kNoClipboard = -1, kNoText = -2, kFileUnwritable = -3 };

/// The text with a CR in front of every LF that follows something other than a CR.
std::string with_crlf_line_ends(std::string_view text);

/// Line ends go out as CR LF.
CopyStatus text_to_clipboard(std::string_view text);

/// `path` is taken as it stands, not looked for in the configuration directory.
CopyStatus file_to_clipboard(std::string_view path);

/// Writes the clipboard's text, unchanged, to the file. Without a text the file is not touched.
PasteStatus paste_clipboard_into_file(std::string_view path, bool append);

}  // namespace zelvanor
