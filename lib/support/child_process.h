#pragma once
/// Running another program with a list of arguments, never through a shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

struct ChildOptions {
    std::string_view input;       ///< becomes its standard input
    bool capture_output = false;  ///< otherwise its standard output is discarded, as its errors always are
};

struct ChildResult {
    int exit_status = 0;  ///< 128 plus the signal's number when a signal ended it
    std::string output;
};

/// Runs `arguments[0]`, looked up on PATH, and waits for it. Nothing, with `errno` set, when it cannot be
/// started.
std::optional<ChildResult> run_child_process(const std::vector<std::string>& arguments,
                                             const ChildOptions& options = {});

}  // namespace zelvanor
