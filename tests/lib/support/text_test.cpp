/*
 * Checks formatting, number reading, line handling, bounded copies, UTF-8 and escaping against
 * literal results. Most tests call pure functions, but the bounded text test carries one four-byte
 * buffer through a chain of calls, so its steps must keep their order.
 */
#include "lib/support/text.h"

#include <gmock/gmock.h>

#include <climits>

#include "lib/support/bounded_text.h"
#include "lib/support/escaping.h"
#include "lib/support/utf8.h"

namespace zelvanor {
namespace {

TEST(Text, FormatsTextsOfAnyLength) {
    // The appended digit makes the results 1, 255, 256, 257 and 5001 characters long, which puts
    // them on both sides of a 256-byte boundary.
    for (const size_t length : {0, 254, 255, 256, 5000}) {
        const std::string word(length, 'x');
        EXPECT_EQ(format_text("%s%d", word.c_str(), 7), word + "7");
    }
}

TEST(Text, ReadsOnlyRealNumbers) {
    // A successful read moves the view past the number and a refused one leaves it untouched. "7e"
    // yields 7 and leaves the e, since no exponent digits follow, while 1e999 is refused because
    // it overflows a double.
    const struct {
        const char* text;
        std::optional<double> value;
        const char* rest;
    } cases[] = {{"  +1.5e2x", 150, "x"}, {"-.25,3", -0.25, ",3"}, {"7e", 7, "e"},     {"nan", {}, "nan"},
                 {"-inf", {}, "-inf"},    {"1e999", {}, "1e999"},  {"+-1", {}, "+-1"}, {".", {}, "."}};
    for (const auto& c : cases) {
        std::string_view text = c.text;
        EXPECT_EQ(take_double(text), c.value) << c.text;
        EXPECT_EQ(text, c.rest);
    }
    // Out-of-range input is clamped to the int limit, and a fraction is cut toward zero.
    EXPECT_EQ(text_to_int("99999999999"), INT_MAX);
    EXPECT_EQ(text_to_int(" -12.9"), -12);
}

TEST(Text, ReplacementIsNotSearchedAgain) {
    std::string text = "aaa";
    // The count is of matches in the original text. Searching the inserted text again would find a
    // new "a" each time and not end; an empty pattern matches nothing for the same reason.
    EXPECT_EQ(replace_all_in_string(text, "a", "aa"), 3);
    EXPECT_EQ(text, "aaaaaa");
    EXPECT_EQ(replace_all_in_string(text, "", "b"), 0);
}

TEST(Text, LinesEndAtCarriageReturnOrLineFeed) {
    // A carriage return with its line feed counts as one line end, so only the second line feed
    // produces the empty line.
    EXPECT_THAT(split_lines("a\r\n\nb"), testing::ElementsAre("a", "", "b"));
    EXPECT_EQ(trim_trailing_blanks("abc  \r\nd"), "abc");
    EXPECT_EQ(trim_trailing_blanks("   "), "");
}

TEST(BoundedText, CutsOrEndsTheProcessAtTheLimit) {
    char buffer[4];
    EXPECT_EQ(strlcpy(buffer, "abcdef"), 6U);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(snprintf_err(buffer, sizeof buffer, "%d", 12), 2);
    // The return value is the length the full result would have had: "12" plus "345" makes 5,
    // although just "123" fits beside the terminating null.
    EXPECT_EQ(strlcat(buffer, "345", sizeof buffer), 5U);
    EXPECT_EQ(snprintf_append_quiet(buffer, sizeof buffer, "%d", 9), 4);
    EXPECT_STREQ(buffer, "123");
    // gtest runs each of these statements in a child process, so the buffer here keeps "123". That
    // is why the strlcat_err message shows '123' even after strlcpy_err has written to its own
    // copy.
    EXPECT_EXIT(snprintf_err(buffer, sizeof buffer, "%d", 1234), testing::ExitedWithCode(255), "4/4 bytes");
    EXPECT_EXIT(strlcpy_err(buffer, "abcd", sizeof buffer), testing::ExitedWithCode(255),
                "strlcpy overflow: dsize = 4, rval 4, 'abc', 'abcd'");
    EXPECT_EXIT(strlcat_err(buffer, "45", sizeof buffer), testing::ExitedWithCode(255),
                "strlcat overflow: dsize = 4, rval 5, '123', '45'");
    // With a size of 0 not even the terminating null fits, so an empty source overflows as well.
    EXPECT_EXIT(strlcpy_err(buffer, "", 0), testing::ExitedWithCode(255), "dsize = 0, rval 0");
}

TEST(Utf8, CountsAndCutsWholeCharacters) {
    // The characters take 1, 2, 3 and 4 bytes. A cut at 5 bytes therefore keeps the first two, 3
    // bytes in all, because the third would end at byte 6.
    const std::string text = "aЯ€🌍";
    EXPECT_EQ(utf8_length(text), 4U);
    EXPECT_EQ(utf8_prefix(text, 2), "aЯ");
    EXPECT_EQ(utf8_cut(text, 5), "aЯ");
    EXPECT_EQ(printable_text(text), text);
    // An overlong form, a surrogate, a cut sequence, a lone continuation and a code beyond Unicode.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\x80", "\xFF\x80\x80\x80"})
        EXPECT_FALSE(decode_utf8(bad).valid);
}

TEST(Escaping, NeutralisesHostileText) {
    // The last two bytes are an escape control and a lone 0xE9, which is not valid UTF-8. JSON
    // gets the replacement character for the latter, markup and printable text get a question
    // mark, and percent encoding keeps the raw byte as %E9.
    const std::string hostile = "../<a \"x\">&\\\x1B\xE9";
    EXPECT_EQ(json_string(hostile), "\"../<a \\\"x\\\">&\\\\\\u001b\xEF\xBF\xBD\"");
    EXPECT_EQ(escape_markup(hostile), "../&lt;a &quot;x&quot;&gt;&amp;\\ ?");
    EXPECT_EQ(percent_encode(hostile), "..%2F%3Ca%20%22x%22%3E%26%5C%1B%E9");
    EXPECT_EQ(printable_text(hostile + "\xC2\x9B"), "../<a \"x\">&\\ ? ");
    EXPECT_EQ(safe_path_piece("../a\n"), "_._a_");
    // JSON has no notation for infinity, so the number turns into null.
    EXPECT_EQ(json_fixed(1.0 / 0.0, 3), "null");
}

}  // namespace
}  // namespace zelvanor
