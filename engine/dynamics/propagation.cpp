#include "engine/dynamics/propagation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/dynamics/dynamics_settings.h"
#include "engine/dynamics/force_model.h"
#include "engine/dynamics/integration_panel.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/reference_orbit.h"
#include "engine/dynamics/runge_kutta.h"
#include "engine/dynamics/symplectic.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

constexpr int kOutsideTimeRangeText = 2027;
constexpr int kIntegrationDebugLevel = 8;

constexpr double kFirstStepDays = 2;
constexpr double kGreatestJd = 1e9;
constexpr int kStepsPerReference = 50;
constexpr int kStepsPerDeadlineCheck = 100;
constexpr int kStepsPerPanel = 500;

long total_step_doublings = 0;
double last_refusal = -std::numeric_limits<double>::infinity();  ///< by the wall clock, of the last message

/// Steps since the clock and the keyboard were last looked at, whichever integration took them: `set_locs`
/// makes one short integration for each observation, and none of them may reach a period by itself.
struct {
    long since_deadline_check = 0;
    long since_panel = 0;
} steps_unchecked;

/// One integration under way.
struct Integration {
    ExtendedOrbit& orbit;
    long double t0;
    long double t1;
    long double t;
    long double step_size;  ///< negative when going back
    const DynamicsSettings& settings;
    long n_steps = 0;
    long n_rejected = 0;
    double last_error = 0;
    std::optional<ElementsRecord> reference{};
    PanelHistory panel{};
    SurfaceWatch* watch = nullptr;
};

enum class StepOutcome { kAccepted, kRejected, kImpossible };

/// An error below this would still meet the tolerance with a step twice as long.
double doubling_level() {
    constexpr double kMargin = 0.9;
    const int error_order = integration_method == kFehlberg45 ? 5 : 9;
    return kMargin * integration_tolerance / (1 << error_order);
}

/// Steps end on multiples of the step size counted from 0h, so that the integrations of neighbouring
/// orbits ask the planet cache for the same times. The step is from 0.5 to 1.5 step sizes long.
long double next_step_end(const Integration& run) {
    constexpr long double kMidnight = 0.5;
    const long double end = run.step_size * std::ceil((run.t - kMidnight) / run.step_size + 0.5L) + kMidnight;
    return run.step_size > 0 ? std::min(end, run.t1) : std::max(end, run.t1);
}

/// Encke's method pays only while the departure from the reference orbit is small.
void refresh_reference(Integration& run) {
    if (run.reference && run.reference->central_obj == body_proximity.influence_body &&
        run.n_steps % kStepsPerReference != 0)
        return;
    force_model_derivatives(run.t, run.orbit.state, run.orbit.extra, kSun);  // finds the sphere of influence
    run.reference = reference_orbit_about_body(static_cast<double>(run.t), to_double(run.orbit.state),
                                               body_proximity.influence_body);
}

/// One step of the run's method from any state, with the run's reference orbit.
IntegrationStep step_from(const Integration& run, long double t, const ExtendedOrbit& orbit, long double h) {
    if (integration_method == kSymplectic6)
        return {yoshida6_symplectic_step(t, orbit, h)};
    const auto step = integration_method == kFehlberg45 ? fehlberg_45_step : prince_dormand_87_step;
    return step(t, run.reference ? &*run.reference : nullptr, orbit, h);
}

/// Whether the steps of the present method keep to the error bound under these settings.
bool keeps_to_error_bound(const DynamicsSettings& settings) {
    return integration_method != kSymplectic6 && settings.fixed_step == 0;
}

IntegrationStep try_step(Integration& run, long double h) {
    if (integration_method != kSymplectic6 && run.settings.encke)
        refresh_reference(run);
    return step_from(run, run.t, run.orbit, h);
}

/// Halves or doubles the step size as the error of a step of length `h` suggests. False to reject it.
bool adapt_step_size(Integration& run, long double h) {
    constexpr double kFullStepMargin = 0.01;
    if (run.last_error >= integration_tolerance) {
        if (std::fabs(run.step_size) < run.settings.min_step)
            return true;
        run.step_size /= 2;
        ++run.n_rejected;
        run.reference.reset();
        return false;
    }
    const bool was_full_step = std::fabs(h - run.step_size) < kFullStepMargin * std::fabs(run.step_size);
    if (was_full_step && run.last_error < doubling_level()) {
        run.step_size *= 2;
        ++total_step_doublings;
    }
    return true;
}

StepOutcome take_step(Integration& run) {
    const long double end = next_step_end(run), h = end - run.t;
    if (!(h * run.step_size > 0))  // the step has shrunk below the resolution of the time
        return StepOutcome::kImpossible;
    update_perturber_flags(to_double(run.orbit.state.position), static_cast<double>(run.t));
    const IntegrationStep step = try_step(run, h);
    ++run.n_steps;
    run.last_error = static_cast<double>(step.error);
    if (std::isnan(run.last_error))
        return StepOutcome::kImpossible;
    if (keeps_to_error_bound(run.settings) && !adapt_step_size(run, h))
        return StepOutcome::kRejected;
    run.orbit.state = step.state;
    run.t = end;
    return StepOutcome::kAccepted;
}

IntegrationProgress progress_of(const Integration& run) {
    return {.t0 = static_cast<double>(run.t0),
            .t = static_cast<double>(run.t),
            .t1 = static_cast<double>(run.t1),
            .step_size = static_cast<double>(run.step_size),
            .n_steps = saturating_int(run.n_steps),
            .n_rejected = saturating_int(run.n_rejected),
            .n_doublings = saturating_int(total_step_doublings),
            .last_error = run.last_error,
            .doubling_level = doubling_level(),
            .state = to_double(run.orbit.state),
            .reference = run.reference ? &*run.reference : nullptr};
}

void log_unreasonable_state(int flags, const IntegrationProgress& at) {
    const Vec3 &position = at.state.position, &velocity = at.state.velocity;
    debug_log("Unreasonable %d at %.5g (%.5f to %.5f)\n", flags, at.t - at.t0, at.t0, at.t1);
    debug_log("Stepsize %g; JD %f\n", at.step_size, at.t);
    debug_log("   Posn: %f %f %f\n", position.x, position.y, position.z);
    debug_log("   Vel:  %f %f %f\n", velocity.x, velocity.y, velocity.z);
}

/// Why the integration cannot go on from the state just reached; 0 when it can.
int check_new_state(const Integration& run) {
    const int flags = unreasonable_orbit_flags(to_double(run.orbit.state));
    if (flags != 0)
        log_unreasonable_state(flags, progress_of(run));
    return integration_control.stop_on_hit && body_proximity.hit_body != kNoBody ? kHitBody : flags;
}

/// Where an accepted step began.
struct StepStart {
    const Integration& run;
    long double t;
    ExtendedOrbit orbit;
};

StateVector state_within_step(const void* context, double jd) {
    const auto& start = *static_cast<const StepStart*>(context);
    return to_double(step_from(start.run, start.t, start.orbit, jd - start.t).state);
}

/// Looks along the step just taken. A shorter step from the same start is at least as good as the step,
/// and the force model's notes on the object's whereabouts stay those of the step.
void watch_surfaces(const Integration& run, const StepStart& start) {
    const ScopedValue keep_proximity(body_proximity);
    const IntegrationStepPath path{
        static_cast<double>(start.t), static_cast<double>(run.t), to_double(start.orbit.state),
        to_double(run.orbit.state),   state_within_step,          &start};
    run.watch->contact = surface_contact_in_step(path, run.watch->earth_height);
}

/// True every `period` steps of this integration, and whenever `period` steps have passed since the last.
bool is_due(long& steps_since, const Integration& run, int period) {
    if (++steps_since < period && run.n_steps % period != 0)
        return false;
    steps_since = 0;
    return true;
}

/// Whether the caller's patience or the user's has run out; 0 when it has not.
int check_interruptions(Integration& run) {
    const IntegrationControl& control = integration_control;
    if (is_due(steps_unchecked.since_deadline_check, run, kStepsPerDeadlineCheck) && deadline_has_passed())
        return kDeadlinePassed;
    if (is_due(steps_unchecked.since_panel, run, kStepsPerPanel) && control.show_progress &&
        show_integration_panel(progress_of(run), run.panel) && user_has_lost_patience())
        return kKeyPressed;
    return 0;
}

int integrate(ExtendedOrbit& orbit, long double t0, long double t1, SurfaceWatch* watch,
              const DynamicsSettings& settings) {
    const double first_step = settings.fixed_step > 0 ? settings.fixed_step : kFirstStepDays;
    Integration run{orbit, t0, t1, t0, t1 < t0 ? -first_step : first_step, settings};
    run.watch = watch;
    int status = kIntegrationDone;
    while (status == kIntegrationDone && run.t != t1) {
        const bool watching = run.watch && !run.watch->contact;
        const std::optional<StepStart> start =
            watching ? std::optional(StepStart{run, run.t, run.orbit}) : std::nullopt;
        const StepOutcome outcome = take_step(run);
        if (outcome == StepOutcome::kImpossible)
            return kNoUsableStep;
        if (outcome == StepOutcome::kAccepted && start)
            watch_surfaces(run, *start);
        if (outcome == StepOutcome::kAccepted)
            status = check_new_state(run);
        if (status == kIntegrationDone)
            status = check_interruptions(run);
    }
    return status;
}

/// The state at the very time of the impulse is the one after it. So a leg that ends there and the next
/// one, in either direction, apply it once between them.
int integrate_across_impulse(ExtendedOrbit& orbit, long double t0, long double t1, SurfaceWatch* watch,
                             const DynamicsSettings& settings) {
    constexpr int kImpulseTime = 3;  // follows the three components
    const long double impulse_jd = orbit.extra[kImpulseTime];
    if (!(std::min(t0, t1) < impulse_jd && impulse_jd <= std::max(t0, t1)))
        return integrate(orbit, t0, t1, watch, settings);
    if (const int status = integrate(orbit, t0, impulse_jd, watch, settings))
        return status;
    const Vec3 change =
        Vec3{orbit.extra[0], orbit.extra[1], orbit.extra[2]} * (kSecondsPerDay / kMetresPerAu);
    orbit.state.velocity += to_extended(t1 > t0 ? change : -change);
    return integrate(orbit, impulse_jd, t1, watch, settings);
}

bool is_allowed_time(long double jd) {
    return allowed_jd_range.contains(jd) && std::fabs(jd) < kGreatestJd;
}

/// A search or an ephemeris runs into the limit many times in a row; the user hears of it once.
void report_disallowed_times(double t0, double t1) {
    constexpr double kQuietSeconds = 1;
    if (wall_seconds() - last_refusal > kQuietSeconds)
        show_and_log_error(format_language_text(kOutsideTimeRangeText, jd_to_year(t0), jd_to_year(t1)));
    last_refusal = wall_seconds();
}

int propagate(ExtendedOrbit& orbit, long double t0, long double t1, SurfaceWatch* watch,
              const DynamicsSettings& settings) {
    if (!is_allowed_time(t0) || !is_allowed_time(t1)) {
        report_disallowed_times(static_cast<double>(t0), static_cast<double>(t1));
        return kOutsideAllowedTimes;
    }
    if (debug_level >= kIntegrationDebugLevel)
        debug_log("Integrating %f to %f\n", static_cast<double>(t0), static_cast<double>(t1));
    if (const int flags = unreasonable_orbit_flags(to_double(orbit.state))) {
        debug_log("Unreasonable %d\n", flags);
        return kUnreasonableStart;
    }
    const ScopedValue keep_perturbers(perturber_mask);
    const int status = force_model == kImpulse ? integrate_across_impulse(orbit, t0, t1, watch, settings)
                                               : integrate(orbit, t0, t1, watch, settings);
    if (debug_level >= kIntegrationDebugLevel && status != kKeyPressed)
        debug_log("Integration done: %d\n", status);
    return status;
}

int propagate_double(OrbitVector& orbit, double t0, double t1, SurfaceWatch* watch) {
    ExtendedOrbit extended = to_extended(orbit);
    const int status = propagate(extended, t0, t1, watch, dynamics_settings());
    orbit = to_double(extended);
    return status;
}

/// Steps taken without error control stray from the path near a body, and far from one when they are
/// long, so that neither their states nor those within a step tell a miss from a hit. So the path is
/// retraced from the watch's origin, or else from `start`, the orbit at `t0`, by an integration that keeps to
/// the error bound. The origin moves on to `t1` when the retrace gets there without a crossing.
int retrace_path(const ExtendedOrbit& start, long double t0, long double t1, SurfaceWatch& watch) {
    const ScopedValue method(integration_method, kPrinceDormand87);
    const ScopedValue keep_encountered(encountered_planets);  // the run's own record
    DynamicsSettings adaptive = dynamics_settings();
    adaptive.fixed_step = 0;
    ExtendedOrbit orbit = watch.origin ? to_extended(watch.origin->orbit) : start;
    const long double from = watch.origin ? watch.origin->jd : t0;
    if (const int status = from == t0 ? kIntegrationDone : propagate(orbit, from, t0, nullptr, adaptive))
        return status;
    if (const int status = propagate(orbit, t0, t1, &watch, adaptive))
        return watch.contact ? kIntegrationDone : status;
    watch.origin = OrbitAt{static_cast<double>(t1), to_double(orbit)};
    return kIntegrationDone;
}

}  // namespace

bool user_has_lost_patience() {
    return processor_seconds() >= integration_control.keys_ignored_until && poll_user_key() > 0;
}

bool deadline_has_passed() {
    const double deadline = integration_control.deadline;
    return deadline != 0 && (processor_seconds() > deadline || user_has_lost_patience());
}

int propagate_orbit(ExtendedOrbit& orbit, long double t0, long double t1) {
    return propagate(orbit, t0, t1, nullptr, dynamics_settings());
}

int propagate_orbit_double(OrbitVector& orbit, double t0, double t1) {
    return propagate_double(orbit, t0, t1, nullptr);
}

int propagate_orbit_double(OrbitVector& orbit, double t0, double t1, SurfaceWatch& watch) {
    if (keeps_to_error_bound(dynamics_settings()))
        return propagate_double(orbit, t0, t1, &watch);
    const ExtendedOrbit start = to_extended(orbit);
    const int status = propagate_double(orbit, t0, t1, nullptr);
    if (status == kKeyPressed || status == kDeadlinePassed)
        return status;
    const int retraced = retrace_path(start, t0, t1, watch);
    return status != kIntegrationDone ? status : retraced;
}

void release_propagation_history() {
    total_step_doublings = 0;
    last_refusal = -std::numeric_limits<double>::infinity();
    steps_unchecked = {};
}

}  // namespace zelvanor
