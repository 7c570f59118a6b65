#pragma once
/// The uncertainty of a prediction, from the way several orbits differ at one step. The first is the
/// nominal orbit. A second one alone lies one sigma from it; three or more are a sample.

#include <span>
#include <vector>

#include "output/ephemeris/ephemeris_step.h"

namespace zelvanor {

/// In arcseconds on the sky.
struct SkyOffset {
    double east = 0;
    double north = 0;
};

/// Of each orbit from the first.
std::vector<SkyOffset> sky_offsets(std::span<const ObjectView> views);

struct SkyEllipse {
    double major = 0;  ///< the one-sigma semi-axes, arcseconds
    double minor = 0;
    double position_angle = 0;  ///< of the major axis: degrees from north through east, in [0, 180)
};

struct VariantSpread {
    SkyEllipse sky;
    double delta = 0;            ///< AU
    double radial_velocity = 0;  ///< AU/day
};

/// All zeros for a single orbit.
VariantSpread compute_variant_spread(std::span<const ObjectView> views);

/// Writes the step's ellipse and `sky_offsets` to the file that `path_template` names (the setting
/// OFFSET_FILES), creating its directories. A failure is reported.
void write_offset_list(std::string_view path_template, const EphemerisPlan& plan, const EphemerisStep& step,
                       const SkyEllipse& ellipse);

}  // namespace zelvanor
