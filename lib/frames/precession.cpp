/*
 * Builds rotation matrices between the equators and ecliptics of different epochs and applies them
 * to directions. Matrices from J2000 are products of turns about single axes by polynomial angles;
 * those between two arbitrary ecliptics pass through J2000, and those between equators wrap the
 * ecliptic matrix in the obliquities of both epochs. Nutation is added on top of equatorial
 * precession. The ecliptic matrix for the last pair of epochs is kept between calls, which also
 * serves the equatorial one.
 */
#include "lib/frames/precession.h"

#include <cmath>

#include "lib/frames/nutation.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

// About five minutes.
constexpr double kSameEpochYears = 1e-5;

// Lieske's angles for the starting epoch J2000: arcseconds, in powers of Julian centuries.
constexpr double kEclipticNode[] = {174.876384 * kArcsecPerDegree, -869.8089, 0.03536};
constexpr double kEclipticTilt[] = {0, 47.0029, -0.03302, 0.00006};
constexpr double kGeneralPrecession[] = {0, 5029.0966, 1.11113, -0.000006};
constexpr double kZeta[] = {0, 2306.2181, 0.30188, 0.017998};
constexpr double kZ[] = {0, 2306.2181, 1.09468, 0.018203};
constexpr double kTheta[] = {0, 2004.3109, -0.42665, -0.041833};

double centuries_of(double year) {
    return (year - 2000) / 100;
}

double angle_at(std::span<const double> arcseconds, double year) {
    return polynomial_value(arcseconds, centuries_of(year)) * kRadiansPerArcsec;
}

/// Follows `matrix` by a turn of the frame about one of its axes: M = R(angle) M.
void turn_frame(Matrix3& matrix, Axis axis, double angle) {
    // The minus sign is needed because matrix3_rotate_rows turns by R(-angle) when the rows are
    // given in cyclic order.
    matrix3_rotate_rows(matrix, (axis + 1) % 3, (axis + 2) % 3, -angle);
}

Matrix3 ecliptic_precession_between(double year_from, double year_to) {
    if (year_from == 2000)
        return ecliptic_precession_from_2000(year_to);
    // The angles hold only for a start at J2000, so the way from another epoch is the transpose of
    // the way to it. In the product below the right factor acts first.
    const Matrix3 back_to_2000 = matrix3_transpose(ecliptic_precession_from_2000(year_from));
    return year_to == 2000 ? back_to_2000
                           : matrix3_multiply(ecliptic_precession_from_2000(year_to), back_to_2000);
}

struct TrueEquator {
    Matrix3 matrix;  ///< from J2000 to the true equator and equinox
    double equation_of_equinoxes;
};

TrueEquator true_equator(double year, double extra_longitude, double extra_obliquity) {
    const double obliquity = obliquity_of_ecliptic(centuries_of(year));
    const NutationAngles nutation = nutation_in_longitude_obliquity(centuries_of(year));
    const double in_longitude = nutation.longitude * kRadiansPerArcsec + extra_longitude;
    const double in_obliquity = nutation.obliquity * kRadiansPerArcsec + extra_obliquity;
    Matrix3 matrix = equatorial_precession_from_2000(year);
    // Into the mean ecliptic of the date, along it by the nutation in longitude, then back to the
    // equator with the true obliquity.
    turn_frame(matrix, kAxisX, obliquity);
    turn_frame(matrix, kAxisZ, -in_longitude);
    turn_frame(matrix, kAxisX, -(obliquity + in_obliquity));
    return {matrix, in_longitude * std::cos(obliquity)};
}

}  // namespace

Matrix3 ecliptic_precession_from_2000(double year) {
    const double node = angle_at(kEclipticNode, year);
    // Turns to the line where the two ecliptics cross, tilts about it, then turns back by the node
    // plus the general precession.
    Matrix3 matrix = frame_rotation(kAxisZ, node);
    turn_frame(matrix, kAxisX, angle_at(kEclipticTilt, year));
    turn_frame(matrix, kAxisZ, -(node + angle_at(kGeneralPrecession, year)));
    return matrix;
}

Matrix3 equatorial_precession_from_2000(double year) {
    Matrix3 matrix = frame_rotation(kAxisZ, -angle_at(kZeta, year));
    turn_frame(matrix, kAxisY, angle_at(kTheta, year));
    turn_frame(matrix, kAxisZ, -angle_at(kZ, year));
    return matrix;
}

Matrix3 ecliptic_precession_matrix(double year_from, double year_to) {
    // Reductions and ephemerides ask for one pair of epochs, either way round, many times in a row.
    static struct {
        // NAN equals no epoch, so the empty store never matches.
        double from = NAN;
        double to = NAN;
        Matrix3 matrix;
    } last;
    if (std::fabs(year_to - year_from) < kSameEpochYears)
        return matrix3_identity();
    // The inverse of a rotation is its transpose, so the opposite pair is served without replacing
    // the stored one.
    if (year_from == last.to && year_to == last.from)
        return matrix3_transpose(last.matrix);
    if (year_from != last.from || year_to != last.to)
        last = {year_from, year_to, ecliptic_precession_between(year_from, year_to)};
    return last.matrix;
}

Matrix3 equatorial_precession_matrix(double year_from, double year_to) {
    Matrix3 matrix = ecliptic_precession_matrix(year_from, year_to);
    // On the columns this acts before the precession and takes the starting equator to its
    // ecliptic; the turn below acts after it and leads to the final equator.
    matrix3_rotate_columns(matrix, kAxisY, kAxisZ, obliquity_of_ecliptic(centuries_of(year_from)));
    turn_frame(matrix, kAxisX, -obliquity_of_ecliptic(centuries_of(year_to)));
    return matrix;
}

Matrix3 precession_nutation_matrix(double year) {
    return true_equator(year, 0, 0).matrix;
}

Matrix3 precession_nutation_matrix_ex(double year, double extra_longitude, double extra_obliquity) {
    TrueEquator equator = true_equator(year, extra_longitude, extra_obliquity);
    // Lowers right ascensions by the same amount that separates apparent from mean sidereal time,
    // so hour angles stay the same.
    turn_frame(equator.matrix, kAxisZ, equator.equation_of_equinoxes);
    return equator.matrix;
}

RaDec precess_ra_dec(const Matrix3& matrix, RaDec direction, bool transposed) {
    const Vec3 before = vec3_from_polar(direction.ra, direction.dec);
    const RaDec after =
        xyz_to_ra_dec(transposed ? matrix3_apply_transpose(matrix, before) : matrix3_apply(matrix, before));
    // Keeps the result continuous across zero: 0.01 going in and 6.28 coming out differ by -0.0132
    // after wrapping, which gives -0.0032 instead of 6.28.
    return {direction.ra + angle_minus_pi_to_pi(after.ra - direction.ra), after.dec};
}

RaDec precess_ra_dec_years(RaDec direction, double year_from, double year_to) {
    // Returns the input bit for bit, without the rounding of a trip through a vector.
    if (year_from == year_to)
        return direction;
    return precess_ra_dec(equatorial_precession_matrix(year_from, year_to), direction);
}

}  // namespace zelvanor
