/*
 * Computes the signal-to-noise ratio, the exposure or the limiting magnitude of a point source.
 * Each calculator first has `setup_exposure_terms` check the telescope and reduce it to rates per
 * second, then solves snr = signal / sqrt(signal + background) for its own unknown. The ratio
 * follows directly, while the other two are roots of a quadratic.
 */
#include "output/ephemeris/exposure.h"

#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kFwhmPerSigma = 2.354820045030949;

struct FilterResponse {
    double extinction;
    double photon_flux;
};

// In the order of `kLettersOfBand`: one band number indexes both tables.
constexpr FilterResponse kStandardFilters[kBandCount] = {
    {0.6, 550000}, {0.4, 391000}, {0.2, 866000}, {0.1, 1100000}, {0.08, 675000}};
constexpr FilterResponse kNoFilter = {0.2, 4320000};
constexpr FilterResponse kWideFilter = {0.15, 2000000};
constexpr std::string_view kLettersOfBand[kBandCount] = {"Uu", "B", "Vg", "RrWwcoN", "Iizy"};

FilterResponse response_of(char filter) {
    // Has to precede the lookup, because 'N' is also among the letters of the fourth band. A
    // letter without a band gets the values of `kBandR`.
    if (filter == 'N')
        return kNoFilter;
    if (filter == 'W')
        return kWideFilter;
    return kStandardFilters[band_letter_to_class(filter).value_or(kBandR)];
}

// A NaN in a value tested here fails its comparison and so is refused. The strict limit on the
// obstruction keeps the collecting area above zero.
bool is_plausible(const ScopeDetails& scope) {
    return scope.aperture > 0.1 && scope.aperture < 100 && scope.pixel_size > 0.01 &&
           scope.pixel_size < 100 && scope.readnoise > 0 && scope.primary_diam > 1 &&
           scope.primary_diam < 3100 && scope.obstruction_diam >= 0 &&
           scope.obstruction_diam < scope.primary_diam && scope.qe > 0.01 && scope.qe <= 1;
}

/// The variance, in electrons, that sky and read noise add inside the aperture.
double background_variance(const ExposureTerms& terms, double exposure) {
    return terms.n_pixels * (terms.sky_rate * exposure + terms.readnoise_sq);
}

/// The positive x of a x^2 = b x + c.
double positive_root(double a, double b, double c) {
    // With a and c positive the square root exceeds |b|, so the other root is negative. For a = 1,
    // b = 1, c = 6 this gives (1 + 5) / 2 = 3, and 9 = 3 + 6.
    return (b + std::sqrt(b * b + 4 * a * c)) / (2 * a);
}

}  // namespace

std::optional<Band> band_letter_to_class(char letter) {
    for (int band = 0; band < kBandCount; ++band)
        if (contains(kLettersOfBand[band], letter))
            return static_cast<Band>(band);
    return std::nullopt;
}

std::optional<ExposureTerms> setup_exposure_terms(const ScopeDetails& scope_details) {
    const ScopeDetails& scope = scope_details;
    if (!is_plausible(scope))
        return std::nullopt;
    const FilterResponse filter = response_of(scope.filter);
    const double collecting_area = kPi / 4 * (square(scope.primary_diam) - square(scope.obstruction_diam));
    const double detected_rate = collecting_area * filter.photon_flux * scope.qe;
    // The part of a Gaussian image inside a circle of radius `aperture`. When that equals the
    // FWHM, the exponent is -2.77 and the share is 1 - 1/16, about 0.94.
    const double share_in_aperture = 1 - std::exp(-square(scope.aperture * kFwhmPerSigma / scope.fwhm) / 2);
    // Extinction dims only the source; the sky brightness goes in as given.
    return ExposureTerms{
        .extinction = filter.extinction,
        .photon_flux = filter.photon_flux,
        .n_pixels = kPi * square(scope.aperture / scope.pixel_size),
        .sky_rate = square(scope.pixel_size) * detected_rate * flux_ratio(scope.sky_brightness),
        .readnoise_sq = square(scope.readnoise),
        .zero_magnitude_rate =
            share_in_aperture * detected_rate * flux_ratio(filter.extinction * scope.airmass)};
}

double snr_for_exposure(const ScopeDetails& scope_details, double magnitude, double exposure) {
    const std::optional<ExposureTerms> terms = setup_exposure_terms(scope_details);
    if (!terms)
        return kNoExposureResult;
    const double signal = terms->zero_magnitude_rate * flux_ratio(magnitude) * exposure;
    return signal / std::sqrt(signal + background_variance(*terms, exposure));
}

double exposure_for_snr(const ScopeDetails& scope_details, double snr, double magnitude) {
    const std::optional<ExposureTerms> terms = setup_exposure_terms(scope_details);
    if (!terms)
        return kNoExposureResult;
    const double rate = terms->zero_magnitude_rate * flux_ratio(magnitude);
    // Squaring the relation leaves (rate / snr)^2 t^2 = (rate + sky) t + read noise, with the
    // exposure t unknown.
    return positive_root(square(rate / snr), rate + terms->n_pixels * terms->sky_rate,
                         terms->n_pixels * terms->readnoise_sq);
}

double limiting_mag_for_exposure(const ScopeDetails& scope_details, double snr, double exposure) {
    const std::optional<ExposureTerms> terms = setup_exposure_terms(scope_details);
    if (!terms)
        return kNoExposureResult;
    // The exposure is fixed here, so the background is a constant and the signal is the unknown.
    // For a ratio of 10 and a background of 200 the root is 200, and 200 / sqrt(400) = 10.
    const double signal = positive_root(1 / square(snr), 1, background_variance(*terms, exposure));
    return -2.5 * std::log10(signal / exposure / terms->zero_magnitude_rate);
}

}  // namespace zelvanor
