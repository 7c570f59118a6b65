#pragma once
/// The residuals of an observation in fields of fixed width.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// Six characters each; residuals in arcseconds take ten with `kResidualComputerFriendly`.
struct ResidualFields {
    std::string first;
    std::string second;
};

/// The pair that the `ResidualFormat` bits choose: RA and dec, along and across the track, or along the axes
/// of the error ellipse in sigmas. For radar it is the delay (in 0.1 microsecond) and the Doppler shift (in
/// 0.1 Hz), or both in sigmas.
ResidualFields format_residual_fields(const ObservationRecord& obs, int residual_format);

/// The unsigned total residual on the sky, and the magnitude residual.
ResidualFields format_total_and_magnitude_fields(const ObservationRecord& obs, int residual_format);

/// Seven characters for the observed minus the computed magnitude; dashes without either.
std::string format_magnitude_residual(const ObservationRecord& obs);

/// Six characters for a signed time in seconds, in a unit from "ms" to "d".
std::string format_time_residual(double seconds);

/// Four characters for a value that is not negative, with a prefix letter from 9999 on: "9.90", " 12k".
std::string format_value_si4(double value);

}  // namespace zelvanor
