#pragma once
/// What is known about the uncertainty of the current orbit.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "obs/observation.h"

namespace zelvanor {

enum SigmaAvailability : int {
    kNoSigmas = 0,
    kCovarianceSigmas = 1,  ///< of the last fit, in "covar.txt"
    kMonteCarloSigmas = 2,  ///< in "monte.txt"
    kVariantSetSigmas = 3,  ///< in "monte.txt", with the orbits in `sr_orbits`
};

/// Whoever changes the orbit or loads another object resets it.
inline SigmaAvailability sigma_availability = kNoSigmas;

/// The `orbit_hash` of the set-up that the sigmas belong to.
inline std::uint32_t sigmas_orbit_hash = 0;

inline constexpr double kUncertaintyNotDetermined = 99;
inline constexpr double kUncertaintyNotComputable = 97;

/// The Minor Planet Center's U: the logarithm of the along-track uncertainty after a decade.
inline double uncertainty_parameter = kUncertaintyNotDetermined;

/// False while `uncertainty_parameter` holds one of the codes above.
inline bool has_uncertainty_parameter() {
    constexpr double kLowestCode = 90;
    return uncertainty_parameter < kLowestCode;
}

/// The axes of the one-sigma ellipsoid of the last fit, at its epoch, the longest first: one for each
/// fitted parameter, with 0 for the parameters that were held. Empty unless that fit had at least six
/// parameters and a positive definite covariance.
inline std::vector<OrbitVector> eigenvects;

/// The orbit moved by `sigmas` along the line of variations; unchanged while `eigenvects` is empty.
OrbitVector step_along_eigenvector(const OrbitVector& orbit, double sigmas);

/// A fingerprint of everything that sigmas depend on besides the orbit: `sigma_availability`, the epoch,
/// the perturbers, the centre, and the times and sigmas of the included observations.
std::uint32_t orbit_hash(std::span<const ObservationRecord> observations, double epoch,
                         PerturberMask perturbers, int center);

}  // namespace zelvanor
