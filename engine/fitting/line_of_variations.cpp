/*
 * Slides an orbit along one direction to where its observations fit best, without propagating an
 * orbit for each candidate shift. One tiny trial shift shows how each observation responds, and
 * the positions are then treated as linear in the shift while many samples are scored. Parabolas
 * refine the local minima among them. The winning orbit is computed in full, and the caller's
 * orbit and observations change only if that succeeds.
 */
#include "engine/fitting/line_of_variations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/fitting/computed_positions.h"
#include "engine/initial/line_of_sight.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"

namespace zelvanor {
namespace {

constexpr int kDefaultDivisions = 10'000;
constexpr int kMostDivisions = 1'000'000;
/// In sigmas: the shift that measures how the observations respond.
constexpr double kTrialShift = 1e-4;
constexpr int kMaxEndDoublings = 20;
constexpr int kParabolaSteps = 5;

// `across` is already divided by the angular sigma, so `across / along` is the miss in sigmas.
// Both branches give 1 at one sigma, so the score has no jump there: a miss of 0.5 scores 0.25,
// and one of 3 scores (2 - 1/3)^2 = 2.78.
double box_term(double across, double along) {
    const double size = std::fabs(across);
    if (size < along)
        return square(across / along);
    return size > 0 ? square(2 - along / size) : square(2.);
}

/// Quantiles of a normal distribution about twice as wide as the formal uncertainty.
const std::vector<double>& sample_shifts() {
    static std::vector<double> shifts;
    const int wanted = setting_as_int("IMPROVE_ALONG_LOV_DIVS");
    // At least three samples, because `best_shift` reads two neighbours inward from each end.
    const int divisions = wanted == 0 ? kDefaultDivisions : std::clamp(wanted, 3, kMostDivisions);
    // The table is rebuilt only when the count changes. The half step keeps the arguments strictly
    // inside (-1, 1), where the inverse is finite: 3 divisions give -2/3, 0 and 2/3, hence shifts
    // of about -2.05, 0 and 2.05.
    if (std::ssize(shifts) != divisions) {
        shifts.resize(divisions);
        for (int k = 0; k < divisions; ++k)
            shifts[k] = 3 * inverse_erf((k + 0.5) * 2 / divisions - 1);
    }
    return shifts;
}

// The two spans must hold the same observations in the same order, since they are paired by index.
// Dividing by the trial shift makes `delta` a change per unit of shift.
std::vector<LovOffset> measure_offsets(std::span<const ObservationRecord> nominal,
                                       std::span<const ObservationRecord> shifted) {
    std::vector<LovOffset> offsets;
    for (size_t i = 0; i < nominal.size(); ++i) {
        const ObservationRecord& obs = nominal[i];
        if (!obs.is_included || is_radar(obs))
            continue;
        const double sigma = std::hypot(obs.posn_sigma_1, obs.posn_sigma_2) * kRadiansPerArcsec;
        const auto in_sigmas = [&](const Vec3& vector) {
            const Vec3 sky = sky_plane_components(obs, vector);
            return Vec3{sky.x / sigma, sky.y / sigma, sky.z};
        };
        offsets.push_back({in_sigmas(obs.obj_posn - obs.obs_posn),
                           in_sigmas((shifted[i].obj_posn - obs.obj_posn) / kTrialShift)});
    }
    return offsets;
}

struct LovSample {
    double shift;
    double score;
};

struct LovSearch {
    std::span<const LovOffset> offsets;

    LovSample sample(double shift) const { return {shift, box_distance_score(offsets, shift)}; }

    /// Moves an end sample outward for as long as it is the lowest, to get a minimum between samples.
    void push_outward(LovSample& end, const LovSample& next, const LovSample& third) const {
        // Each step doubles the distance from `next`, which stays put: with `next` at -1, an end
        // at -2 goes to -3, -5, -9. Once the end scores higher than `next`, it can close a bracket
        // around it.
        for (int i = 0; i < kMaxEndDoublings && end.score < next.score && (i == 0 || end.score < third.score);
             ++i)
            end = sample(2 * end.shift - next.shift);
    }

    /// The lowest point of a few parabolic steps from three samples around a minimum.
    LovSample refine(std::span<const LovSample, 3> around) const {
        std::array<double, 3> x{around[0].shift, around[1].shift, around[2].shift};
        std::array<double, 3> y{around[0].score, around[1].score, around[2].score};
        LovSample best = around[1];
        for (int step = 0; step < kParabolaSteps; ++step) {
            const LovSample vertex = sample(parabola_vertex(x, y));
            if (!std::isfinite(vertex.shift))
                break;
            if (vertex.score < best.score)
                best = vertex;
            // The oldest point drops out wherever the new one lies, so the three may stop
            // bracketing the minimum; `best` keeps a step uphill from doing harm.
            x = {x[1], x[2], vertex.shift};
            y = {y[1], y[2], vertex.score};
        }
        return best;
    }

    double best_shift() const {
        std::vector<LovSample> samples;
        for (const double shift : sample_shifts())
            samples.push_back(sample(shift));
        const size_t last = samples.size() - 1;
        push_outward(samples[0], samples[1], samples[2]);
        push_outward(samples[last], samples[last - 1], samples[last - 2]);
        // The shift stays 0 if no inner sample is strictly lower than both neighbours, as when
        // there are no offsets and every score is 0.
        LovSample best{0, HUGE_VAL};
        for (size_t k = 1; k < last; ++k) {
            if (!(samples[k].score < samples[k - 1].score && samples[k].score < samples[k + 1].score))
                continue;
            const LovSample minimum = refine(std::span(samples).subspan(k - 1).first<3>());
            if (minimum.score < best.score)
                best = minimum;
        }
        return best.shift;
    }
};

}  // namespace

double box_distance_score(std::span<const LovOffset> offsets, double x) {
    double score = 0;
    for (const LovOffset& offset : offsets) {
        const Vec3 sky = offset.base + x * offset.delta;
        score += box_term(sky.x, sky.z) + box_term(sky.y, sky.z);
    }
    return score;
}

double lov_improvement_step(OrbitVector& orbit, double epoch, const OrbitVector& direction,
                            std::span<ObservationRecord> observations) {
    const auto arc = trim_excluded_obs(observations);
    std::vector<ObservationRecord> trial(arc.begin(), arc.end());
    // Work goes on in a copy, so a failure here or at the second computation leaves the orbit and
    // observations as they were.
    if (arc.empty() || set_locs(add_scaled(orbit, kTrialShift, direction), epoch, trial) != 0)
        return 0;
    const std::vector<LovOffset> offsets = measure_offsets(arc, trial);
    const double shift = LovSearch{offsets}.best_shift();
    const OrbitVector moved = add_scaled(orbit, shift, direction);
    if (set_locs(moved, epoch, trial) != 0)
        return 0;
    std::copy(trial.begin(), trial.end(), arc.begin());
    orbit = moved;
    return shift;
}

double inverse_erf(double x) {
    constexpr double kTail = 0.915;
    constexpr int kMaxHalleySteps = 11;
    constexpr double kSettledStep = 1e-14;
    if (x < -kTail)
        return -inverse_erf(-x);
    // Rough first guesses, within a few percent, which Halley's steps then polish: near the tail,
    // from erfc(y) ~ exp(-y^2); elsewhere, a fitted odd polynomial.
    double y = x > kTail ? std::sqrt(-std::log(1 - x)) - 0.34
                         : x * (0.8963 + square(x) * (0.0889 + 0.494 * square(x)));
    for (int i = 0; i < kMaxHalleySteps; ++i) {
        const double error = std::erf(y) - x;
        const double slope = 2 * std::numbers::inv_sqrtpi * std::exp(-square(y));
        // Halley's step for erf(y) - x: the second derivative is -2y times the first, which yields
        // the `y * error` term.
        const double step = -error / (slope + y * error);
        y += step;
        if (std::fabs(step) <= kSettledStep)
            break;
    }
    return y;
}

// The points need not be sorted or evenly spaced. For (0, 4), (1, 1), (3, 1), c = -9 and e = -3,
// so the vertex is at -24 / -12 = 2. Points on a straight line give an infinity or NaN.
double parabola_vertex(std::span<const double, 3> x, std::span<const double, 3> y) {
    const double d1 = x[1] - x[0];
    const double d2 = x[2] - x[0];
    const double c = d2 * (y[1] - y[0]);
    const double e = d1 * (y[2] - y[0]);
    return x[0] + (d2 * c - d1 * e) / (2 * (c - e));
}

}  // namespace zelvanor
