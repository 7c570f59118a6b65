/*
 * Hands out one seed per call by searching the observations that earlier seeds left over. When
 * those yield nothing, it starts again on the full sample with a shorter span, until a fresh round
 * fails too.
 */
#include "engine/initial/seed_source.h"

#include <algorithm>
#include <utility>

#include "engine/initial/satellite_guess.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/scoped_value.h"
#include "obs/loading/object_nature.h"

namespace zelvanor {
namespace {

constexpr double kLongestSeedArc = 730;  // days

}  // namespace

SeedSource::SeedSource(std::span<const ObservationRecord> sample, Hypothesis hypothesis)
    : sample_(sample),
      hypothesis_(hypothesis),
      untouched_(sample.begin(), sample.end()),
      longest_span_(hypothesis.host == kSun ? kLongestSeedArc
                                            : longest_satellite_arc(hypothesis.host, sample)) {}

std::optional<SeedOrbit> SeedSource::next() {
    std::optional<SeedOrbit> seed = search_untouched();
    if (!seed && longest_seed_ > 0) {
        untouched_.assign(sample_.begin(), sample_.end());
        // If the longest seed covered 40 days, the new round allows 20. Resetting the record to
        // zero lets a failure of this round end the supply.
        longest_span_ = std::exchange(longest_seed_, 0) / 2;
        seed = search_untouched();
    }
    if (!seed) {
        untouched_.clear();
        return std::nullopt;
    }
    longest_seed_ = std::max(longest_seed_, seed->last_jd - seed->first_jd);
    std::erase_if(untouched_, [&seed](const ObservationRecord& obs) {
        return obs.jd >= seed->first_jd && obs.jd <= seed->last_jd;
    });
    return seed;
}

std::optional<SeedOrbit> SeedSource::search_untouched() {
    if (untouched_.size() < 2)
        return std::nullopt;
    // Scoring reads this global, so an unbound hypothesis lifts the hyperbolic penalty for this
    // search only.
    const ScopedValue waive_penalty(object_nature.is_interstellar,
                                    object_nature.is_interstellar || hypothesis_.is_unbound);
    return run_search_cycles(untouched_, longest_span_, hypothesis_.host);
}

}  // namespace zelvanor
