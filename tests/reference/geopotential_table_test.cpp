#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/dynamics/geopotential_table.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

/// Every row of the published model, read here on its own: "gfc n m C S sigma_C sigma_S".
TEST(GeopotentialTable, HoldsEgm2008ButForTheProgramsOwnLowRows) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const std::set<std::pair<int, int>> own_rows = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}};
    int compared = 0;
    for (const std::string& line :
         split_lines(read_test_file(reference_file("reference/egm2008_to_degree_50.gfc")))) {
        const std::vector<std::string_view> words = split_words(line);
        if (words.size() < 5 || words[0] != "gfc")
            continue;
        const int n = text_to_int(words[1]), m = text_to_int(words[2]);
        const HarmonicPair& row = kGeopotentialTable.at(harmonic_index(n, m));
        if (own_rows.contains({n, m})) {
            EXPECT_NEAR(row.c, text_to_double(words[3]), 1e-8) << line;  // the same field, other conventions
            EXPECT_NEAR(row.s, text_to_double(words[4]), 1e-8) << line;
            continue;
        }
        EXPECT_EQ(row.c, text_to_double(words[3])) << line;
        EXPECT_EQ(row.s, text_to_double(words[4])) << line;
        ++compared;
    }
    // All but degree 1, which the model leaves out as zero.
    EXPECT_EQ(compared, harmonic_index(kGeopotentialDegree + 1, 0) - 2 - static_cast<int>(own_rows.size()));
    EXPECT_EQ(kGeopotentialTable[harmonic_index(1, 0)].c, 0);
    EXPECT_EQ(kGeopotentialTable[harmonic_index(1, 1)].c, 0);
}

}  // namespace
}  // namespace zelvanor
