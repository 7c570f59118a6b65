/*
 * Converts between forms of a two-dimensional position error: ellipse axes with a tilt, sigmas
 * with a correlation, and a quadratic form. Every function that returns an ellipse ends in
 * `principal_axes`, which takes a covariance and its determinant. Declination serves as x and
 * right ascension as y, which makes the tilt count from north through east.
 */
#include "obs/weights/error_ellipse.h"

#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// The determinant travels with the matrix because callers can form it without the cancellation
/// that would otherwise ruin the minor axis of a long, thin ellipse.
struct Covariance {
    double xx;
    double xy;
    double yy;
    double determinant;
};

/// The tilt counts from x towards y.
ErrorEllipse principal_axes(const Covariance& c) {
    const double half_difference = (c.xx - c.yy) / 2;
    // The larger eigenvalue is a sum of terms that do not cancel; the smaller follows from the
    // determinant, their product. For variances 4 and 1 without covariance this gives 2.5 + 1.5 =
    // 4 and 4 / 4 = 1. A zero matrix gives zero axes.
    const double major_variance = (c.xx + c.yy) / 2 + std::hypot(half_difference, c.xy);
    const double minor_variance = major_variance > 0 ? c.determinant / major_variance : 0;
    return {std::sqrt(major_variance), std::sqrt(minor_variance), std::atan2(c.xy, half_difference) / 2};
}

}  // namespace

std::optional<ErrorEllipse> ellipse_from_quadratic_form(double a, double b, double c) {
    const double determinant = a * c - b * b;
    // Written as a negated condition so that NaN is refused too. With a < 0 and a positive
    // determinant, c must be negative as well.
    if (!(a < 0 && std::isnormal(determinant) && determinant > 0))
        return std::nullopt;
    return principal_axes({-c / determinant, b / determinant, -a / determinant, 1 / determinant});
}

std::optional<ErrorEllipse> sigmas_correlation_to_ellipse(double dec_sigma, double ra_sigma,
                                                          double correlation) {
    if (!(dec_sigma > 0 && ra_sigma > 0 && std::fabs(correlation) < 1))
        return std::nullopt;
    const double determinant = square(dec_sigma * ra_sigma) * (1 - square(correlation));
    return ellipse_from_quadratic_form(-square(ra_sigma) / determinant,
                                       correlation * dec_sigma * ra_sigma / determinant,
                                       -square(dec_sigma) / determinant);
}

ErrorEllipse widen_ellipse_for_time_error(const ErrorEllipse& ellipse, double dec_displacement,
                                          double ra_displacement) {
    // In the frame of the ellipse's own axes its covariance is diagonal.
    const double cos_tilt = std::cos(ellipse.tilt);
    const double sin_tilt = std::sin(ellipse.tilt);
    const double along = dec_displacement * cos_tilt + ra_displacement * sin_tilt;
    const double across = ra_displacement * cos_tilt - dec_displacement * sin_tilt;
    const double first = square(ellipse.sigma_1);
    const double second = square(ellipse.sigma_2);

    // The products of along and across cancel algebraically in the determinant, so it is written
    // as a sum of non-negative terms. A unit circle displaced by 3 in right ascension gets
    // variances 1 and 10 and the determinant 10.
    ErrorEllipse widened = principal_axes({first + square(along), along * across, second + square(across),
                                           first * second + first * square(across) + second * square(along)});
    // The new tilt is relative to the old axes. An axis repeats every half turn, so 140 degrees
    // becomes -40.
    widened.tilt = std::remainder(widened.tilt + ellipse.tilt, kPi);
    return widened;
}

CorrelatedSigmas ellipse_to_sigmas_correlation(const ErrorEllipse& ellipse) {
    const double cos_tilt = std::cos(ellipse.tilt);
    const double sin_tilt = std::sin(ellipse.tilt);
    const double dec_sigma = std::hypot(ellipse.sigma_1 * cos_tilt, ellipse.sigma_2 * sin_tilt);
    const double ra_sigma = std::hypot(ellipse.sigma_1 * sin_tilt, ellipse.sigma_2 * cos_tilt);
    // Axes of 2 and 1 at 45 degrees give variances of 2.5, a covariance of 1.5 and a correlation
    // of 0.6.
    const double covariance = (square(ellipse.sigma_1) - square(ellipse.sigma_2)) * sin_tilt * cos_tilt;
    return {dec_sigma, ra_sigma, covariance / (dec_sigma * ra_sigma)};
}

}  // namespace zelvanor
