#pragma once
/// Differences between UTC, TT and TDB, and the current time. Dates are Julian Days, differences
/// are seconds. Every function answers for any date.

#include <cstdint>

#include "lib/time/delta_t.h"

namespace zelvanor {

inline constexpr double kUnixEpochJd = 2440587.5;

/// Nanoseconds since 1970 January 1, 0h UTC, by the system clock.
std::uint64_t current_time_ns();

/// The Julian Day (UTC) of now.
double current_jd();

/// TT - UTC: Delta-T before 1961, the drifting UTC of 1961-1971, the announced leap seconds, and
/// after 2021 November leap seconds predicted from Delta-T.
double tt_utc_difference(double jd_utc);

/// TDB - TT at `centuries` Julian centuries from J2000; good to 20 microseconds in 1900-2100.
double tdb_tt_difference(long double centuries);

double tdb_utc_difference(double jd_utc);

/// The UTC date of a TT date, in extended precision. `tt_minus_utc`, when given, receives the
/// difference that was taken off.
long double tt_to_utc_jd(long double jd_tt, double* tt_minus_utc = nullptr);

/// The TT date of a UTC date.
double utc_to_tt_jd(double jd_utc);

}  // namespace zelvanor
