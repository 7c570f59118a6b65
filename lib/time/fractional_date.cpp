/*
 * Splits a JD at midnight, converts the whole day and adds the fraction back: JD 2451545.25
 * becomes 2000 January 1.75.
 */
#include "lib/time/fractional_date.h"

#include <cmath>

#include "lib/time/calendars.h"

namespace zelvanor {

FractionalDate jd_to_date_with_fraction(double jd) {
    constexpr double kLargestJd = 1e9;
    // Written as a negated comparison so that NaN is caught too; the limit also keeps the cast to
    // int in range.
    if (!(std::fabs(jd) < kLargestJd))
        jd = 0;
    const double day_number = std::floor(jd + 0.5);
    const CalendarDate date = day_to_calendar_date(static_cast<int>(day_number), kJulianGregorianCalendar);
    return {date.year, date.month, date.day + (jd + 0.5 - day_number)};
}

}  // namespace zelvanor
