// Binary planetary ephemerides: whatever opens can be evaluated anywhere in its span.
#include <cmath>
#include <cstdint>

#include "lib/bodies/jpl_states.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void evaluate_everything(JplEphemeris ephemeris) {
    const JplHeader& header = ephemeris.file.header;
    // With n_constants 0 these become 0, -1 and 0, so an index below the range is tried as well as
    // one past its end.
    for (const int index : {0, header.n_constants - 1, header.n_constants})
        jpl_constant_by_index(ephemeris.file, index);
    // std::lerp gives first_jd exactly at share 0 and last_jd exactly at share 1, so both ends of
    // the span itself are asked for.
    for (const double share : {0.0, 0.3, 0.5, 1.0})
        for (int target = 1; target <= kJplTtMinusTdb; ++target)
            jpl_body_state(ephemeris, std::lerp(header.first_jd, header.last_jd, share), target, kJplEarth,
                           JplOrder::kAcceleration);
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    write_test_file("input.bin", {reinterpret_cast<const char*>(data), size});
    if (std::optional<JplFile> file = jpl_open_file("input.bin").file)
        evaluate_everything({std::move(*file)});
    return 0;
}
