#include "lib/time/lunar_phases.h"

#include <cmath>

namespace zelvanor {
namespace {

// Meeus, Astronomical Algorithms, chapter 49: the nine largest terms, without the factor for the
// changing eccentricity of the Earth's orbit.

constexpr long double kFirstMeanNewMoon = 5.09765L;
constexpr long double kQuarterCorrection = 0.00306L;

/// Multiples of the Moon's and the Sun's mean anomaly and of the Moon's argument of latitude, then
/// the coefficients of that argument's sine, in days.
struct PhaseTerm {
    int moon, sun, latitude;
    double new_moon, quarter, full_moon;
};

// clang-format off
constexpr PhaseTerm kPhaseTerms[] = {
    {1,  0,  0, -0.40720, -0.62801, -0.40614},
    {0,  1,  0,  0.17241,  0.17172,  0.17302},
    {2,  0,  0,  0.01608,  0.00862,  0.01614},
    {0,  0,  2,  0.01039,  0.00804,  0.01043},
    {1, -1,  0,  0.00739,  0.00454,  0.00734},
    {1,  1,  0, -0.00514, -0.01183, -0.00515},
    {0,  2,  0,  0.00208,  0.00204,  0.00209},
    {1,  0, -2, -0.00111, -0.00180, -0.00111},
    {1,  0,  2, -0.00057, -0.00070, -0.00057},
};
// clang-format on

double coefficient(const PhaseTerm& term, LunarPhase phase) {
    if (phase == LunarPhase::kNew)
        return term.new_moon;
    return phase == LunarPhase::kFull ? term.full_moon : term.quarter;
}

}  // namespace

long double lunar_phase_time(LunarPhase phase, long double lunation) {
    const long double moon = 6.7337758305898703136L * lunation + 3.517960689477606365L;
    const long double sun = 0.50798430420785855427L * lunation + 0.044565237120423207793L;
    const long double latitude = 6.8184865632345288762L * lunation + 2.8049326035141030147L;

    long double days = kFirstMeanNewMoon + kLunationDays * lunation;
    if (phase == LunarPhase::kFirstQuarter)
        days += kQuarterCorrection;
    if (phase == LunarPhase::kLastQuarter)
        days -= kQuarterCorrection;
    for (const PhaseTerm& term : kPhaseTerms)
        days +=
            coefficient(term, phase) * std::sin(term.moon * moon + term.sun * sun + term.latitude * latitude);
    return days;
}

long double nearest_lunar_phase(LunarPhase phase, long double days) {
    const long double part_of_lunation = static_cast<int>(phase) / 4.0L;
    const long double lunations = (days - kFirstMeanNewMoon) / kLunationDays;
    return lunar_phase_time(phase, std::floor(lunations - part_of_lunation + 0.5L) + part_of_lunation);
}

}  // namespace zelvanor
