#pragma once
/// The fixture for first orbits of real cases: shipped settings, all stations, observations from 1960 on.

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "tests/harness/first_orbit.h"

namespace zelvanor {

class RealObservations : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_REFERENCE_DATA();
        use_reference_configuration();
        apply_engine_settings();
        stop_the_clocks();
        object_selection.minimum_observation_jd = year_to_jd(1960);
    }
};

}  // namespace zelvanor
