#pragma once
/// One observation with its observed-minus-computed residuals as a line of text.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// The line in the form that the `ResidualFormat` bits choose; the time and RA/dec form bits play no part.
/// Times are UTC. With `kResidualFourDigitYear` the full line is, counting from 0,
///
///     0 time   18 'X' if excluded   20 station   24 RA   38 dec   52 and 58 residuals   65 and 72 distances
///
/// and the short line "YYMMDD COD" and the two residuals, in parentheses if excluded: 23 characters, or 24
/// with the century letter.
std::string format_residual_line(const ObservationRecord& obs, int residual_format);

}  // namespace zelvanor
