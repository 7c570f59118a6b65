/*
 * Reduces a packed designation to a 12-column key and replaces designations through a translation
 * table. The rows of "xdesig.txt" and the lookups both go through designation_key, so a two-part
 * designation and its kept half find the same row. The table is loaded at first use, then shared
 * by lookups and directives until it is released.
 */
#include "obs/loading/designation_keys.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "lib/orbits/designation.h"
#include "lib/support/files.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/loading/object_selection.h"

namespace zelvanor {

namespace {

constexpr Columns kNumberColumns{1, 5};
constexpr Columns kNumberBeforeTypeColumns{1, 4};  ///< comets and satellites have a type letter in column 5
constexpr Columns kProvisionalColumns{6, 12};
constexpr Columns kTargetColumns{14, 25};

using TranslationTable = std::unordered_map<std::string, std::string>;

std::optional<TranslationTable> loaded_translations;

std::string designation_field(std::string_view text) {
    return fixed_width(text, kPackedDesignationLength);
}

/// The half of a two-part designation that its key leaves out.
std::optional<Columns> redundant_columns(std::string_view field) {
    // With column 6 or columns 10-12 blank there is no second part, so the field is its own key.
    if (field[5] == ' ' || is_blank(field.substr(9)))
        return std::nullopt;
    const auto unless_keyed = [](Columns number) {
        return object_selection.key_by_provisional ? number : kProvisionalColumns;
    };
    if (field[0] == '~' && base62_decode(field.substr(1, 4)) >= 0)
        return unless_keyed(kNumberColumns);
    if (!is_all_digits(field.substr(1, 3)))
        return std::nullopt;
    const char type = field[4];
    // With key_by_provisional off, "12345K07A01B" keeps "12345" and columns 6-12 are blanked; with
    // it on, columns 1-5 are blanked and "K07A01B" stays.
    if (is_digit(type) && base62_value(field[0]) >= 0)
        return unless_keyed(kNumberColumns);
    if (contains("PCDXAI", type) && is_digit(field[0]))
        return unless_keyed(kNumberBeforeTypeColumns);
    // The setting has no say here: columns 1-4 go in either case.
    if (type == 'S')
        return kNumberBeforeTypeColumns;
    return std::nullopt;
}

TranslationTable load_translations() {
    std::vector<std::string> rows = *load_text_lines("xdesig.txt", true);
    // Of two rows with one key the last assigned wins; sorting makes that independent of their
    // order in the file.
    std::sort(rows.begin(), rows.end());
    TranslationTable table;
    for (const std::string& row : rows)
        if (!row.starts_with(';') && !is_blank(column_text(row, kTargetColumns)))
            table[designation_key(row)] = designation_field(column_text(row, kTargetColumns));
    return table;
}

// The keys depend on key_by_provisional, so that setting must not change while a table is loaded.
TranslationTable& xlate_table() {
    if (!loaded_translations)
        loaded_translations = load_translations();
    return *loaded_translations;
}

}  // namespace

std::string designation_key(std::string_view packed) {
    std::string key = designation_field(packed);
    if (const std::optional<Columns> columns = redundant_columns(key))
        std::fill_n(key.data() + columns->offset(), columns->width(), ' ');
    return key;
}

void translate_designation(std::string& text) {
    if (text.size() < kPackedDesignationLength)
        return;
    const TranslationTable& table = xlate_table();
    if (const auto row = table.find(designation_key(text)); row != table.end())
        put_columns(text, kDesignationColumns, row->second);
}

// The file is loaded first, so the new entry replaces a row that came from it.
void add_designation_translation(std::string_view source, std::string_view target) {
    xlate_table()[designation_key(source)] = designation_field(target);
}

// Entries from directives go too; the next use reads "xdesig.txt" again.
void release_designation_translations() {
    loaded_translations.reset();
}

}  // namespace zelvanor
