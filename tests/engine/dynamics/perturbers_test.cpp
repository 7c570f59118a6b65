/*
 * Fills a PerturberList to its capacity through an Appender, then expects one further add to end
 * the process with a failed assertion.
 */
#include "engine/dynamics/perturbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelvanor {
namespace {

TEST(PerturberList, RefusesAPerturberBeyondItsCapacity) {
    const auto perturbers = std::make_unique<PerturberList>();
    PerturberList::Appender list(*perturbers);
    for (size_t i = 0; i < PerturberList::kCapacity; ++i)
        list.add({kMercury, 0, {1, 0, 0}});
    EXPECT_DEATH(list.add({kMercury, 0, {1, 0, 0}}), "assertion failed: next_ < ");
}

}  // namespace
}  // namespace zelvanor
