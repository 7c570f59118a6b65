// The sigmas assumed for observations that state none, by station, date, magnitude and note.
#pragma once

#include <string_view>

namespace zelvanor {

/// A value that no record of the table gives is 0.
struct DefaultSigmas {
    double position = 0;   ///< arcsec
    double magnitude = 0;  ///< magnitudes
    double time = 0;       ///< days
};

/// Loads the file that SIGMAS_FILE names, else `file_name` from the configuration directory, and
/// returns the number of records. A missing file is fatal, so this belongs to start-up.
int read_sigma_table(std::string_view file_name = "sigma.txt");

/// Takes each sigma from the first matching record that gives it. Reads the table if nobody has.
DefaultSigmas lookup_default_sigmas(double jd, int magnitude_tenths, std::string_view station_code,
                                    char note1);

void free_sigma_table();

}  // namespace zelvanor
