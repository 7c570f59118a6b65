#pragma once
/// The start, the steps and the end of an ephemeris as the menu shows and edits them.

#include <string>
#include <string_view>

#include "output/ephemeris/step_text.h"
#include "ui/session.h"

namespace zelvanor {

struct RequestedSpan {
    double start_jd = 0;  ///< 0, like the end, when the start text cannot be read
    double end_jd = 0;    ///< one step after the last line
    StepSize step;

    bool has_start() const { return start_jd != 0; }
};

RequestedSpan span_of(const EphemerisChoices& choices);

/// Whether a time is one that orbits may be integrated to.
bool is_usable_ephemeris_time(double jd);

/// The step text for the other direction of time. Observations and times files have their own order, and
/// keep their text.
std::string reversed_step_text(std::string_view step_text);

/// Sets the number of steps, and their direction, so as to reach a time. The span must have a start and a
/// usable fixed step.
void set_ephemeris_end(EphemerisChoices& choices, const RequestedSpan& span, double end_jd);

}  // namespace zelvanor
