#include "engine/initial/initial_orbit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_extension.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/default_epoch.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/long_arc_search.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/initial/ranging_search.h"
#include "engine/initial/scoring.h"
#include "engine/initial/sub_arc.h"
#include "engine/initial/sungrazer_search.h"
#include "engine/variants/sr_orbits.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/clocks.h"
#include "lib/support/fatal.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "obs/loading/observation_order.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

// In days.
constexpr double kLongestSungrazerArc = 10;
constexpr double kLongestRangingArc = 20;
constexpr double kLongestWeakArc = 200;

/// With no more nights than this, some orbit fits almost anything.
constexpr int kFewNights = 3;

// Each strategy gets the usable observations from the first to the last included one, sets the orbit, and
// returns its epoch.

double sungrazer_strategy(std::span<ObservationRecord> range, OrbitVector& orbit) {
    const auto arc = best_sub_arc(range, kLongestSungrazerArc);
    for (ObservationRecord& obs : range)
        obs.is_included = obs.is_included && obs.jd >= arc.front().jd && obs.jd <= arc.back().jd;
    perturber_mask = base_perturber_mask;
    const std::optional<OrbitVector> parabola = most_kreutz_like_parabola(arc);
    if (!parabola)
        return circular_guess_through(arc.front(), orbit);
    orbit = *parabola;
    return arc.front().jd;
}

double ranging_strategy(std::span<ObservationRecord> range, OrbitVector& orbit) {
    orbit = sr_orbits.orbits.front();
    sr_orbits_to_monte_stats(epoch_to_use(range, orbit, sr_orbits.epoch));
    return sr_orbits.epoch;
}

double least_squares_strategy(std::span<ObservationRecord> range, OrbitVector& orbit) {
    range = keep_within_ephemeris(range);
    std::optional<GrowingArc> arc = search_long_arc(range);
    if (!arc) {
        sigma_availability = kNoSigmas;
        return circular_guess_through(range.front(), orbit);
    }
    integration_control.deadline = 0;  // the search is over, and its result deserves a proper fit
    fit_all_of_grown_arc(range, *arc);
    orbit = arc->orbit;
    return arc->epoch;
}

using Observations = std::vector<ObservationRecord>;

/// Fills the store of ranging orbits, and returns the observations with the residuals of the typical one.
/// Ranging looks at a sample only, so blunders among the others are excluded here.
std::optional<Observations> try_ranging(Observations observations,
                                        RangingStandard standard = RangingStandard::kPlausible) {
    if (!fill_store_by_ranging(observations, standard) ||
        set_locs(sr_orbits.orbits.front(), sr_orbits.epoch, observations) != 0)
        return std::nullopt;
    const double threshold = blunder_threshold(observations);
    for (ObservationRecord& obs : observations)
        obs.is_included = obs.is_included && residual_in_sigmas(obs) < threshold;
    return observations;
}

/// Several nights leave so few orbits that the samples may all fall beside the good ones.
bool ranging_has_missed(const Observations& ranged) {
    constexpr double kPoorRms = 1.2;  // sigmas
    return count_nights(ranged) > 2 && weighted_rms_of_residuals(ranged) > kPoorRms;
}

std::optional<Observations> try_ranging_without_blunders(Observations observations,
                                                         RangingStandard standard) {
    exclude_blunders_by_ranging(observations);
    return try_ranging(std::move(observations), standard);
}

/// Over a short arc, least squares can bend to a blunder, and its covariance says little once the blunder is
/// gone. Returns ranging's view of the observations `given`, where that is the sounder one.
std::optional<Observations> second_opinion(const Observations& given, const Observations& fitted,
                                           bool is_hyperbola) {
    constexpr double kMisfitRms = 2;  // sigmas
    constexpr int kEnoughToTrust = 8;
    const ScopedValue keep_that_of_fit(uncertainty_parameter);
    if (sigma_availability == kNoSigmas || weighted_rms_of_residuals(fitted) > kMisfitRms)
        return try_ranging_without_blunders(given, RangingStandard::kBestAvailable);
    const int n_fitted = count_included(fitted);
    const bool has_rejected = n_fitted < count_included(given);
    std::optional<Observations> ranged;
    if ((is_hyperbola && count_nights(given) <= kFewNights) || (has_rejected && n_fitted < kEnoughToTrust))
        ranged = try_ranging_without_blunders(given, RangingStandard::kPlausible);
    else if (has_rejected)
        ranged = try_ranging(fitted);
    // One more blunder is far likelier than a hyperbola.
    const int n_needed = is_hyperbola ? n_fitted - 1 : n_fitted;
    return ranged && !ranging_has_missed(*ranged) && count_included(*ranged) >= n_needed ? ranged
                                                                                         : std::nullopt;
}

/// Weeks can be as weak an arc as hours, for a distant object or with few nights.
bool is_weak_arc(std::span<const ObservationRecord> range) {
    const double span = range.back().jd - range.front().jd;
    return span <= kLongestRangingArc ||
           (span < kLongestWeakArc && (sigma_availability == kNoSigmas || count_nights(range) <= kFewNights));
}

double ranging_or_least_squares(std::span<ObservationRecord> range, OrbitVector& orbit) {
    const Observations given(range.begin(), range.end());
    const bool is_short = range.back().jd - range.front().jd <= kLongestRangingArc;
    std::optional<Observations> ranged = is_short ? try_ranging(given) : std::nullopt;
    if (!ranged || ranging_has_missed(*ranged)) {
        const double epoch = least_squares_strategy(range, orbit);
        ranged = is_weak_arc(range) && !user_has_lost_patience()
                     ? second_opinion(given, {range.begin(), range.end()}, is_unbound_orbit(orbit, epoch))
                     : std::nullopt;
        if (!ranged) {
            sr_orbits.orbits.clear();
            if (!get_setting("INCLUDE_ALL").empty())
                include_only_between(range, range.front().jd, range.back().jd);
            return epoch;
        }
    }
    std::copy(ranged->begin(), ranged->end(), range.begin());
    return ranging_strategy(range, orbit);
}

double run_fitting_strategy(std::span<ObservationRecord> range, OrbitVector& orbit) {
    if (const double epoch = single_obs_circular_guess(range, orbit); epoch != 0)
        return epoch;
    reset_improvement_state();
    if (all_obs_from_sungrazer_sites(range))
        return sungrazer_strategy(range, orbit);

    perturber_mask = base_perturber_mask | kAutomaticPerturbers;
    if (is_from_station(range.front(), "Daw") && element_center != kCeresCenter)
        element_center_before_ceres = std::exchange(element_center, kCeresCenter);
    if (debug_level)
        debug_log("  about to search orbits\n");
    const int timeout = setting_as_int("IOD_TIMEOUT");
    const ScopedValue deadline(integration_control.deadline,
                               timeout > 0 ? processor_seconds() + timeout : HUGE_VAL);
    return ranging_or_least_squares(range, orbit);
}

}  // namespace

double initial_orbit(std::span<ObservationRecord> observations, OrbitVector& orbit) {
    ZELVANOR_ASSERT(!observations.empty());
    if (debug_level)
        debug_log("initial_orbit(): %d obs;", static_cast<int>(observations.size()));
    orbit = {};
    sigma_availability = kNoSigmas;
    sr_orbits.orbits.clear();
    const auto range = trim_excluded_obs(sort_usable_first(observations));
    const double epoch = range.empty() ? circular_guess_through(observations.front(), orbit)
                                       : run_fitting_strategy(range, orbit);

    const bool is_from_ranging = sigma_availability == kVariantSetSigmas;
    sort_observations(observations);
    if (is_from_ranging)
        sigmas_orbit_hash =
            orbit_hash(observations, epoch_to_use(observations, orbit, epoch), perturber_mask, kSun);
    if (set_locs(orbit, epoch, observations) != 0)
        set_locs(orbit, epoch, trim_excluded_obs(observations));
    return epoch;
}

}  // namespace zelvanor
