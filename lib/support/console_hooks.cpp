/*
 * Provides the default message output and records the first warning on its way to the installed
 * hook.
 */
#include "lib/support/console_hooks.h"

#include <cstdio>

#include "lib/support/escaping.h"

namespace zelvanor {

int print_message(std::string_view message, int /*color_pair*/) {
    std::fprintf(stderr, "%s\n", printable_text(message).c_str());
    return 0;
}

void keep_first_warning(std::string_view message) {
    // An empty message leaves the place free for the next warning.
    if (first_warning_text.empty())
        first_warning_text = message;
}

int prompt_box(std::string_view message, int color_pair) {
    // Recorded before the hook runs, so the warning is kept whatever the front end does with it.
    if (color_pair == kWarningBoxPair)
        keep_first_warning(message);
    return console_hooks.prompt_box(message, color_pair);
}

}  // namespace zelvanor
