// The commands that ask no question, called through the command table.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "obs/observation_range.h"
#include "output/elements/variant_counts.h"
#include "tests/harness/first_orbit.h"
#include "ui/commands/command_table.h"
#include "ui/commands/typed_numbers.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Joins message and switch state into one string, so a case can check both at once. An absent
// switch_state adds nothing, which keeps it distinct from a switch that went off.
std::string status_after(Session& session, int key) {
    const CommandResult result = run_command(session, key);
    return result.message + (!result.switch_state ? "" : *result.switch_state ? " on" : " off");
}

/// Three oppositions, of observations 0-3, 4-6 and 7-9. Numbers 0, 5 and 9 are excluded, and the residuals
/// grow with the number.
Session listed_session() {
    // The gaps of 370 and 498 days make the three oppositions. Moving a day or a code shifts the
    // expected cursor positions, toggled sets and station order in the tests below.
    constexpr struct {
        double day;
        const char* code;
    } kRows[] = {{0, "G96"},   {0.01, "G96"}, {5, "703"},   {30, "F51"},  {400, "703"},
                 {401, "G96"}, {402, "703"},  {900, "F51"}, {910, "703"}, {920, "G96"}};
    Session session;
    for (const auto& row : kRows) {
        const int index = session.observation_count();
        // Declination grows by one arcsecond per row while no computed position is set, which is
        // what makes the last observation the worst.
        ObservationRecord obs{.jd = kJ2000 + row.day, .dec = (index + 1) * kRadiansPerArcsec, .r = 1};
        std::copy_n(row.code, 3, obs.mpc_code);
        obs.is_included = index != 0 && index != 5 && index != 9;
        session.observations.push_back(obs);
    }
    note_changed_observations(session);
    // With four rows to a page, Page Down from 2 leads to 6, and Page Up from 2 stops at 0.
    session.list.page_height = 4;
    return session;
}

/// '+' for each observation with the property, else '-'.
template <typename Predicate>
std::string pattern(const Session& session, Predicate has_property) {
    std::string text;
    for (const ObservationRecord& obs : session.observations)
        text += has_property(obs) ? '+' : '-';
    return text;
}

/// The example's last observations, with the orbit of them all.
Session fitted_session(int count) {
    // Settings and clocks are dealt with before the file is loaded, so that the loaded orbit is
    // computed under the same conditions on each run.
    apply_engine_settings();
    stop_the_clocks();
    const LoadedObject loaded = load_file_with_orbit(source_file("examples/12893.txt"));
    Session session;
    session.observations = loaded.observations;
    session.orbit = loaded.orbit;
    session.epoch = loaded.epoch;
    session.epoch_shown = loaded.epoch_shown;
    // Keeps the last count observations, so the file must hold at least that many. The orbit still
    // comes from the full arc, so the kept ones start near a solution without being fitted on
    // their own.
    session.observations.erase(session.observations.begin(), session.observations.end() - count);
    // The list was changed by hand, so what the session derives from it is brought up to date
    // before a command runs.
    note_changed_observations(session);
    refresh_herget_distances(session);
    return session;
}

TEST(CursorCommands, LeadToTheRightObservation) {
    // Repeated 'w' walks down the residuals and skips the excluded 9 and 5: 8, 7, 6, 4. Another
    // key in between starts the walk again, so 'w', 'w', '0', 'w' ends on 8. Ctrl-Up leads to the
    // start of an opposition and Ctrl-Down to an end, and both stay put at the ends of the list.
    // The cursor holds an observation's number, not its row: after Tab it is still on 8, and the
    // row below that is number 3.
    const struct {
        int from;
        std::vector<int> keys;
        int to;
    } cases[] = {
        {9, {kKeyDown}, 9},
        {2, {kKeyPageDown, kKeyLeft}, 5},
        {2, {kKeyPageUp}, 0},
        {9, {function_key(5)}, 0},
        {4, {function_key(4), function_key(4)}, 8},
        {5, {function_key(6), function_key(6)}, 9},
        {1, {function_key(7)}, 5},
        {5, {function_key(9)}, 1},
        {5, {function_key(10)}, 8},
        {6, {kKeyCtrlUp}, 4},
        {4, {kKeyCtrlUp, kKeyCtrlUp}, 0},
        {3, {kKeyCtrlDown}, 6},
        {6, {kKeyCtrlDown, kKeyCtrlDown}, 9},
        {0, {'w'}, 8},
        {0, {'w', 'w', 'w', 'w'}, 4},
        {0, {'w', 'w', '0', 'w'}, 8},
        {0, {kKeyTab, kKeyHome, kKeyDown}, 4},  // by station: 2, 4, 6, 8, 3, 7, 0, 1, 5, 9
        {8, {kKeyTab, kKeyDown}, 3},
    };
    for (const auto& c : cases) {
        // A fresh session for each case keeps the sort order and the 'w' walk of one case out of
        // the next.
        Session session = listed_session();
        session.list.current = c.from;
        for (const int key : c.keys)
            run_command(session, key);
        EXPECT_EQ(session.list.current, c.to) << c.from << " " << key_display_name(c.keys.back());
    }
}

TEST(CursorCommands, TheWheelStepsByTheDigitUnderThePointer) {
    // The steps are not counted in rows. From number 4 on day 400, one notch at column 12 leads to
    // day 401, number 5, but five notches lead to number 7 on day 900. At column 5 a single notch
    // reaches either end of the list, and columns 4 and 17 leave the cursor alone.
    const struct {
        int column, wheel, to;
    } cases[] = {{6, 1, 7},  {12, 1, 5}, {12, 5, 7}, {11, -1, 3},
                 {5, -1, 0}, {5, 1, 9},  {4, 1, 4},  {17, 1, 4}};
    for (const auto& c : cases) {
        Session session = listed_session();
        session.list.current = 4;
        // The command reads the wheel and the pointer from the trigger, so this must be set before
        // 'b' runs.
        session.trigger = {.wheel = c.wheel, .pointer = {0, c.column}};
        run_command(session, 'b');
        EXPECT_EQ(session.list.current, c.to) << c.column << " " << c.wheel;
    }
}

TEST(ObservationCommands, ToggleWhatTheyName) {
    // At the start 0, 5 and 9 are excluded. 'x' gives the whole selection one state: with two of
    // three excluded it switches on, with two of four it switches off. 'X' ignores the selection
    // and takes 0 and 1, which share a station and lie 0.01 day apart; its count of 2 includes
    // number 0, which was off already. The Shift keys also change the observation under the
    // cursor, whose own state sets the direction: 4 was on, so everything from it goes off.
    const struct {
        int cursor;
        std::string selected;
        int key;
        std::string status, included;
    } cases[] = {
        {0, "++-------+", 'x', "3 observation(s) toggled on", "+++++-++++"},
        {0, "+++--+----", 'x', "4 observation(s) toggled off", "---++-+++-"},
        {1, "--+-------", 'X', "2 observation(s) toggled off", "--+++-+++-"},
        {5, "----------", function_key(3), "All observations from G96 toggled on", "++++++++++"},
        {4, "----------", kKeyShiftDown, "All subsequent observations toggled off", "-+++------"},
        {5, "----------", kKeyShiftUp, "All earlier observations toggled on", "+++++++++-"},
    };
    for (const auto& c : cases) {
        Session session = listed_session();
        session.list.current = c.cursor;
        for (int i = 0; i < session.observation_count(); ++i)
            set_selected(session.observations[i], c.selected[i] == '+');
        EXPECT_EQ(status_after(session, c.key), c.status);
        EXPECT_EQ(pattern(session, [](const ObservationRecord& obs) { return obs.is_included; }), c.included);
        // Toggling must leave the selection as it was, so that the same command can be given
        // again.
        EXPECT_EQ(pattern(session, is_selected), c.selected);
    }
}

TEST(ObservationCommands, AlteredObservationsFitTheOrbit) {
    Session session = fitted_session(30);
    run_command(session, alt_key('T'));
    run_command(session, '(');
    for (const ObservationRecord& obs : session.observations)
        EXPECT_NEAR(compute_obs_motion(obs).time_resid, 0, 10);  // from up to several minutes
    // Works on the observations that Alt-T has already altered, as the session is the same. The
    // bound is far tighter here because whole positions have to agree with the orbit, not just the
    // times.
    run_command(session, alt_key('C'));
    run_command(session, '(');
    EXPECT_LT(rms_of_residuals(session.observations), 1e-6);
}

TEST(DisplayCommands, CyclesComeRound) {
    // Each row ends at 0, which is where the next one has to begin, so the order within a row
    // matters. The first Alt-K leaves the format at 0 because that step shows elsewhere; the check
    // after the loop makes sure that the sigma switch is off again too.
    const struct {
        int key;
        std::array<int, 3> formats;
    } cases[] = {
        {PSEUDO_KEY_RESID_NEXT, {0x8, 0x400, 0}},
        {PSEUDO_KEY_RESID_PREV, {0x400, 0x8, 0}},
        {'}', {0x40, 0x80, 0}},
        {alt_key('K'), {0, 0x20000, 0}},
    };
    Session session = listed_session();
    session.display.residual_format = 0;
    for (const auto& c : cases) {
        for (const int format : c.formats) {
            run_command(session, c.key);
            EXPECT_EQ(session.display.residual_format, format) << c.key;
        }
    }
    EXPECT_FALSE(show_sigmas_in_obs_lines);
}

TEST(ModelCommands, ChangeThePerturberMask) {
    // The mask is global and the steps build on each other. '5' adds bit 5 (0x20), '0' adds bit 10
    // (0x400) and 'a' adds bits 20 to 22 (0x700000). '!' replaces the mask with bits 1 to 9,
    // dropping the others, and a second '!' empties it.
    const std::pair<int, PerturberMask> steps[] = {{'>', 1},        {'5', 0x21},  {'0', 0x421},
                                                   {'a', 0x700421}, {'!', 0x3fe}, {'!', 0}};
    Session session = listed_session();
    for (const auto& [key, mask] : steps) {
        run_command(session, key);
        EXPECT_EQ(perturber_mask, mask) << static_cast<char>(key);
    }
}

TEST(OrbitCommands, EachMethodFitsAShortArcAndCanBeUndoneExactly) {
    const Session start = fitted_session(16);
    for (const int key : {'f', 'g', 'h', 'H', ':', '<', '#', '/'}) {
        // Each method starts from the same copy, so that none profits from the orbit another one
        // found.
        Session session = start;
        EXPECT_TRUE(run_command(session, key).update_elements) << static_cast<char>(key);
        EXPECT_NE(session.epoch, start.epoch);
        EXPECT_LT(rms_of_residuals(session.observations), 1) << static_cast<char>(key);
        // The sigma state is global, so a method other than 'f' must clear what 'f' left behind in
        // the first round.
        EXPECT_EQ(sigma_availability, key == 'f' ? kCovarianceSigmas : kNoSigmas);
        EXPECT_EQ(status_after(session, kKeyBackspace), "Last orbit operation undone");
        // Exact equality is meant: undo has to bring back the stored orbit, and one computed again
        // could differ in the last digits.
        EXPECT_EQ(session.orbit, start.orbit);
        EXPECT_EQ(session.epoch, start.epoch);
    }
}

TEST(OrbitCommands, AFailureLeavesOrbitAndResidualsAsTheyWere) {
    Session start = fitted_session(16);
    for (ObservationRecord& obs : start.observations)
        obs.is_included = &obs == &start.observations[3];
    // The braces turn the characters into int, since the list needs one type and alt_key gives an
    // int.
    for (const int key : {int{'f'}, int{'g'}, int{'h'}, int{':'}, int{'<'}, int{'#'}, int{'/'}, int{'v'},
                          alt_key('H'), function_key(12)}) {
        Session session = start;
        const CommandResult result = run_command(session, key);
        EXPECT_FALSE(result.update_elements) << key_display_name(key);
        EXPECT_NE(result.message, "");
        EXPECT_EQ(session.orbit, start.orbit);
        EXPECT_EQ(session.epoch, start.epoch);
        // A method may try orbits before it gives up, so the computed position shows whether the
        // residuals of a trial orbit were left behind.
        EXPECT_EQ(session.observations[3].computed_ra, start.observations[3].computed_ra);
    }
}

/// Gauss's roots and the circular orbits come one after another, from the first for each object.
TEST(OrbitCommands, EachObjectHasItsSolutionsFromTheFirst) {
    const Session start = fitted_session(12);
    for (const int key : {int{'g'}, function_key(12)}) {
        Session session = start;
        ASSERT_TRUE(run_command(session, key).update_elements) << key_display_name(key);
        const OrbitVector first = session.orbit;
        // Putting the start back must also restart the sequence of solutions. A counter that
        // outlived the object would give its second solution here instead of the first, while the
        // third run, with no reset before it, has to move on.
        session = start;  // as the next object is loaded
        run_command(session, key);
        EXPECT_EQ(session.orbit, first) << key_display_name(key);
        run_command(session, key);
        EXPECT_NE(session.orbit, first) << key_display_name(key);
    }
}

TEST(OrbitCommands, AutomaticStepsLeaveNoNoiseInTheObservations) {
    const Session start = fitted_session(16);
    for (const VariantMode mode : {VariantMode::kMonteCarlo, VariantMode::kStatisticalRanging}) {
        Session session = start;
        // Sets the mode that the automatic steps follow, so it has to come before the first step.
        // The mode is checked again afterwards because a step could have switched it.
        reset_variant_counts(mode);
        for (int step = 0; step < 10; ++step)
            EXPECT_TRUE(run_command(session, PSEUDO_KEY_AUTO_STEP).repeat);
        EXPECT_EQ(variant_mode, mode);
        EXPECT_NE(session.orbit, start.orbit);
        EXPECT_THAT(read_test_file("monte.txt"), StartsWith("Computed from "));
        // Variants are made by disturbing the observations, so each step must put them back. Exact
        // comparison catches even a tiny remainder, which would otherwise add up over the ten
        // steps.
        for (int i = 0; i < session.observation_count(); ++i) {
            EXPECT_EQ(session.observations[i].jd, start.observations[i].jd);
            EXPECT_EQ(session.observations[i].vect, start.observations[i].vect);
        }
    }
}

TEST(TypedNumbers, ListsAndDistances) {
    // Blanks and commas both separate, and reading stops at the first thing that is not a number,
    // so the 4 after x is lost.
    EXPECT_THAT(parse_number_list(" 1.5, 2 -3,x 4"), ElementsAre(1.5, 2, -3));
    // A single distance serves for both ends. A k or km suffix converts from kilometers, with
    // 149597870.7 km to the au, and applies just to its own number.
    const struct {
        const char* text;
        double r1, r2;
    } cases[] = {{"1.5", 1.5, 1.5}, {"1.5 2", 1.5, 2}, {"149597870.7 km, 3", 1, 3}, {"2,149597870.7k", 2, 1}};
    for (const auto& c : cases) {
        // A failed parse turns into default distances, so it shows up as a mismatch with the
        // case's text and does not read an empty optional.
        const EndDistances distances = parse_end_distances(c.text).value_or(EndDistances{});
        EXPECT_DOUBLE_EQ(distances.r1, c.r1) << c.text;
        EXPECT_DOUBLE_EQ(distances.r2, c.r2) << c.text;
    }
    EXPECT_FALSE(parse_end_distances("l*2"));
}

}  // namespace
}  // namespace zelvanor
