#pragma once
/// The CCD equation for a point source, solved for each of its three quantities. Exposures are in seconds.

#include <optional>

#include "output/ephemeris/scope_details.h"
#include "output/ephemeris/sky_model.h"

namespace zelvanor {

/// What the calculators answer for a telescope whose values are out of range.
inline constexpr double kNoExposureResult = -99;

/// The band nearest to a filter letter; nothing for a letter we do not know.
std::optional<Band> band_letter_to_class(char letter);

struct ExposureTerms {
    double extinction = 0;   ///< magnitudes per air mass
    double photon_flux = 0;  ///< per second and square cm, from magnitude 0
    double n_pixels = 0;     ///< in the photometric aperture
    double sky_rate = 0;     ///< electrons per pixel and second
    double readnoise_sq = 0;
    double zero_magnitude_rate = 0;  ///< electrons per second inside the aperture, from magnitude 0
};

/// Nothing when a value of the telescope is out of range.
std::optional<ExposureTerms> setup_exposure_terms(const ScopeDetails& scope_details);

double snr_for_exposure(const ScopeDetails& scope_details, double magnitude, double exposure);
double exposure_for_snr(const ScopeDetails& scope_details, double snr, double magnitude);
double limiting_mag_for_exposure(const ScopeDetails& scope_details, double snr, double exposure);

}  // namespace zelvanor
