/*
 * Improves an orbit by one least-squares step on how far away, and where on the sky, two
 * observations lie. Each trial moves the two ends, joins them by a transfer orbit and compares
 * that with the included observations; small trial changes give the partial derivatives, and the
 * solved corrections then build the new orbit. The mode decides what the parameters mean, and one
 * routine applies them both in the trials and in the final step. The trials overwrite computed
 * values in the caller's records, so a successful step ends with `set_locs` for the new orbit.
 */
#include "engine/initial/extended_herget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/least_squares.h"
#include "engine/fitting/residuals.h"
#include "engine/initial/herget.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/transfer_orbit.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

constexpr int kParamCountBits = 0xf;
constexpr int kMaxHergetParams = 6;
constexpr int kOffsetParams = 4;
constexpr double kPartialStep = 1e-6;
/// Makes a step in a distance parameter about as visible as the same step in an offset.
constexpr double kDistanceGain = 100;

using HergetParams = std::array<double, kMaxHergetParams>;

int param_count(int mode) {
    return mode & kParamCountBits;
}

bool scales_distances(int mode) {
    return mode == kHergetDistances || mode == kHergetDistancesAndOffsets;
}

bool scales_body_range(int mode) {
    return mode == kHergetBodyRange || mode == kHergetBodyRangeAndOffsets;
}

bool has_offsets(int mode) {
    return mode == kHergetOffsets || mode == kHergetDistancesAndOffsets || mode == kHergetBodyRangeAndOffsets;
}

void offset_on_sky(ObservationRecord& obs, double ra_offset, double dec_offset) {
    if (ra_offset == 0 && dec_offset == 0)
        return;
    obs.ra += ra_offset;
    obs.dec += dec_offset;
    set_obs_vector(obs);
}

/// The observations to fit, and copies of the two that the parameters move.
struct MovableArc {
    std::span<ObservationRecord> observations;
    // Copies, so that `set_locs` on the range during the trials leaves the starting distances
    // alone.
    ObservationRecord first, second;
    int mode;
};

// With one selected, or three, the first and last of the range serve as the ends. `range` must not
// be empty.
MovableArc make_movable_arc(std::span<ObservationRecord> range, int mode) {
    const auto is_selected = [](const ObservationRecord& obs) { return (obs.flags & OBS_SELECTED) != 0; };
    if (std::count_if(range.begin(), range.end(), is_selected) != 2)
        return {range, range.front(), range.back(), mode};
    return {range, *std::find_if(range.begin(), range.end(), is_selected),
            *std::find_if(range.rbegin(), range.rend(), is_selected), mode};
}

// `orbit` comes by value, so each trial starts from the same one. The transfer orbit holds at the
// time of `arc.first`, which need not be the caller's epoch.
int residuals_for(const MovableArc& arc, OrbitVector orbit, const HergetParams& params,
                  std::vector<double>& residuals) {
    if (const int status = transfer_orbit_from_herget_params(orbit, params, arc.first, arc.second, arc.mode))
        return status;
    if (const int status = set_locs(orbit, arc.first.jd, arc.observations))
        return status;
    residuals = included_residuals_in_sigmas(arc.observations);
    return 0;
}

int solve_for_params(const MovableArc& arc, const OrbitVector& orbit, HergetParams& corrections) {
    const int n_params = param_count(arc.mode);
    std::vector<double> base, varied;
    if (const int status = residuals_for(arc, orbit, {}, base))
        return status;
    std::vector<HergetParams> partials(base.size());
    // One-sided differences: each parameter in turn is moved by 1e-6 from zero, which for a
    // distance means a factor of 1.0001.
    for (int param = 0; param < n_params; ++param) {
        HergetParams params{};
        params[param] = kPartialStep;
        if (const int status = residuals_for(arc, orbit, params, varied))
            return status;
        for (size_t row = 0; row < base.size(); ++row)
            partials[row][param] = (varied[row] - base[row]) / kPartialStep;
    }
    Lsquare lsquare = lsquare_create(n_params);
    // The sign is turned because the corrections have to cancel the base residuals. These are
    // already in sigmas, hence the weight of 1.
    for (size_t row = 0; row < base.size(); ++row)
        lsquare_accumulate(lsquare, -base[row], 1, partials[row]);
    return lsquare_solve(lsquare, corrections) == kLsquareSolved ? 0 : kExtendedHergetUnsolvable;
}

/// Shortens the step so that neither distance changes by more than a third.
void limit_distance_changes(HergetParams& corrections) {
    // A correction of 0.01 would double a distance: the excess is 3, and a third of the step gives
    // a factor of 1.333. The offsets shrink alike, which keeps the direction of the step.
    const double excess = 3 * kDistanceGain * std::max(std::fabs(corrections[0]), std::fabs(corrections[1]));
    for (double& correction : corrections)
        correction /= std::max(excess, 1.);
}

/// The step, without the residuals of its result.
int fit_herget_params(OrbitVector& orbit, std::span<ObservationRecord> range, int mode, double epoch) {
    const MovableArc arc = make_movable_arc(range, mode);
    HergetParams corrections{};
    if (const int status = solve_for_params(arc, orbit, corrections))
        return status;
    // In the other modes the second correction is not a distance, so the limit does not apply to
    // them.
    if (scales_distances(mode))
        limit_distance_changes(corrections);
    OrbitVector improved = orbit;
    if (const int status =
            transfer_orbit_from_herget_params(improved, corrections, arc.first, arc.second, mode))
        return status;
    if (const int status = propagate_orbit_double(improved, arc.first.jd, epoch))
        return status;
    // Assigned last, so a failure above leaves the caller's orbit unchanged.
    orbit = improved;
    return 0;
}

}  // namespace

int transfer_orbit_from_herget_params(OrbitVector& orbit, std::span<const double> params,
                                      ObservationRecord first, ObservationRecord second, int mode) {
    if (has_offsets(mode)) {
        // The offsets are the last four parameters: they start at index 2 of 6, 1 of 5 or 0 of 4.
        const auto offsets = params.subspan(param_count(mode) - kOffsetParams);
        offset_on_sky(first, offsets[0], offsets[1]);
        offset_on_sky(second, offsets[2], offsets[3]);
    }
    if (scales_body_range(mode))
        return transfer_orbit_at_body_range(orbit, first, second,
                                            first.solar_r * (1 + kDistanceGain * params[0]));
    if (scales_distances(mode)) {
        first.r *= 1 + kDistanceGain * params[0];
        second.r *= 1 + kDistanceGain * params[1];
    }
    return solve_transfer_orbit(orbit, first, second);
}

int herget_step_n_params(OrbitVector& orbit, std::span<ObservationRecord> observations, int mode,
                         double epoch) {
    const auto range = trim_excluded_obs(observations);
    if (range.size() < 2)
        return kExtendedHergetTooFewObservations;
    // Rejects an unknown mode before its low bits are used as a count; they can reach 15, and
    // `HergetParams` holds six.
    if (!has_offsets(mode) && !scales_distances(mode) && !scales_body_range(mode))
        return kExtendedHergetUnsolvable;
    const int status = fit_herget_params(orbit, range, mode, epoch);
    // Done after a failure too, since the trials may have left the records computed for other
    // orbits.
    set_locs(orbit, epoch, range);
    return status;
}

int linearize_orbit(std::span<ObservationRecord> observations, OrbitVector& orbit) {
    const RealObsRange usable = get_real_obs_range(observations);
    if (usable.count < 2)
        return kExtendedHergetTooFewObservations;
    if (unreasonable_orbit_flags(state_of(orbit)))
        return kExtendedHergetUnreasonableOrbit;
    const auto range = observations.subspan(usable.first, usable.last - usable.first + 1);
    const double epoch = range.front().jd;
    // The smaller of the two end distances decides how long an arc is accepted.
    if (range.back().jd - epoch > herget_arc_limit(std::min(range.front().r, range.back().r)))
        return kExtendedHergetArcTooLong;
    if (const int status = fit_herget_params(orbit, range, kHergetOffsets, epoch))
        return status;
    return set_locs(orbit, epoch, range);
}

}  // namespace zelvanor
