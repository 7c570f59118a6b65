/*
 * Turns a request for an ephemeris into a text file. make_station_ephemeris works out a plan,
 * opens the file and hands both to write_ephemeris, which picks a writer by the type of output.
 * The writers share run_steps, which carries one EphemerisStep from time to time and asks a
 * callback for the text of the step just reached, and end_steps, which adds a comment line when
 * the steps stopped early and settles the status. Write errors are not handled where they happen
 * but collected from the stream's error flag.
 */
#include "output/ephemeris/ephemeris.h"

#include <optional>

#include "lib/bodies/body_numbers.h"
#include "lib/support/fatal.h"
#include "lib/support/files.h"
#include "lib/support/interruption.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "output/elements/configured_output.h"
#include "output/elements/element_format.h"
#include "output/elements/write_elements.h"
#include "output/ephemeris/close_approach.h"
#include "output/ephemeris/observables.h"
#include "output/ephemeris/precovery.h"
#include "output/ephemeris/vector_lines.h"

namespace zelvanor {
namespace {

// A short write is not reported here: it sets the stream's error flag, which run_steps tests
// before the next step and end_steps tests at the end.
void write_text(FILE* file, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

/// So that whoever reads the file later does not take it for complete.
void write_failure_line(FILE* file, EphemerisStatus status, const StepTime& time) {
    std::fprintf(file, "# The ephemeris is incomplete: %s %s.\n",
                 status == EphemerisStatus::kUnknownObserver ? "the observer has no known position at"
                                                             : "the integration failed or was stopped before",
                 format_time_text(time.shown, kNumericDateFlags).c_str());
}

/// An ephemeris of an object that meets a body ends there, and says so.
void write_meeting_line(FILE* file, const EphemerisPlan& plan, const SurfaceMeeting& meeting) {
    const std::string_view name = body_name(meeting.body);
    const bool takes_article = meeting.body == kSun || meeting.body == kEarth || meeting.body == kMoon;
    const std::string body = (takes_article ? "the " : "") + std::string(name);
    const std::string time = format_time_text(meeting.time.shown, kNumericDateFlags);
    // The label must follow the same switch as meeting_of, which puts TT into time.shown when
    // in_tt is set and UTC otherwise.
    const char* scale = plan.steps.in_tt ? "TT" : "UTC";
    if (meeting.kind == CrossingKind::kImpact)
        std::fprintf(file, "# The object has hit %s at %s %s: the ephemeris ends there.\n", body.c_str(),
                     time.c_str(), scale);
    else
        std::fprintf(file, "# The object was launched from %s at %s %s: the ephemeris ends there.\n",
                     body.c_str(), time.c_str(), scale);
}

/// How the step loop ended.
struct StepsOutcome {
    EphemerisStatus status = EphemerisStatus::kDone;
    StepTime failed_at{};                     ///< after a failure
    std::optional<SurfaceMeeting> meeting{};  ///< the steps ended early, and the run is done
    int steps_reached = 0;
};

/// The step loop. `text_of` gives what a step adds to the file, or nothing when an integration of its own
/// has failed.
template <typename TextOfStep>
StepsOutcome run_steps(const EphemerisPlan& plan, FILE* file, TextOfStep text_of) {
    const InterruptionWatch watch;
    EphemerisStep step = before_first_step(plan);
    for (int i = 0; i < plan.steps.count && !std::ferror(file); ++i) {
        EphemerisStatus status = take_next_step(plan, step);
        // Tested only after a good step, so that an interruption cannot hide the status of one
        // that failed. The step just reached is then dropped, and its time goes into the failure
        // line.
        if (status == EphemerisStatus::kDone && watch.user_interrupts())
            status = EphemerisStatus::kIntegrationFailed;
        if (status == EphemerisStatus::kDone) {
            // An empty text is a success that adds nothing, as on the first step of
            // write_element_steps; only a missing one ends the loop.
            if (const std::optional<std::string> text = text_of(step))
                write_text(file, *text);
            else
                status = EphemerisStatus::kIntegrationFailed;
        }
        // The status keeps its default kDone here, so callers treat a meeting as a finished run
        // and recognise it by the meeting alone.
        if (status == EphemerisStatus::kObjectHitBody)
            return {.meeting = step.meeting, .steps_reached = i};
        if (status != EphemerisStatus::kDone)
            return {.status = status, .failed_at = step.time, .steps_reached = i};
    }
    return {.steps_reached = plan.steps.count};
}

/// Says why the steps ended early, if they did.
EphemerisOutcome end_steps(const EphemerisPlan& plan, FILE* file, const StepsOutcome& outcome) {
    EphemerisOutcome ended{outcome.status};
    ended.no_step_reached = outcome.steps_reached == 0;
    if (outcome.meeting) {
        write_meeting_line(file, plan, *outcome.meeting);
        ended.early_end_jd = outcome.meeting->time.shown;
    } else if (outcome.status != EphemerisStatus::kDone) {
        write_failure_line(file, outcome.status, outcome.failed_at);
    }
    // Comes last and overrides the other statuses: once a write has failed, even a failed
    // integration is reported as a file error.
    if (std::ferror(file))
        ended.status = EphemerisStatus::kFileError;
    return ended;
}

template <typename TextOfStep>
EphemerisOutcome write_steps(const EphemerisPlan& plan, FILE* file, TextOfStep text_of) {
    return end_steps(plan, file, run_steps(plan, file, text_of));
}

EphemerisOutcome write_observables(const EphemerisPlan& plan, FILE* file) {
    ObservablesRun run = start_observables(plan);
    write_text(file, observables_header(run));
    const StepsOutcome outcome =
        run_steps(plan, file, [&](const EphemerisStep& step) { return observables_step_text(run, step); });
    // Before the line that says why the steps ended early, which is no reason for seeing nothing. An object
    // that met a body before the first step was not too faint to be seen.
    if (outcome.status == EphemerisStatus::kDone && !(outcome.meeting && outcome.steps_reached == 0))
        write_text(file, no_output_notice(run));
    const EphemerisOutcome ended = end_steps(plan, file, outcome);
    // Tests the result of end_steps, so neither a failed run nor a write error gets the closing
    // text and the finishing work. A run that ended at a body counts as done and passes its
    // meeting on.
    if (ended.status == EphemerisStatus::kDone) {
        write_text(file, observables_closing_text(run));
        finish_observables(run, outcome.meeting);
    }
    return ended;
}

EphemerisOutcome write_vectors(const EphemerisPlan& plan, FILE* file) {
    const VectorOptions options = read_vector_options();
    write_text(file, vector_header_line(plan));
    return write_steps(plan, file,
                       [&](const EphemerisStep& step) { return write_vector_line(plan, options, step); });
}

/// A step of an ephemeris of elements: only the last has the comment lines, and only its elements are left
/// in the elements file.
struct ElementStep {
    OrbitVector orbit;
    StepTime time;
};

std::optional<std::string> copy_element_text(const EphemerisPlan& plan, const ElementStep& step,
                                             bool is_last) {
    constexpr int kPrecision = 5;
    const int format = is_last ? 0 : kElementsCompact;
    const double jd = step.time.tt;
    // Uses the same orbit, epoch, precision and format as the text below, so the elements file
    // matches the last step of the ephemeris.
    if (is_last)
        write_elements(step.orbit, jd, jd, plan.request.observations, "", kPrecision, false, format);
    const auto texts = compose_element_texts(step.orbit, jd, plan.request.observations, kPrecision, format);
    if (!texts)
        return std::nullopt;
    return plan.type == EphemerisType::kMpcorbLines ? texts->mpcorb_line : texts->elements;
}

/// Each step is written when the next one is reached, since the last is known only when no other follows:
/// the steps may end early, where the object meets a body.
EphemerisOutcome write_element_steps(const EphemerisPlan& plan, FILE* file) {
    write_text(file, vector_header_line(plan));
    std::optional<ElementStep> waiting;
    std::optional<StepTime> unwritten;  // the step whose elements could not be made
    // With three steps, step 0 adds an empty text and waits, step 1 brings out the text of step 0,
    // and step 2 that of step 1. Step 2 is still waiting after the loop and is written there.
    StepsOutcome outcome = run_steps(plan, file, [&](const EphemerisStep& step) {
        std::optional<std::string> text = "";
        if (waiting && !(text = copy_element_text(plan, *waiting, false)))
            unwritten = waiting->time;
        // After a failure nothing may wait: the loop is about to stop, and the code after it would
        // otherwise write a step beyond the gap.
        waiting = text ? std::optional(ElementStep{step.orbits.front(), step.time}) : std::nullopt;
        return text;
    });
    // run_steps notes the time of the step it was at, but the elements that failed belong to the
    // one before.
    if (unwritten)
        outcome.failed_at = *unwritten;
    // A meeting with a body leaves kDone, so the step before it is the last and gets the full
    // form. After a failure the waiting step is written in the compact form, and the elements file
    // is left alone.
    const bool is_last = outcome.status == EphemerisStatus::kDone;
    if (waiting && !std::ferror(file)) {
        if (const std::optional<std::string> text = copy_element_text(plan, *waiting, is_last))
            write_text(file, *text);
        else if (is_last)
            outcome = {.status = EphemerisStatus::kIntegrationFailed, .failed_at = waiting->time};
    }
    return end_steps(plan, file, outcome);
}

EphemerisOutcome write_close_approaches(const EphemerisPlan& plan, FILE* file) {
    RecentDistances recent{};
    return write_steps(plan, file,
                       [&](const EphemerisStep& step) { return search_close_approach(recent, step); });
}

EphemerisOutcome write_ephemeris(const EphemerisPlan& plan, FILE* file) {
    // Comes ahead of the test of the observer, so that a search does not depend on the location
    // being a known place. It does not enter the step loop.
    if (plan.request.location == kPrecoveryCode)
        return {search_precovery_fields(file, plan.request, plan.steps.size.days)};
    if (!plan.observer_known)
        return {EphemerisStatus::kUnknownObserver};
    if (shows_observables(plan.type))
        return write_observables(plan, file);
    if (shows_vectors(plan.type))
        return write_vectors(plan, file);
    if (shows_elements(plan.type))
        return write_element_steps(plan, file);
    if (plan.type == EphemerisType::kCloseApproaches)
        return write_close_approaches(plan, file);
    // Only kUndefined comes this far, as the tests above take the other seven values of the three
    // type bits.
    return write_steps(plan, file, [](const EphemerisStep&) { return "DANGER!\n"; });
}

}  // namespace

EphemerisOutcome make_station_ephemeris(const EphemerisRequest& request) {
    ZELVANOR_ASSERT(!request.orbits.empty());
    // Refused before the file is opened, so an unusable step text leaves an earlier ephemeris
    // untouched.
    if (parse_step_size(request.step_text).days == 0)
        return {EphemerisStatus::kUnusableStep};
    // Set, like the table name below, before the plan is made and the station looked up. This one
    // keeps its value after the call.
    ephemeris_observatory_code = request.location;
    const ScopedValue table_name(observer_table_name, request.location);
    const EphemerisPlan plan = make_ephemeris_plan(request);
    if (File file = open_program_file(request.file_name, "cw")) {
        const EphemerisOutcome outcome = write_ephemeris(plan, file.get());
        // Closing can bring out errors that buffering held back, so the outcome counts only after
        // it. If it fails, the call reports a file error whatever the steps gave.
        if (close_written_file(std::move(file)))
            return outcome;
    }
    report_file_error(request.file_name);
    return {EphemerisStatus::kFileError};
}

EphemerisStatus write_station_ephemeris(const EphemerisRequest& request) {
    return make_station_ephemeris(request).status;
}

// Known here means any status but kStationUnknown, so a station found by name only still goes on
// to the test for a body's centre.
bool station_is_topocentric(std::string_view location) {
    const StationLookup found = lookup_observer_station(location);
    return found.status != kStationUnknown && !is_body_center(found.station);
}

}  // namespace zelvanor
