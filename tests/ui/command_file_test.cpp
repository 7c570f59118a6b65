/*
 * Checks how command file text becomes menu items, color pairs, hints and key remappings. Small
 * literals exercise the parser, while the shared command_file() must be complete and must stay
 * valid once command.txt is gone. The RGB mapping tested last is also what shows whether a pair's
 * two colors stay distinct.
 */
#include "ui/terminal/command_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "ui/screens/station_colors.h"
#include "ui/terminal/colors.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

// Ctrl-X is 'X' - 64 = 24 with the trailing text ignored, and Shift-F2 lies twelve above F2. "Foo"
// has no number and gives function key 0, while "Ctrl" without a dash counts as its first letter.
TEST(KeyNames, StandForKeys) {
    const struct {
        std::string_view name;
        int key;
    } cases[] = {{"Ctrl-Up", kKeyCtrlUp},
                 {"Ctrl-X    text", 24},
                 {"Alt-5", alt_key('5')},
                 {"Alt-Dn", kKeyAltDown},
                 {"F10", function_key(10)},
                 {"Foo", function_key(0)},
                 {"Shift-F2", function_key(14)},
                 {"U+955", 955},
                 {"U+31003", PSEUDO_KEY_HELP},
                 {"Ctrl", 'C'},
                 {"Shift-X", kKeyNone},
                 {" a", kKeyNone},
                 {"é", kKeyNone}};
    for (const auto& c : cases)
        EXPECT_EQ(key_name_to_code(c.name), c.key) << c.name;
}

TEST(KeyNames, ABadShiftNameIsReportedOnTheErrorStream) {
    testing::internal::CaptureStderr();
    // The escape byte must come out as a blank, or printing the name would clear the terminal.
    EXPECT_EQ(key_name_to_code("Shift-Q\x1b[2J"), kKeyNone);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Buff 'Shift-Q [2J'\n");
}

TEST(CommandFile, KeepsItsSectionsApart) {
    const CommandFile file = parse_command_file(
        "c              Calendar\n comment\nEnd\nc 3 ff0000 80\n8 3 0 ffffff\nc 4 ff\nEnd c\nc 5 1 2\n"
        "Start h\nAlt-K          Sigmas\nU+31004        More\n"
        "Start re\na              b\nb              c\nx\nz              a\n");
    ASSERT_EQ(file.menu.size(), 1u);
    EXPECT_EQ(file.menu[0].text, "Calendar");
    ASSERT_EQ(file.colors.size(), 2u);
    EXPECT_EQ(file.colors[0].foreground_rgb, 0xff0000);
    EXPECT_TRUE(file.colors[1].for_eight_colors);
    EXPECT_EQ(hover_hint_for_key(file, alt_key('K')), "Sigmas\nHotkey for this is Alt-K");
    EXPECT_EQ(hover_hint_for_key(file, PSEUDO_KEY_MORE_MENU), "More");
    // Remappings apply in file order, once each: a becomes b and then c, but z stops at a because
    // the rule for a came earlier.
    EXPECT_EQ(remap_key(file.remaps, 'a'), 'c');
    EXPECT_EQ(remap_key(file.remaps, 'z'), 'a');
    EXPECT_EQ(remap_key(file.remaps, 'x'), 'x');
}

TEST(CommandFile, ShippedOneHasAHintForEveryItemAndEveryPairInBothSets) {
    for (const MenuItem& item : command_file().menu)
        EXPECT_NE(hover_hint_for_key(command_file(), item.key), "") << item.text;
    std::set<std::pair<bool, int>> pairs;
    for (const ColorPairLine& line : command_file().colors) {
        const int colors = line.for_eight_colors ? 8 : 256;
        // Different RGB values can share one palette number, which would make the text invisible,
        // so the mapped numbers are compared.
        EXPECT_NE(fixed_palette_color(line.foreground_rgb, colors),
                  fixed_palette_color(line.background_rgb, colors));
        pairs.insert({line.for_eight_colors, line.pair});
    }
    EXPECT_EQ(pairs.size(), 2u * (kColorFirstStation + kMostStationColors - 1));
}

TEST(CommandFile, OutlivesItsFile) {
    const size_t items = command_file().menu.size();
    std::remove("command.txt");
    EXPECT_EQ(command_file().menu.size(), items);
}

TEST(Colors, MapOntoFixedPalettes) {
    // Grey 246 is 8 above the ramp's top grey (238, number 255) but 9 below white (231), so the
    // ramp wins. Pure red is 16 + 36 * 5 = 196. With 8 colors, 0x80 counts as on: red 1 + green 2
    // = 3.
    const struct {
        int rgb, colors, number;
    } cases[] = {{0x808080, 256, 244},  {0xf6f6f6, 256, 255}, {0xff0000, 256, 196},
                 {0xffffff, 256, 231},  {0x80ff00, 8, 3},     {0x010203, 1 << 24, 0x010203},
                 {0x000003, 1 << 24, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fixed_palette_color(c.rgb, c.colors), c.number) << std::hex << c.rgb;
}

}  // namespace
}  // namespace zelvanor
