/*
 * Carries an orbit outward from its epoch in two independent passes, one back through the earlier
 * observations and one forward through the rest, so that the epoch may lie anywhere in or outside
 * the arc. Each visit stores a position and velocity corrected for light time. Only when both
 * passes have succeeded are these turned into distances and sky coordinates. An additional time,
 * if wanted, is given to the one pass that travels toward it.
 */
#include "engine/fitting/computed_positions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/light_time.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

/// A time at which the orbit is wanted besides those of the observations.
struct ExtraStop {
    double jd;
    OrbitVector& orbit;
};

/// An orbit on its way from the epoch through the observations on one side of it.
class Pass {
public:
    Pass(const OrbitVector& orbit, double epoch, const ExtraStop* stop)
        : orbit_(to_extended(orbit)), jd_(epoch), stop_(stop) {}

    template <typename Iterator>
    int run(Iterator first, Iterator last) {
        for (; first != last; ++first)
            if (const int status = visit(*first))
                return status;
        // An impactor's orbit is no worse for meeting the ground after its last observation.
        const ScopedValue pass_through(integration_control.stop_on_hit, false);
        // A stop still pending here lies beyond the last observation of this pass, or the pass had
        // no observations at all.
        return stop_ ? make_extra_stop() : 0;
    }

private:
    // `jd_` advances even when the propagation fails, so a pass must be abandoned after a nonzero
    // status.
    int move_to(double jd) { return propagate_orbit(orbit_, std::exchange(jd_, jd), jd); }

    int make_extra_stop() {
        const int status = move_to(stop_->jd);
        // Written whatever the status is, so the caller must check the status before using the
        // orbit.
        stop_->orbit = to_double(orbit_);
        stop_ = nullptr;
        return status;
    }

    int visit(ObservationRecord& obs) {
        // The product is not negative when the stop lies between here and the observation, in
        // either direction. From 10 with a stop at 12, an observation at 15 gives 3 * 2, and the
        // stop comes first; one at 11 gives -1 * 2, and the stop waits. Backward from 10 with a
        // stop at 7, an observation at 5 gives -2 * -3.
        if (stop_ && (obs.jd - stop_->jd) * (stop_->jd - jd_) >= 0)
            if (const int status = make_extra_stop())
                return status;
        if (const int status = move_to(obs.jd))
            return status;
        // The correction works on a converted copy. `orbit_` stays at the time of the observation
        // and keeps its extended form, so neither light time nor rounding to double builds up
        // along the pass.
        const StateVector apparent = apply_light_time(obs.jd, to_double(orbit_.state), obs.obs_posn,
                                                      is_radar(obs) ? Signal::kRadar : Signal::kOptical);
        obs.obj_posn = apparent.position;
        obs.obj_vel = apparent.velocity;
        return 0;
    }

    ExtendedOrbit orbit_;
    double jd_;
    const ExtraStop* stop_;  ///< null once it is made, or when it lies on the other side
};

void set_sky_position(ObservationRecord& obs, const char* packed_id) {
    constexpr double kImplausibleDistance = 100000;
    const Vec3 sight = ecliptic_to_equatorial_j2000(obs.obj_posn - obs.obs_posn);
    obs.r = vec3_length(sight);
    obs.solar_r = vec3_length(obs.obj_posn);
    // An implausible distance is only logged; the fields are still filled in.
    if (obs.r > kImplausibleDistance || obs.r <= 0)
        debug_log("???? bad r: %f %f %f: %s\n", sight.x, sight.y, sight.z, packed_id);
    const double ra = std::atan2(sight.y, sight.x);
    // Adds whole turns until the result is within half a turn of the observed value, so that a
    // plain difference serves as residual. A computed 0.01 against an observed 6.27 becomes about
    // 6.293.
    obs.computed_ra = ra - kTwoPi * std::nearbyint((ra - obs.ra) / kTwoPi);
    obs.computed_dec = obs.r == 0 ? 0 : asin_clamped(sight.z / obs.r);
}

int compute_observations(const OrbitVector& orbit, double epoch, std::span<ObservationRecord> observations,
                         const ExtraStop* stop) {
    const char* const packed_id = observations.empty() ? "" : observations.front().packed_id;
    // Tested before any observation is touched, which is what lets this status promise unchanged
    // fields.
    if (const int flags = unreasonable_orbit_flags(state_of(orbit))) {
        if (debug_level != 0)
            debug_log("Unreasonable orbit (%d) provided to set_locs_extended: %s\n", flags, packed_id);
        return kUnreasonableOrbit;
    }
    // An observation exactly at the epoch goes to the forward pass. The backward pass runs through
    // reverse iterators, so both begin with the observation nearest the epoch and never turn
    // round.
    const auto split = std::find_if(observations.begin(), observations.end(),
                                    [&](const ObservationRecord& obs) { return obs.jd >= epoch; });
    // One pass gets the stop and the other a null pointer, so it is made once. A stop at the epoch
    // itself belongs to the forward pass.
    const bool stop_is_earlier = stop && stop->jd < epoch;
    Pass backward(orbit, epoch, stop_is_earlier ? stop : nullptr);
    Pass forward(orbit, epoch, stop_is_earlier ? nullptr : stop);
    if (const int status = backward.run(std::make_reverse_iterator(split), observations.rend()))
        return status;
    if (const int status = forward.run(split, observations.end()))
        return status;
    for (ObservationRecord& obs : observations)
        set_sky_position(obs, packed_id);
    return 0;
}

}  // namespace

int set_locs(const OrbitVector& orbit, double epoch, std::span<ObservationRecord> observations) {
    return compute_observations(orbit, epoch, observations, nullptr);
}

int set_locs_extended(const OrbitVector& orbit, double epoch, std::span<ObservationRecord> observations,
                      double epoch2, OrbitVector& orbit2) {
    const ExtraStop stop{epoch2, orbit2};
    return compute_observations(orbit, epoch, observations, &stop);
}

std::span<ObservationRecord> trim_excluded_obs(std::span<ObservationRecord> observations) {
    // Only the ends are trimmed. With inclusion flags 0, 1, 0, 1, 0 the middle three remain, the
    // excluded one among them.
    while (!observations.empty() && !observations.front().is_included)
        observations = observations.subspan(1);
    while (!observations.empty() && !observations.back().is_included)
        observations = observations.first(observations.size() - 1);
    return observations;
}

}  // namespace zelvanor
