// An orbit given as text with -v, and the first uses of what was accepted.
#include <cmath>
#include <cstdint>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/initial/state_text.h"
#include "lib/orbits/elements.h"
#include "lib/support/fatal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    const std::optional<GivenOrbit> given = parse_state_text({reinterpret_cast<const char*>(data), size});
    if (!given)
        return 0;
    // Checked before any use, because a NaN or an infinity would spread through all the results
    // below.
    for (const double value : given->orbit)
        ZELVANOR_ASSERT(std::isfinite(value));
    set_force_model(given->force_model);
    // Set for each input and after the force model, since both outlast the call.
    perturber_mask = kPlanetsAndMoon;
    force_model_derivatives_double(given->epoch, given->orbit);
    const CenteredState centered = dominant_body(given->epoch, state_of(given->orbit));
    // The state is relative to the body that dominant_body chose, so the GM must be that same
    // body's.
    osculating_elements(centered.state, given->epoch, body_gm(centered.body));
    return 0;
}
