// The positional error ellipse of an observation.
#pragma once

#include <optional>

namespace zelvanor {

/// Sigmas are in arcseconds. `tilt` is the position angle of the first axis in radians, from north
/// through east: at 0 the first axis lies along declination. The functions below return the major
/// axis first, with a tilt from -pi/2 to pi/2.
struct ErrorEllipse {
    double sigma_1 = 0;
    double sigma_2 = 0;
    double tilt = 0;

    bool operator==(const ErrorEllipse&) const = default;
};

/// The ellipse whose negated inverse covariance, in (declination, right ascension), has the rows
/// (a, b) and (b, c). Nothing unless that form is negative definite.
std::optional<ErrorEllipse> ellipse_from_quadratic_form(double a, double b, double c);

/// Nothing unless both sigmas are positive and the correlation lies strictly between -1 and 1.
std::optional<ErrorEllipse> sigmas_correlation_to_ellipse(double dec_sigma, double ra_sigma,
                                                          double correlation);

/// Adds to the ellipse's covariance that of a displacement (arcsec): the object's motion during one
/// sigma of the observation's time.
ErrorEllipse widen_ellipse_for_time_error(const ErrorEllipse& ellipse, double dec_displacement,
                                          double ra_displacement);

struct CorrelatedSigmas {
    double dec_sigma = 0;
    double ra_sigma = 0;
    double correlation = 0;
};

/// The reverse of `sigmas_correlation_to_ellipse`, for an ellipse with positive axes.
CorrelatedSigmas ellipse_to_sigmas_correlation(const ErrorEllipse& ellipse);

}  // namespace zelvanor
