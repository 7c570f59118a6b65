#pragma once
/// The times of the steps of an ephemeris.

#include <vector>

#include "output/ephemeris/ephemeris.h"
#include "output/ephemeris/step_text.h"

namespace zelvanor {

/// One instant as JDs on the scales that a step needs.
struct StepTime {
    double shown = 0;  ///< `tt` or `utc`
    double tt = 0;
    double utc = 0;  ///< also stands for UT1 in altitudes and ground tracks, which is good to 0.004 degree
};

struct StepSchedule {
    StepSize size;  ///< with `days` 0 unless the step is fixed
    int count = 0;
    bool in_tt = false;  ///< the scale in which times are given and shown
    double start = 0;    ///< the first step's time, on that scale
    bool on_grid = false;
    std::vector<double> listed;  ///< of the observations (TT), or from a file (UTC)
    double adaptive_angle = 0;   ///< radians a step; negative to go backwards
};

/// For a usable step text. A file of times that cannot be opened is reported, and gives no steps.
StepSchedule make_step_schedule(const EphemerisRequest& request);

/// What an adaptive step is chosen by.
struct PreviousStep {
    double shown_jd = 0;
    double days_per_radian = 0;  ///< distance over speed, both relative to the observer
};

/// The time of step `index`, counted from 0.
StepTime step_time(const StepSchedule& schedule, int index, const PreviousStep& previous = {});

}  // namespace zelvanor
