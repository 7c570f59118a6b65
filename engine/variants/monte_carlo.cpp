/*
 * Represents the uncertainty of an orbit by a cloud of random variants drawn from its covariance
 * eigenvectors. `generate_orbital_mc` draws them, carries each to the second epoch, and publishes
 * them in the shared `sr_orbits`, from which the element output, the vector file and the
 * statistics are then made. It needs the eigenvectors that a fit leaves in `eigenvects`.
 */
#include "engine/variants/monte_carlo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/random_deviates.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/variant_output.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/interruption.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kVariantPrecision = 6;
constexpr int kVariantElementFormat = 6;

/// A Gaussian deviate within SIGMA_RANGE; a setting that is no interval does not confine it.
double confined_gaussian() {
    constexpr int kMaxDraws = 100'000;
    std::string_view text = get_setting("SIGMA_RANGE");
    const std::optional<double> low = take_double(text);
    // Steps over the single separator, so "-1,2" reads as -1 and 2.
    text = slice(text, 1);
    const std::optional<double> high = take_double(text);
    double deviate = rand_gaussian();
    if (!low || !high || *low > *high)
        return deviate;
    // The cap on draws ends the loop even for an interval that is practically never hit.
    for (int draw = 1; draw < kMaxDraws && (deviate < *low || deviate > *high); ++draw)
        deviate = rand_gaussian();
    // Of an interval too remote to be hit, nearly all the probability lies at the near end.
    return std::clamp(deviate, *low, *high);
}

/// Empty when the user interrupts.
std::vector<OrbitVector> draw_variants(const OrbitVector& orbit, double epoch, double second_epoch) {
    const InterruptionWatch watch;
    std::vector<OrbitVector> variants;
    for (int i = 0; i < sr_orbits.capacity; ++i) {
        OrbitVector variant = random_orbit_from_covariance(orbit).value_or(RandomOrbit{orbit}).orbit;
        const int status = propagate_orbit_double(variant, epoch, second_epoch);
        // These outcomes abandon the whole set. Any other failed propagation drops just its own
        // variant, so the result can hold fewer than `sr_orbits.capacity`.
        if (status == kOutsideAllowedTimes || status == kKeyPressed || watch.user_interrupts())
            return {};
        if (status == kIntegrationDone)
            variants.push_back(variant);
    }
    return variants;
}

void write_variant_elements(std::span<ObservationRecord> observations) {
    const std::vector<OrbitVector>& variants = sr_orbits.orbits;
    const InterruptionWatch watch;
    bool is_last = false;
    for (size_t i = 0; !is_last; ++i) {
        // An interruption makes the current variant the last one, so the writer still gets its
        // closing call. The loop relies on there being at least one variant, which the caller
        // checks.
        is_last = i + 1 == variants.size() || watch.user_interrupts();
        variant_output.write_variant_elements({variants[i], sr_orbits.epoch, sr_orbits.epoch, observations,
                                               kVariantPrecision, kVariantElementFormat, i == 0, is_last});
    }
}

void write_variant_vectors() {
    const std::string& name = get_setting("VARIANT_VECT_FILE");
    if (name.empty())
        return;
    std::string text = format_text("Epoch JD %f TDT\n", sr_orbits.epoch);
    for (const OrbitVector& variant : sr_orbits.orbits) {
        // From AU and AU/day to km and km/s.
        const Vec3 km = position_of(variant) * kKmPerAu;
        const Vec3 km_per_second = velocity_of(variant) * kKmPerAu / kSecondsPerDay;
        append_format(text, "%+17.6f %+17.6f %+17.6f %+14.12f %+14.12f %+14.12f\n", km.x, km.y, km.z,
                      km_per_second.x, km_per_second.y, km_per_second.z);
    }
    if (!write_program_file(name, "wb", text))
        report_file_error(name);
}

}  // namespace

std::optional<RandomOrbit> random_orbit_from_covariance(const OrbitVector& orbit) {
    if (eigenvects.empty())
        return std::nullopt;
    RandomOrbit result{orbit};
    for (size_t i = 0; i < eigenvects.size(); ++i) {
        // SIGMA_RANGE confines only the deviate along the first eigenvector.
        const double deviate = i == 0 ? confined_gaussian() : rand_gaussian();
        result.orbit = add_scaled(result.orbit, deviate, eigenvects[i]);
        // Deviates of 1 and 2 sigmas sum to 5, a squared distance from the nominal orbit in units
        // of sigma.
        result.sum_of_squares += square(deviate);
    }
    return result;
}

int generate_orbital_mc(const OrbitVector& orbit, std::span<ObservationRecord> observations, double epoch,
                        double second_epoch) {
    if (eigenvects.empty())
        return -1;
    // Drawn into a local list, so an interrupted run leaves the earlier contents of `sr_orbits`
    // alone.
    std::vector<OrbitVector> variants = draw_variants(orbit, epoch, second_epoch);
    if (variants.empty())
        return -1;
    sr_orbits.orbits = std::move(variants);
    sr_orbits.epoch = second_epoch;
    // Earlier sigmas do not belong to these variants, so they are withdrawn before the output and
    // computed anew afterwards.
    sigma_availability = kNoSigmas;
    write_variant_elements(observations);
    write_variant_vectors();
    // Brings the observations back to the nominal orbit at its own epoch after the variants have
    // been written.
    set_locs(orbit, epoch, observations);
    sr_orbits_to_monte_stats(second_epoch);
    // Ties the new sigmas to these observations, the second epoch and the perturbers in use.
    sigmas_orbit_hash = orbit_hash(observations, second_epoch, perturber_mask, kSun);
    return 0;
}

}  // namespace zelvanor
