/*
 * Checks the numbered texts of the interface, first with small files written by the tests and then
 * with the shipped translations. The global language_letter picks the file, and a number missing
 * there is taken from the English one. Translations may change the words, but not the
 * placeholders, the menu layout or the dates that the program has to read back.
 */
#include "lib/support/language.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/time/time_format.h"
#include "lib/time/time_parse.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(Language, JoinsRunsAndFallsBackToEnglish) {
    write_test_file("ezelvanor.txt",
                    "12      one\n12      two\\nthree\ncomment\n12      late\n13      3 English\n");
    write_test_file("fzelvanor.txt", "13      français\n");
    // Neighbouring lines with the same number are joined by a line break, and a written \n becomes
    // one too. The comment ends the run, so "late" is not included.
    EXPECT_EQ(get_text(12), "one\ntwo\nthree");
    language_letter = 'f';
    EXPECT_EQ(get_text(13), "français");
    EXPECT_EQ(get_text(12), "one\ntwo\nthree");
    language_letter = 'x';
    EXPECT_EQ(get_text(13), "3 English");
    EXPECT_THAT(get_text(14), testing::HasSubstr("14"));
}

TEST(Language, AFormatThatDoesNotFitItsArgumentsIsNotUsed) {
    write_test_file("ezelvanor.txt", "5       %d%% of %s, %.1f\n");
    language_letter = 'f';
    // The arguments are an int, a string and a double. Each of these formats would make printf
    // read the wrong type, take an argument that is not there, write to memory through %n, or pad
    // to an enormous width. The English format is used in its place.
    for (const std::string bad : {"%s", "%d %s %f %f", "%d%n", "%*d", "%999999999d", "%2$s", "%d %", "%ld"}) {
        write_test_file("fzelvanor.txt", "5       " + bad);
        // Texts stay in memory once read, so the rewritten file would go unnoticed without this.
        release_language_texts();
        EXPECT_EQ(format_language_text(5, 3, "it", 0.5), "3% of it, 0.5") << bad;
    }
    // When even the English format does not fit the arguments, it is returned unfilled.
    EXPECT_EQ(format_language_text(5, "wrong"), "%d%% of %s, %.1f");
}

TEST(Language, MonthNamesKeepThreeCharacters) {
    write_test_file("rzelvanor.txt", "1000    января\n");
    select_language('r');
    // The cut must count characters and not bytes, as each of these Cyrillic letters takes two
    // bytes in UTF-8.
    EXPECT_EQ(format_time_text(2451545.0, kDateYearMonthDay | kDateFormDays), "2000 янв  1");
}

constexpr std::string_view kShippedLanguages = "efirsd";

std::set<int> numbers_in_file(char letter) {
    std::set<int> numbers;
    for (const std::string& line : split_lines(read_test_file(letter + std::string("zelvanor.txt"))))
        numbers.insert(text_to_int(line));
    // Lines that do not begin with a number convert to 0, which is no text number.
    numbers.erase(0);
    return numbers;
}

/// The conversions and the fields that the program fills in, in their order.
std::string placeholders_of(const std::string& text) {
    std::string found;
    for (size_t at = 0; (at = text.find_first_of("%$", at)) != std::string::npos; ++at) {
        // A conversion runs through its letter d, f or s, so "%.1f AU" gives "%.1f". A field
        // starting with $ stops before the closing parenthesis or line end.
        const size_t end =
            text[at] == '%' ? text.find_first_of("dfs", at) + 1 : text.find_first_of(")\n", at);
        found += text.substr(at, end - at);
    }
    return found;
}

/// What the program relies on at the start of each line of a menu.
std::vector<std::string> line_starts(const std::string& menu, size_t width) {
    std::vector<std::string> starts;
    for (const std::string& line : split_lines(menu))
        starts.push_back(char_at(line, 1) != ' ' ? "" : line.substr(0, width));
    return starts;
}

TEST(ShippedTexts, TranslationsKeepWhatTheProgramReliesOn) {
    const std::map<int, size_t> menu_key_widths = {{2022, 0}, {2031, 2}, {2034, 6}, {2037, 0},
                                                   {2050, 6}, {2060, 6}, {2062, 6}, {2064, 6},
                                                   {2068, 6}, {2070, 6}, {2078, 14}};
    const std::set<int> in_english = numbers_in_file(kEnglish);
    for (const char letter : kShippedLanguages) {
        const std::set<int> numbers = numbers_in_file(letter);
        EXPECT_GT(numbers.size(), in_english.size() / 2) << letter;
        for (const int number : numbers) {
            SCOPED_TRACE(format_text("%c %d", letter, number));
            EXPECT_TRUE(in_english.contains(number));
            // get_text follows this global, so it must be switched before each of the two lookups.
            language_letter = kEnglish;
            const std::string english = get_text(number);
            language_letter = letter;
            const std::string text = get_text(number);
            EXPECT_EQ(placeholders_of(text), placeholders_of(english));
            EXPECT_THAT(text, testing::Not(testing::HasSubstr("\n\n")));  // clicks count a menu's lines
            if (const auto menu = menu_key_widths.find(number); menu != menu_key_widths.end()) {
                EXPECT_EQ(line_starts(text, menu->second), line_starts(english, menu->second));
            }
        }
    }
}

TEST(ShippedTexts, DatesReadBackInEveryLanguageAndInEnglish) {
    for (const char letter : kShippedLanguages) {
        for (int month = 0; month < 12; ++month) {
            // Steps of 30 days from January 15 land once in each month, ending on December 11.
            const double jd = 2460690.5 + 30 * month;  // from 2025 January 15
            select_language(kEnglish);
            const std::string english = format_time_text(jd, kTypedDateFlags);
            select_language(letter);
            const std::string translated = format_time_text(jd, kTypedDateFlags);
            // Counts characters on the left and bytes on the right; the two agree for English
            // dates, which are plain ASCII. Equal lengths keep columns aligned.
            EXPECT_EQ(utf8_length(translated), english.size()) << translated;
            // English dates must be understood while another language is selected.
            for (const std::string& text : {translated, english})
                EXPECT_EQ(parse_time_text(0, text, kTypedDateFlags).jd, jd) << letter << ' ' << text;
        }
    }
}

}  // namespace
}  // namespace zelvanor
