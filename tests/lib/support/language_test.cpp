#include "lib/support/language.h"

#include <gmock/gmock.h>

#include "lib/time/time_format.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(Language, JoinsRunsAndFallsBackToEnglish) {
    write_test_file("ezelvanor.txt",
                    "12      one\n12      two\\nthree\ncomment\n12      late\n13      3 English\n");
    write_test_file("fzelvanor.txt", "13      français\n");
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
    for (const std::string bad : {"%s", "%d %s %f %f", "%d%n", "%*d", "%999999999d", "%2$s", "%d %", "%ld"}) {
        write_test_file("fzelvanor.txt", "5       " + bad);
        release_language_texts();
        EXPECT_EQ(format_language_text(5, 3, "it", 0.5), "3% of it, 0.5") << bad;
    }
    EXPECT_EQ(format_language_text(5, "wrong"), "%d%% of %s, %.1f");
}

TEST(Language, MonthNamesKeepThreeCharacters) {
    write_test_file("rzelvanor.txt", "1000    января\n");
    select_language('r');
    EXPECT_EQ(format_time_text(2451545.0, kDateYearMonthDay | kDateFormDays), "2000 янв  1");
}

}  // namespace
}  // namespace zelvanor
