// Constraint texts, through a least-squares step. The first byte chooses the force model.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/support/clocks.h"
#include "lib/support/fatal.h"
#include "lib/support/scoped_value.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

// Runs one improvement with the text as its constraints. A nonzero status is an accepted outcome;
// only a reported success must leave a finite orbit.
void fit_under(ForceModel model, std::string_view constraints) {
    // The sample is made once and copied for each run, so no fit sees what an earlier one did to
    // the observations.
    static const std::vector<ObservationRecord> sample = sample_observations(sample_orbit(), 6, 10);
    // What a text may set.
    const ScopedValue keep_g(asteroid_slope_g), keep_k(comet_slope_k), keep_mass(*asteroid_mass_by_number(1));
    // The old values must be saved before the calls below can change them. They return at the end
    // of the scope, so one input does not influence the next.
    const ScopedValue keep_perturbers(perturber_mask);
    set_force_model(model);
    set_srp_scale_from_text(constraints);
    reset_improvement_state();
    integration_control.deadline = processor_seconds() + 1;  // "A2=1" is met, in a million steps

    std::vector<ObservationRecord> observations = sample;
    OrbitVector orbit = sample_orbit();
    if (full_improvement(observations, orbit, kSampleEpoch, constraints, SecondEpoch::kChoose,
                         kSampleEpoch) == 0)
        for (const double value : orbit)
            ZELVANOR_ASSERT(std::isfinite(value));
    // Messages would otherwise pile up over the many runs in one process.
    shown_messages().clear();
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zelvanor::kForceModels;
    // An empty input has no byte to choose a model with. The remainder maps each byte value to a
    // valid index, and the text after it may be empty.
    if (size > 0)
        zelvanor::fit_under(kForceModels[data[0] % kForceModels.size()],
                            {reinterpret_cast<const char*>(data) + 1, size - 1});
    return 0;
}
