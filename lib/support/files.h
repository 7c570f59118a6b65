#pragma once
/// The program's file opener and the routines that read or write a whole file through it.
///
/// A mode text is the stream mode ("rb", "w", "r+b", ...) after these optional letters, in this order:
///   t    no effect
///   f    fatal: a failure shows "Error opening ..." and ends the process
///   c    in the configuration directory, unless the name holds a '/'
///   cl   the same, then under the name itself
///   lc   under the name itself, then in the configuration directory
/// The location letters have no effect while the configuration directory is off.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

inline bool config_dir_enabled = false;
/// A plain prefix for file names: empty, or ending in '/'.
inline std::string config_dir;

/// The process number (0 to 999) that lets several copies of the program share one directory.
inline int process_count = 0;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

/// Null when the file cannot be opened, or is a directory; `errno` then says why.
File open_program_file(std::string_view name, std::string_view mode);

/// Closes a file that was written; false when any write to it failed.
bool close_written_file(File file);

/// "Error opening NAME: reason" for the open that has just failed.
std::string open_error_text(std::string_view name);

/// `config_dir` followed by the name, whether or not the directory is on.
std::string make_config_path(std::string_view name);

/// The path that the location letter "c" gives to a name.
std::string program_file_path(std::string_view name);

/// The per-process form of a name: with process number 12, "elements.txt" becomes "eleme12.txt".
/// Directories in front of the name are kept.
std::string make_process_file_name(std::string_view name);

/// Reads the next line, of any length, cut at its first CR or LF. False at the end of the file.
bool read_text_line(std::string& line, FILE* file);

/// The rest of an open file.
std::string read_to_end(FILE* file);

/// The whole of a file; nothing when it cannot be opened.
std::optional<std::string> read_program_file(std::string_view name, std::string_view mode = "crb");

/// The lines of a file of the configuration directory; nothing when it cannot be opened and not `fatal`.
std::optional<std::vector<std::string>> load_text_lines(std::string_view name, bool fatal = false);

/// Opens a file and writes `text` to it; false, with `errno` set, when either fails.
bool write_program_file(std::string_view name, std::string_view mode, std::string_view text);

/// Replaces a file of the configuration directory ("c") by writing beside it and renaming, so that the old
/// or the new contents survive whatever happens. False, with `errno` set, on failure.
bool replace_program_file(std::string_view name, std::string_view text);

/// Creates the directories that lead to a path; the piece after the last '/' is not created.
void create_dirs_for_path(std::string_view path);

/// The place for a platform's own preparations, called once at start-up. Linux needs none.
void startup_hook();

}  // namespace zelvanor
