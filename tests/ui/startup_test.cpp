/*
 * Checks how command-line words and stored settings reach a session and the program's globals, and
 * how the list of previously opened files is kept. The settings tests put words or key-value pairs
 * in, load them into a new `Session`, and then read both the session and globals such as
 * `debug_level`, `filtering` and `object_selection`, which lie outside it. The file tests work on
 * real files named relative to the current folder.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/observation_weights.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "obs/loading/object_nature.h"
#include "obs/loading/object_selection.h"
#include "tests/harness/harness.h"
#include "ui/desktop/file_system.h"
#include "ui/screens/previous_files.h"
#include "ui/startup/command_line.h"
#include "ui/startup/program_settings.h"

namespace zelvanor {
namespace {

// A number standing alone after "-d" serves twice: "-d 3 obs.txt" sets level 3 and also makes "3"
// the input file, as the first word that can be one. Words with '=' or a leading '-' are passed
// over, and both "-d0" and "-d -1" end at level 1.
TEST(CommandLine, AValueInItsOwnWordMayAlsoBeTheInputFile) {
    const struct {
        Arguments words;
        int level;
        std::string_view file;
    } cases[] = {
        {{"z", "-d3", "obs.txt"}, 3, "obs.txt"},
        {{"z", "-d", "3", "obs.txt"}, 3, "3"},
        {{"z", "obs.txt", "-d", "3"}, 3, "obs.txt"},
        {{"z", "-d0", "A=b"}, 1, ""},
        {{"z", "-d", "-1"}, 1, ""},
    };
    for (const auto& c : cases) {
        Session session;
        EXPECT_EQ(apply_options(c.words, session).error, "");
        EXPECT_EQ(debug_level, c.level);
        EXPECT_EQ(input_file_word(c.words), c.file);
    }
}

// An end left blank beside the comma stays wide open, at 0 or 1e9. 2020 January 1 at 0h is JD
// 2458849.5, and 2021 January 1 is 366 days later.
TEST(CommandLine, DateRangeBeatsTheSetting) {
    const struct {
        std::string option;
        double first, last;
    } cases[] = {
        {"-r2020-01-01,", 2458849.5, 1e9}, {"-r,2021-01-01", 0, 2459215.5}, {"-r2020", 2122820, 2561120}};
    for (const auto& c : cases) {
        Session session;
        // The options are applied while the argument is evaluated, so they are in place before the
        // settings load, and the flag tells the loader about a last date given there.
        load_program_settings(session, apply_options({"z", c.option}, session).has_last_observation_date);
        EXPECT_EQ(object_selection.minimum_observation_jd, c.first) << c.option;
        EXPECT_EQ(object_selection.maximum_observation_jd, c.last) << c.option;
    }
}

TEST(CommandLine, ASettingCannotBringASecondLine) {
    // The name ends at the first '=', so the value may hold another one. A word with a line break
    // in its name or value stores nothing, not even the part before the break.
    apply_setting_words({"z", "ONE=a=b", "TWO=x\nTHREE=y", "X\nFOUR=z"});
    EXPECT_EQ(get_setting("ONE"), "a=b");
    EXPECT_EQ(get_setting("TWO") + get_setting("THREE") + get_setting("X\nFOUR"), "");
}

TEST(ProgramSettings, ComeBackAsTheyWereStored) {
    // The values must be spelled exactly as the program writes them, digits and blanks included,
    // because they are compared as text at the end.
    const std::pair<std::string_view, std::string_view> settings[] = {
        {"CONSOLE_OPTS", "30.5N_289.5E 0 1035 2"},
        {"SETTINGS", "T,4,7,0,1.500000,0.250000"},
        {"SETTINGS2", "0 19.50 1 3 1"},
        {"FILTERING", "2.000 0.500000 6 2"},
        {"EPHEM_OPTIONS", "3-5,39"},
        {"EPHEM_START", "2020 Jan 1"},
        {"EPHEM_STEPS", "7"},
        {"EPHEM_STEP_SIZE", "t my times.txt"},
    };
    for (const auto& [key, value] : settings)
        set_setting(key, value);
    Session session;
    load_console_options(session);
    load_program_settings(session, false);
    EXPECT_EQ(session.ephemeris.location, "30.5N 289.5E");
    // The first number of FILTERING is a percentage, so 2.000 loads as 0.02.
    EXPECT_EQ(filtering.blunder_probability, 0.02);

    // Emptied so that the values found below can come only from `store_program_settings`.
    for (const auto& [key, value] : settings)
        set_setting(key, "");
    store_program_settings(session);
    for (const auto& [key, value] : settings)
        EXPECT_EQ(get_setting(key), value);
}

TEST(ProgramSettings, ShortOrWildValuesLeaveUsableOnes) {
    set_setting("CONSOLE_OPTS", "Mauna_Kea 0 8 99");
    set_setting("SETTINGS", "T");
    set_setting("SETTINGS2", "1 20 0 4711");
    set_setting("TIME_RANGE", "1900");
    set_setting("EPHEM_STEPS", "5 3h");
    Session session;
    load_console_options(session);
    load_program_settings(session, false);
    EXPECT_EQ(session.display.residual_format, 11);
    EXPECT_EQ(session.display.mpc_code_list_size, kLegendLarge);
    EXPECT_EQ(object_nature.comet_magnitude_band, 'T');
    // "T" gives the magnitude band but no digits, so the default of a new `DisplayOptions` has to
    // survive.
    EXPECT_EQ(session.display.element_digits, DisplayOptions().element_digits);
    EXPECT_EQ(element_center, kAutomaticCenter);
    EXPECT_EQ(allowed_jd_range.first, JdRange().first);
    EXPECT_EQ(session.ephemeris.step_text, "3h");
}

TEST(PreviousFiles, ListEachExistingFileOnceTheNewestFirst) {
    for (const char* name : {"b.txt", "a.txt", "b.txt", "b2.txt", "gone.txt"}) {
        write_test_file(name, "");
        remember_opened_file(name);
    }
    // The file has to exist while it is remembered and be gone when the list is read.
    std::remove("gone.txt");
    EXPECT_THAT(existing_previous_files(),
                testing::ElementsAre(full_path("b2.txt"), full_path("b.txt"), full_path("a.txt")));
    EXPECT_EQ(find_previous_file("b.txt"), full_path("b.txt"));
    // Part of a name is enough, and the newest match wins.
    EXPECT_EQ(find_previous_file(".txt"), full_path("b2.txt"));
    EXPECT_EQ(find_previous_file("gone.txt"), std::nullopt);
}

TEST(PreviousFiles, AListThatCannotBeReadIsNeverReplaced) {
    ASSERT_EQ(symlink("previous.txt", "previous.txt"),
              0);  // opening it fails, as it would without permission
    write_test_file("a.txt", "");
    remember_opened_file("a.txt");
    // `is_symlink` looks at the link itself without following it. A rewritten list would be an
    // ordinary file here.
    EXPECT_TRUE(std::filesystem::is_symlink("previous.txt"));
    EXPECT_THAT(shown_messages(), testing::Contains(testing::HasSubstr("previous.txt")));
    std::remove("previous.txt");
}

}  // namespace
}  // namespace zelvanor
