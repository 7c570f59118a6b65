// The switches that steer the loading of observations. Which lines count at all is the matter of
// object_selection.h.
#pragma once

namespace zelvanor {

struct LoadOptions {
    double max_observation_span = 200;   ///< years; older observations are dropped
    bool use_station_sigmas = true;      ///< off: every observation gets the catch-all sigmas
    bool debias_enabled = false;         ///< subtract star-catalogue biases
    bool daylight_check_enabled = true;  ///< exclude what was made by day or below the horizon

    // Degrees. Set by directives, and kept for later loads.
    double sun_altitude_limit = 0;     ///< a higher Sun means daylight
    double object_altitude_limit = 0;  ///< a lower object is below the horizon
};

inline LoadOptions load_options;

}  // namespace zelvanor
