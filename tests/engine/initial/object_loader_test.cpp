/*
 * Takes whole objects through loading and the first fit, and checks both the orbit that comes out
 * and the global state left behind. Real observations come from an example file through
 * load_example, while simulated ones go straight to solve_from_scratch. Much of what steers or
 * records a solution is global, such as first_orbit_options, perturber_mask, sigma_availability
 * and first_warning_text, so several tests load one object after another to see that nothing
 * carries over. Options, settings and clocks must be in place before the load they are meant for.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "engine/fitting/computed_positions.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/first_fit.h"
#include "engine/variants/variant_output.h"
#include "lib/support/console_hooks.h"
#include "lib/support/text.h"
#include "obs/observation_range.h"
#include "tests/harness/first_orbit.h"
#include "tests/harness/simulated_observations.h"
#include "tests/harness/start_up_state.h"

namespace zelvanor {
namespace {

class ObjectLoader : public testing::Test {
protected:
    // Also called by hand in the warning test, which goes back to the start-up state several times
    // within one test. A test that needs time to pass puts in its own clocks after this has run.
    void SetUp() override {
        apply_engine_settings();
        stop_the_clocks();
    }
};

LoadedObject load_example() {
    return load_file_with_orbit(source_file("examples/12893.txt"));
}

TEST_F(ObjectLoader, FitsRealObservationsAndForgetsThePreviousObject) {
    // The hook's lambda captures nothing, so the flag needs static storage. It is cleared by
    // assignment because an initialiser would run just once if the test were repeated in the same
    // process.
    static bool were_counts_cleared;
    were_counts_cleared = false;
    variant_output.clear_variant_counts = [] { were_counts_cleared = true; };
    // Stands for what a previous object left: a force model with parameters beyond the state. The
    // load must bring n_orbit_params back to 6.
    set_force_model(kCometA1A2);
    const LoadedObject object = load_example();
    EXPECT_EQ(n_orbit_params, 6);
    EXPECT_EQ(current_object_number, 12893);
    EXPECT_TRUE(were_counts_cleared);
    EXPECT_EQ(sigma_availability, kCovarianceSigmas);
    EXPECT_LT(rms_of_residuals(object.observations), 1);
    // Puts the epoch within the day that ends at the last observation. With a last observation at
    // January 10.48757 and an epoch of January 10.0, the two compared values differ by about 0.012
    // day.
    EXPECT_NEAR(object.epoch_shown, object.observations.back().jd - 0.5, 0.5);
    // The sigmas are tied to one orbit by a hash over the observations, epoch, perturbers and
    // centre; a mismatch would mean that they describe some other solution.
    EXPECT_EQ(sigmas_orbit_hash, orbit_hash(object.observations, object.epoch_shown, perturber_mask, kSun));
    EXPECT_EQ(read_test_file("errors.txt"), "");
    EXPECT_FALSE(discard_orbit_from_undo());
}

/// Another object can leave perturbers and tuned steps of the partial derivatives, which must not reach an
/// orbit that is only improved.
TEST_F(ObjectLoader, AnOrbitFromElsewhereIsImprovedAsIfNoObjectCameBefore) {
    write_test_file(
        "orbits.sof",  // as the program stored it
        "Name        |Tp      .ddddddddddd|Te      .ddddddddddd|q    .ddddddddddddddd|"
        "e   .ddddddddddddddd|i  .ddddddddddd|om .ddddddddddd|Om .ddddddddddd|C  |Tf      .dddddd|"
        "Tl      .dddddd|n_o   |n_u   |rms  .ddd|H  .dd|G  .dd\n"
        "12893        20170720.40796743007 20190110.00000000000     2.629151901494536    "
        "0.070503988163928   2.32904325098 184.40520528650 185.49782863868     20150118.499287 "
        "20190110.487570    458    457     0.367  14.08   0.15\n");
    const struct {
        const char* source;
        FirstOrbitOptions options;
    } cases[] = {
        {"given",
         {"2019 Jan 10,q=2.6291519,e=0.070504,i=2.32904,Om=185.49782,om=184.4052,Tp=2017 Jul 20.40797"}},
        {"stored", {}}};
    for (const auto& c : cases) {
        // The options are set anew for each case, and the first load gives the reference that the
        // third must repeat exactly, with no tolerance.
        first_orbit_options = c.options;
        const OrbitVector first = load_example().orbit;
        const PerturberMask perturbers = perturber_mask;
        // Ignoring the stored orbit forces a full solution from the observations, which is the
        // kind of load that can leave perturbers and tuned steps behind.
        first_orbit_options = {.never_use_stored_orbit = true};
        load_example();
        first_orbit_options = c.options;
        EXPECT_EQ(load_example().orbit, first) << c.source;
        EXPECT_EQ(perturber_mask, perturbers) << c.source;
    }
}

TEST_F(ObjectLoader, OnlyAnObjectSeenFromDawnHasItsElementsAboutCeres) {
    auto seen_from_dawn = simulate(sample_orbit(), {{0, 1, 2}});
    for (ObservationRecord& obs : seen_from_dawn)
        std::string_view("Daw").copy(obs.mpc_code, 3);
    // Tries both an automatic centre and one chosen by the user, since the change to Ceres must
    // hide the choice for one object without losing it.
    for (const int chosen : {kAutomaticCenter, kEarth}) {
        element_center = chosen;
        solve_from_scratch(seen_from_dawn);
        EXPECT_EQ(element_center, kCeresCenter);
        // An ordinary object loaded next must bring back the chosen centre.
        load_example();
        EXPECT_EQ(element_center, chosen);
    }
}

/// The lines of the example, under another number when `number` is given.
std::string example_lines(std::string_view number = "") {
    std::string lines;
    for (std::string line : split_lines(read_test_file(source_file("examples/12893.txt")))) {
        // Overwrites as many characters as the number has, so the columns after it stay where they
        // are; five digits exactly cover 12893.
        if (!number.empty())
            line.replace(0, number.size(), number);
        lines += line + '\n';
    }
    return lines;
}

/// The lines with each station of `codes` (pairs of old and new code) put down to another.
std::string recoded(const std::string& lines,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> codes) {
    std::string out;
    for (std::string line : split_lines(lines)) {
        // The station code fills columns 78 to 80 of an 80-column line, which is offset 77 here.
        // Stopping at the first match keeps a new code from being replaced again by a later pair.
        for (const auto& [from, to] : codes)
            if (line.size() >= 80 && line.substr(77, 3) == from) {
                line.replace(77, 3, to);
                break;
            }
        out += line + '\n';
    }
    return out;
}

/// The same lines with a copy of the first one that differs from it in the hundredths of a second of
/// right ascension.
std::string with_a_near_duplicate(const std::string& lines) {
    std::string duplicate = lines.substr(0, lines.find('\n') + 1);
    // Offset 42 holds the hundredths digit. A 9 becomes 8 and anything else becomes 9, so the copy
    // always differs from its original.
    duplicate[42] = duplicate[42] == '9' ? '8' : '9';
    return duplicate + lines;
}

/// A pair of radar lines off an antenna that no list knows.
std::string with_an_unknown_transmitter(std::string lines) {
    // The number is taken from the lines themselves, so the radar pair joins the same object
    // whether that is 12893 or 12894.
    const std::string number = lines.substr(0, 5);
    return lines + number + "         R2017 06 01.375000   7124915200  -    61391060   71594253 JPLRS253\n" +
           number + "         r2017 06 01.375000C          650           25   5     zzz JPLRS253\n";
}

/// Some boxes are shown once in a run; an object whose observations draw one again still has it as its
/// first warning, in its place among the others, whatever objects came before it.
TEST_F(ObjectLoader, TheFirstWarningIsOfTheObjectLoaded) {
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::Not;
    // Both objects have the same observations under different numbers, so their warnings can
    // differ only through what a case changes.
    const std::string a = example_lines(), b = example_lines("12894");
    // The place has a longitude and an altitude but no latitude, so it cannot be used.
    const std::string unplaced_g96 = "COD G96\nCOM Long. 120 W, Alt. 1\n";
    const std::string unplaced_f51 = "COD F51\nCOM Long. 120 W, Alt. 1\n";
    // Each matcher describes the first warning of the second object when loaded alone. Where the
    // two codes are met in the other order, the second object has zzz for 703 and yyy for K95, and
    // zzz is expected because 703 is warned of first.
    const struct {
        const char* what;
        std::string file;  // objects 12893 and 12894
        // A file to delete before the load, or null when nothing is to be missing.
        const char* missing_file;
        testing::Matcher<const std::string&> first_of_second;
    } cases[] = {
        {"duplicates in the first", with_a_near_duplicate(a) + b, nullptr, testing::IsEmpty()},
        {"a code unknown only to the first", recoded(a, {{"K95", "zzz"}}) + b, nullptr, testing::IsEmpty()},
        {"a transmitter unknown only to the first", with_an_unknown_transmitter(a) + b, nullptr,
         testing::IsEmpty()},
        {"a code unknown to both", recoded(a, {{"K95", "zzz"}}) + recoded(b, {{"K95", "zzz"}}), nullptr,
         HasSubstr("zzz")},
        {"the same, then duplicates in the second",
         recoded(a, {{"K95", "zzz"}}) + with_a_near_duplicate(recoded(b, {{"K95", "zzz"}})), nullptr,
         HasSubstr("zzz")},
        {"two codes met in the other order",
         recoded(a, {{"703", "yyy"}, {"K95", "zzz"}}) + recoded(b, {{"703", "zzz"}, {"K95", "yyy"}}), nullptr,
         AllOf(HasSubstr("zzz"), Not(HasSubstr("yyy")))},
        {"ten codes in the first, an eleventh in the second",
         recoded(a, {{"703", "q01"},
                     {"G96", "q02"},
                     {"F51", "q03"},
                     {"G45", "q04"},
                     {"691", "q05"},
                     {"D29", "q06"},
                     {"K95", "q07"},
                     {"T05", "q08"},
                     {"T08", "q09"},
                     {"J43", "q10"}}) +
             recoded(b, {{"I41", "q11"}}),
         nullptr, HasSubstr("q11")},
        {"an unreadable place of a code in the header", unplaced_g96 + a + unplaced_g96 + b, nullptr,
         HasSubstr("G96")},
        {"unreadable places of two codes", unplaced_g96 + a + unplaced_f51 + recoded(b, {{"G96", "703"}}),
         nullptr, AllOf(HasSubstr("F51"), Not(HasSubstr("G96")))},
        {"a transmitter unknown to both", with_an_unknown_transmitter(a) + with_an_unknown_transmitter(b),
         nullptr, HasSubstr("zzz")},
        {"a code in the first, the same code and a transmitter in the second",
         recoded(a, {{"K95", "yyy"}}) + with_an_unknown_transmitter(recoded(b, {{"K95", "yyy"}})), nullptr,
         AllOf(HasSubstr("yyy"), Not(HasSubstr("zzz")))},
        {"a transmitter in the first, it and another code in the second",
         with_an_unknown_transmitter(a) + with_an_unknown_transmitter(recoded(b, {{"K95", "yyy"}})), nullptr,
         HasSubstr("yyy")},
        {"no rotation models", a + b, "cospar.txt", HasSubstr("cospar.txt")},
        {"no rotation models and a code unknown to both",
         recoded(a, {{"703", "zzz"}}) + recoded(b, {{"703", "zzz"}}), "cospar.txt", HasSubstr("zzz")},
    };
    // The first warning of the last object of `loads` (indices into the file's objects), loaded in turn in a
    // run of their own; every object before it must have drawn a warning.
    const auto first_warning_after = [this](const auto& c, std::initializer_list<int> loads) {
        // Without this, a box already shown in an earlier call would count as shown and stay away
        // from this one. The settings go back too, so SetUp has to follow.
        restore_start_up_state();
        SetUp();
        write_test_file("two.txt", c.file);
        if (c.missing_file)
            std::remove(c.missing_file);
        const std::vector<ObjectId> ids = find_objects_in_file("two.txt").value_or(std::vector<ObjectId>());
        // Guards the indexing below. The text returned satisfies none of the matchers, so a file
        // that does not split into two objects fails the case.
        if (ids.size() != 2)
            return std::string("no second object");
        for (const int index : loads) {
            load_with_orbit("two.txt", ids[index]);
            // If the first object drew no warning, loading it beforehand would prove nothing about
            // the second.
            if (index == 0) {
                EXPECT_NE(first_warning_text, "") << c.what;
            }
        }
        return first_warning_text;
    };
    for (const auto& c : cases) {
        // The second object alone sets the standard; after the first object, its warning must be
        // the same text.
        const std::string alone = first_warning_after(c, {1});
        EXPECT_THAT(alone, c.first_of_second) << c.what;
        EXPECT_EQ(first_warning_after(c, {0, 1}), alone) << c.what;
    }
}

TEST_F(ObjectLoader, NotesADoubtfulResult) {
    // The same load without this setting leaves errors.txt empty, as the first test checks, so the
    // note comes from the limit on the arc.
    set_setting("AUTO_ARC_LEN", "200");
    load_example();
    const std::string note = read_test_file("errors.txt");
    EXPECT_TRUE(note.starts_with("12893")) << note;
    EXPECT_TRUE(contains(note, " observations used") && contains(note, " of arclength used")) << note;
}

TEST_F(ObjectLoader, RefinesARangingOrbitOnlyOnRequest) {
    // Both solutions start from the same observations, so a different kind of sigma can come only
    // from the options set between them.
    const auto two_nights = simulate(sample_orbit(), {{0, 2}}, 1);
    solve_from_scratch(two_nights);
    EXPECT_EQ(sigma_availability, kVariantSetSigmas);
    first_orbit_options.always_refine_initial_orbit = true;
    first_orbit_options.n_extra_improvements = -3;
    solve_from_scratch(two_nights);
    EXPECT_NE(sigma_availability, kVariantSetSigmas);
}

TEST_F(ObjectLoader, FitsFromAGivenOrbitAndDoesWithoutAnUnreadableOne) {
    // Four nights with three observations each give the 12 that must all be included below.
    const auto observations = simulate(sample_orbit(), {{-30, 0, 20, 450}});
    // The first text is a readable orbit; the second stops after two numbers, and the solution
    // must then come from the observations alone.
    for (const char* text :
         {"2020 Jan 1,q=2.2,e=0.15,i=8,Om=80,om=350.001,Tp=2019 Oct 3", "2020 Jan 1,1,2"}) {
        first_orbit_options.user_state_vector_text = text;
        const LoadedObject object = solve_from_scratch(observations);
        EXPECT_EQ(count_included(object.observations), 12) << text;
        EXPECT_LT(rms_of_residuals(object.observations), 0.01) << text;
    }
    // One message for both passes together: the readable orbit draws none and the unreadable one
    // draws one.
    EXPECT_EQ(shown_messages().size(), 1u);
}

TEST_F(ObjectLoader, RefiningDoesNotTurnAHyperbolaIntoAParabola) {
    first_orbit_options.user_state_vector_text = "2020 Jan 1,q=1.4,e=6,i=175,Om=320,om=130,Tp=2020 Apr 10";
    // The last element puts the epoch 100 days before perihelion, which agrees with the text
    // above: from January 1 to April 10, 2020 is 100 days.
    const OrbitVector truth = sample_orbit({1.4, 6, 175, 320, 130, -100});
    for (int trial = 0; trial < 4; ++trial) {
        const LoadedObject object = solve_from_scratch(simulate(truth, {{0, 1, 2, 9, 18}, 8}, 1.3));
        // An eccentricity between 5 and 7 passes, far from the 1 of a parabola.
        EXPECT_NEAR(osculating_elements(state_of(object.orbit), object.epoch, kSolarGm).ecc, 6, 1);
    }
}

TEST_F(ObjectLoader, MakesADummyObservationMatchTheGivenOrbit) {
    auto observations = simulate(sample_orbit(), {{500}, 1});
    std::string_view("Dummy").copy(observations[0].reference, 5);
    // At opposition, 2 AU from the Sun and 1.017 AU from the Earth.
    first_orbit_options.user_state_vector_text = "2020 Jan 1,a=2,Om=99.73,H=10";
    const ObservationRecord dummy = solve_from_scratch(observations).observations[0];
    // The observation was simulated for day 500, so a time this close to the sample epoch shows
    // that it was moved to the epoch of the given orbit.
    EXPECT_NEAR((dummy.jd - kSampleEpoch) * kSecondsPerDay, 69.4, 0.5);
    EXPECT_NEAR(dummy.r, 1.017, 0.001);
    EXPECT_LT(total_residual_arcsec(dummy), 0.001);
    // H + 5 log10(r * delta) is 10 + 5 log10(2 * 1.017), about 11.54, before any phase effect. The
    // tolerance takes in both 11.5 and 11.6.
    EXPECT_NEAR(dummy.obs_mag, 11.6, 0.11);
}

TEST_F(ObjectLoader, ADummyObservationKeepsItsStoredOrbit) {
    auto observations = simulate(sample_orbit(), {{500}, 1});
    std::string_view("Dummy").copy(observations[0].reference, 5);
    std::string_view("     K20A01B").copy(observations[0].packed_id, 12);
    // The columns are narrower and fewer than in the other stored orbit, and the record is lined
    // up under its own header. Perihelion falls on the epoch itself, so the distance from the Sun
    // there is simply q, 1.5.
    write_test_file("orbits.sof",
                    "Name        |Tp      |Te      |q   |e   |i  |om |Om |Tf      |Tl      |rms \n"
                    "K20A01B      20200101 20200101 1.50 0.10 10  0   0   20200101 20200111 0.25\n");
    EXPECT_NEAR(solve_from_scratch(observations).observations[0].solar_r, 1.5, 1e-4);
}

TEST_F(ObjectLoader, ATrackletWithABlunderStillGetsAnUncertainty) {
    auto observations = simulate(sample_orbit(), {{0}, 7}, 1);
    // Ten arcminutes, far beyond the scatter of the other six observations.
    observations[0].dec += 600 * kRadiansPerArcsec;
    // The direction vector is derived from the coordinates and would otherwise still point to the
    // old declination.
    set_obs_vector(observations[0]);
    const LoadedObject object = solve_from_scratch(observations);
    EXPECT_FALSE(object.observations[0].is_included);
    EXPECT_NE(sigma_availability, kNoSigmas);
}

TEST_F(ObjectLoader, AKeyEndsOnlyASearchThatHasTakenLong) {
    static double seconds, seconds_per_look;
    seconds = seconds_per_look = 0;
    // Both clocks advance one shared count at each reading. With a step of 0 time stands still,
    // and with a step of 10 every look at a clock costs ten seconds.
    budget_clocks = {[] { return seconds += seconds_per_look; }, [] { return seconds += seconds_per_look; }};
    set_setting("IOD_TIMEOUT", "0");
    // The key is waiting at every poll, so only the time taken decides whether it ends the search.
    console_hooks.poll_user_key = [] { return int{'q'}; };
    const int n_used_in_time = count_included(load_example().observations);
    EXPECT_EQ(read_test_file("errors.txt"), "");
    seconds_per_look = 10;
    EXPECT_LT(count_included(load_example().observations), n_used_in_time);
}

TEST_F(ObjectLoader, TheFirstFitsQuarterSecondCountsFromTheStartOfThePass) {
    static double seconds, seconds_per_look;
    seconds = seconds_per_look = 0;
    // At one second per look, the second reading is already past the quarter second, so the orbit
    // must stay unfitted.
    budget_clocks.wall_seconds = [] { return seconds += seconds_per_look; };
    perturber_mask = kPlanetsAndMoon;
    const struct {
        double seconds_per_look;
        bool is_fitted;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        seconds_per_look = c.seconds_per_look;
        auto observations = simulate(sample_orbit(), {{0, 2, 5}, 3});
        // The start is the true orbit with a small offset of 2e-6: enough to keep the RMS at 0.01
        // or more unless a fit is made, and little enough for the fit to remove.
        FirstOrbit first{add_scaled(sample_orbit(), 2e-6, {1}), kSampleEpoch, kSampleEpoch};
        set_locs(first.orbit, first.epoch, observations);
        improve_first_orbit(observations, first, OrbitSource::kObservations);
        EXPECT_EQ(rms_of_residuals(observations) < 0.01, c.is_fitted) << c.seconds_per_look;
    }
}

}  // namespace
}  // namespace zelvanor
