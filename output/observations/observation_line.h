#pragma once
/// An observation written back as a line of the Minor Planet Center's format.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// The 80 columns of a record; for radar, its first line as it was read. Of the `ResidualFormat` word only
/// the RA/dec form counts. Columns 57-65 hold the sigmas while `show_sigmas_in_obs_lines` is on, and column
/// 65 marks an observation that is excluded ('x') or never to be included ('!').
std::string rebuild_observation_line(const ObservationRecord& obs, int residual_format);

/// Lets the engine's log show observations as lines of this form.
void install_observation_line_writer();

/// Three characters for a sigma in arcseconds, with a unit letter where it is tiny or huge: "50m", ".25",
/// "1.5", "120", "20'", " 3d"; "---" beyond that.
std::string format_sigma_compact(double sigma);

}  // namespace zelvanor
