/*
 * Turns an ephemeris request into the moments of its steps. make_step_schedule settles the kind of
 * step, the time scale and the count once; step_time then gives each moment in TT, in UTC and as
 * shown. Times come from a list, if there is one, or else from the start and step size. Adaptive
 * steps build on the PreviousStep passed in, so they must be computed in order.
 */
#include "output/ephemeris/step_schedule.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "output/ephemeris/times_file.h"

namespace zelvanor {
namespace {

std::vector<double> observation_times(const EphemerisRequest& request) {
    // "Obs" takes all the observations; otherwise the step count limits them, with a negative one
    // counting as 0. The smaller of the two is used below because first() must not reach past the
    // end.
    const size_t asked = request.step_text == "Obs" ? request.observations.size()
                                                    : static_cast<size_t>(std::max(request.step_count, 0));
    std::vector<double> times;
    for (const ObservationRecord& obs :
         request.observations.first(std::min(asked, request.observations.size())))
        times.push_back(obs.jd);
    return times;
}

std::vector<double> file_times(std::string_view step_text) {
    // The first character marks the kind of step, and the rest is the path. A file that cannot be
    // read is reported and leaves an empty list.
    const std::string path(trim(slice(step_text, 1)));
    std::optional<std::vector<double>> times = read_times_file(path);
    if (!times)
        show_and_log_error(format_text("'%s' not found\n", path.c_str()));
    return std::move(times).value_or(std::vector<double>());
}

StepTime make_step_time(const StepSchedule& schedule, double jd, bool jd_is_tt) {
    const double tt = jd_is_tt ? jd : utc_to_tt_jd(jd);
    const double utc = jd_is_tt ? static_cast<double>(tt_to_utc_jd(jd)) : jd;
    return {schedule.in_tt ? tt : utc, tt, utc};
}

double unlisted_time(const StepSchedule& schedule, int index, const PreviousStep& previous) {
    // Step 0 has no predecessor and falls through to the start. Later steps last as long as the
    // last known motion needs to cover the angle, whose sign is passed on separately.
    if (schedule.size.kind == StepKind::kAdaptive && index > 0)
        return round_to_nice_step(std::fabs(schedule.adaptive_angle) * previous.days_per_radian,
                                  schedule.adaptive_angle < 0, previous.shown_jd);
    // Multiplying from the start, instead of adding step to step, keeps rounding errors from
    // piling up.
    const double jd = schedule.start + index * schedule.size.days;
    return schedule.on_grid ? snap_to_step_grid(jd, schedule.size.days) : jd;
}

}  // namespace

StepSchedule make_step_schedule(const EphemerisRequest& request) {
    const EphemerisType type = ephemeris_type(request.options);
    StepSchedule schedule;
    schedule.size = parse_step_size(request.step_text);
    schedule.count = std::max(request.step_count, 0);
    schedule.in_tt = shows_vectors(type) || shows_elements(type) || !get_setting("TT_EPHEMERIS").empty();
    schedule.start = request.start_jd;

    const StepKind kind = schedule.size.kind;
    if (kind == StepKind::kFixed)
        schedule.on_grid = (request.options & kEphemRoundToStep) != 0;
    else
        schedule.size.days = 0;
    if (kind == StepKind::kAdaptive)
        schedule.adaptive_angle = text_to_double(slice(request.step_text, 1));
    if (kind == StepKind::kObservations || kind == StepKind::kTimesFile) {
        schedule.listed =
            kind == StepKind::kTimesFile ? file_times(request.step_text) : observation_times(request);
        // The list decides the count, whatever the request asked for.
        schedule.count = static_cast<int>(schedule.listed.size());
    }
    // Comes last because step_time reads the fields set above. The start becomes the first listed
    // or snapped time, in the scale that is shown; with an empty list it is the requested one.
    schedule.start = step_time(schedule, 0).shown;
    return schedule;
}

StepTime step_time(const StepSchedule& schedule, int index, const PreviousStep& previous) {
    // The index must be below the count. Observation times are taken as TT and those of a times
    // file as UTC, while computed times are in the scale that is shown.
    if (!schedule.listed.empty())
        return make_step_time(schedule, schedule.listed[index],
                              schedule.size.kind == StepKind::kObservations);
    return make_step_time(schedule, unlisted_time(schedule, index, previous), schedule.in_tt);
}

}  // namespace zelvanor
