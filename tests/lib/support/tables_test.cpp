/*
 * Exercises five independent support modules with fixed inputs, so no test depends on another or
 * on a file. The sorting and pool tests generate their data and compare results with the standard
 * library or with a string rebuilt from the same formula. The bit list, wildcard and interpolation
 * tests work from literal cases with known answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/support/bit_list.h"
#include "lib/support/block_pool.h"
#include "lib/support/interpolation.h"
#include "lib/support/sorting.h"
#include "lib/support/wildcard.h"

namespace zelvanor {
namespace {

// The difference gives the sign the sort and the search need. It cannot overflow here because
// values lie in 0 to 620 and keys in -1 to 624; operands of opposite sign near the int limits
// would break it.
int compare_ints(const int& a, const int& b) {
    return a - b;
}

TEST(Sorting, AgreesWithTheStandardLibrary) {
    std::vector<int> values(1000);
    // The product is reduced first and doubled last, so the 1000 values are even numbers from 0 to
    // 620 drawn from at most 311 different ones. That guarantees duplicates, and it leaves the odd
    // keys below without a match.
    for (int i = 0; i < 1000; ++i)
        values[i] = i * 7919 % 311 * 2;
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    shell_sort_with_context(values, compare_ints);
    ASSERT_EQ(values, expected);
    // Among equal values the index must be that of the first one, and for an absent key the place
    // where it would be inserted. Keys -1 and 621 to 624 test both ends, where that place is 0 or
    // 1000.
    for (int key = -1; key < 625; ++key) {
        const SearchResult result = binary_search_plain(key, values, compare_ints);
        EXPECT_EQ(result.index, std::lower_bound(values.begin(), values.end(), key) - values.begin());
        EXPECT_EQ(result.found, std::binary_search(values.begin(), values.end(), key));
    }
}

TEST(BlockPool, PiecesStayIntactAndAligned) {
    BlockPool pool = block_pool_create(100);
    std::vector<const char*> copies(250);
    // 37 and 250 share no factor, so each length from 0 to 249 occurs once, in scattered order,
    // and many exceed the 100 given to the pool.
    for (size_t length = 0; length < copies.size(); ++length)
        copies[length] = block_pool_copy(pool, std::string(length * 37 % 250, 'x'));
    // Checking starts after the last copy is made, so a later piece that overwrote an earlier one,
    // or moved it, would show up.
    for (size_t length = 0; length < copies.size(); ++length) {
        EXPECT_EQ(copies[length], std::string(length * 37 % 250, 'x'));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(copies[length]) % alignof(double), 0U);
    }
}

TEST(BitList, ReadsAndWritesMasks) {
    // A number listed twice cancels itself, as "3,3" gives 0. In the last case 64, -1 and the
    // reversed 9-5 add nothing, but reading goes on to set bit 2; the x then stops it, so bit 4
    // stays clear. An empty piece stops it too: "1;;3" sets bit 1 alone.
    const struct {
        const char* text;
        uint64_t mask;
        const char* written;
    } cases[] = {{"1,3,5-9", 0x3EA, "1,3,5-9"},
                 {"3,3", 0, ""},
                 {"0-63", ~0ULL, "0-63"},
                 {"63 0", 0x8000000000000001, "0,63"},
                 {"1;3", 0xA, "1,3"},
                 {"1-2;5/7", 0xA6, "1-2,5,7"},
                 {"1;;3", 2, "1"},
                 {"64,-1,9-5,2,x,4", 4, "2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(parse_bit_list(c.text), c.mask) << c.text;
        EXPECT_EQ(format_bit_list(c.mask), c.written);
    }
}

TEST(Wildcard, MatchesWholeTexts) {
    EXPECT_TRUE(wildcard_match("C*", "C"));
    EXPECT_TRUE(wildcard_match("a*b?c", "abXbYc"));
    EXPECT_FALSE(wildcard_match("?", ""));
    EXPECT_FALSE(wildcard_match("a*b", "abc"));
    // Thirteen stars over 200 equal letters with no final b would take a matcher that retries each
    // star recursively practically forever, so this case also guards the running time.
    EXPECT_FALSE(wildcard_match("*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));
}

TEST(Interpolation, ReproducesAParabola) {
    const double squares[] = {0, 1, 4, 9, 16, 25};
    // The place names the interval an index falls in: 0.5 and 4.5 lie in the first and last
    // intervals, and the last index, 5, already counts as outside. The value must still be the
    // square there, so -0.5 has to give 0.25 by extrapolation.
    const struct {
        double index;
        TablePlace place;
    } cases[] = {{-0.5, TablePlace::kOutside}, {0.5, TablePlace::kEndInterval}, {1.5, TablePlace::kInterior},
                 {3, TablePlace::kInterior},   {4.5, TablePlace::kEndInterval}, {5, TablePlace::kOutside}};
    for (const auto& c : cases) {
        EXPECT_NEAR(cubic_table_interpolate(squares, c.index).value, c.index * c.index, 1e-12);
        EXPECT_EQ(cubic_table_interpolate(squares, c.index).place, c.place) << c.index;
        // A polynomial through four points reproduces a parabola exactly, so its slope must be 2x,
        // for example 9 at index 4.5.
        EXPECT_NEAR(lagrange_table_interpolate(squares, c.index, 4).value, c.index * c.index, 1e-12);
        EXPECT_NEAR(lagrange_table_interpolate(squares, c.index, 4).slope, 2 * c.index, 1e-12);
    }
    // Index 1 lies within these three entries, but the cubic reports it as outside because the
    // table is too short.
    EXPECT_EQ(cubic_table_interpolate(std::span(squares, 3), 1).place, TablePlace::kOutside);
}

}  // namespace
}  // namespace zelvanor
