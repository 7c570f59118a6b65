/*
 * Checks error ellipses by turning them back into covariances. That avoids comparing tilts
 * directly, since a half turn gives the same ellipse and a circle has no definite tilt. The same
 * comparison serves ellipses built from sigmas with a correlation and ellipses widened by a
 * displacement. Input that describes no ellipse must give an empty result.
 */
#include "obs/weights/error_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

struct Covariance {
    double dec;
    double mixed;
    double ra;
};

Covariance covariance_of(const ErrorEllipse& e) {
    const double c = std::cos(e.tilt);
    const double s = std::sin(e.tilt);
    return {square(e.sigma_1 * c) + square(e.sigma_2 * s), (square(e.sigma_1) - square(e.sigma_2)) * c * s,
            square(e.sigma_1 * s) + square(e.sigma_2 * c)};
}

void expect_covariance(const ErrorEllipse& ellipse, const Covariance& expected) {
    const Covariance actual = covariance_of(ellipse);
    // The first sigma is the larger one. The small allowance is for circles, where rounding may
    // swap two equal values.
    EXPECT_GE(ellipse.sigma_1, ellipse.sigma_2 * (1 - 1e-15));
    EXPECT_NEAR(actual.dec, expected.dec, 1e-12);
    EXPECT_NEAR(actual.mixed, expected.mixed, 1e-12);
    EXPECT_NEAR(actual.ra, expected.ra, 1e-12);
}

TEST(ErrorEllipse, HasTheCovarianceOfItsSigmasAndCorrelation) {
    // Both loops take the same values, so equal sigmas without correlation, a circle, are among
    // the cases.
    for (double dec = 0.1; dec < 3; dec += 0.3)
        for (double ra = 0.1; ra < 3; ra += 0.3)
            for (const double correlation : {0.0, 0.4, -0.874})
                expect_covariance(sigmas_correlation_to_ellipse(dec, ra, correlation).value(),
                                  {dec * dec, correlation * dec * ra, ra * ra});
}

TEST(ErrorEllipse, RefusesWhatIsNoEllipse) {
    // A zero sigma or a correlation of -1 flattens the ellipse to a line, and NaN must not slip
    // through the range checks.
    EXPECT_FALSE(sigmas_correlation_to_ellipse(0, 1, 0));
    EXPECT_FALSE(sigmas_correlation_to_ellipse(1, 1, -1));
    EXPECT_FALSE(sigmas_correlation_to_ellipse(1, 1, NAN));
    EXPECT_FALSE(ellipse_from_quadratic_form(1, 0, 1));
    EXPECT_FALSE(ellipse_from_quadratic_form(-1, 2, -1));
}

TEST(ErrorEllipse, WideningAddsTheCovarianceOfTheDisplacement) {
    // The second ellipse has its smaller sigma first, so the result must be put in order even when
    // the displacement is zero. For the circle of radius 1, a displacement of 3 in right ascension
    // raises that variance from 1 to 10.
    for (const ErrorEllipse& ellipse : {ErrorEllipse{0.2, 0.1, 0}, {0.1, 0.2, 0}, {1, 1, 0}, {0.5, 2, 2.5}}) {
        const Covariance before = covariance_of(ellipse);
        for (const auto& [dec, ra] : {std::pair{0.0, 0.0}, {0.0, 3.0}, {-1.5, 0.7}})
            expect_covariance(widen_ellipse_for_time_error(ellipse, dec, ra),
                              {before.dec + dec * dec, before.mixed + dec * ra, before.ra + ra * ra});
    }
}

TEST(ErrorEllipse, AHugeDisplacementLeavesTheSigmaAcrossIt) {
    // The displacement is 5e9 long, so its variance is 2.5e19, where neighbouring doubles are 4096
    // apart. The 0.25 from the original circle would vanish if the smaller sigma were found by
    // subtracting such numbers.
    EXPECT_NEAR(widen_ellipse_for_time_error({0.5, 0.5, 0}, 3e9, 4e9).sigma_2, 0.5, 1e-12);
}

}  // namespace
}  // namespace zelvanor
