#include "ui/commands/command_table.h"

#include <algorithm>
#include <array>

#include "engine/dynamics/orbit_model.h"
#include "ui/commands/session_commands.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

struct Command {
    std::array<int, 4> keys;  ///< the unused ones are `kKeyNone`
    CommandFunction run;
};

constexpr Command kCommands[] = {
    // Leaving the object, the file or the program
    {{'n', 'N'}, choose_new_object},
    {{'o'}, choose_new_file},
    {{'q', 'Q', kKeyEscape, kKeyExit}, quit_program},
};

CommandResult toggle_planet(Session& session) {
    perturber_mask ^= perturber_bit(session.trigger.key - '0');
    return {};
}

CommandResult scroll_to_tenth(Session& session) {
    session.list.first_shown = (session.observation_count() - 1) * alt_digit_of_key(session.trigger.key) / 10;
    return {};
}

CommandFunction command_of_key(int key) {
    if (key >= '1' && key <= '9')
        return toggle_planet;
    if (alt_digit_of_key(key) >= 0)
        return scroll_to_tenth;
    for (const Command& command : kCommands)
        if (std::find(command.keys.begin(), command.keys.end(), key) != command.keys.end())
            return command.run;
    return show_help;
}

}  // namespace

CommandResult run_command(Session& session, int key) {
    if (key == kKeyNone)
        return {};
    session.trigger.previous_key = session.trigger.key;
    session.trigger.key = key;
    return command_of_key(key)(session);
}

}  // namespace zelvanor
