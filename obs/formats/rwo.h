// The residual files (".rwo") of orbit-computation services, rewritten as 80-column lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvanor {

/// The reference given to a converted line that has none of its own.
inline constexpr std::string_view kRwoReference = ".rwo ";

/// What an optical line says beyond 80 columns. Arcseconds, and magnitudes.
struct RwoWeights {
    double ra_bias = 0;
    double dec_bias = 0;
    double ra_sigma = 0;
    double dec_sigma = 0;
    double mag_sigma = 0;  ///< 0 when the line gives none
};

struct RwoConversion {
    std::optional<RwoWeights> weights;  ///< for an optical line
    std::string radar_second_line;      ///< for a radar line: the 'r' line of the pair
};

/// Rewrites an optical, spacecraft-offset, roving-site or radar RWO line in place as an 80-column
/// line. Any other line stays as it is and gives nothing, at next to no cost.
std::optional<RwoConversion> rwo_to_mpc(std::string& line);

/// True for the header line by which an RWO file says that its sigmas follow an error model.
bool declares_rwo_error_model(std::string_view line);

}  // namespace zelvanor
