/*
 * Checks file access, the log and child processes against the real file system. Letters in the
 * open mode choose the directory and decide whether a missing file is fatal. Replacement must
 * never expose a half-written file, even when the writer is killed. Several tests change globals
 * such as config_dir and process_count, which the functions read on each call.
 */
#include "lib/support/files.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "lib/support/child_process.h"
#include "lib/support/log.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// The letters c and l are tried in the order given: "lcrb" finds the local file first, and "clrb"
// falls back to it. With c alone there is no fallback, and a name starting with "./" is not looked
// up in the configuration directory.
TEST(Files, ModeLettersChooseTheDirectory) {
    create_dirs_for_path("config/x");
    config_dir = "config/";
    write_test_file("config/both", "config");
    write_test_file("both", "local");
    write_test_file("local", "local");
    const struct {
        const char *name, *mode, *found;
    } cases[] = {{"both", "crb", "config"},  {"both", "tfclrb", "config"}, {"both", "lcrb", "local"},
                 {"both", "rb", "local"},    {"local", "crb", "none"},     {"local", "clrb", "local"},
                 {"./both", "crb", "local"}, {"config", "rb", "none"}};
    for (const auto& c : cases)
        EXPECT_EQ(read_program_file(c.name, c.mode).value_or("none"), c.found) << c.name << ' ' << c.mode;
    config_dir_enabled = false;
    EXPECT_EQ(read_program_file("both", "crb"), "local");
}

// The letter f makes the failure fatal. The exit happens in a child process, but the log it wrote
// remains on disk for the second check.
TEST(Files, AMissingRequiredFileEndsTheProcessAndIsLogged) {
    EXPECT_EXIT(open_program_file("absent", "fcrb"), testing::ExitedWithCode(255), "Error opening absent: ");
    EXPECT_THAT(read_test_file("debug.txt"), testing::HasSubstr("Error opening absent: No such file"));
}

TEST(Files, FailedWritesAreReported) {
    // /dev/full can be opened, but writing to it fails for lack of space. With buffered output
    // that may surface only at the flush or close.
    EXPECT_FALSE(write_program_file("/dev/full", "wb", "text"));
    EXPECT_FALSE(replace_program_file("no/such/directory", "text"));
}

// Renaming a new file over the link would replace the link and leave the target old.
TEST(Files, ReplacingFollowsALink) {
    write_test_file("target", "old");
    ASSERT_EQ(symlink("target", "link"), 0);
    EXPECT_TRUE(replace_program_file("link", "new"));
    EXPECT_EQ(read_test_file("target"), "new");
}

TEST(Files, AReplacementKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    // Large enough that a write takes several system calls, so that a kill can land between them.
    const std::string first(3'000'000, 'a');
    const std::string second(2'000'001, 'b');
    write_test_file("work", first);
    std::mt19937 chance(1);
    for (int round = 0; round < 25; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // Only the child enters this loop, and it never leaves it, so it cannot run on into the
        // rest of the tests.
        while (writer == 0) {
            replace_program_file("work", second);
            replace_program_file("work", first);
        }
        usleep(std::uniform_int_distribution(0, 30'000)(chance));
        kill(writer, SIGKILL);
        // Waits until the child is really gone, so nothing can alter the file while it is read.
        waitpid(writer, nullptr, 0);
        const std::string text = read_test_file("work");
        // Compared inside EXPECT_TRUE so that a failure reports a size and not megabytes of text.
        EXPECT_TRUE(text == first || text == second) << "round " << round << ": " << text.size() << " bytes";
    }
}

TEST(Files, ProcessNumberGoesIntoTheLastComponent) {
    EXPECT_EQ(make_process_file_name("elements.txt"), "elements.txt");
    process_count = 12;
    // The stem is cut to five characters before the number is added; "mc" below is shorter and
    // stays whole. The dot in the directory "run.1" must not be taken for the extension.
    EXPECT_EQ(make_process_file_name("elements.txt"), "eleme12.txt");
    EXPECT_EQ(make_process_file_name("/data/run.1/mc.dat"), "/data/run.1/mc12.dat");
    EXPECT_EQ(make_process_file_name("noextension"), "noext12");
}

TEST(Log, StartsAfreshPastTenMillionBytes) {
    write_test_file("debug.txt", "");
    // Extends the file to exactly the limit, where the log still appends. That entry takes it past
    // the limit, so the next one starts a new file.
    ASSERT_EQ(truncate("debug.txt", 10'000'000), 0);
    debug_log("kept");
    EXPECT_GT(read_test_file("debug.txt").size(), 10'000'000U);
    debug_log("line %d\n", 2);
    EXPECT_THAT(read_test_file("debug.txt"), testing::MatchesRegex("..:..:.. line 2\n"));
}

TEST(ChildProcess, PassesArgumentsLiterallyAndReportsTheOutcome) {
    // No shell sees the arguments, so the substitution and the star come back unchanged.
    EXPECT_EQ(run_child_process({"echo", "$(id); *"}, {.capture_output = true})->output, "$(id); *\n");
    const std::string large(1'000'000, 'x');
    // A megabyte is more than a pipe normally holds. Writing all the input before reading any
    // output would leave both processes waiting for each other.
    EXPECT_TRUE(run_child_process({"cat"}, {.input = large, .capture_output = true})->output == large);
    EXPECT_EQ(run_child_process({"sh", "-c", "exit 209"})->exit_status, 209);
    EXPECT_FALSE(run_child_process({"no-such-program"}));
}

}  // namespace
}  // namespace zelvanor
