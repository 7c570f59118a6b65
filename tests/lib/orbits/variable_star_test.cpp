/*
 * Checks variable star designations in both directions: R to Z are 1 to 9, RR to ZZ end at 54, AA
 * to QZ without J end at 334, and V335 onward carry the number itself.
 */
#include "lib/orbits/variable_star.h"

#include <gtest/gtest.h>

namespace zelvanor {
namespace {

TEST(VariableStar, FollowsTheTraditionalSequence) {
    const struct {
        int number;
        const char* name;
    } cases[] = {{1, "R"},   {10, "RR"},  {54, "ZZ"},    {55, "AA"},
                 {64, "AK"}, {334, "QZ"}, {335, "V335"}, {1000, "V1000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(variable_star_name(c.number), c.name);
        EXPECT_EQ(variable_star_number(c.name), c.number);
    }
    EXPECT_EQ(variable_star_number("rr Lyr"), 10);
    for (const char* invalid : {"", "AJ", "BA", "X12"})
        EXPECT_EQ(variable_star_number(invalid), -1) << invalid;
}

}  // namespace
}  // namespace zelvanor
