/*
 * Condenses a selection into display lines. Radar records are left out first, and the rest feed
 * running sums whose means and deviations become the residual lines. If exactly two remain, they
 * also get a separation and a rate of motion. The selection must be non-empty and in time order,
 * since its first and last records give the closing line of dates.
 */
#include "ui/screens/selection_summary.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/angles.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/date_range.h"
#include "obs/motion_details.h"

namespace zelvanor {
namespace {

using Lines = std::vector<std::string>;
using Selection = std::span<const ObservationRecord* const>;

// Keeps sums instead of values. The mean and deviation divide by the count, so callers test it
// first. For 1 and 3 the sums are 4 and 10, the mean is 2 and the deviation sqrt(10 / 2 - 4) = 1.
struct Sample {
    int count = 0;
    double sum = 0;
    double sum_of_squares = 0;

    void add(double value) {
        ++count;
        sum += value;
        sum_of_squares += square(value);
    }
    double mean() const { return sum / count; }
    // For nearly equal values rounding can bring the difference just below zero, and the square
    // root would then be NaN.
    double deviation() const { return std::sqrt(std::max(sum_of_squares / count - square(mean()), 0.)); }
};

void add_residual_lines(Lines& lines, Selection optical) {
    Sample ra, dec, time, cross, magnitude;
    for (const ObservationRecord* obs : optical) {
        const MotionDetails motion = compute_obs_motion(*obs);
        ra.add(motion.ra_resid);
        dec.add(motion.dec_resid);
        time.add(motion.time_resid);
        cross.add(motion.cross_resid);
        // Magnitudes keep a count of their own, which can be lower than that of the positions.
        if (obs->obs_mag != 0 && has_magnitude(*obs))
            magnitude.add(obs->obs_mag - obs->computed_mag);
    }
    // The four motion samples have equal counts. A lone observation has no spread to show here,
    // but it does get the time line below, with deviations of 0.
    if (ra.count >= 2)
        lines.push_back(format_text("Mean RA residual %.3f +/- %.3f; dec %.3f +/- %.3f", ra.mean(),
                                    ra.deviation(), dec.mean(), dec.deviation()));
    if (magnitude.count >= 2)
        lines.push_back(
            format_text("mean mag residual %.2f +/- %.2f", magnitude.mean(), magnitude.deviation()));
    if (time.count >= 1)
        lines.push_back(
            format_text("Mean time residual %.3f +/- %.3fs; mean cross-track resid %.3f +/- %.3f\"",
                        time.mean(), time.deviation(), cross.mean(), cross.deviation()));
}

std::string time_difference_line(double days) {
    // Half a day reads "43200.00 sec = 720.00 min = 12.000 hrs", and 1.5 days read "36.0 hrs =
    // 1.50 days".
    if (std::fabs(days) < 1)
        return format_text("Time diff: %.2f sec = %.2f min = %.3f hrs", days * kSecondsPerDay,
                           days * kMinutesPerDay, days * kHoursPerDay);
    return format_text("Time diff: %.1f hrs = %.2f days", days * kHoursPerDay, days);
}

void add_pair_lines(Lines& lines, const ObservationRecord& first, const ObservationRecord& last) {
    const SkySeparation separation =
        separation_and_position_angle({first.ra, first.dec}, {last.ra, last.dec});
    const double degrees = separation.distance * kDegreesPerRadian;
    const double arcminutes = degrees * 60;
    const double days = last.jd - first.jd;
    lines.push_back(format_text("Observations are %.2f\" = %.2f' = %.3f degrees apart",
                                degrees * kArcsecPerDegree, arcminutes, degrees));
    lines.push_back(time_difference_line(days));
    // Simultaneous observations imply no rate, and the division below would be by zero.
    if (days == 0)
        return;
    // For example, 10' in 0.1 day, which is 2.4 hours, makes 4.17'/hr.
    const double rate = arcminutes / (days * kHoursPerDay);
    // Mirrors the angle, which turns the sign of its sine, the RA part, and leaves its cosine, the
    // dec part, as it was.
    const double angle = angle_0_to_2pi(kTwoPi - separation.position_angle);
    lines.push_back(format_text("Motion: %.2f'/hr in RA, %.2f'/hr in dec (total %.2f'/hr at PA %.1f)",
                                rate * std::sin(angle), rate * std::cos(angle), rate,
                                angle * kDegreesPerRadian));
}

}  // namespace

Lines format_selection_summary(Selection selected, size_t total) {
    std::vector<const ObservationRecord*> optical(selected.begin(), selected.end());
    std::erase_if(optical, [](const ObservationRecord* obs) { return is_radar(*obs); });
    Lines lines{format_text("%d observations selected of %d", static_cast<int>(selected.size()),
                            static_cast<int>(total))};
    add_residual_lines(lines, optical);
    // A radar record has no observed position, so the pair is of the optical ones.
    if (optical.size() == 2)
        add_pair_lines(lines, *optical.front(), *optical.back());
    lines.push_back(format_date_range(selected.front()->jd, selected.back()->jd));
    return lines;
}

}  // namespace zelvanor
