/*
 * Converts between the typed start, step and step count of an ephemeris and the Julian dates they
 * stand for. span_of reads the texts afresh at each call. set_ephemeris_end takes such a span and
 * writes the count and the step text back, so that the next span_of shows the new end.
 */
#include "ui/screens/ephemeris_span.h"

#include <cmath>

#include "engine/dynamics/propagation.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

// Whatever follows the sign is kept: "-2h" becomes "2h", and "+2h" becomes "-2h".
std::string negated(std::string_view number) {
    number = trim(number);
    if (number.starts_with('-'))
        return std::string(number.substr(1));
    return '-' + std::string(number.substr(number.starts_with('+') ? 1 : 0));
}

}  // namespace

RequestedSpan span_of(const EphemerisChoices& choices) {
    const StepSize step = parse_step_size(choices.step_text);
    const ParsedTime start = parse_time_text(current_jd(), choices.start_text, kTypedDateFlags);
    if (!start.ok() || start.jd == 0)
        return {.step = step};
    return {start.jd, start.jd + choices.step_count * step.days, step};
}

bool is_usable_ephemeris_time(double jd) {
    return jd != 0 && allowed_jd_range.contains(jd);
}

std::string reversed_step_text(std::string_view step_text) {
    const StepKind kind = parse_step_size(step_text).kind;
    if (kind == StepKind::kAdaptive)
        return 'a' + negated(step_text.substr(1));
    return kind == StepKind::kFixed ? negated(step_text) : std::string(step_text);
}

void set_ephemeris_end(EphemerisChoices& choices, const RequestedSpan& span, double end_jd) {
    constexpr double kJdRounding = 1e-9;  // days; it must not add a step
    // Rounds up, so a part step counts as a step. With 1-day steps, 10.5 days ahead gives 11; 10.5
    // days back gives -10, stored as 11 steps with the step text reversed.
    const double steps =
        std::ceil((end_jd - span.start_jd) / span.step.days - kJdRounding / std::fabs(span.step.days));
    choices.step_count = saturating_int(steps < 0 ? 1 - steps : steps);
    if (steps < 0)
        choices.step_text = reversed_step_text(choices.step_text);
}

}  // namespace zelvanor
