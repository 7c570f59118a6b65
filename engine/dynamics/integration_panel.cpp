/*
 * Draws a text panel on the progress of an integration, at most once in each second of the wall
 * clock. An integrator can call `show_integration_panel` as often as it likes: most of the work
 * waits behind a comparison of whole seconds. That second is shared by all integrations, while the
 * caller keeps a `PanelHistory` for each one, from which the step rate and the days covered are
 * taken.
 */
#include "engine/dynamics/integration_panel.h"

#include <cmath>
#include <cstdint>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

// NaN equals nothing, not even itself, so the first call after a start or a release draws at once.
double second_of_last_panel = NAN;  // of the wall clock

enum PanelRow {
    kCaptionRow = 9,
    kTimesRow,
    kClockRow,
    kStepsRow,
    kErrorRow,
    kPositionRow,
    kVelocityRow,
    kReferenceRow = 18
};
constexpr int kPanelColumn = 10;

void show_row(PanelRow row, std::string_view text) {
    show_progress_text(row, kPanelColumn, text);
}

std::string times_text(const IntegrationProgress& progress, const PanelHistory& history) {
    constexpr double kShortestStepInDays = 0.1;
    std::string text = format_text("t = %.5f; %.5f to %.5f; step ", jd_to_year(progress.t),
                                   jd_to_year(progress.t0), jd_to_year(progress.t1));
    // Steps backward in time are negative, hence the absolute value. A step of 0.05 days appears
    // as 4320.000s.
    if (std::fabs(progress.step_size) > kShortestStepInDays)
        append_format(text, "%.3f   ", progress.step_size);
    else
        append_format(text, "%.3fs   ", progress.step_size * kSecondsPerDay);
    // Without an earlier panel there is nothing to subtract, so no rate is shown.
    if (history.n_steps != 0)
        append_format(text, "%d step/sec  ", progress.n_steps - history.n_steps);
    return text;
}

std::string clock_text(double days_integrated) {
    constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
    // The remainder is taken in 64 bits before narrowing, so that a large count of seconds cannot
    // overflow the int. Second 3725 of the day prints as 01:02:05.
    const auto second =
        static_cast<int>(current_time_ns() / kNanosecondsPerSecond % std::uint64_t(kSecondsPerDay));
    return format_text(" %02d:%02d:%02d; %f; %d cached   ", second / 3600, second / 60 % 60, second % 60,
                       days_integrated, saturating_int(planet_positions_computed()));
}

std::string steps_text(const IntegrationProgress& progress) {
    std::string text = format_text("%d steps; %d rejected", progress.n_steps, progress.n_rejected);
    // This comes from the global that the latest force evaluation left behind, not from
    // `progress`; a distance of 0 means that no sphere of influence was found.
    if (body_proximity.influence_distance != 0)
        text += format_text("; center %d, ", body_proximity.influence_body) +
                distance_to_text(body_proximity.influence_distance);
    return text + "  ";
}

void draw_panel(const IntegrationProgress& progress, const PanelHistory& history) {
    const Vec3 &position = progress.state.position, &velocity = progress.state.velocity;
    if (!integration_control.caption.empty())
        show_row(kCaptionRow, integration_control.caption);
    show_row(kTimesRow, times_text(progress, history));
    show_row(kClockRow, clock_text(progress.t - (history.n_steps != 0 ? history.t : progress.t0)));
    show_row(kStepsRow, steps_text(progress));
    show_row(kErrorRow, format_text("last err: %.3e/%.3e  n changes: %d  ", progress.last_error,
                                    progress.doubling_level, progress.n_doublings));
    if (progress.reference)
        show_row(kReferenceRow, format_text("e = %.5f; q = ", progress.reference->ecc) +
                                    distance_to_text(progress.reference->q) + "     ");
    show_row(kPositionRow, format_text("Pos: %11.6f %11.6f %11.6f", position.x, position.y, position.z));
    show_row(kVelocityRow, format_text("Vel: %11.6f %11.6f %11.6f", velocity.x, velocity.y, velocity.z));
    refresh_console();
}

}  // namespace

bool show_integration_panel(const IntegrationProgress& progress, PanelHistory& history) {
    const double second = std::floor(wall_seconds());
    if (second == second_of_last_panel)
        return false;
    second_of_last_panel = second;
    draw_panel(progress, history);
    // Must follow the drawing, which still needs the previous values. Calls that draw nothing
    // leave the history alone, so the next panel counts their steps too.
    history = {progress.n_steps, progress.t};
    return true;
}

void release_integration_panel() {
    second_of_last_panel = NAN;
}

}  // namespace zelvanor
