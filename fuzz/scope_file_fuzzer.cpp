// The files behind an ephemeris's exposure columns: the input is both a scope file and the sky image.
#include <cstdint>

#include "lib/support/fatal.h"
#include "output/ephemeris/exposure.h"
#include "output/ephemeris/sky_image.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void use_as_scope_file(std::string_view contents) {
    // The calculations run whether or not the text could be read, so they also meet a scope that
    // was filled in part or not at all.
    ScopeDetails scope;
    load_scope_json("G96", contents, scope);
    const double snr = snr_for_exposure(scope, 18, 60);
    limiting_mag_for_exposure(scope, snr, exposure_for_snr(scope, snr, 18));
    for (const double azimuth : {0, 135, 360})
        horizon_altitude_at(15, azimuth, scope);
}

void use_as_sky_image(std::string_view contents) {
    // The image outlasts a call, so it is released first; otherwise the look-ups below could
    // answer from the previous input.
    release_sky_image();
    shown_messages().clear();
    write_test_file("bright.pgm", contents);
    // 0 and 360 are the same direction at opposite ends of the range, and 179 and 181 lie on
    // either side of the half turn.
    for (const double ra : {0, 179, 181, 360}) {
        for (const double dec : {-90, 1, 90}) {
            const double value = get_sky_image_value(ra, dec);
            // A NaN fails both comparisons, so it is caught here too.
            ZELVANOR_ASSERT(value >= 0 && value <= 255);
        }
    }
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    zelvanor::use_as_scope_file(contents);
    zelvanor::use_as_sky_image(contents);
    return 0;
}
