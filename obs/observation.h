// One astrometric observation: what was measured, how well, and what the current orbit predicts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "lib/frames/vector3.h"

namespace zelvanor {

/// The value of `obs_mag` that means "no magnitude".
inline constexpr double kNoMagnitude = 99.99;

/// Body code of the Earth as the centre of a spacecraft's offset.
inline constexpr int kEarthOffsetCenter = 399;

/// Bits of `ObservationRecord::flags`.
enum ObservationFlags : std::uint32_t {
    OBS_NEVER_INCLUDE = 0x02,    ///< excluded at load time; automatic re-inclusion leaves it out
    OBS_NO_OFFSET = 0x04,        ///< a station without a fixed location, and no offset line
    OBS_SELECTED = 0x08,         ///< selected by the user or by tracklet selection
    OBS_SIGMAS_AS_GIVEN = 0x10,  ///< the error ellipse is not widened for the time sigma
    OBS_TEMPORARY_MARK = 0x20,   ///< scratch bit; whoever sets it clears it before returning
};

/// Angles are radians on the J2000 equator. Vectors are heliocentric, ecliptic J2000, in AU and
/// AU/day. An object's observations are a `std::vector` of these in ascending order of `jd`.
///
/// A record owns nothing, so arrays copy as plain memory. Its views point at string literals or at
/// texts that stay valid until the program ends (obs/loading/kept_texts.h). Character arrays are
/// always terminated. The defaults describe a usable geocentric observation without a magnitude.
struct ObservationRecord {
    double jd = 0;  ///< TT
    Vec3 obs_posn{};
    Vec3 obs_vel{};
    Vec3 vect{};  ///< unit vector towards (`ra`, `dec`)
    double ra = 0;
    double dec = 0;
    double obs_mag = kNoMagnitude;

    // What the current orbit predicts.
    double r = 0;  ///< observer to object; 0 until an orbit has been applied
    Vec3 obj_posn{};
    Vec3 obj_vel{};
    double solar_r = 0;  ///< Sun to object
    double computed_ra = 0;
    double computed_dec = 0;

    double posn_sigma_1 = 1;      ///< arcsec; along declination at tilt 0
    double posn_sigma_2 = 1;      ///< arcsec; along right ascension at tilt 0
    double posn_sigma_theta = 0;  ///< tilt: position angle of the first axis, north through east
    double mag_sigma = 1;
    double time_sigma = 0;  ///< days
    double unc_time = 0;    ///< days; the stated systematic time error, shown but not fitted
    double computed_mag = 0;
    double ra_bias = 0;   ///< star-catalogue bias, arcsec on the sky
    double dec_bias = 0;  ///< arcsec

    std::string_view second_line;  ///< the 80-column 's', 'v' or 'r' line; empty when there is none
    std::string_view radar_line;   ///< the 80-column 'R' line of a radar pair; otherwise empty

    std::uint32_t flags = 0;  ///< ObservationFlags
    bool is_included = true;  ///< takes part in the fit
    int offset_center = 0;    ///< body code that a second line's offset refers to; 0 without one
    int time_precision = 0;   ///< see obs/formats/time_field.h
    int ra_precision = 0;     ///< see obs/formats/angle_field.h
    int dec_precision = 0;
    int mag_precision = 0;  ///< decimals, 0 to 2; -1 for a whole number written without a point

    char mpc_code[4] = "500";              ///< observatory code
    char packed_id[13] = "            ";   ///< columns 1-12 as written, before any translation
    char reference[6] = "     ";           ///< "Dummy", "Synth" and "neocp" mark made-up positions
    char columns_57_65[10] = "         ";  ///< a frame word, sigmas, or a label such as "Daylit"
    char mag_band = ' ';
    char astrometric_net = ' ';  ///< star-catalogue letter
    char discovery_asterisk = ' ';
    char note1 = ' ';
    char note2 = ' ';  ///< the kind: 'R' radar, 'S' spacecraft, 'V' roving, 'X' or 'x' deleted, ...
    std::int8_t satellite_units = 0;  ///< of a spacecraft offset: 1 km, 2 AU; otherwise 0

    std::span<const std::string_view> obs_details;  ///< the station's "COD", "OBS", ... lines
    std::string_view ades_ids;                      ///< "trkSub:... obsID:..."; may be empty
};

static_assert(std::is_trivially_copyable_v<ObservationRecord>);

inline bool is_radar(const ObservationRecord& obs) {
    return obs.note2 == 'R';
}

inline bool is_deleted(const ObservationRecord& obs) {
    return obs.note2 == 'X' || obs.note2 == 'x';
}

inline bool has_magnitude(const ObservationRecord& obs) {
    return obs.obs_mag != kNoMagnitude;
}

inline bool is_never_included(const ObservationRecord& obs) {
    return (obs.flags & OBS_NEVER_INCLUDE) != 0;
}

inline bool is_from_station(const ObservationRecord& obs, std::string_view code) {
    return code == obs.mpc_code;
}

inline bool same_station(const ObservationRecord& a, const ObservationRecord& b) {
    return is_from_station(a, b.mpc_code);
}

/// True for the Sun-watching spacecraft: SOHO and the two STEREOs.
inline bool is_from_sungrazer_site(const ObservationRecord& obs) {
    return is_from_station(obs, "249") || is_from_station(obs, "C49") || is_from_station(obs, "C50");
}

/// True when every observation is from a Sun-watching spacecraft, and for an empty array.
bool all_obs_from_sungrazer_sites(std::span<const ObservationRecord> observations);

/// Excludes the observation so that only the user can bring it back.
inline void exclude_for_good(ObservationRecord& obs) {
    obs.is_included = false;
    obs.flags |= OBS_NEVER_INCLUDE;
}

/// Writes `label` over the first characters of `columns_57_65`; the others keep what they held.
void set_obs_label(ObservationRecord& obs, std::string_view label);

/// Makes `vect` from `ra` and `dec`.
void set_obs_vector(ObservationRecord& obs);

/// Subtracts `ra_bias` and `dec_bias` from the position.
void remove_catalogue_bias(ObservationRecord& obs);

/// Reads "s1 [s2 [tilt]]" (arcsec, arcsec, degrees) into the error ellipse. One number sets both
/// sigmas; without a third the tilt becomes 0. Returns how many numbers were read: 0, with the sigmas
/// unchanged, when one is not positive.
int parse_posn_sigmas(ObservationRecord& obs, std::string_view text);

}  // namespace zelvanor
