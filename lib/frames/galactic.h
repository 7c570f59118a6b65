#pragma once
/// Galactic and supergalactic coordinates of J2000 directions, in radians. A longitude or right
/// ascension comes out within pi of the one that went in, so it may be negative.

#include "lib/frames/angles.h"
#include "lib/frames/matrix3.h"

namespace zelvanor {

/// From the J2000 equator to the galactic frame.
const Matrix3& galactic_matrix();

/// From the J2000 equator to the supergalactic frame.
const Matrix3& supergalactic_matrix();

LonLat ra_dec_to_galactic(RaDec direction);
LonLat ra_dec_to_supergalactic(RaDec direction);
RaDec galactic_to_ra_dec(LonLat direction);
RaDec supergalactic_to_ra_dec(LonLat direction);

}  // namespace zelvanor
