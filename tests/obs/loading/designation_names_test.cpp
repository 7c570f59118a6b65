/*
 * Tests how a 12-column packed designation is cut down to a key, exchanged for another and turned
 * into a readable name. Translations and names come from catalogue files, which the tests write
 * before the first lookup, and from entries added while running. A shared switch chooses between
 * number and provisional designation as the key.
 */
#include "obs/loading/designation_names.h"

#include <gtest/gtest.h>

#include "lib/support/text.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/object_selection.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(DesignationKeys, KeyKeepsOneHalfOfATwoPartDesignation) {
    const struct {
        const char *packed, *by_number, *by_provisional;
    } cases[] = {
        {"12345K14A00A", "12345       ", "     K14A00A"}, {"~0AbcK14A00A", "~0Abc       ", "     K14A00A"},
        {"0073PJ30J010", "0073P       ", "    PJ30J010"}, {"0001IK17U010", "0001I       ", "    IK17U010"},
        {"J046SK03J190", "    SK03J190", "    SK03J190"}, {"0073P      b", "0073P      b", "0073P      b"},
        {"1998-067ABC ", "1998-067ABC ", "1998-067ABC "},
    };
    for (const auto& c : cases) {
        object_selection.key_by_provisional = false;
        EXPECT_EQ(designation_key(c.packed), c.by_number);
        object_selection.key_by_provisional = true;
        EXPECT_EQ(designation_key(c.packed), c.by_provisional);
    }
}

TEST(DesignationKeys, TranslationReplacesOnlyTheDesignation) {
    write_test_file("xdesig.txt", "; comment\n00433        00001\n");
    // The entry names only the number, yet it also matches when a provisional half follows, and
    // blanks take the place of that half.
    std::string line = "00433K14A00A rest";
    translate_designation(line);
    EXPECT_EQ(line, "00001        rest");
    add_designation_translation("00001", "     K24A00B");
    translate_designation(line);
    EXPECT_EQ(line, "     K24A00B rest");
}

TEST(DesignationNames, NamesAreCompletedFromTheCatalogues) {
    // In UTF-8 each ä takes two bytes, so the text after Väisälä starts three bytes later than in
    // the other rows.
    write_test_file("NumberedMPs.txt",
                    "   (433) Eros                1898 DQ     1898 08 13\n"
                    "  (1573) Väisälä             1949 UA     1949 10 27\n"
                    "(600000)                     2011 AB12   2011 01 02\n");
    write_test_file("ELEMENTS.COMET",
                    "  1P/Halley                                 49400\n"
                    "   C/1995 O1 (Hale-Bopp)                    59837\n");
    write_test_file("satcat.html", fixed_width("S25544", 30) + fixed_width("1998-067A", 28) + "ISS\n");
    const std::pair<const char*, const char*> cases[] = {
        {"00433", "(433) = 1898 DQ Eros"},
        {"01573", "(1573) = 1949 UA Väisälä"},
        {"y0000", "(600000) = 2011 AB12"},
        {"00434K14A00A", "(434)"},
        {"0001P", "1P/Halley"},
        {"    CJ95O010", "C/1995 O1 (Hale-Bopp)"},
        {"1998-067A", "1998-067A = NORAD 25544 = ISS"},
        {"    CK19Q040", "2I/Borisov"},
        {"$a long name", "a long name"},
    };
    for (const auto& [packed, name] : cases)
        EXPECT_EQ(designation_display_name(packed), name);
    add_designation_name("     probe", "Booster of 2019-001A");
    EXPECT_EQ(translated_designation_kind("     probe"), DesignationKind::kArtificialSatellite);
}

TEST(DesignationNames, NumberedListMayHaveGaps) {
    const auto is_listed = [](int number) { return number % 7 != 0 && (number < 300 || number > 900); };
    const auto line_for = [](int number) {
        return format_text("%8s Name", format_text("(%d)", number).c_str());
    };
    std::string contents;
    for (int number = 1; number <= 1200; ++number)
        contents += is_listed(number) ? line_for(number) + "\n" : "";
    write_test_file("NumberedMPs.txt", contents);
    for (int i = 0; i < 2600; ++i) {
        // Queries run from 1300 to 0 and back up to 1299, so they also cover numbers beyond both
        // ends of the list.
        const int number = std::abs(1300 - i);  // down, then up
        const bool present = number <= 1200 && is_listed(number);
        ASSERT_EQ(get_numbered_mp_line(number).value_or(""), present ? line_for(number) : "");
    }
}

}  // namespace
}  // namespace zelvanor
