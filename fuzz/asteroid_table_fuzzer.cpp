// The input is both the perturbing asteroids' element file and their list of masses. What the two readers
// accept must be fit for the force model.
#include <cmath>
#include <cstdint>

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void check_positions(const AsteroidFileLayout& layout) {
    for (const double jd : {0.0, kJ2000, layout.base_epoch, layout.base_epoch + kAsteroidChunkDays})
        for (int index = -1; index <= layout.n_asteroids; ++index)
            if (const std::optional<StateVector> state = asteroid_position(index, jd))
                ZELVANOR_ASSERT(is_finite(state->position) && is_finite(state->velocity));
}

void read_both_files(std::string_view contents) {
    release_asteroid_ephemeris();
    shown_messages().clear();
    write_test_file("bc405sub.dat", contents);
    write_test_file("mu1.txt", contents);
    if (const std::optional<AsteroidFileLayout> layout = open_asteroid_ephemeris())
        check_positions(*layout);
    ZELVANOR_ASSERT(asteroid_masses().size() <= kMaxAsteroidPerturbers);
    for (const AsteroidMass& asteroid : asteroid_masses())
        ZELVANOR_ASSERT(std::isfinite(asteroid.mass));
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvanor::read_both_files({reinterpret_cast<const char*>(data), size});
    return 0;
}
