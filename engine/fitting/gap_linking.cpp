#include "engine/fitting/gap_linking.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/conic_fit.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/scoring.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr size_t kArcSampleSize = 10;
constexpr size_t kNightSampleSize = 3;

// The share of its motion by which an asteroid, and a satellite, typically departs from a fixed ellipse.
constexpr double kAsteroidPerturbation = 1e-3;
constexpr double kSatellitePerturbation = 1e-2;
/// Each round of accounting for the perturbations leaves this share of them unknown.
constexpr double kSlackPerRound = 0.03;
constexpr int kPerturbationRounds = 3;

// The walk over 1/a: a step moves the object by this many radians along its orbit at the remote night, and
// changes 1/a by at most this fraction.
constexpr double kPhaseStep = 0.3;
constexpr double kLargestRelativeAxisStep = 0.1;
/// The largest semimajor axis tried, in units of the present distance from the central body.
constexpr double kLargestAxis = 30;
constexpr int kMostStepsEachWay = 250;

// Rises of chi-square above the best: still allowed by the arc, and as good as the best link.
constexpr double kAllowedRise = 25;
constexpr double kRivalRise = 16;
/// Above this no least-squares fit will rescue a link.
constexpr double kHopelessChiSquared = 5000;
constexpr size_t kMostRivals = 6;

double gap_of(const ConicProblem& problem) {
    return std::fabs(problem.observations[problem.first_remote].jd - problem.epoch);
}

/// Adds the orbits that the arc allows as 1/a rises (`direction` 1) or falls (-1).
void walk_inverse_axis(const ConicProblem& problem, ConicSolution from, int direction,
                       std::vector<StateVector>& family) {
    double least = from.chi_squared;
    double inverse_axis = problem.inverse_axis_of(from.state);
    const double smallest = 1 / (kLargestAxis * vec3_length(from.state.position));
    for (int step = 0; step < kMostStepsEachWay; ++step) {
        inverse_axis = std::max(inverse_axis, smallest);
        const double phase = std::sqrt(problem.gm * cube(inverse_axis)) * gap_of(problem);
        inverse_axis *= 1 + direction * std::min(kPhaseStep / (1.5 * phase), kLargestRelativeAxisStep);
        from = problem.fit_at_inverse_axis(from.state, inverse_axis);
        if (inverse_axis < smallest || !(from.chi_squared < least + kAllowedRise))
            return;
        least = std::min(least, from.chi_squared);
        family.push_back(from.state);
    }
}

/// In order of 1/a.
std::vector<StateVector> orbits_allowed_by_arc(const ConicProblem& problem, const StateVector& start) {
    const ConicSolution nominal = problem.fit_at_inverse_axis(start, problem.inverse_axis_of(start));
    std::vector<StateVector> family{nominal.state};
    walk_inverse_axis(problem, nominal, -1, family);
    std::reverse(family.begin(), family.end());
    walk_inverse_axis(problem, nominal, 1, family);
    return family;
}

/// Sorts best first, and drops what is much worse than the best or the same orbit again.
void keep_rivals(std::vector<ConicSolution>& links, double rise) {
    std::erase_if(links, [](const ConicSolution& link) { return !(link.chi_squared < kHopelessChiSquared); });
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& a, const auto& b) { return a.chi_squared < b.chi_squared; });
    std::vector<ConicSolution> rivals;
    for (const ConicSolution& link : links) {
        const auto is_same = [&link](const ConicSolution& rival) {
            return vec3_length(link.state.velocity - rival.state.velocity) <
                   1e-4 * vec3_length(link.state.velocity);
        };
        const double limit = 2 * links.front().chi_squared + rise;
        if (rivals.size() < kMostRivals && link.chi_squared < limit &&
            std::none_of(rivals.begin(), rivals.end(), is_same))
            rivals.push_back(link);
    }
    links = std::move(rivals);
}

/// Fits from every orbit of the family that comes nearer to the night than its neighbours do.
std::vector<ConicSolution> two_body_links(const ConicProblem& problem, std::span<const StateVector> family) {
    std::vector<double> misses{HUGE_VAL};
    for (const StateVector& state : family)
        misses.push_back(problem.remote_miss(state));
    misses.push_back(HUGE_VAL);
    std::vector<ConicSolution> links;
    for (size_t i = 0; i < family.size(); ++i)
        if (misses[i + 1] <= misses[i] && misses[i + 1] <= misses[i + 2])
            links.push_back(problem.fit(family[i]));
    return links;
}

void account_for_perturbations(ConicProblem problem, const StateVector& center, ConicSolution& link) {
    const std::span observations(problem.observations);
    for (int round = 0; round < kPerturbationRounds; ++round) {
        const OrbitVector orbit = make_orbit_vector(link.state + center);
        if (!(link.chi_squared < kHopelessChiSquared) ||
            set_locs(orbit, problem.epoch, observations.first(problem.first_remote)) != 0 ||
            set_locs(orbit, problem.epoch, observations.subspan(problem.first_remote)) != 0) {
            link.chi_squared = HUGE_VAL;
            return;
        }
        problem.calibrate(link.state, observations.size());
        problem.remote_slack *= kSlackPerRound;
        link = problem.fit(link.state);
    }
}

/// The observations of the arc must carry the computed positions of `start`.
ConicProblem make_problem(std::vector<ObservationRecord> arc, std::span<const ObservationRecord> night,
                          const CenteredState& start, double epoch) {
    const double range = arc.front().r;
    const size_t arc_size = arc.size();
    ConicProblem problem{epoch, body_gm(start.body), std::move(arc), arc_size};
    for (const ObservationRecord& obs : thin_out(night, kNightSampleSize))
        problem.observations.push_back(obs);
    for (const ObservationRecord& obs : problem.observations)
        problem.displacements.push_back(retarded_position(start.body, obs));
    const double path = vec3_length(start.state.velocity) * gap_of(problem);
    problem.remote_slack = start.body == kSun
                               ? kAsteroidPerturbation * path / vec3_length(start.state.position)
                               : kSatellitePerturbation * path / range;
    problem.calibrate(start.state, arc_size);
    return problem;
}

}  // namespace

std::vector<OrbitVector> link_across_gap(std::span<const ObservationRecord> arc,
                                         std::span<const ObservationRecord> night, const OrbitVector& orbit,
                                         double epoch) {
    std::vector<ObservationRecord> sample = thin_out_included(arc, kArcSampleSize);
    if (set_locs(orbit, epoch, sample) != 0)
        return {};
    const CenteredState start = is_satellite_orbit(orbit, epoch) ? dominant_body(epoch, state_of(orbit))
                                                                 : CenteredState{kSun, state_of(orbit)};
    const StateVector center = state_of(orbit) - start.state;
    const ConicProblem problem = make_problem(std::move(sample), night, start, epoch);
    std::vector<ConicSolution> links = two_body_links(problem, orbits_allowed_by_arc(problem, start.state));
    keep_rivals(links, 4 * kRivalRise);
    for (ConicSolution& link : links)
        account_for_perturbations(problem, center, link);
    keep_rivals(links, kRivalRise);

    std::vector<OrbitVector> orbits;
    for (const ConicSolution& link : links) {
        if (debug_level)
            debug_log("   Link: a = %f, chi-square %f\n", 1 / problem.inverse_axis_of(link.state),
                      link.chi_squared);
        set_state(orbits.emplace_back(orbit), link.state + center);
    }
    return orbits;
}

}  // namespace zelvanor
