#pragma once
/// Times of the Moon's phases, good to about four minutes, in days from J2000.0 (TT).

namespace zelvanor {

enum class LunarPhase { kNew = 0, kFirstQuarter = 1, kFull = 2, kLastQuarter = 3 };

inline constexpr long double kLunationDays = 29.530588853L;

/// `lunation` counts from the new moon of 2000 January 6 and includes the phase's quarters:
/// 0.5 is the full moon that follows it.
long double lunar_phase_time(LunarPhase phase, long double lunation);

long double nearest_lunar_phase(LunarPhase phase, long double days);

}  // namespace zelvanor
