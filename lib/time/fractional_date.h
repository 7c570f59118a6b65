#pragma once

namespace zelvanor {

/// A calendar date whose day carries the time of day.
struct FractionalDate {
    int year = 0;
    int month = 1;   ///< 1 to 12
    double day = 1;  ///< day of the month plus the fraction since 0h
};

/// The date of `jd`, on the time scale of `jd`: Julian before 1582 October 15, Gregorian from then
/// on. A time that is not finite, or beyond any calendar's reach, gives the date of JD 0.
FractionalDate jd_to_date_with_fraction(double jd);

}  // namespace zelvanor
