#pragma once
/// IAU 1976 precession (Lieske et al. 1977, A&A 58, 1). Epochs are Julian years, 2000.0 being
/// J2000. A matrix "from A to B" turns a vector of frame A into frame B; its transpose goes back.

#include "lib/frames/angles.h"
#include "lib/frames/matrix3.h"

namespace zelvanor {

/// From the J2000 ecliptic to the mean ecliptic and equinox of `year`.
Matrix3 ecliptic_precession_from_2000(double year);

/// From the J2000 equator to the mean equator and equinox of `year`.
Matrix3 equatorial_precession_from_2000(double year);

/// Between two mean ecliptics; the identity for epochs less than 1e-5 year apart.
Matrix3 ecliptic_precession_matrix(double year_from, double year_to);

/// Between two mean equators.
Matrix3 equatorial_precession_matrix(double year_from, double year_to);

/// From the J2000 equator to the true equator and true equinox of `year`: the frame of apparent
/// places.
Matrix3 precession_nutation_matrix(double year);

/// From the J2000 equator to the true equator of `year`, with the x axis turned by the equation
/// of the equinoxes, so that its right ascensions pair with *mean* sidereal time. The extras
/// (radians) are added to the nutation; they carry the observed offsets of the celestial pole.
Matrix3 precession_nutation_matrix_ex(double year, double extra_longitude, double extra_obliquity);

/// Applies `matrix`, or its transpose, to a direction. The right ascension comes out within pi of
/// the one that went in.
RaDec precess_ra_dec(const Matrix3& matrix, RaDec direction, bool transposed = false);

/// Precesses a direction (plain right ascension, not negated) between two mean equinoxes.
RaDec precess_ra_dec_years(RaDec direction, double year_from, double year_to);

}  // namespace zelvanor
