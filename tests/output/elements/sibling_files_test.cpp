/*
 * Checks the files that a write of the elements leaves beside the elements text: saved orbits, the
 * SOF table, sets of variants and the Horizons elements. A test typically builds a `SampleObject`,
 * sets the globals and settings that the writer reads, calls `write` and reads the files back.
 * Much of that state is global, so the order of statements matters: the sigmas are tied to a hash
 * of the observations, epoch, perturber mask and centre, which must have their final values before
 * `set_covariance_sigmas` runs. Some tests damage the surroundings on purpose, to see what still
 * gets written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>

#include "engine/fitting/element_stats.h"
#include "engine/initial/orbit_hints.h"
#include "engine/initial/stored_orbit.h"
#include "engine/variants/variant_output.h"
#include "lib/orbits/sof_line.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "output/elements/sof_table.h"
#include "output/elements/variant_counts.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

std::vector<std::string> lines_of(std::string_view file_name) {
    return split_lines(read_test_file(file_name));
}

// Set `perturber_mask` before this call, since the hash that ties the covariance to the object
// takes it in. The covariance text may be empty: a save needs the sigmas to be marked as
// available, not their values.
void save(SampleObject& object, int center = kSun) {
    object.set_covariance_sigmas("", center);
    save_orbit_requested = true;
    object.write();
}

// Saves an orbit and loads it again under several centres, frames, shapes and force models. The
// times count from the pericentre, so -19000 puts the epoch 19000 days before it.
TEST(SavedOrbit, ComesBackWithItsForceModelWhateverTheFrame) {
    const struct {
        ElementsRecord elements;
        int center;
        ForceModel model;
        const char* frame;
    } cases[] = {
        {near_earth_asteroid(), kSun, kGravityOnly, "0"},
        {near_earth_asteroid(), kSun, kCometA1A2A3Delay, "2"},
        {near_earth_asteroid(), kBarycentricCenter, kImpulse, "1"},
        {sample_elements(76, 0.85, 12, 311, 144, -19000), kSun, kYarkovskyA2, "3"},
        {sample_elements(0.005, 0.99999, 144, 83, 3, 300), kSun, kGravityOnly, "0"},
        {sample_elements(1.4, 6.1, 175, 128, 322, 40), kSun, kInverseSquareA1A2, "0"},
        {earth_satellite(), kEarth, kRadiationPressure, "1"},
        {sample_elements(0.1, 0.3, 150, 10, 20, 30, kJupiter), kJupiter, kGravityOnly, "3"},
    };
    set_setting("ELEMENT_EPOCH", "B1950");
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // The object is built under gravity alone, and the case's model and extra parameters go in
        // only afterwards.
        set_force_model(kGravityOnly);
        SampleObject object(c.elements);
        // The first n of these fill the slots after position and velocity, where n depends on the
        // model. An impulse uses the fourth as a Julian date, so its fraction tests whether a
        // seven-digit number keeps its decimals in the file.
        const double extra_params[] = {1.234567e-9, -2.5e-10, 3e-11, 35.5};
        const double impulse[] = {0.125, -2.5, 3, kSampleEpoch + 1.234567};
        set_force_model(c.model);
        for (int i = kStateParams; i < n_orbit_params; ++i)
            object.orbit[i] = (c.model == kImpulse ? impulse : extra_params)[i - kStateParams];
        const PerturberMask mask =
            c.center == kJupiter ? kPlanetsAndMoon | kGalileanPerturbers : kPlanetsAndMoon;
        perturber_mask = mask;
        element_center = c.center;
        set_setting("ELEMENTS_FRAME", c.frame);
        save(object, c.center);
        ASSERT_EQ(save_orbit_outcome, SaveOutcome::kSaved);

        // Neither value is that of a case, so the checks below pass only if loading restores both
        // the model and the mask.
        set_force_model(kCometA1A2);
        perturber_mask = 0;
        const StoredOrbit stored = load_sof_orbit(kSavedOrbitsFile, object.observations[0].packed_id, 1e-3);
        ASSERT_TRUE(stored.found());
        EXPECT_EQ(stored.elements.epoch, kSampleEpoch);
        // In AU and AU per day: 1e-10 AU is about 15 m, and 1e-9 AU per day about 1.7 mm/s.
        EXPECT_LT(vec3_length(position_of(stored.orbit) - position_of(object.orbit)), 1e-10);
        EXPECT_LT(vec3_length(velocity_of(stored.orbit) - velocity_of(object.orbit)), 1e-9);
        // Runs to the maximum rather than to `n_orbit_params`, so the slots that the model leaves
        // unused must agree as well.
        for (int i = kStateParams; i < kMaxOrbitParams; ++i)
            EXPECT_DOUBLE_EQ(stored.orbit[i], object.orbit[i]);
        EXPECT_EQ(force_model, c.model);
        EXPECT_EQ(perturber_mask, mask);
        // The cases share one packed designation, so a save replaces the line of the case before
        // it: the header and one orbit remain.
        EXPECT_EQ(lines_of(kSavedOrbitsFile).size(), 2u);
        // The next object is again built without perturbers.
        perturber_mask = 0;
    }
}

// Without `set_covariance_sigmas` the request is refused, and the refusal is told by the outcome
// while the file stays empty.
TEST(SavedOrbit, NeedsACovariance) {
    save_orbit_requested = true;
    SampleObject(near_earth_asteroid()).write();
    EXPECT_EQ(save_orbit_outcome, SaveOutcome::kNoCovariance);
    EXPECT_EQ(read_test_file(kSavedOrbitsFile), "");
}

TEST(SofTable, FillsTheColumnsOfItsTemplate) {
    SampleObject object(near_earth_asteroid());
    // The two kinds of exclusion count differently. Of 12 observations, one excluded for good
    // leaves 11 in `n_o`, and one merely not included leaves 10 in `n_u`. `Tf` then belongs to the
    // third observation, 9 steps of 2 days before September 13, which is August 26.
    exclude_for_good(object.observations[0]);
    object.observations[1].is_included = false;
    const SofEntry entry{sample_elements(2, 0.0785001, 10, 0, -30, 0.25), object.orbit, object.observations};
    EXPECT_EQ(
        format_sof_line("Name        |e       |Om .d|om .d|Tp      .dd|Tf      |n_o|n_u|?? |C \r\n", entry),
        "K23R01A      0.078500 330.0       20230912.75 20230826  11  10       \r\n");
}

TEST(SofTable, ReplacesOnlyTheObjectsOwnLine) {
    const std::string header = "Name        |q .dd\n";
    // Traps for the search: ABC12 begins with the name ABC1, the ABC1 line doesn't fit the
    // template, and the last line lacks its newline.
    write_test_file("sof.txt",
                    header + "ABC12          9.00\nABC1         edited by hand\nXYZ            8.00");
    // An object called Name must not overwrite the header, which starts with the same word. The
    // second ABC1 shows that a line is still found after the table has been rewritten.
    for (const char* packed_id : {"     ABC1   ", "     Name   ", "     ABC1   "})
        SampleObject(near_earth_asteroid(), packed_id).write();
    EXPECT_EQ(read_test_file("sof.txt"),
              header + "ABC12          9.00\nABC1          0.95\nXYZ            8.00\nName          0.95\n");

    // With several processes the files carry a number, and the table is appended to: two writes of
    // one object give a header and two lines. The number takes the place of the end of a long
    // name, hence "eleme7.txt".
    process_count = 7;
    for (int i = 0; i < 2; ++i)
        SampleObject(near_earth_asteroid()).write();
    EXPECT_EQ(lines_of("sof7.txt").size(), 3u);
    EXPECT_THAT(read_test_file("eleme7.txt"), HasSubstr("Perihelion"));
}

// Three writes give one message, and a missing template does not change the return value.
TEST(SiblingFiles, AMissingTemplateIsReportedOnceAndTheRestIsWritten) {
    std::remove("orbitdef.sof");
    SampleObject object(near_earth_asteroid());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(object.write(), 0);
    EXPECT_THAT(shown_messages(), ElementsAre(HasSubstr("orbitdef.sof")));
    EXPECT_THAT(read_test_file("pavrek.txt"), StartsWith("2023 RA1"));
}

TEST(SiblingFiles, AFullDiskIsReportedOnceAndSavedOrbitsStayIntact) {
    SampleObject first(near_earth_asteroid(), "     FIRST  ");
    SampleObject second(near_earth_asteroid(), "     SECOND ");
    save(first);
    const std::string saved = read_test_file(kSavedOrbitsFile);
    // Gives the second object a covariance of its own, so that its save gets as far as the file
    // instead of ending in `kNoCovariance`. The request itself still stands from `save(first)`.
    second.set_covariance_sigmas("");

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 100 bytes. The hard limit stays as it was, since an ordinary
    // process could not raise it again.
    const rlimit full{100, limit.rlim_max};
    // By default this signal ends the process at the first write past the limit; ignored, it lets
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    second.write();
    second.write();
    // Lifted before the checks, so that nothing written from here on runs into the limit.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(save_orbit_outcome, SaveOutcome::kFileError);
    EXPECT_EQ(shown_messages().size(), 1u);
    EXPECT_EQ(read_test_file(kSavedOrbitsFile), saved);
}

TEST(SiblingFiles, WhatCannotBeWrittenIsStillShown) {
    SampleObject object(near_earth_asteroid());
    object.set_covariance_sigmas("");
    // A directory under the file's name makes opening it for writing fail even for root, whom
    // permission bits would not stop.
    for (const char* name : {"covar.txt", "elements.txt"}) {
        std::remove(name);
        mkdir(name, 0700);
    }
    // The text cannot reach the disk, so the sigma expected below has to come from what is kept in
    // memory.
    write_sigma_file("covar.txt", "sigma_e  0.0025\n");
    object.write(kElementsWithSigmas);
    EXPECT_THAT(read_elements_text(), HasSubstr(" +/- 0.0025 "));
}

TEST(SiblingFiles, TheSigmaVariantIsDisplacedAtTheEpochOfTheFit) {
    constexpr double kLater = kSampleEpoch + 300;
    SampleObject object(near_earth_asteroid());
    sigma_availability = kCovarianceSigmas;
    // Hashed with the output epoch rather than that of the orbit, to match the epoch at which the
    // elements are asked for.
    sigmas_orbit_hash = orbit_hash(object.observations, kLater, perturber_mask, kSun);
    // One axis of uncertainty: no shift in position, and a velocity longer by one part in 10000.
    eigenvects = {make_orbit_vector({{}, velocity_of(object.orbit) * 1e-4})};
    write_elements(object.orbit, kSampleEpoch, kLater, object.observations, "", 5, false,
                   kElementsWithSigmas);

    const auto inverse_axis = [](const char* file_name) {
        const std::vector<std::string> table = lines_of(file_name);
        return 1 / parse_sof_line_simple(table.at(1), table.at(0)).value().major_axis;
    };
    // Vis-viva gives 1/a = 2/r - v^2/GM, so lengthening v by 1e-4 at a fixed r changes 1/a by
    // -2e-4 v^2/GM. Motion about the Sun keeps 1/a nearly constant over the 300 days, whereas the
    // same shift applied at the later epoch would meet another velocity and give another change.
    const double by_vis_viva = -2e-4 * vector_len2(velocity_of(object.orbit)) / kSolarGm;
    EXPECT_NEAR((inverse_axis("sofv.txt") - inverse_axis("sof.txt")) / by_vis_viva, 1, 1e-3);
}

TEST(SiblingFiles, HorizonsElementsAreHeliocentricAndEcliptic) {
    set_setting("HORIZONS_ELEMS", "horizons.txt");
    // Asks for another frame, yet the angles expected below are those given to `sample_elements`.
    set_setting("ELEMENTS_FRAME", "2");
    SampleObject object(sample_elements(0.95, 0.4, 5, 130, 100, 20));
    set_force_model(kCometA1A2);
    // The second slot after the six of the state, which is A2 in this model.
    object.orbit[7] = 2e-9;
    object.write();
    EXPECT_THAT(
        read_test_file("horizons.txt"),
        EndsWith("EPOCH= 2460200.500\nEC= 0.40000000000     QR= 0.95000000000   TP= 2460180.50000000\n"
                 "OM= 100.0000000     W= 130.0000000    IN= 5.0000000\n"
                 "A1= 0.000000e+00    A2= 2.000000e-09    "));
}

TEST(Variants, GoodOnesAreCollectedInFilesOfTheirOwnRun) {
    SampleObject asteroid(near_earth_asteroid());
    // Its perigee of 6000 km lies inside the Earth, and the epoch comes 0.05 days before it, so
    // this variant hits.
    SampleObject impactor(earth_satellite(6000, 1.5, -0.05));
    for (const char* name : {"state.txt", "mpcorb.dat", "virtual.txt"})
        write_test_file(name, "an earlier run\n");
    reset_variant_counts(VariantMode::kMonteCarlo);
    const auto write_variant = [](SampleObject& object, double noise) {
        mc_noise_level = noise;
        object.write(kElementsCompact, "", true);
    };
    // The two variants with noise 1 are collected in the files, while those with 0.1 are only
    // counted.
    write_variant(asteroid, 0.1);
    write_variant(asteroid, 1);
    write_variant(impactor, 1);
    write_variant(asteroid, 0.1);

    EXPECT_EQ(variant_count, 4);
    // The heading of the fourth variant gives the tally of the three before it, one of which hit.
    EXPECT_THAT(line_with("elements.txt", "Perihelion"), HasSubstr("TT;  33.33% impact (1/3)"));
    // The leading number counts the collected lines, while the one in brackets is the variant's
    // place in the run.
    EXPECT_THAT(lines_of("mpcorb.dat"),
                ElementsAre(testing::ContainsRegex("^00001 .* K23R01A \\[2\\] "),
                            testing::ContainsRegex("^00002 .* K23R01A \\[3\\] .* lat ")));
    EXPECT_THAT(lines_of("virtual.txt"), ElementsAre(StartsWith("K23R01A [3] ")));
    std::string states = read_test_file("state.txt");
    EXPECT_THAT(states, StartsWith("Orbital elements:"));
    EXPECT_EQ(replace_all_in_string(states, "Orbital elements:", ""), 2);
}

TEST(Variants, OfASetFollowOneAnotherAndLeaveTheElementsFileAlone) {
    // Connects `variant_output` to the writer, so it has to come before the calls through it.
    install_elements_writer();
    SampleObject object(near_earth_asteroid());
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 3; ++i)
            variant_output.write_variant_elements({object.orbit, kSampleEpoch, kSampleEpoch + 1,
                                                   object.observations, 5, kElementsCompact, i == 0, i == 2});
    std::string text = read_test_file(kVariantElementsFile);
    EXPECT_EQ(replace_all_in_string(text, "Epoch 2023 Sep 14.0", ""), 3);
    EXPECT_EQ(lines_of("mpc_sr.txt").size(), 3u);
    EXPECT_EQ(read_test_file("elements.txt") + read_test_file("mpc_fmt.txt"), "");
    EXPECT_EQ(number_after("elem_short.json", "\"epoch\":"), kSampleEpoch + 1);

    variant_output.clear_variant_counts();
    EXPECT_EQ(variant_count, 0);
}

TEST(ElementTexts, AreThoseOfTheFilesWithoutWritingThem) {
    SampleObject object(near_earth_asteroid());
    const ElementTexts texts =
        compose_element_texts(object.orbit, kSampleEpoch, object.observations, 5, kElementsCompact).value();
    // Must come before the write, which creates the file that is then compared.
    EXPECT_EQ(read_test_file("elements.txt"), "");
    object.write(kElementsCompact);
    EXPECT_EQ(texts.elements, read_test_file("elements.txt"));
    EXPECT_EQ(texts.mpcorb_line, read_test_file("mpc_fmt.txt"));
}

}  // namespace
}  // namespace zelvanor
