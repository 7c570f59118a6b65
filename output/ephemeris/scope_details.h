#pragma once
/// A site's telescope, camera and pointing limits, and the files that describe them.

#include <optional>
#include <string_view>
#include <vector>

namespace zelvanor {

struct HorizonPoint {
    double azimuth = 0;   ///< degrees
    double altitude = 0;  ///< degrees
};

/// As constructed it has no telescope and no limits but the horizon itself.
struct ScopeDetails {
    char filter = 'R';                  ///< band letter
    double primary_diam = 0;            ///< cm
    double obstruction_diam = 0;        ///< cm
    double aperture = 0;                ///< photometric radius, arcsec
    double fwhm = 0;                    ///< seeing, arcsec
    double qe = 0;                      ///< quantum efficiency
    double readnoise = 0;               ///< electrons
    double pixel_size = 0;              ///< arcsec
    double zenith_sky_brightness = 21;  ///< of the dark sky, magnitudes per square arcsec

    // The conditions that the exposure calculator uses; an ephemeris replaces them at every step.
    double sky_brightness = 21;
    double airmass = 1.5;

    // Degrees.
    double min_alt = 0, max_alt = 90;
    double min_dec = -90, max_dec = 90;
    double min_ha = -180, max_ha = 180;
    double min_elong = 0, max_elong = 180;
    std::vector<HorizonPoint> horizon;  ///< a closed outline; empty for none
};

enum class ScopeSource { kNoConfigFound = -1, kDefaultSection = 0, kSiteSection = 1 };

/// Applies the default section ("500") and the site's own section of a scope file, in file order, and says
/// which came last. Fields that they do not name keep their values. The file is JSON with a member or a few
/// per line, or plain "Key: value" lines after "Site: CODE".
ScopeSource load_scope_json(std::string_view site_code, std::string_view file_text,
                            ScopeDetails& scope_details);

/// The rest of a line after `"key":` and any opening quote, or after "key: " at its start.
std::optional<std::string_view> json_value_of(std::string_view line, std::string_view key);

/// True when a direction, in degrees, is outside the altitude limits or behind the horizon outline.
bool horizon_altitude_at(double altitude, double azimuth, const ScopeDetails& scope_details);

}  // namespace zelvanor
