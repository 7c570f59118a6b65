/*
 * Samples orbits by choosing a distance for the first observation and a place within reach for the
 * last, joining the two by a transfer orbit, and correcting that orbit to the observations in
 * between. A candidate's number gives two fractions, the fractions give the two places, and those
 * give the orbit; crossbreeding enters the same path with fractions of its own. Candidate 0 sets
 * the shared `allowed_ranges` that later candidates and offspring read, so it must come first for
 * an arc. The observations serve as working space, their object positions being overwritten for
 * each orbit tried.
 */
#include "engine/variants/statistical_ranging.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/default_epoch.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/scoring.h"
#include "engine/initial/transfer_orbit.h"
#include "engine/variants/random_deviates.h"
#include "engine/variants/range_intervals.h"
#include "engine/variants/variant_output.h"
#include "lib/support/clocks.h"
#include "lib/support/constants.h"
#include "lib/support/interruption.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"
#include "lib/support/sorting.h"

namespace zelvanor {
namespace {

constexpr int kVariantPrecision = 5;
constexpr int kVariantElementFormat = 10;
constexpr double kMissingOffspringScore = 1e20;

/// The digits of `number` in a base, mirrored behind the point.
double radical_inverse(std::int64_t number, int base) {
    // For number 6 in base 2 the digits 110 become 0.011, which is 0 + 0.25 + 0.125 = 0.375.
    // Number 0 gives 0.
    double inverse = 0;
    for (double place = 1. / base; number > 0; number /= base, place /= base)
        inverse += static_cast<double>(number % base) * place;
    return inverse;
}

/// Places `last` at a fraction of the stretch of its line of sight that a parabola can reach from `first`.
/// False when there is no such stretch; `last` is then at the nearest point.
bool place_within_reach(const ObservationRecord& first, ObservationRecord& last, double fraction) {
    // This projects the object's place at `first` onto the line of sight of `last`, so the
    // distance of `first` must have been set already.
    const double nearest = vec3_dot(first.obj_posn - last.obs_posn, last.vect);
    set_obs_distance(last, nearest);
    // Escape speed squared times the time squared. The smaller solar distance gives the higher
    // speed, and so the wider limit.
    const double reach_squared =
        2 * kSolarGm / std::min(first.solar_r, last.solar_r) * square(last.jd - first.jd);
    // Reach is the hypotenuse and the gap at the nearest point one leg, so the root of the slack
    // is the way left along the line. With a reach of 5 and a gap of 3 it is 4, and fraction -0.5
    // places `last` 2 short of the nearest point.
    const double slack = reach_squared - vec3_distance_squared(first.obj_posn, last.obj_posn);
    set_obs_distance(last, nearest + fraction * std::sqrt(std::max(slack, 0.)));
    return slack >= 0;
}

int make_orbit_at_fractions(SrOrbit& candidate, std::span<ObservationRecord> observations) {
    // The flag holds only while the orbit is being made; its former value is back before any
    // scoring.
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    return sr_orbit_from_range(candidate.orbit, observations, sr_fraction_to_range(candidate.range_fraction),
                               candidate.second_fraction);
}

/// A second linear step settles what the first has left.
bool polish_and_score(SrOrbit& candidate, std::span<ObservationRecord> arc) {
    // With just two observations there are none in between to adjust to, so the orbit is scored as
    // it stands.
    if (arc.size() > 2 && linearize_orbit(arc, candidate.orbit) != 0)
        return false;
    candidate.score = score_candidate_orbit(arc, candidate.orbit, arc.front().jd);
    return true;
}

void write_set_elements(std::span<const SrOrbit> set, std::span<ObservationRecord> arc) {
    const double epoch = arc.front().jd;
    // One epoch, taken from the set's first orbit, serves for all the elements, so that they can
    // be compared. The set must not be empty.
    const double elements_epoch = epoch_to_use(arc, set.front().orbit, epoch);
    const InterruptionWatch watch;
    bool is_last = false;
    for (size_t i = 0; !is_last; ++i) {
        // The interruption is looked at before writing, so that the final call carries `is_last`
        // even when a key cuts the set short.
        is_last = i + 1 == set.size() || watch.user_interrupts();
        // The arc is shared by all variants, so its computed positions must be made anew for this
        // one before the writer gets it.
        set_locs(set[i].orbit, epoch, arc);
        variant_output.write_variant_elements({set[i].orbit, epoch, elements_epoch, arc, kVariantPrecision,
                                               kVariantElementFormat, i == 0, is_last});
    }
}

/// The scored candidate on the line through two others: `a` is at -1 and `b` at 1.
std::optional<SrOrbit> make_offspring(const SrOrbit& a, const SrOrbit& b, double position,
                                      std::span<ObservationRecord> arc) {
    SrOrbit child = a;
    // Positions beyond -1 and 1 extrapolate: between fractions 0.2 and 0.4, position 0 gives 0.3
    // and position 3 gives 0.6.
    child.range_fraction = std::lerp(a.range_fraction, b.range_fraction, (position + 1) / 2);
    child.second_fraction = std::lerp(a.second_fraction, b.second_fraction, (position + 1) / 2);
    // An extrapolated child can leave the sampled region, and `sr_fraction_to_range` asserts that
    // its fraction lies in 0 to 1.
    const bool is_inside =
        child.range_fraction > 0 && child.range_fraction < 1 && std::fabs(child.second_fraction) < 1;
    if (!is_inside || make_orbit_at_fractions(child, arc) != 0)
        return std::nullopt;
    child.score = score_candidate_orbit(arc, child.orbit, arc.front().jd);
    return child;
}

void replace_worse_parent(SrOrbit& a, SrOrbit& b, const std::optional<SrOrbit>& child) {
    // The worse parent is found afresh at each call, so a second child competes with the pair as
    // the first one left it. On equal scores `b` counts as the worse.
    SrOrbit& worse = a.score > b.score ? a : b;
    if (child && child->score < worse.score)
        worse = *child;
}

}  // namespace

int sr_orbit_from_range(OrbitVector& orbit, std::span<ObservationRecord> observations, double r,
                        double second_fraction) {
    // Set before any return, so that no earlier uncertainty parameter outlives even a failed
    // attempt.
    uncertainty_parameter = kUncertaintyNotDetermined;
    const auto arc = trim_excluded_obs(observations);
    if (arc.size() < 2)
        return kRangingTooFewObservations;
    set_obs_distance(arc.front(), r);
    const bool is_within_reach = place_within_reach(arc.front(), arc.back(), second_fraction);
    if (solve_transfer_orbit(orbit, arc.front(), arc.back()) != 0)
        return kRangingTransferFailed;
    if (set_locs(orbit, arc.front().jd, arc) != 0) {
        debug_log("Set_loc fail 1\n");
        return kRangingResidualsFailed;
    }
    // Two observations leave nothing to adjust, so the reach decides the status, though the orbit
    // is filled in either way. With more, the reach is not reported and the status is that of the
    // adjustment.
    if (arc.size() == 2)
        return is_within_reach ? 0 : kRangingOutOfReach;
    return linearize_orbit(arc, orbit);
}

int sr_candidate_orbit(SrOrbit& candidate, std::span<ObservationRecord> observations, int number) {
    uncertainty_parameter = kUncertaintyNotDetermined;
    const auto arc = trim_excluded_obs(observations);
    if (arc.size() < 2) {
        debug_log("SR fail: n_obs = %d\n", static_cast<int>(arc.size()));
        return kRangingTooFewObservations;
    }
    if (number == 0)
        set_allowed_ranges(arc.front(), arc.back());
    // Number 0 gives x = 0.5, hence a range fraction of 0.375, and a second fraction of 2/3 - 1 =
    // -1/3. Number -1 gives 0 and -1, the corner. Widening before adding 1 keeps the largest int
    // from overflowing.
    const double x = radical_inverse(std::int64_t{number} + 1, 2);
    // The slope rises from 0.5 at x = 0 to 1.5 at x = 1, so samples lie three times as densely at
    // the near end as at the far end.
    candidate.range_fraction = x * (x + 1) / 2;  // denser nearby, where the orbits differ most
    candidate.second_fraction = 2 * radical_inverse(std::int64_t{number} + 1, 3) - 1;
    return make_orbit_at_fractions(candidate, arc);
}

std::vector<SrOrbit> build_sr_orbit_set(std::span<ObservationRecord> observations, int first_number,
                                        int count, double time_limit, bool write_set) {
    const auto arc = trim_excluded_obs(observations);
    const double end_time = processor_seconds() + time_limit;
    const InterruptionWatch watch;
    std::vector<SrOrbit> set;
    for (int i = 0; i < count && processor_seconds() < end_time; ++i) {
        if (write_set && watch.user_interrupts())
            break;
        SrOrbit candidate;
        // The sum is made in 64 bits and held at the int limit, since a wrapped number would be
        // negative. A set that starts above 0 uses the `allowed_ranges` left by an earlier call.
        const int status = sr_candidate_orbit(candidate, arc, saturating_int(std::int64_t{first_number} + i));
        // Too short an arc would fail for each later number too, so the loop ends.
        if (arc.size() < 2)
            break;
        if (status == 0 && polish_and_score(candidate, arc))
            set.push_back(candidate);
    }
    // Sorting comes before writing because the writer takes the set's first orbit as its
    // reference.
    shell_sort_with_context(set, compare_sr_orbit_scores);
    if (write_set && !set.empty())
        write_set_elements(set, arc);
    return set;
}

void crossbreed_sr_orbits(std::span<SrOrbit> candidates, std::span<ObservationRecord> observations) {
    if (candidates.size() < 2)
        return;
    RandomStream& picker = crossbreeding_stream;
    const size_t first_pick = picker.next() % candidates.size();
    SrOrbit& a = candidates[first_pick];
    // The step from the first pick is 1 to size - 1, so the two always differ: with 4 candidates,
    // first pick 3 and a draw of 2, the index is (3 + 1 + 2) % 4 = 2.
    SrOrbit& b = candidates[(first_pick + 1 + picker.next() % (candidates.size() - 1)) % candidates.size()];
    debug_log("%f, %f;  %f, %f wrong\n", a.range_fraction, a.second_fraction, b.range_fraction,
              b.second_fraction);
    const auto arc = trim_excluded_obs(observations);
    const std::optional<SrOrbit> midpoint = make_offspring(a, b, 0, arc);
    if (!midpoint)
        return;
    // A parabola is laid through the scores at -1, 0 and 1. Scores of 5 and 3 with 2 at the
    // midpoint give a curvature of 2 and a vertex at (5 - 3) / 8 = 0.25. Without positive
    // curvature there is no minimum to try.
    const double curvature = (a.score + b.score) / 2 - midpoint->score;
    const std::optional<SrOrbit> vertex =
        curvature > 0 ? make_offspring(a, b, (a.score - b.score) / (4 * curvature), arc) : std::nullopt;
    // Logged before the replacements, which overwrite `a` and `b` in place.
    debug_log("Scores %f, %f -> %f, %f\n", a.score, b.score, midpoint->score,
              vertex ? vertex->score : kMissingOffspringScore);
    replace_worse_parent(a, b, midpoint);
    replace_worse_parent(a, b, vertex);
}

int compare_sr_orbit_scores(const SrOrbit& a, const SrOrbit& b) {
    return compare_doubles(a.score, b.score);
}

}  // namespace zelvanor
