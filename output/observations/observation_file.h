#pragma once
/// The observations of an object as a file that the reader accepts again. A file that cannot be written is
/// reported to the user, and the result is false.

#include <span>
#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// In the configuration directory; the file gets the per-process form of this name.
inline std::string observation_file_name = "observe.txt";

/// Writes each record's 80-column line and second line, after a "COM Posn sigma" line wherever the error
/// ellipse changes. An excluded radar pair stands between "COM suppress_obs" and "COM include_obs".
bool write_observation_file(std::span<const ObservationRecord> observations, bool append,
                            int residual_format);

/// The same file with the positions and magnitudes that the orbit predicts in place of the observed ones.
bool write_computed_observation_file(std::span<const ObservationRecord> observations, bool append,
                                     int residual_format);

}  // namespace zelvanor
