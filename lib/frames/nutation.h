#pragma once
/// Nutation and the obliquity of the ecliptic. Times are Julian centuries (TT) from J2000.

namespace zelvanor {

/// Both in arcseconds.
struct NutationAngles {
    double longitude = 0;
    double obliquity = 0;
};

/// The IAU 1980 theory of nutation, all 106 terms (Seidelmann 1982, Celest. Mech. 27, 79).
NutationAngles nutation_in_longitude_obliquity(double centuries);

/// The mean obliquity in radians (Laskar 1986, A&A 157, 59), held at its end values beyond
/// 10,000 years from J2000.
double obliquity_of_ecliptic(double centuries);

}  // namespace zelvanor
