#pragma once
/// Letting a key end a long run of short steps, none of which lasts long enough to look at the keyboard.

#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"

namespace zelvanor {

/// Made when the work starts. Work that takes less than a second is not stopped by keys typed ahead.
struct InterruptionWatch {
    double first_look_seconds = wall_seconds() + 1;

    bool user_interrupts() const { return wall_seconds() > first_look_seconds && poll_user_key() > 0; }
};

}  // namespace zelvanor
