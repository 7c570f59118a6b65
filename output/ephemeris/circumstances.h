#pragma once
/// Whether an object can be observed from a site, and against what sky. An observer at the centre of the
/// Earth gets the sky of the `optimal_site`; one at the centre of another body has the object overhead in
/// a sky without Sun or Moon.

#include <cstdint>

#include "output/ephemeris/lighting.h"
#include "output/ephemeris/local_sky.h"
#include "output/ephemeris/scope_details.h"

namespace zelvanor {

struct SkyPlaces {
    AltAz object, sun, moon;
};

/// The sky toward the object; as constructed, that of an object below the horizon.
struct SkyConditions {
    double brightness = 99.99;  ///< R magnitudes per square arcsecond
    double airmass = 1e10;

    bool is_above_horizon() const { return airmass < 1e9; }
};

struct Circumstances {
    SkyPlaces places;
    /// Why the object cannot be observed, or a blank: 'B' below the horizon; 'a', 'e', 'd' or 'h' beyond the
    /// site's limits in altitude, elongation, declination or hour angle; 'l' before and 'L' behind the Moon.
    char obstacle = ' ';
    char crowding = ' ';  ///< without an obstacle: 'g' in a rich star field, 'G' in a very rich one
    /// '*' by day; 'C', 'N' or 'A' in civil, nautical or astronomical twilight; at night 'M' or 'm' while a
    /// bright or a faint Moon is up.
    char sun_or_moon = ' ';
    std::uint32_t color = 0;  ///< 0xRRGGBB: of the sky, or of the ground when the object has set
    SkyConditions sky;
};

/// What the site adds to the model sky.
struct SkySettings {
    double galactic_addendum = 0;  ///< magnitudes per square arcsecond of the sky image's white; 0 for none
    bool lunar_eclipses = true;
};

SkySettings read_sky_settings();

Circumstances compute_circumstances(const EphemerisStep& step, const Lighting& light,
                                    const ScopeDetails& scope, const SkySettings& settings);

/// The model sky alone, a thousand metres above the `optimal_site`.
SkyConditions optimal_site_sky(const EphemerisStep& step, const Lighting& light, const SkySettings& settings);

/// The sky image's value, 0 to 255, at the object.
double sky_image_value_at(const EphemerisStep& step);

}  // namespace zelvanor
