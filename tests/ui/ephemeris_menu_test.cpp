/*
 * Checks the choices behind the ephemeris menu and the text that shows them. Choices are stored in
 * settings under a letter and read back, the requested end is turned into a step count and
 * direction, and key presses change switches that the next rendering must show. The vector options
 * are kept in a setting of their own, apart from the choices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "lib/support/bit_list.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/ephemeris/ephemeris_options.h"
#include "ui/screens/ephemeris_menu_text.h"
#include "ui/screens/ephemeris_presets.h"
#include "ui/screens/ephemeris_span.h"
#include "ui/screens/ephemeris_switches.h"
#include "ui/screens/ephemeris_vectors.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Gives the choices a comparable form. A field left out of the tuple is not checked by the preset
// tests, so a newly stored field belongs here too.
auto fields_of(const EphemerisChoices& c) {
    return std::make_tuple(c.location, c.start_text, c.step_text, c.step_count, c.options);
}

TEST(EphemerisPresets, ComeBackAsTheyWereStored) {
    // Blanks, a slash, an underscore, a percent sign and 300 more characters must survive being
    // stored as one line of text, including the double blank in the start time.
    const EphemerisChoices cases[] = {
        {"568", "2025 7 28  12:00", "-1.5h", 48, parse_bit_list("0,3-5,39")},
        {"N44.01 W69.9 50 m", "+0", "t /my dir_1/100%20/" + std::string(300, 'x'), 1, 0},
    };
    for (const EphemerisChoices& stored : cases) {
        put_stored_ephem_options(stored, 'A');
        // Begins with an option set, so that a stored value of 0 has to overwrite it and cannot
        // pass by being skipped.
        EphemerisChoices loaded{.options = 1};
        EXPECT_TRUE(get_stored_ephem_options(loaded, 'A'));
        EXPECT_EQ(fields_of(loaded), fields_of(stored));
    }
}

TEST(EphemerisPresets, OnlyACompleteOneChangesAnything) {
    EphemerisChoices choices;
    for (const char* preset : {"", "568 3 10", "N44 W69 20 10 1h +0"}) {
        set_setting("STORED_EPHEM_G", preset);
        EXPECT_FALSE(get_stored_ephem_options(choices, 'G'));
        // A preset that breaks off or does not parse must not leave the fields read before the
        // failure in the choices.
        EXPECT_EQ(fields_of(choices), fields_of({}));
    }
    EXPECT_TRUE(get_stored_ephem_options(choices, 'F'));
    EXPECT_EQ(fields_of(choices),
              fields_of({"500", "+0", "1h", 20, kEphemRoundToStep | kEphemPositionSigma}));
}

TEST(RequestedSpan, EndSetsCountAndDirection) {
    // If the end lies the way the step already goes, the count is the span over the step, rounded
    // up: 10.2 days by 1 give 11. If the step has to turn round, the count is one more: 10 days by
    // -2d give 5 + 1 = 6. An hour in minutes must give 60, although rounding in the Julian date
    // could push it to 61.
    const struct {
        const char* step;
        double days;
        int count;
        const char* new_step;
    } cases[] = {{"1", 10, 10, "1"},   {"1", 10.2, 11, "1"}, {"1", -10, 11, "-1"},
                 {"-2d", 10, 6, "2d"}, {"+1", -1, 2, "-1"},  {"1m", 1 / 24., 60, "1m"}};
    for (const auto& c : cases) {
        EphemerisChoices choices{.start_text = "2025 7 28 7:00", .step_text = c.step};
        const RequestedSpan span = span_of(choices);
        set_ephemeris_end(choices, span, span.start_jd + c.days);
        EXPECT_EQ(choices.step_count, c.count) << c.step << ' ' << c.days;
        EXPECT_EQ(choices.step_text, c.new_step);
    }
}

TEST(RequestedSpan, ReversingKeepsTheKindOfStep) {
    // The sign goes behind the leading a, and steps taken from observations or a file have no
    // direction to reverse.
    for (const auto& [step, reversed] :
         {std::pair{"a0.01", "a-0.01"}, {"a-0.01", "a0.01"}, {"Obs", "Obs"}, {"t times.txt", "t times.txt"}})
        EXPECT_EQ(reversed_step_text(step), reversed);
}

TEST(EphemerisMenu, ShowsWhatAppliesToTheLocationAndType) {
    EphemerisChoices choices{.start_text = "2025 7 28"};
    EphemerisMenuView view{.show_advanced = true};
    // Captures by reference, so each call shows the choices as they are at that moment.
    const auto text = [&] { return ephemeris_menu_text(choices, view, 60); };
    // The default step and count put the end 20 days after the start at JD 2460884.5.
    EXPECT_THAT(text(), HasSubstr(" (Ephem end:   JD 2460904.50000 = Sun"));
    EXPECT_THAT(text(), Not(HasSubstr("Alt/az")));
    EXPECT_THAT(text(), HasSubstr("4 [*] elong"));

    choices.location = "G96";
    for (const char key : {'a', '4', '@'})
        EXPECT_TRUE(handle_switch_key(choices, key));
    EXPECT_EQ(format_bit_list(choices.options), "3,24,30-32");
    for (const char* line : {"A [*] Alt/az info", "4 [ ] elong", "@ [*] Comet", "unobservables\nF Suppress"})
        EXPECT_THAT(text(), HasSubstr(line));

    // Replaces the whole option value, so the switches set above are gone along with the old type.
    choices.options = static_cast<EphemerisOptions>(EphemerisType::kStateVectors);
    for (const char key : {'f', 'd', 'd', 'u'})
        EXPECT_TRUE(handle_vector_key(key));
    // handle_vector_key takes no choices: its result is kept in the setting as text. The 24
    // belongs to hours as the time unit, and the second 'd' led to Earth radii.
    EXPECT_EQ(get_setting("VECTOR_OPTS"), "1,23454.780030,24.000000,2000");
    EXPECT_THAT(text(), HasSubstr("F  Ecliptic frame\nP  Coord epoch 2000\nD  Distances in Earth radii\n"
                                  "U  Time units hours\nC  Ephemeris type : State vectors\n"));
}

TEST(EphemerisMenu, OptionsScrollToFitTheScreen) {
    EphemerisMenuView view{.show_advanced = true, .scroll_offset = 1000};
    for (const int rows : {3, 11, 24, 40}) {
        // Each height starts far past the end, so the text has to stop at the last options by
        // itself.
        view.scroll_offset = 1000;
        const std::string text = ephemeris_menu_text({}, view, rows);
        // The menu does not shrink below 11 lines, so a screen of 3 rows still gets 11.
        EXPECT_EQ(std::ssize(split_lines(text)), std::max(rows, 11));
        EXPECT_THAT(text, HasSubstr("delta sigmas\nUp/down arrows"));
    }
}

}  // namespace
}  // namespace zelvanor
