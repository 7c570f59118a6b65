#include "lib/support/language.h"

#include <unordered_map>

#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/printf_check.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/time/month_names.h"

namespace zelvanor {
namespace {

constexpr size_t kTextColumn = 8;
constexpr std::string_view kContactAddress = "maintainers@zelvanor.example";
constexpr int kJanuaryText = 1000;
constexpr int kMonthsInYear = 12;
constexpr size_t kMonthNameCharacters = 3;

struct TextTable {
    char letter = '\0';  ///< of the language loaded
    std::unordered_map<int, std::string> texts;
};

TextTable english;
TextTable translation;

std::string language_file_name(char letter) {
    return safe_path_piece({&letter, 1}) + "zelvanor.txt";
}

/// Expands the markers and joins each run of lines with one number. The first run with a number wins.
std::unordered_map<int, std::string> fix_text_table(const std::vector<std::string>& lines) {
    std::unordered_map<int, std::string> texts;
    int run_number = 0;
    bool run_is_first = false;
    for (const std::string& line : lines) {
        const int number = text_to_int(slice(line, 0, kTextColumn));
        std::string text(slice(line, kTextColumn));
        replace_all_in_string(text, "\\n", "\n");
        replace_all_in_string(text, "[email]", kContactAddress);
        if (number != run_number)
            run_is_first = number != 0 && texts.emplace(number, text).second;
        else if (run_is_first)
            texts[number] += '\n' + text;
        run_number = number;
    }
    return texts;
}

/// English is required. A missing translation reads as an empty one.
TextTable& loaded(TextTable& table, char letter) {
    if (table.letter != letter) {
        const auto lines = load_text_lines(language_file_name(letter), /*fatal=*/letter == kEnglish);
        table = {letter, fix_text_table(lines.value_or(std::vector<std::string>()))};
    }
    return table;
}

const std::string& english_text(int number) {
    const auto [entry, was_missing] = loaded(english, kEnglish).texts.try_emplace(number);
    if (was_missing) {
        debug_log("Requested index %d in language %c not found\n", number, language_letter);
        entry->second = format_text("(missing text %d)", number);
    }
    return entry->second;
}

}  // namespace

const std::string& get_text(int number) {
    if (language_letter != kEnglish) {
        const auto& texts = loaded(translation, language_letter).texts;
        if (const auto entry = texts.find(number); entry != texts.end())
            return entry->second;
    }
    return english_text(number);
}

void select_language(char letter) {
    language_letter = letter;
    for (int month = 1; month <= kMonthsInYear; ++month)
        set_month_name(month, utf8_prefix(get_text(kJanuaryText + month - 1), kMonthNameCharacters));
}

std::string text_file_name() {
    return language_file_name(language_letter);
}

void release_language_texts() {
    english = {};
    translation = {};
}

std::string format_checked_text(int number, const char* signature, ...) {
    const std::string* format = &get_text(number);
    if (!format_fits_arguments(*format, signature))
        format = &english_text(number);
    if (!format_fits_arguments(*format, signature))
        return *format;
    std::string text;
    va_list arguments;
    va_start(arguments, signature);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // checked above
    append_vformat(text, format->c_str(), arguments);
#pragma GCC diagnostic pop
    va_end(arguments);
    return text;
}

}  // namespace zelvanor
