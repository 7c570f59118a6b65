/*
 * Checks the settings store, which reads environ.def for defaults and environ.dat for saved
 * values, and writes changes to environ.dat. Files are read at the first lookup after
 * release_settings, so a test writes them, releases, and then asks. Saving edits the text of the
 * file and keeps its comments and order, and it is refused where it could destroy something that
 * was not read.
 */
#include "lib/support/settings.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "lib/support/files.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void start_with_defaults(std::string_view text) {
    write_test_file("environ.def", text);
    // Drops what is in memory, so that the next lookup reads the file just written.
    release_settings();
}

TEST(Settings, WriteBackKeepsCommentsOrderAndLongLines) {
    const std::string long_value(2000, 'v');
    start_with_defaults(" A=comment\r\nB=1\r\nLONG=" + long_value + "\nA= b=c \nB=2\nno setting\n");
    // A line with a leading space is a comment. Of repeated names the last wins, and the value
    // runs from the first equals sign to the line end, spaces included.
    EXPECT_EQ(get_setting("A"), " b=c ");
    EXPECT_EQ(get_setting("B"), "2");
    EXPECT_EQ(get_setting("ABSENT"), "");
    // A value is cut at a line break, otherwise it would add a setting of its own to the saved
    // file.
    set_setting("B", "3\nINJECTED=1");
    set_setting("NEW", "x");
    set_setting("NEW2", "y");
    EXPECT_TRUE(save_settings_file());
    // Both lines for B get the new value, and new names follow at the end, the latest first.
    EXPECT_EQ(read_test_file("environ.dat"),
              " A=comment\nB=3\nLONG=" + long_value + "\nA= b=c \nB=3\nno setting\nNEW2=y\nNEW=x\n");
    release_settings();
    EXPECT_EQ(get_setting("NEW"), "x");
}

// Nested names are joined by an underscore. The surplus braces and the unfinished string at the
// end must not upset the reader.
TEST(Settings, JsonNamesJoinAndAreNeverWrittenBack) {
    start_with_defaults(R"({"EPHEM": {"UNIT": "d,h", "STEPS":10}, "LANGUAGE" : "e"}}} "cut)");
    EXPECT_EQ(get_setting("EPHEM_UNIT"), "d,h");
    EXPECT_EQ(get_setting("EPHEM_STEPS"), "10");
    EXPECT_EQ(get_setting("LANGUAGE"), "e");
    save_settings_file();
    EXPECT_FALSE(read_program_file("environ.dat"));
}

// A file loaded before the first lookup replaces the defaults entirely, so A is empty, and saving
// creates no environ.dat.
TEST(Settings, AFileLoadedFirstServesAlone) {
    start_with_defaults("A=default\n");
    write_test_file("mine.txt", "B=mine\n");
    EXPECT_FALSE(load_settings_file("absent.txt"));
    EXPECT_TRUE(load_settings_file("mine.txt"));
    EXPECT_EQ(get_setting("A"), "");
    EXPECT_EQ(dump_settings(), 1);
    EXPECT_EQ(read_test_file("env.txt"), "1 vars\nB=mine\n");
    save_settings_file();
    EXPECT_FALSE(read_program_file("environ.dat"));
}

TEST(Settings, AFileWithoutSettingsLeavesTheDefaultsInForce) {
    start_with_defaults("A=default\n");
    write_test_file("mine.txt", " only a comment\n");
    // Loading succeeds, but as no setting was found the defaults still apply.
    EXPECT_TRUE(load_settings_file("mine.txt"));
    EXPECT_EQ(get_setting("A"), "default");
}

TEST(Settings, SavesWithoutAnyFileAndReportsFailure) {
    std::remove("environ.def");
    release_settings();
    // Without a setting every station is refused; 253 is accepted once it appears in the list.
    EXPECT_TRUE(daytime_obs_not_ok("253"));
    set_setting("DAYTIME_OBS_OK1", "251 253");
    EXPECT_FALSE(daytime_obs_not_ok("253"));
    EXPECT_TRUE(save_settings_file());
    EXPECT_EQ(read_test_file("environ.dat"), "DAYTIME_OBS_OK1=251 253\n");
    // Points to a directory that does not exist, so the save must fail and tell the user which
    // file was affected.
    config_dir = "absent/";
    EXPECT_FALSE(save_settings_file());
    EXPECT_THAT(shown_messages(), testing::ElementsAre(testing::HasSubstr("environ.dat")));
}

TEST(Settings, AFileThatCannotBeReadIsNeverReplaced) {
    start_with_defaults("A=default\n");
    // A link to itself exists but cannot be opened. That differs from a missing file: saving over
    // it could wipe out settings that were never read, so the save is refused.
    ASSERT_EQ(symlink("environ.dat", "environ.dat"), 0);  // opening it fails, as it would without permission
    EXPECT_EQ(get_setting("A"), "default");
    set_setting("A", "changed");
    EXPECT_FALSE(save_settings_file());
    EXPECT_TRUE(std::filesystem::is_symlink("environ.dat"));
    EXPECT_THAT(shown_messages(), testing::Contains(testing::HasSubstr("environ.dat")));
    std::remove("environ.dat");
}

}  // namespace
}  // namespace zelvanor
