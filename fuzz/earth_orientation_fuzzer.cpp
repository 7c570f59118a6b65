// IERS "finals" files. Only a file of several megabytes is accepted, so an input that is made of whole lines
// is repeated until it is that long.
#include <cmath>
#include <cstdint>

#include "lib/frames/earth_orientation.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/time/time_scales.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

constexpr size_t kLineBytes = 188;
constexpr size_t kEnoughLines = 16400;

std::string lengthened(std::string_view lines) {
    std::string text(lines);
    if (!lines.empty() && lines.size() % kLineBytes == 0)
        while (text.size() < kEnoughLines * kLineBytes)
            text += lines;
    return text;
}

void check_dates_around(int mjd) {
    for (double days = -3; days < 12; days += 0.7) {
        const double jd = mjd + kMjdOffset + days;
        ZELVANOR_ASSERT(std::isfinite(tt_utc_difference(jd)));
        for (const Vec3& row : earth_orientation_matrix_at_jd(jd))
            ZELVANOR_ASSERT(is_finite(row));
    }
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    zelvanor::enter_scratch_config_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    write_test_file("finals.all", lengthened({reinterpret_cast<const char*>(data), size}));
    load_eop_file("finals.all");
    if (const std::optional<EopCoverage> coverage = eop_coverage())
        for (const int mjd : {coverage->first_mjd, coverage->pole_offset_end_mjd, coverage->end_mjd})
            check_dates_around(mjd);
    return 0;
}
