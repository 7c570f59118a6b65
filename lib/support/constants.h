#pragma once
/// Units and physical constants that several modules share.

#include <numbers>

namespace zelvanor {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kRadiansPerDegree = kPi / 180;
inline constexpr double kDegreesPerRadian = 180 / kPi;
inline constexpr double kRadiansPerHour = kPi / 12;
inline constexpr double kArcsecPerDegree = 3600;
inline constexpr double kArcsecPerRadian = kArcsecPerDegree * kDegreesPerRadian;
inline constexpr double kRadiansPerArcsec = kRadiansPerDegree / kArcsecPerDegree;

inline constexpr double kSecondsPerMinute = 60;
inline constexpr double kSecondsPerHour = 3600;
inline constexpr double kSecondsPerDay = 86400;
inline constexpr double kMinutesPerDay = 1440;
inline constexpr double kHoursPerDay = 24;
inline constexpr double kDaysPerYear = 365.25;  ///< Julian year
inline constexpr double kDaysPerCentury = 36525;
inline constexpr double kJ2000 = 2451545.0;  ///< JD of the standard epoch
inline constexpr double kJ1900 = kJ2000 - kDaysPerCentury;
inline constexpr double kMjdOffset = 2400000.5;  ///< JD minus MJD

inline constexpr double kKmPerAu = 149597870.7;  ///< IAU 2012 Resolution B2
inline constexpr double kMetresPerAu = kKmPerAu * 1000;
inline constexpr double kSpeedOfLightKmPerSecond = 299792.458;
inline constexpr double kSpeedOfLight = 173.1446326742403;  ///< AU/day
inline constexpr double kKmPerLightYear = 9460730472580.799;
inline constexpr double kGaussK = 0.01720209895;
inline constexpr double kSolarGm = 0.00029591220828559115;        ///< k squared, AU^3/day^2
inline constexpr double kEarthRadiusAu = 0.00004263523250802527;  ///< equatorial, 6378.14 km
inline constexpr double kSunRadiusAu = 0.004650467260962158;      ///< 695700 km

/// The Julian epoch (2000.0 = J2000) of a JD, and the reverse.
constexpr double jd_to_year(double jd) {
    return 2000 + (jd - kJ2000) / kDaysPerYear;
}
constexpr double year_to_jd(double year) {
    return kJ2000 + (year - 2000) * kDaysPerYear;
}

constexpr double centuries_since_j2000(double jd) {
    return (jd - kJ2000) / kDaysPerCentury;
}

}  // namespace zelvanor
