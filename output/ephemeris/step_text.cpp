/*
 * Turns the text of a step into a `StepSize` and puts times on round grids. The first letters of
 * the text choose the kind, and whatever matches none of them is read as a number with a unit. The
 * rounding functions share one convention: grids are counted from midnight, so half a day comes
 * off the JD before the arithmetic and goes back on after it.
 */
#include "output/ephemeris/step_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lib/support/constants.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"

namespace zelvanor {
namespace {

constexpr double kMidnight = 0.5;  // the fraction of a JD at 0h
constexpr int kListedTimeDecimals = 6;

constexpr double kSecond = 1 / kSecondsPerDay, kMinute = 1 / kMinutesPerDay, kHour = 1 / kHoursPerDay;
// clang-format off
constexpr double kNiceStepDays[] = {
    kSecond, 2 * kSecond, 5 * kSecond, 10 * kSecond, 15 * kSecond, 30 * kSecond,
    kMinute, 2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    kHour, 2 * kHour, 3 * kHour, 4 * kHour, 6 * kHour, 12 * kHour,
    1, 2, 4, 8, 16, 32, 64};
// clang-format on

int typed_decimals(std::string_view text) {
    const size_t point = text.find('.');
    int count = 0;
    while (point != std::string_view::npos && count < kMaxDateDecimals &&
           is_digit(char_at(text, point + 1 + count)))
        ++count;
    return count;
}

StepSize parse_fixed_step(std::string_view text) {
    std::string_view rest = text;
    const double number = take_double(rest).value_or(0);
    const char unit = rest.empty() ? 'd' : to_lower(rest.front());
    // A missing number or an unknown unit becomes 0 here, so one test below turns away both.
    // "1.5h" gives 1.5 * 3600 / 86400 = 0.0625 days with one decimal.
    const double days = number * time_unit_to_seconds(unit).value_or(0) / kSecondsPerDay;
    if (days == 0 || !std::isfinite(days))
        return {};
    return {StepKind::kFixed, days, unit, typed_decimals(text)};
}

/// The point of the grid of `size` that lies from 0.5 to 1.5 sizes away. Grids finer than a day start
/// afresh at each midnight, which keeps rounding errors out of them.
double next_grid_time(double jd, double size, bool backwards) {
    // The floor below takes off less than one size, hence 1.5 sizes forwards and -0.5 backwards.
    // With size 1 and JD 2451545.0, the results are 2451546.5 and 2451544.5.
    const double reach = jd - kMidnight + (backwards ? -0.5 : 1.5) * size;
    const double origin = size < 1 ? std::floor(reach) : 0;
    return origin + size * std::floor((reach - origin) / size) + kMidnight;
}

}  // namespace

StepSize parse_step_size(std::string_view text) {
    if (text.starts_with("Obs"))
        return {StepKind::kObservations, kNominalStepDays, 'd', kListedTimeDecimals};
    if (text.starts_with('t'))
        return {StepKind::kTimesFile, kNominalStepDays, 'd', kListedTimeDecimals};
    if (text.starts_with('a'))
        return {StepKind::kAdaptive, kNominalStepDays, 's', 0};
    return parse_fixed_step(text);
}

double round_to_nice_step(double wanted_days, bool backwards, double jd) {
    // A grid point nearer than this share of its own size is refused, so a coarse size can't win
    // through a point that happens to be close. From a midnight with 0.3 days wanted, 6h gives
    // 0.25 and is kept, while 12h gives 0.5 and is too far.
    constexpr double kLeastShareOfSize = 0.9;
    double best = jd;
    for (const double size : kNiceStepDays) {
        const double candidate = next_grid_time(jd, size, backwards);
        const double days = std::fabs(candidate - jd);
        if (days < wanted_days && days > std::max(std::fabs(best - jd), kLeastShareOfSize * size))
            best = candidate;
    }
    return best;
}

double snap_to_step_grid(double jd, double step_days) {
    // Adding 0.5 before the floor rounds to the nearest multiple. `step_days` must not be 0.
    return step_days * std::floor((jd - kMidnight) / step_days + 0.5) + kMidnight;
}

}  // namespace zelvanor
