/*
 * Converts both ends to calendar dates, writes the first in full and the second only from the
 * first field that differs, then appends the length. The length comes from the raw JD difference,
 * so the cut-off day fractions don't affect it.
 */
#include "lib/time/date_range.h"

#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/fractional_date.h"

namespace zelvanor {
namespace {

const char* circular_month_name(int month) {
    static constexpr const char* kNames[] = {"Jan.", "Feb.", "Mar.",  "Apr.", "May",  "June",
                                             "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
    // The caller must pass 1 to 12, as nothing here checks the index.
    return kNames[month - 1];
}

std::string short_span_text(double days) {
    const double seconds = days * kSecondsPerDay;
    if (seconds < 10)
        return format_text(" (%.2f sec)", seconds);
    if (seconds < 100)
        return format_text(" (%.1f sec)", seconds);
    // The unit changes once the number would grow past two digits: 0.05 days is 4320 s and prints
    // as 72.0 min, while 0.2 days is 288 min and prints as 4.8 hr.
    if (days * kMinutesPerDay < 100)
        return format_text(" (%.1f min)", days * kMinutesPerDay);
    if (days < 2)
        return format_text(" (%.1f hr)", days * kHoursPerDay);
    return {};
}

}  // namespace

std::string format_date_range(double first_jd, double last_jd) {
    const FractionalDate first = jd_to_date_with_fraction(first_jd);
    const FractionalDate last = jd_to_date_with_fraction(last_jd);
    const int first_day = static_cast<int>(first.day);
    const int last_day = static_cast<int>(last.day);

    std::string text = format_text("%d %s %d", first.year, circular_month_name(first.month), first_day);
    if (last.year != first.year)
        append_format(text, "-%d %s %d", last.year, circular_month_name(last.month), last_day);
    else if (last.month != first.month)
        append_format(text, "-%s %d", circular_month_name(last.month), last_day);
    else if (last_day != first_day)
        append_format(text, "-%d", last_day);
    return text + short_span_text(last_jd - first_jd);
}

}  // namespace zelvanor
