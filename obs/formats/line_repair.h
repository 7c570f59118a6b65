// Repair of hand-typed or mangled observation lines (the setting FIX_OBSERVATIONS).
#pragma once

#include <string>

namespace zelvanor {

enum LineRepairBits : int {
    kLineAligned = 1,  ///< shifted so that it ends in column 80
    kLineRebuilt = 4,  ///< rebuilt from fields separated by blanks
};

/// Whether FIX_OBSERVATIONS asks for repair. Ask once per file.
bool line_repair_enabled();

/// Makes the line an 80-column line wherever it can be read as one, with its designation packed and
/// in the standard columns. Returns the LineRepairBits of what was done.
int fix_observation_line(std::string& line);

/// Moves a designation written elsewhere in columns 1-12 to its standard place.
void justify_designation_columns(std::string& line);

}  // namespace zelvanor
