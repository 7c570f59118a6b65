#pragma once
/// The text that says at which times an ephemeris is computed:
///
///   1.5h, -2d, 10   a fixed step in s, m, h, d, w or y; days without a letter; backwards when negative
///   Obs             at the time of each observation, from its station
///   t FILE          at the times listed in a file (times_file.h)
///   a0.01, a-0.01   round steps in which the object moves at most about that many radians

#include <string_view>

namespace zelvanor {

enum class StepKind { kFixed, kObservations, kTimesFile, kAdaptive };

/// The `days` of the kinds that have no fixed step; not 0, so that they pass for usable.
inline constexpr double kNominalStepDays = 1e-6;

struct StepSize {
    StepKind kind = StepKind::kFixed;
    double days = 0;   ///< 0 for an unusable text
    char unit = 'd';   ///< in lower case
    int decimals = 0;  ///< as typed
};

StepSize parse_step_size(std::string_view text);

/// The next round time (a JD) after `jd`, or before it, that is less than `wanted_days` away; `jd` itself
/// when even a second is too long.
double round_to_nice_step(double wanted_days, bool backwards, double jd);

/// The multiple of `step_days`, counted from a midnight, that is nearest to `jd`.
double snap_to_step_grid(double jd, double step_days);

}  // namespace zelvanor
