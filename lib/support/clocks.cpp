/*
 * Reads the system's clocks as seconds in a double; changing the date does not make the wall
 * reading jump.
 */
#include "lib/support/clocks.h"

#include <ctime>

namespace zelvanor {
namespace {

double read_clock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double system_wall_seconds() {
    return read_clock(CLOCK_MONOTONIC);
}

// Counts the time of all the process's threads together.
double system_processor_seconds() {
    return read_clock(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace zelvanor
