#include "lib/support/fatal.h"

#include <cstdlib>

#include "lib/support/console_hooks.h"
#include "lib/support/text.h"

namespace zelvanor {

void fatal_exit(std::string_view message, int status) {
    console_hooks.restore_terminal();
    print_message(message, kWarningBoxPair);
    std::exit(status);
}

void assertion_failed(const char* expression, const char* file, int line) {
    console_hooks.restore_terminal();
    print_message(format_text("%s:%d: assertion failed: %s", file, line, expression), kWarningBoxPair);
    std::abort();
}

}  // namespace zelvanor
