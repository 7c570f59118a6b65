/*
 * Requests the next screen through the command's result, leaving the switch itself to the caller,
 * and answers keys without a command with help.
 */
#include "ui/commands/session_commands.h"

#include "lib/support/log.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {

CommandResult choose_new_object(Session&) {
    return {.next_screen = NextScreen::kObjectPicker};
}

CommandResult choose_new_file(Session&) {
    return {.next_screen = NextScreen::kFileMenu};
}

CommandResult quit_program(Session& session) {
    show_obs_counter(session.observation_count(), session.list.current, kColorNormal);
    return {.next_screen = NextScreen::kShutdown};
}

CommandResult show_help(Session& session) {
    const int key = session.trigger.key;
    debug_log("Key %d hit\n", key);
    show_text_file("dos_help.txt");
    // Gives the code in decimal, hexadecimal and octal: 65 appears as 65, $41 and o101.
    return {format_text("Key %d ($%x, o%o) '%s' hit", key, key, key, key_display_name(key).c_str())};
}

}  // namespace zelvanor
