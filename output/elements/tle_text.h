#pragma once
/// The fixed-column text of a NORAD two-line element set.

#include <string>

namespace zelvanor {

inline constexpr char kMeanElementsType = '0';
/// The six element fields hold a state instead, in the caller's units: position, then velocity.
inline constexpr char kStateVectorType = 'H';

/// Angles are in radians and rates per minute.
struct TleRecord {
    double epoch = 0;      ///< JD, UTC
    double ndot_term = 0;  ///< below one revolution per day squared
    double nddot_term = 0;
    double bstar = 0;
    double inclination = 0;
    double ascending_node = 0;
    double eccentricity = 0;
    double arg_perigee = 0;
    double mean_anomaly = 0;
    double mean_motion = 0;  ///< below 99 revolutions per day
    int norad_number = 0;    ///< 0 to 999,999,999
    int element_set_number = 0;
    int revolution_number = 0;
    char classification = 'U';
    char ephemeris_type = kMeanElementsType;
    std::string intl_designator;  ///< eight characters are used
};

/// Two lines of 69 characters with their checksums, each ended by CR LF. An epoch outside 1900 to 2100 is
/// written as day 0 of year 56.
std::string write_tle(const TleRecord& record);

/// Eight characters: 0.000123 is " 12300-3". The size must be below 1e9; below 1e-10 it counts as 0.
std::string format_tle_exponent_field(double value);

}  // namespace zelvanor
