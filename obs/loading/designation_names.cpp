/*
 * Finds the name and kind of an object from its packed designation. The designation is first
 * translated and reduced to a key; a name row under that key wins, and otherwise the name is built
 * from the unpacked designation and a catalogue that suits its kind. The name rows and the comet
 * and satellite files are read when first needed and stay in one shared set of caches until the
 * release.
 */
#include "obs/loading/designation_names.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "lib/support/files.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "obs/formats/line_columns.h"
#include "obs/loading/designation_keys.h"

namespace zelvanor {

namespace {

constexpr std::size_t kNameColumn = 14;
constexpr std::size_t kLongestName = 79;

using NameTable = std::unordered_map<std::string, std::string>;
using CachedLines = std::optional<std::vector<std::string>>;

struct NameSources {
    std::optional<NameTable> odd_names;
    NameTable directive_names;
    CachedLines comets;
    CachedLines satellites;
};

NameSources sources;

// A file that cannot be loaded is cached as an empty list, so it is not tried again at each
// lookup.
const std::vector<std::string>& lines_of(CachedLines& cache, std::string_view file_name) {
    if (!cache)
        cache = load_text_lines(file_name).value_or(std::vector<std::string>{});
    return *cache;
}

NameTable load_odd_names() {
    NameTable names;
    const auto lines = load_text_lines("odd_name.txt", true);
    // The key is columns 1-12 as written, so a row is found only if it has the form that
    // designation_key gives. Of two rows with the same key, emplace keeps the first.
    for (const std::string& line : *lines)
        if (!line.starts_with(';') && line.size() >= kNameColumn)
            names.emplace(column_text(line, kDesignationColumns), from_column(line, kNameColumn));
    return names;
}

// The second reduction is needed because a translation's target is stored in full and may have
// both a number and a provisional designation.
std::string translated_key(std::string_view packed) {
    std::string key = designation_key(packed);
    translate_designation(key);
    return designation_key(key);
}

// The file is searched first, so its row hides a directive's. The pointer leads into a table and
// ends with release_designation_names; adding other names does not move the row.
const std::string* find_name_row(const std::string& key) {
    if (!sources.odd_names)
        sources.odd_names = load_odd_names();
    for (const NameTable* table : {&*sources.odd_names, &sources.directive_names})
        if (const auto row = table->find(key); row != table->end())
            return &row->second;
    return nullptr;
}

/// True when the text holds a launch designation such as 2019-001A.
bool is_intl_satellite_designation(std::string_view text) {
    // A window of nine characters slides along the text. Comparing the years as text is correct
    // because both sides have four digits.
    for (; text.size() >= 9; text.remove_prefix(1)) {
        const std::string_view year = text.substr(0, 4);
        if (is_all_digits(year) && year >= "1957" && year <= "2099" && text[4] == '-' &&
            is_all_digits(text.substr(5, 3)) && is_upper(text[8]))
            return true;
    }
    return false;
}

/// Columns count characters here, since names have accents. The first column is a separating blank.
std::string_view numbered_mp_field(std::string_view line, Columns columns) {
    const std::string_view field = utf8_prefix(utf8_skip_chars(line, columns.offset()), columns.width());
    // The separating blank stays in the result, so callers can append it directly. A blank second
    // character means that the field is empty.
    return is_blank(slice(field, 1, 1)) ? "" : trim_trailing_blanks(field);
}

std::string numbered_mp_name(int number) {
    constexpr Columns kProperName{9, 26}, kProvisional{29, 39};
    const std::string line = get_numbered_mp_line(number).value_or("");
    std::string name = format_text("(%d)", number);
    // With " 1898 DQ" and " Eros" in the fields, 433 gives "(433) = 1898 DQ Eros"; without a line
    // it gives just "(433)".
    if (const std::string_view provisional = numbered_mp_field(line, kProvisional); !provisional.empty())
        name.append(" =").append(provisional);
    return name.append(numbered_mp_field(line, kProperName));
}

// The first line that begins with `line_start` settles the matter, even if no name follows. For
// number 1 and type 'P' that start is "  1P/"; "Halley" behind it turns "1P" into "1P/Halley". A
// name that has a slash already gets a blank instead.
void add_comet_name(const std::string& line_start, std::string& name) {
    constexpr std::size_t kNameFieldEnd = 44;
    for (const std::string& line : lines_of(sources.comets, "ELEMENTS.COMET")) {
        if (!line.starts_with(line_start))
            continue;
        const std::string_view rest = slice(slice(line, 0, kNameFieldEnd), line_start.size());
        if (!rest.empty() && rest[0] != ' ')
            name.append(contains(name, '/') ? " " : "/").append(trim_trailing_blanks(rest));
        return;
    }
}

void add_norad_name(std::string& name) {
    // The blank keeps "2019-001A" from matching a row for "2019-001AB".
    const std::string wanted = name + ' ';
    for (const std::string& line : lines_of(sources.satellites, "satcat.html")) {
        if (from_column(line, 31).starts_with(wanted)) {
            append_format(name, " = NORAD %.5s = %.28s", line.c_str() + 1,
                          std::string(from_column(line, 59)).c_str());
            name = std::string(trim_trailing_blanks(name));
            return;
        }
    }
}

std::string derived_name(const std::string& key) {
    auto [name, kind] = unpack_designation(key);
    // The number is read from behind the first character of the unpacked name. Keys with '$' skip
    // this lookup and keep their unpacked name.
    if (kind == DesignationKind::kNumberedMinorPlanet && !key.starts_with('$'))
        return numbered_mp_name(text_to_int(slice(name, 1)));
    if (kind == DesignationKind::kProvisionalComet)
        add_comet_name("   " + name + " ", name);
    else if (kind == DesignationKind::kNumberedComet)
        add_comet_name(format_text("%3d%c/", text_to_int(name), key[4]), name);
    else if (kind == DesignationKind::kArtificialSatellite)
        add_norad_name(name);
    return name;
}

}  // namespace

std::string designation_display_name(std::string_view packed) {
    const std::string key = translated_key(packed);
    const std::string* row = find_name_row(key);
    return std::string(utf8_cut(row ? *row : derived_name(key), kLongestName));
}

DesignationKind translated_designation_kind(std::string_view packed) {
    const std::string key = translated_key(packed);
    const std::string* row = find_name_row(key);
    return row && is_intl_satellite_designation(*row) ? DesignationKind::kArtificialSatellite
                                                      : designation_kind(key);
}

// The name is filed under the translation in force now, so a translation of the same object must
// be added before its name. A second name replaces the first.
void add_designation_name(std::string_view packed, std::string_view name) {
    sources.directive_names[translated_key(packed)] = name;
}

void release_designation_names() {
    sources = {};
    release_numbered_mp_file();
}

}  // namespace zelvanor
