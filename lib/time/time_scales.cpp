#include "lib/time/time_scales.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/time/calendars.h"

namespace zelvanor {
namespace {

constexpr double kTtMinusTai = 32.184;

/// From `start_mjd` on, TAI - UTC = MJD x rate + offset (USNO, tai-utc.dat).
struct DriftRow {
    int start_mjd;
    double rate;
    double offset;
};

constexpr DriftRow kDriftRows[] = {
    {37300, 0.0012960, -46.917982}, {37512, 0.0012960, -46.967982}, {37665, 0.0011232, -40.459470},
    {38334, 0.0011232, -40.359470}, {38395, 0.0012960, -46.994126}, {38486, 0.0012960, -46.894126},
    {38639, 0.0012960, -46.794126}, {38761, 0.0012960, -46.694126}, {38820, 0.0012960, -46.594126},
    {38942, 0.0012960, -46.494126}, {39004, 0.0012960, -46.394126}, {39126, 0.0025920, -97.101422},
    {39887, 0.0025920, -97.201422},
};

/// The MJDs from which TAI - UTC was 10, 11, 12, ... seconds (IERS Bulletin C).
constexpr int kLeapSecondMjds[] = {
    41317, 41499, 41683, 42048, 42413, 42778, 43144, 43509, 43874, 44239, 44786, 45151, 45516, 46247,
    47161, 47892, 48257, 48804, 49169, 49534, 50083, 50630, 51179, 53736, 54832, 56109, 57204, 57754,
};
constexpr int kFirstLeapCount = 10;
constexpr int kFirstPredictedMjd = 59549;

/// The largest terms of Fairhead and Bretagnon 1990, A&A 229, 240.
struct TdbTerm {
    double amplitude;  ///< seconds
    double rate;       ///< radians per century
    double phase;      ///< radians
};

constexpr TdbTerm kTdbTerms[] = {
    {0.0016566894, 628.30758494, 6.2400497},  {0.0000224175, 575.33848843, 4.2969771},
    {0.0000138399, 1256.61516988, 6.1968995}, {0.0000047701, 52.96909651, 0.4444038},
    {0.0000046767, 606.97767539, 4.0211937},  {0.0000022566, 21.32990954, 5.543132},
};

double drifting_tai_minus_utc(double mjd) {
    const DriftRow& row = *std::find_if(std::rbegin(kDriftRows), std::rend(kDriftRows),
                                        [mjd](const DriftRow& r) { return r.start_mjd <= mjd; });
    return mjd * row.rate + row.offset;
}

double announced_tai_minus_utc(double mjd) {
    const int* next = std::upper_bound(std::begin(kLeapSecondMjds), std::end(kLeapSecondMjds), mjd);
    return static_cast<double>(kFirstLeapCount + (next - kLeapSecondMjds) - 1);
}

/// The JD midway between 0h UTC of the first and of the last day of the January-June or July-December
/// that holds `jd`: for July-December 2021, 2021 September 30, 12h.
double middle_of_half_year(double jd) {
    const CalendarDate date = day_to_calendar_date(saturating_int(jd + 0.5), kGregorianCalendar);
    if (date.day < 0)
        return jd;
    const bool first_half = date.month < 7;
    const double july = calendar_date_to_day(1, 7, date.year, kGregorianCalendar);
    const YearLayout year = calendar_year_layout(date.year, kGregorianCalendar).layout;
    const double first_day = first_half ? year.first_day : july;
    const double last_day = (first_half ? july : year.next_first_day) - 1;
    return (first_day + last_day) / 2 - 0.5;  // a day number's 0h
}

/// Leap seconds fall between half-years and keep UTC within half a second of UT1 at their middles.
double predicted_tai_minus_utc(double jd) {
    return std::floor(delta_t_seconds(middle_of_half_year(jd)) + 0.5 - kTtMinusTai);
}

}  // namespace

std::uint64_t current_time_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000 + static_cast<std::uint64_t>(now.tv_nsec);
}

double current_jd() {
    return static_cast<double>(current_time_ns()) * 1e-9 / kSecondsPerDay + kUnixEpochJd;
}

double tt_utc_difference(double jd_utc) {
    const double mjd = jd_utc - kMjdOffset;
    if (mjd >= kFirstPredictedMjd)
        return predicted_tai_minus_utc(jd_utc) + kTtMinusTai;
    if (mjd >= kLeapSecondMjds[0])
        return announced_tai_minus_utc(mjd) + kTtMinusTai;
    if (mjd >= kDriftRows[0].start_mjd)
        return drifting_tai_minus_utc(mjd) + kTtMinusTai;
    return delta_t_seconds(jd_utc);
}

double tdb_tt_difference(long double centuries) {
    double seconds = 0;
    for (const TdbTerm& term : kTdbTerms)
        seconds += term.amplitude * std::sin(static_cast<double>(term.rate * centuries + term.phase));
    return seconds;
}

double tdb_utc_difference(double jd_utc) {
    return tt_utc_difference(jd_utc) + tdb_tt_difference(centuries_since_j2000(jd_utc));
}

long double tt_to_utc_jd(long double jd_tt, double* tt_minus_utc) {
    double seconds = tt_utc_difference(static_cast<double>(jd_tt));
    const long double first_guess = jd_tt - seconds / kSecondsPerDay;
    // A leap second may lie between the two dates, but only at a midnight.
    if (std::floor(first_guess - 0.5) != std::floor(jd_tt - 0.5))
        seconds = tt_utc_difference(static_cast<double>(first_guess));
    if (tt_minus_utc)
        *tt_minus_utc = seconds;
    return jd_tt - seconds / kSecondsPerDay;
}

double utc_to_tt_jd(double jd_utc) {
    return jd_utc + tt_utc_difference(jd_utc) / kSecondsPerDay;
}

}  // namespace zelvanor
