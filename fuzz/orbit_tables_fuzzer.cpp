// Rotation-model files and stored-orbit tables, and the routines that then use what was read.
#include <cstdint>
#include <string_view>

#include "lib/frames/rotation_file.h"
#include "lib/orbits/moid.h"
#include "lib/orbits/planet_elements.h"
#include "lib/orbits/sof_line.h"
#include "lib/support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    parse_rotation_file(text);
    // The template ends at the first line's end.
    if (const std::optional<SofOrbit> orbit = parse_sof_line(slice(text, text.find('\n') + 1), text)) {
        elements_to_state_at_time(orbit->elements, orbit->elements.epoch);
        compute_moid(*approx_planet_elements(3, 0), orbit->elements);
    }
    return 0;
}
