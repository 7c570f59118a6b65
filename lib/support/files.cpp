#include "lib/support/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "lib/support/fatal.h"
#include "lib/support/log.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr size_t kProcessNameStemLength = 5;
constexpr mode_t kAllPermissions = 0777;

/// Takes the location letters off a mode text and lists the paths they stand for, in the order to try.
std::vector<std::string> take_search_path(std::string_view name, std::string_view& mode) {
    const std::string as_given(name);
    if (take_prefix(mode, "cl"))
        return {program_file_path(name), as_given};
    if (take_prefix(mode, "lc"))
        return {as_given, config_dir_enabled ? make_config_path(name) : as_given};
    if (take_prefix(mode, "c"))
        return {program_file_path(name)};
    return {as_given};
}

/// The C library opens a directory for reading; we do not. Other programs that we start inherit no file.
File open_stream(const std::string& path, std::string_view mode) {
    File file(std::fopen(path.c_str(), (std::string(mode) + 'e').c_str()));
    struct stat status {};
    if (file && fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
        file.reset();
        errno = EISDIR;
    }
    return file;
}

bool write_all(FILE* file, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

/// A user may have made one of our files a link; renaming must replace its target and not the link.
std::string without_links(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

bool write_to_disk(const std::string& path, std::string_view text) {
    File file = open_stream(path, "wb");
    return file && write_all(file.get(), text) && std::fflush(file.get()) == 0 &&
           fsync(fileno(file.get())) == 0 && close_written_file(std::move(file));
}

}  // namespace

File open_program_file(std::string_view name, std::string_view mode) {
    take_prefix(mode, "t");
    const bool fatal = take_prefix(mode, "f");
    for (const std::string& path : take_search_path(name, mode))
        if (File file = open_stream(path, mode))
            return file;
    if (fatal) {
        const std::string message = open_error_text(name);
        show_and_log_error(message);
        fatal_exit(message);
    }
    return nullptr;
}

bool close_written_file(File file) {
    const bool failed_earlier = std::ferror(file.get()) != 0;
    return std::fclose(file.release()) == 0 && !failed_earlier;
}

std::string open_error_text(std::string_view name) {
    const char* reason = std::strerror(errno);
    return format_text("Error opening %s: %s", std::string(name).c_str(), reason);
}

std::string make_config_path(std::string_view name) {
    return config_dir + std::string(name);
}

std::string program_file_path(std::string_view name) {
    return config_dir_enabled && !contains(name, '/') ? make_config_path(name) : std::string(name);
}

std::string make_process_file_name(std::string_view name) {
    if (process_count == 0)
        return std::string(name);
    const size_t stem = name.rfind('/') + 1;
    const size_t extension = std::min(name.find('.', stem), name.size());
    const size_t kept = std::min(extension, stem + kProcessNameStemLength);
    return std::string(name.substr(0, kept)) + std::to_string(process_count) +
           std::string(name.substr(extension));
}

bool read_text_line(std::string& line, FILE* file) {
    struct LineBuffer {
        char* bytes = nullptr;
        size_t capacity = 0;
        ~LineBuffer() { std::free(bytes); }
    };
    static LineBuffer buffer;
    const ssize_t length = getline(&buffer.bytes, &buffer.capacity, file);
    if (length <= 0)
        return false;
    std::string_view text(buffer.bytes, length);
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    line.assign(text.substr(0, text.find('\r')));
    return true;
}

std::string read_to_end(FILE* file) {
    std::string text;
    char chunk[16384];
    while (const size_t length = std::fread(chunk, 1, sizeof chunk, file))
        text.append(chunk, length);
    return text;
}

std::optional<std::string> read_program_file(std::string_view name, std::string_view mode) {
    const File file = open_program_file(name, mode);
    if (!file)
        return std::nullopt;
    return read_to_end(file.get());
}

std::optional<std::vector<std::string>> load_text_lines(std::string_view name, bool fatal) {
    const std::optional<std::string> text = read_program_file(name, fatal ? "fcrb" : "crb");
    if (!text)
        return std::nullopt;
    return split_lines(*text);
}

bool write_program_file(std::string_view name, std::string_view mode, std::string_view text) {
    File file = open_program_file(name, mode);
    return file && write_all(file.get(), text) && close_written_file(std::move(file));
}

bool replace_program_file(std::string_view name, std::string_view text) {
    const std::string path = without_links(program_file_path(name));
    const std::string draft = format_text("%s.%d.new", path.c_str(), getpid());
    if (write_to_disk(draft, text) && std::rename(draft.c_str(), path.c_str()) == 0)
        return true;
    const int reason = errno;
    std::remove(draft.c_str());
    errno = reason;
    return false;
}

void create_dirs_for_path(std::string_view path) {
    for (size_t end = path.find('/', 1); end != std::string_view::npos; end = path.find('/', end + 1))
        mkdir(std::string(path.substr(0, end)).c_str(), kAllPermissions);
}

void startup_hook() {}

}  // namespace zelvanor
