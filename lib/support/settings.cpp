#include "lib/support/settings.h"

#include <cerrno>
#include <map>
#include <set>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/settings_syntax.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kUserSettingsFile = "environ.dat";
constexpr std::string_view kDefaultSettingsFile = "environ.def";
constexpr std::string_view kDumpFile = "env.txt";

/// Orders keys as their "KEY=value" lines sort, so SETTINGS2 comes before SETTINGS.
struct LineOrder {
    using is_transparent = void;

    bool operator()(std::string_view a, std::string_view b) const {
        const size_t common = std::min(a.size(), b.size());
        if (const int order = a.substr(0, common).compare(b.substr(0, common)))
            return order < 0;
        const auto next = [common](std::string_view key) -> unsigned char {
            return key.size() > common ? key[common] : '=';
        };
        return next(a) != next(b) ? next(a) < next(b) : a.size() < b.size();
    }
};

struct SettingsStore {
    std::map<std::string, std::string, LineOrder> edata;
    bool started = false;  ///< once true, the standard files are not read
    bool write_back = false;
};

SettingsStore store;
unsigned revision = 1;

bool is_json(std::string_view file_text) {
    return file_text.starts_with('{');
}

void add_settings(std::string_view file_text) {
    if (is_json(file_text)) {
        for (const SettingEntry& entry : parse_json_settings(file_text))
            set_setting(entry.key, entry.value);
        return;
    }
    for (const std::string& line : split_lines(file_text))
        if (const std::optional<SettingEntry> entry = parse_setting_line(line))
            set_setting(entry->key, entry->value);
}

std::string read_standard_file() {
    if (std::optional<std::string> text = read_program_file(kUserSettingsFile))
        return *text;
    return read_program_file(kDefaultSettingsFile).value_or("");
}

void start_store() {
    const std::string text = read_standard_file();
    store.started = true;
    store.write_back = !is_json(text);
    add_settings(text);
}

std::string_view first_line(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

std::string setting_line(const std::string& key, const std::string& value) {
    return key + '=' + value + '\n';
}

/// The old file with current values in place, then the keys it lacks.
std::string updated_file_text(std::string_view old_text) {
    std::string text;
    std::set<std::string> written;
    for (const std::string& line : split_lines(old_text)) {
        const std::optional<SettingEntry> old = parse_setting_line(line);
        const auto current = old ? store.edata.find(old->key) : store.edata.end();
        if (current == store.edata.end()) {
            text += line + '\n';
        } else {
            text += setting_line(current->first, current->second);
            written.insert(current->first);
        }
    }
    for (const auto& [key, value] : store.edata)
        if (!written.contains(key))
            text += setting_line(key, value);
    return text;
}

}  // namespace

const std::string& get_setting(std::string_view key) {
    static const std::string absent;
    if (!store.started)
        start_store();
    const auto entry = store.edata.find(key);
    return entry == store.edata.end() ? absent : entry->second;
}

void set_setting(std::string_view key, std::string_view value) {
    store.started = true;
    store.edata[std::string(first_line(key))] = std::string(first_line(value));
    ++revision;
}

double setting_as_double(std::string_view key, double fallback) {
    std::string_view text = get_setting(key);
    return take_double(text).value_or(fallback);
}

int setting_as_int(std::string_view key, int fallback) {
    std::string_view text = get_setting(key);
    return take_int(text).value_or(fallback);
}

unsigned settings_revision() {
    return revision;
}

bool load_settings_file(std::string_view path) {
    const std::optional<std::string> text = read_program_file(path, store.write_back ? "crb" : "rb");
    if (!text)
        return false;
    store.write_back = false;
    add_settings(*text);
    return true;
}

bool save_settings_file() {
    if (!store.write_back)
        return true;
    const std::optional<std::string> old_text = read_program_file(kUserSettingsFile);
    // A file that is there but cannot be read holds settings that this run never saw: it is left alone.
    const bool is_unreadable = !old_text && errno != ENOENT;
    const std::string base = old_text ? *old_text : read_standard_file();
    if (!is_unreadable && replace_program_file(kUserSettingsFile, updated_file_text(base)))
        return true;
    report_file_error(kUserSettingsFile);
    return false;
}

int dump_settings() {
    const int count = static_cast<int>(store.edata.size());
    std::string text = format_text("%d vars\n", count);
    for (const auto& [key, value] : store.edata)
        text += setting_line(key, value);
    if (write_program_file(kDumpFile, "cw", text))
        return count;
    report_file_error(kDumpFile);
    return -1;
}

bool daytime_obs_not_ok(std::string_view station_code) {
    return !contains(get_setting("DAYTIME_OBS_OK1"), station_code);
}

void release_settings() {
    store = {};
    ++revision;
}

}  // namespace zelvanor
