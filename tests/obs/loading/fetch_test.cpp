/*
 * Runs the fetch code with a small shell script as the fetch program, so that answers and failures
 * are known beforehand. Settings name the script and the local files, and they must be in place
 * before a fetch. A designation found in a local file is answered from there; otherwise the script
 * gets an output path and the designation. The option test goes one step further and checks that
 * the fetched or made-up file replaces the option in the argument list.
 */
#include "obs/loading/fetch.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

/// A fetch program that answers with the designation it was given, or fails when asked to.
void install_fetch_program() {
    // A designation such as exit209 ends the script with status 209 before it writes to the output
    // path in $1.
    write_test_file("fetcher",
                    "#!/bin/sh\n"
                    "case \"$2\" in exit*) exit \"${2#exit}\" ;; esac\n"
                    "printf 'fetched %s\\n' \"$2\" > \"$1\"\n");
    chmod("fetcher", 0700);
    set_setting("MPC_GRAB_PROGRAM", "./fetcher");
}

std::string fetched(std::string_view designation) {
    // The temporary stream lasts until the end of this statement, so the file is closed before it
    // is read back.
    fetch_observations(open_program_file("fetched.txt", "wb").get(), designation);
    return read_test_file("fetched.txt");
}

TEST(Fetch, LocalFilesComeFirstAndTheProgramGetsTheDesignationLiterally) {
    install_fetch_program();
    write_test_file("second.txt", "     ZTF0ABC* one\n     ZTF0ABCD two\n433 three\n");
    write_test_file("fourth.txt", "     ZTF0ABC  four\n");
    set_setting("NEOCP_FILE_NAME0", "absent.txt");
    set_setting("NEOCP_FILE_NAME1", "second.txt");
    set_setting("NEOCP_FILE_NAME3", "fourth.txt");
    // The absent file is passed over, ZTF0ABCD is no match for ZTF0ABC, and the line in fourth.txt
    // is not added to the answer.
    EXPECT_EQ(fetched("ZTF0ABC"), "     ZTF0ABC* one\n");
    EXPECT_EQ(fetched("433"), "fetched 433\n");
    // The packed number is expanded before the call: A stands for 10, so A1234 becomes 101234.
    EXPECT_EQ(fetched("A1234"), "fetched 101234\n");
    // A shell would split this at the semicolon and try to run b.
    EXPECT_EQ(fetched("a; $(b) 'c'"), "fetched a; $(b) 'c'\n");
    EXPECT_TRUE(shown_messages().empty());
}

TEST(Fetch, FailuresAreShownAndYieldNothing) {
    install_fetch_program();
    // Leftovers temp00.ast to temp99.ast must not pass for an answer when exit0 reports success
    // but writes nothing.
    for (int i = 0; i < 100; ++i)
        write_test_file((i < 10 ? "temp0" : "temp") + std::to_string(i) + ".ast", "stale\n");
    for (const char* designation : {"exit209", "-rf", "exit1", "exit0"})
        EXPECT_EQ(fetched(designation), "") << designation;
    set_setting("MPC_GRAB_PROGRAM", "./absent");
    EXPECT_EQ(fetched("433"), "");
    EXPECT_THAT(shown_messages(),
                ElementsAre(format_language_text(2080, "exit209"), format_language_text(2080, "-rf"),
                            get_text(2058), get_text(2058), get_text(2058)));
}

TEST(Fetch, OptionBecomesTheInputFile) {
    install_fetch_program();
    const struct {
        std::vector<std::string> arguments;
        const char* contents;
    } cases[] = {
        {{"zelvanor", "-f", "2024", "AB1", "-c"}, "fetched 2024 AB1\n"},
        {{"zelvanor", "-oK24A01B", "KEY=1"}, "     K24A01B  C2000 01 01.00000 00 00 00.00"},
        {{"zelvanor", "-o00433", "-c"}, "00433         C2000"},
        {{"zelvanor", "-oC/1995", "O1", "-c"}, "    CJ95O010  C2000"},
    };
    for (const auto& c : cases) {
        // The call edits the list in place, so it works on a copy and the case stays available for
        // comparison.
        std::vector<std::string> arguments = c.arguments;
        ASSERT_TRUE(handle_fetch_option(arguments));
        EXPECT_THAT(arguments, ElementsAre("zelvanor", temp_obs_path, c.arguments.back()));
        EXPECT_THAT(read_test_file(temp_obs_path), StartsWith(c.contents));
    }
    // A file name stands first here, so the -f after it is not acted on.
    std::vector<std::string> plain = {"zelvanor", "file.txt", "-f433"};
    EXPECT_FALSE(handle_fetch_option(plain));
}

}  // namespace
}  // namespace zelvanor
