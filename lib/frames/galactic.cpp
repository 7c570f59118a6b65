/*
 * Converts directions by one constant rotation for each system. The public functions only choose
 * the matrix; two helpers do the work through precess_ra_dec, forwards with the matrix itself and
 * back with its transpose, so no inverse is stored.
 */
#include "lib/frames/galactic.h"

#include "lib/frames/precession.h"

namespace zelvanor {
namespace {

// The Hipparcos Catalogue (ESA SP-1200), volume 1, section 1.5.3.
constexpr Matrix3 kGalactic{Vec3{-0.0548755604, -0.8734370902, -0.4838350155},
                            Vec3{0.4941094279, -0.4448296300, 0.7469822445},
                            Vec3{-0.8676661490, -0.1980763734, 0.4559837762}};

// The frame of de Vaucouleurs: its pole at galactic (47.37, +6.32) degrees, its origin at (137.37, 0).
constexpr Matrix3 kSupergalactic{Vec3{0.37501548, 0.34135896, 0.86188018},
                                 Vec3{-0.89832046, -0.09572714, 0.42878511},
                                 Vec3{0.22887497, -0.93504565, 0.27075058}};

// The turned direction comes back as a right ascension and declination, which here are the
// longitude and latitude of the new frame.
LonLat from_equatorial(const Matrix3& matrix, RaDec direction) {
    const RaDec turned = precess_ra_dec(matrix, direction);
    return {turned.ra, turned.dec};
}

RaDec to_equatorial(const Matrix3& matrix, LonLat direction) {
    return precess_ra_dec(matrix, {direction.lon, direction.lat}, /*transposed=*/true);
}

}  // namespace

const Matrix3& galactic_matrix() {
    return kGalactic;
}

// This matrix already starts from the J2000 equator, so it must not be applied after the galactic
// one.
const Matrix3& supergalactic_matrix() {
    return kSupergalactic;
}

LonLat ra_dec_to_galactic(RaDec direction) {
    return from_equatorial(kGalactic, direction);
}

LonLat ra_dec_to_supergalactic(RaDec direction) {
    return from_equatorial(kSupergalactic, direction);
}

RaDec galactic_to_ra_dec(LonLat direction) {
    return to_equatorial(kGalactic, direction);
}

RaDec supergalactic_to_ra_dec(LonLat direction) {
    return to_equatorial(kSupergalactic, direction);
}

}  // namespace zelvanor
