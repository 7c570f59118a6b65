/*
 * Gives each test process its own configuration directory and the helpers that read and write
 * files in it. enter_scratch_config_dir must run first: it creates the directory, makes it
 * current, fills it from the template and redirects the message box into shown_messages.
 * restore_scratch_config_dir later refills the same directory, and the scratch object removes it
 * at exit. Relative names in the layout code resolve against the current directory, so both
 * functions change to it first.
 */
#include "tests/harness/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "lib/support/console_hooks.h"
#include "lib/support/fatal.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

namespace fs = std::filesystem;

// In bytes; a file of exactly this size is still copied.
constexpr std::uintmax_t kLargestCopiedFile = 1'000'000;

// No process that gets here has the id 0, so the destructor removes nothing until
// enter_scratch_config_dir has set the owner.
struct ScratchDirectory {
    std::string path;
    pid_t owner = 0;

    ~ScratchDirectory() {
        std::error_code ignored;
        if (owner == getpid())  // a death test's child must leave the directory to its parent
            fs::remove_all(path, ignored);
    }
} scratch;

int record_message(std::string_view message, int /*color_pair*/) {
    shown_messages().emplace_back(message);
    return 0;
}

// Quotes only switch the meaning of commas and are themselves dropped: a,"b,c", gives the fields
// a, b,c and an empty one. A doubled quote inside a field vanishes as well.
std::vector<std::string> split_csv_line(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

/// Large files are linked, not copied: nothing writes to them, and copying them for every test would cost.
void lay_out_config_template() {
    // Copying and linking both throw when the name exists, so the current directory must hold none
    // of these files yet.
    for (const fs::directory_entry& entry : fs::directory_iterator(ZELVANOR_CONFIG_TEMPLATE)) {
        if (entry.file_size() > kLargestCopiedFile)
            fs::create_symlink(entry.path(), entry.path().filename());
        else
            fs::copy_file(entry.path(), entry.path().filename());
    }
}

}  // namespace

void enter_scratch_config_dir() {
    // mkdtemp replaces the six X characters in place, so path holds the real name only after the
    // call.
    scratch.path = fs::temp_directory_path() / "zelvanor-test-XXXXXX";
    ZELVANOR_ASSERT(mkdtemp(scratch.path.data()) != nullptr);
    scratch.owner = getpid();
    fs::current_path(scratch.path);
    lay_out_config_template();
    config_dir_enabled = true;
    config_dir = scratch.path + "/";
    console_hooks.prompt_box = record_message;
    get_setting("LANGUAGE");  // a first lookup loads the shipped defaults, as at start-up
}

void restore_scratch_config_dir() {
    fs::current_path(scratch.path);
    // The entries are collected before any is removed, because changing a directory during
    // iteration leaves it unspecified what the iterator sees. remove_all deletes a link itself,
    // not the template file behind it.
    const std::vector<fs::path> entries(fs::directory_iterator(scratch.path), fs::directory_iterator{});
    for (const fs::path& entry : entries)
        fs::remove_all(entry);
    lay_out_config_template();
}

std::vector<std::string>& shown_messages() {
    static std::vector<std::string> messages;
    return messages;
}

void write_test_file(std::string_view name, std::string_view contents) {
    fs::remove(name);  // never write through a link into the template
    ZELVANOR_ASSERT(write_program_file(name, "wb", contents));
}

std::string read_test_file(std::string_view name) {
    return read_program_file(name, "rb").value_or("");
}

std::string source_file(std::string_view relative_path) {
    return fs::path(ZELVANOR_SOURCE_DIR) / relative_path;
}

std::string reference_file(std::string_view relative_path) {
    return fs::path(ZELVANOR_REFERENCE_DIR) / relative_path;
}

std::string system_python() {
    return ZELVANOR_SYSTEM_PYTHON;
}

bool have_reference_data() {
    return fs::exists(reference_file("cases/cases.json"));
}

void use_reference_configuration() {
    write_test_file("ObsCodes.html", read_test_file(reference_file("cases/config/ObsCodes.html")));
    set_setting("EOP_FILE", reference_file("cases/config/finals2000A.all"));
}

std::vector<std::vector<std::string>> read_csv_rows(std::string_view path) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : split_lines(read_test_file(path)))
        if (!line.empty() && line[0] != '#')
            rows.push_back(split_csv_line(line));
    return rows;
}

// kept_ is read in the initializer list, before the new value is set. Scopes may nest, since they
// end in reverse order.
ScopedSetting::ScopedSetting(std::string_view key, std::string_view value)
    : key_(key), kept_(get_setting(key)) {
    set_setting(key_, value);
}

ScopedSetting::~ScopedSetting() {
    set_setting(key_, kept_);
}

}  // namespace zelvanor
