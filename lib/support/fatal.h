#pragma once
/// Ending the process when it cannot go on. The terminal is restored first, so that the message is seen.

#include <string_view>

namespace zelvanor {

inline constexpr int kFatalExitStatus = -1;

/// Writes the message and a line feed to the standard error stream and exits.
[[noreturn]] void fatal_exit(std::string_view message, int status = kFatalExitStatus);

[[noreturn]] void assertion_failed(const char* expression, const char* file, int line);

}  // namespace zelvanor

/// For our own mistakes only, never for outside input. Checked in every build.
#define ZELVANOR_ASSERT(condition) \
    ((condition) ? void() : ::zelvanor::assertion_failed(#condition, __FILE__, __LINE__))
