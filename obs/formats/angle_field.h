// The right-ascension and declination fields of an observation line.
//
// A precision code names a field's form and its number of decimals, n:
//     n          HH MM SS.sss         100 + n    HH.hhh
//     -1 - n     HH MM.mmm            200 + n    DDD.ddd       (hours times 15)
//     306 + n    HHMMSSsss            400 + n    DDD MM SS.ss  (hours times 15)
#pragma once

#include <string>
#include <string_view>

namespace zelvanor {

inline constexpr int kUnreadableAngle = -99;

struct AngleField {
    double value = 0;  ///< hours or degrees
    int precision = kUnreadableAngle;
    double resolution = 0;  ///< one unit of the last digit, in seconds of time or of arc
};

/// Reads an optional sign and up to 12 characters in any of the forms above. A second sign, or minutes or
/// seconds of 60 or more, make the field unreadable; only a last part of exactly 60, a rounding of
/// 59.99..., is read, as the next minute or whole unit.
AngleField parse_angle_field(std::string_view text);

struct ObservedPosition {
    int status = 0;  ///< 0; -1 unreadable right ascension, -2 unreadable declination, -3 both
    double ra = 0;   ///< radians
    double dec = 0;
    int ra_precision = 0;
    int dec_precision = 0;
    double ra_resolution = 0;  ///< arcsec
    double dec_resolution = 0;
};

/// Reads columns 33-56 of an observation line. A right ascension with a minus sign counts its hours back from
/// 24 h and adds its minutes and seconds as written: "-2 54 23.498" is 22 54 23.498. Signed hours go back
/// 12 h at most and, in the sexagesimal forms, are never "-0"; other right ascensions lie below 24 h (360
/// degrees) or are 24 h exactly, which is read as 0 h. A field outside these limits is unreadable.
ObservedPosition extract_observation_ra_dec(std::string_view line);

/// Writes hours or degrees (not negative), rounded to the last digit of the precision code and
/// padded to at least 12 characters. An unknown code gives "?" and the plain value.
std::string format_angle_field(double value, int precision);

/// '+' or '-', then `format_angle_field` of the absolute value.
std::string format_signed_angle_field(double value, int precision);

}  // namespace zelvanor
