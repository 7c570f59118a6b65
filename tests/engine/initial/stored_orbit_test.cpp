/*
 * Writes small orbit tables and hint files into the scratch directory and checks which row and
 * which hint a load takes, and what a refused load leaves alone. Tests look at the returned record
 * and also at the globals a load sets: force_model, n_orbit_params, perturber_mask and the undo
 * stack. The refusal checks need those globals at their start values when the test begins.
 */
#include "engine/initial/stored_orbit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/initial/orbit_hints.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// The bars set the column widths that table_line must keep to: 12 characters for the name, 8 for a
// date, 4 for q, e and rms.
constexpr char kTemplate[] = "Name        |Tp      |Te      |q   |e   |i  |om |Om |Tf      |Tl      |rms \n";

/// An orbit at its perihelion on the x axis, fitted to the first 11 days of 2020.
std::string table_line(const char* name, const char* q, const char* ecc = "0.10") {
    return format_text("%-12s 20200101 20200101 %s %s 10  0   0   20200101 20200111 0.25\n", name, q, ecc);
}

TEST(StoredOrbit, IsFoundByPackedDesignationOrByCatalogueNumber) {
    write_test_file("orbits.sof", kTemplate + table_line("K20A01BC", "9.00") + table_line("K20A01B", "1.50") +
                                      table_line("         433", "1.10") +
                                      table_line(" 12P", "0.80", "1.00"));
    const StoredOrbit stored = load_sof_orbit(kSavedOrbitsFile, "     K20A01B", 19.9);
    EXPECT_EQ(stored.status, StoredOrbitStatus::kLoaded);
    EXPECT_EQ(stored.elements.epoch, 2458849.5);
    // Tp equals Te, so the body is at perihelion at the epoch and x is q itself.
    EXPECT_NEAR(stored.orbit[0], 1.5, 1e-12);
    EXPECT_EQ(stored.rms, 0.25);
    EXPECT_EQ(perturber_mask, kPlanetsAndMoon);
    EXPECT_TRUE(discard_orbit_from_undo());

    EXPECT_FALSE(load_mpcorb_sof_orbit("(433) Eros", 0.1).found());
    set_setting("MPCORB_SOF_FILENAME", "orbits.sof");
    EXPECT_EQ(load_mpcorb_sof_orbit("(433) Eros", 0.1).elements.q, 1.1);
    EXPECT_EQ(load_mpcorb_sof_orbit("P/12", 0.1).status, StoredOrbitStatus::kLoadedParabolic);
}

// The cases are an arc of 20 days, two hints with "ignore", a row cut after Te (12+1+8+1+8 = 30
// characters), a header without most columns, and an empty table.
TEST(StoredOrbit, ChangesNothingWhenItIsRefused) {
    const std::string line = table_line("ABC1", "1.50");
    const struct {
        std::string table;
        const char* hint;
        double arc_days;
    } cases[] = {
        {kTemplate + line, "     ABC1    p=7007fe model=2 A1=1e-9 A2=1e-9", 20},
        {kTemplate + line, "     ABC1    p=7007fe model=2 A1=1e-9 A2=1e-9 ignore", 1},
        {kTemplate + line, "ABC1 ignore", 1},
        {kTemplate + line.substr(0, 30), "", 1},
        {"Name        |q   \n" + line, "", 1},
        {"", "", 1},
    };
    for (const auto& c : cases) {
        write_test_file("orbits.sof", c.table);
        write_test_file(kHintsFile, c.hint);
        EXPECT_FALSE(load_sof_orbit(kSavedOrbitsFile, "     ABC1   ", c.arc_days).found())
            << c.table << c.hint;
        // The first two hints carry a model and parameters, so a hint applied before the refusal
        // would show here.
        EXPECT_EQ(force_model, kGravityOnly);
        EXPECT_EQ(perturber_mask, 0u);
        EXPECT_FALSE(discard_orbit_from_undo());
    }
}

// The hint for ABC1 must not reach ABC12, nor that for fragment b reach fragment c, while 00433
// does serve 00433I98D00Q. The unreadable model=zz does not stop A1 and A3 from selecting a force
// model. A2=5 stands behind the constraint and adds no parameter: 6 for the state plus 1 gives 7.
TEST(StoredOrbit, TakesOnlyItsOwnHint) {
    write_test_file("orbits.sof", kTemplate + table_line("ABC12", "1.50") +
                                      table_line("0073P      c", "1.50") +
                                      table_line("00433I98D00Q", "1.10"));
    write_test_file(kHintsFile,
                    "\n     ABC1    ignore\n0073P      b ignore\n0073P      c A1=1e-9 A3=3e-9 model=zz\n"
                    "00433        p=7007fe model=111 A1=-2e-14 Constraint=e=0.1, A2=5\n");
    EXPECT_TRUE(load_sof_orbit(kSavedOrbitsFile, "     ABC12  ", 1).found());
    EXPECT_EQ(n_orbit_params, 6);

    EXPECT_EQ(load_sof_orbit(kSavedOrbitsFile, "0073P      c", 1).orbit[8], 3e-9);
    EXPECT_EQ(force_model, kCometA1A2A3);

    EXPECT_EQ(load_sof_orbit(kSavedOrbitsFile, "00433I98D00Q", 1).orbit[6], -2e-14);
    EXPECT_EQ(force_model, kYarkovskyA2);
    EXPECT_EQ(n_orbit_params, 7);
    EXPECT_EQ(perturber_mask, 0x7007feu);
}

TEST(OrbitHints, ReplaceOrRemoveOneLineAndKeepTheOthers) {
    EXPECT_TRUE(store_orbit_hint("     ABC1   ", ""));
    EXPECT_EQ(read_test_file(kHintsFile), "");

    write_test_file(kHintsFile, "     ABC1    p=800\n     ABC12   p=1000\n");
    store_orbit_hint("     ABC1   ", "     ABC1    model=2");
    EXPECT_EQ(read_test_file(kHintsFile), "     ABC12   p=1000\n     ABC1    model=2\n");
    store_orbit_hint("     ABC1   ", "");
    EXPECT_EQ(read_test_file(kHintsFile), "     ABC12   p=1000\n");
}

TEST(StoredOrbit, MarksTheObjectsOfTheTable) {
    write_test_file("orbits.sof", kTemplate + table_line("K20A01B", "1.50") + table_line("00433", "1.10") +
                                      table_line("0073P      b", "0.90"));
    const struct {
        const char* packed;
        int is_stored;
    } cases[] = {{"00433I98D00Q", 1},
                 {"     K20A01B", 1},
                 {"0073P      b", 1},
                 {"0073P       ", 0},
                 {"     Name   ", 0}};
    for (const auto& c : cases) {
        std::vector<ObjectId> objects(1);
        objects[0].packed_desig = c.packed;
        // 7 is neither expected result, so a field left unwritten fails in both directions.
        objects[0].deleted_or_stored = 7;
        mark_stored_orbits(objects);
        EXPECT_EQ(objects[0].deleted_or_stored, c.is_stored) << c.packed;
    }
    EXPECT_EQ(compare_designation_lines("1998-067A  ", "1998-067A  ISS", kByLaunchDesignation), 0);
    EXPECT_LT(compare_designation_lines("1998-067A  ", "1998-067A  ISS", 0), 0);
}

}  // namespace
}  // namespace zelvanor
