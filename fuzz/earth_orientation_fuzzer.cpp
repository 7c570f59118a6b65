// IERS "finals" files, of any length, and the time scales and Earth rotation near the ends of their series.
#include <cstdint>

#include "lib/frames/earth_orientation.h"
#include "lib/support/constants.h"
#include "lib/time/time_scales.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void use_dates_around(int mjd) {
    for (int days = -3; days <= 3; ++days)
        earth_orientation_matrix_at_jd(utc_to_tt_jd(mjd + kMjdOffset + days));
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    write_test_file("finals.all", {reinterpret_cast<const char*>(data), size});
    load_eop_file("finals.all", /*minimum_rows=*/1);
    if (const std::optional<EopCoverage> coverage = eop_coverage())
        for (const int mjd : {coverage->first_mjd, coverage->pole_offset_end_mjd, coverage->end_mjd})
            use_dates_around(mjd);
    return 0;
}
