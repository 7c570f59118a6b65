#pragma once
/// What the settings and the site's files say about an ephemeris of observables; read once for a run.

#include <optional>
#include <string>

#include "lib/support/quantity_text.h"
#include "output/elements/impact.h"
#include "output/ephemeris/circumstances.h"
#include "output/ephemeris/ephemeris_plan.h"
#include "output/ephemeris/radar_snr.h"

namespace zelvanor {

struct ObservablesSetup {
    double abs_mag = 0;  ///< 0 when the object has none
    ScopeDetails scope;
    SkySettings sky;
    std::optional<RadarStation> radar;
    double exposure_seconds = 30;  ///< for the SNR column
    double wanted_snr = 4;         ///< for the exposure-time column

    bool computer_friendly = false;
    bool colored = true;
    int date_flags = 0;
    int ra_precision = 3;  ///< codes of `format_angle_field`
    int dec_precision = 2;
    int magnitude_digits = 1;
    MotionUnit motion_unit;
    PlaceMeasure ground_track = PlaceMeasure::kGeodetic;
    double sigma_multiplier = 1;
    std::string offset_files;  ///< see `write_offset_list`; empty for none
};

/// Tells the user when the columns need a telescope and the site's files do not describe a usable one.
ObservablesSetup read_observables_setup(const EphemerisPlan& plan);

/// Lets an unknown filter, which is reported once, be reported again.
void release_filter_report();

}  // namespace zelvanor
