/*
 * Chains precession and nutation, the spin of the Earth and polar motion into one rotation. Each
 * step turns the rows left by the one before, so their order matters.
 */
#include "lib/frames/earth_orientation.h"

#include "lib/frames/precession.h"
#include "lib/frames/sidereal_time.h"
#include "lib/support/constants.h"

namespace zelvanor {

Matrix3 earth_orientation_matrix(double year) {
    return earth_orientation_matrix_at_jd(year_to_jd(year));
}

Matrix3 earth_orientation_matrix_at_jd(double jd_tt) {
    const EopValues eop = get_eop_values(jd_tt, kAllEopItems);
    // Sidereal time follows the spin of the Earth and so needs UT, while precession and nutation
    // take TT.
    const double jd_ut = jd_tt - eop.delta_t / kSecondsPerDay;
    Matrix3 matrix = precession_nutation_matrix_ex(jd_to_year(jd_tt), eop.dx, eop.dy);
    matrix3_rotate_rows(matrix, kAxisX, kAxisY, -mean_sidereal_time(jd_ut));
    matrix3_rotate_rows(matrix, kAxisX, kAxisZ, -eop.x);
    matrix3_rotate_rows(matrix, kAxisY, kAxisZ, eop.y);
    return matrix;
}

}  // namespace zelvanor
