/*
 * Loads a made-up table of constant Earth orientation values and checks that the resulting matrix
 * matches ERFA's for the same pole and time offsets.
 */
#include "lib/frames/earth_orientation.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(EarthOrientation, AgreesWithErfaIncludingPolarMotion) {
    constexpr double kPoleX = 0.2, kPoleY = 0.4;  // arcseconds
    constexpr double kDeltaT = 44.184 - 0.3;      // TT - UTC on the first day, less UT1 - UTC
    std::string finals;
    // Columns are fixed: pole x starts at 19, pole y at 38 and UT1 - UTC at 59, padded to 187
    // characters.
    for (int mjd = 41684; mjd < 61000; ++mjd)
        finals += format_text("%7s%5d.00 I %9.6f%10s%9.6f%12s%10.7f%119s\n", "", mjd, kPoleX, "", kPoleY, "",
                              0.3, "");
    write_test_file("finals.all", finals);
    ASSERT_GT(load_eop_file("finals.all"), 0);

    for (double year = 2000; year < 2025; year += 0.377) {
        const double jd = year_to_jd(year);
        double expected[3][3];
        // The 43.884 seconds are passed as a separate part, so adding them to a large date doesn't
        // round them.
        eraC2t06a(jd, 0, jd, -kDeltaT / kSecondsPerDay, kPoleX * kRadiansPerArcsec,
                  kPoleY * kRadiansPerArcsec, expected);
        const Matrix3 matrix = earth_orientation_matrix(year);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                ASSERT_NEAR(matrix[row][column], expected[row][column], 0.05 * kRadiansPerArcsec) << year;
    }
    // The table is shared state and would otherwise affect later tests.
    release_eop_table();
}

}  // namespace
}  // namespace zelvanor
