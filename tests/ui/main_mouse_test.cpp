// Clicks on the observation rows of the main display.

#include <gtest/gtest.h>

#include "ui/screens/main_mouse.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

// Above 0, so that a screen line mistaken for an observation number picks the wrong one.
constexpr int kFirstRow = 10;

/// Five observations on rows 10 to 14; the first one is selected and current.
Session session_on_rows() {
    Session session;
    session.observations.resize(5);
    set_selected(session.observations[0], true);
    // Comes after the resize, because the rows of the list are built from the observations that
    // exist by then.
    order_observation_list(session);
    return session;
}

TEST(ObservationRows, ADoubleClickTogglesInclusionWhateverTheButtonOrModifier) {
    // The layout is given by hand in place of a drawn screen, and its list_line must match the row
    // the clicks are counted from.
    const MainScreen screen{.list_line = kFirstRow, .list_rows = 5};
    const struct {
        int button;
        bool ctrl, shift;
    } cases[] = {{1, false, false}, {1, true, false}, {1, false, true}, {2, false, false},
                 {3, false, false}, {3, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        Session session = session_on_rows();
        // Row 13 holds observation 3, neither selected nor current, so a change to the wrong one
        // would show.
        const MouseEvent double_click{.action = MouseAction::kClick,
                                      .line = kFirstRow + 3,
                                      .column = 10,
                                      .button = c.button,
                                      .clicks = 2,
                                      .ctrl = c.ctrl,
                                      .shift = c.shift};
        const MouseOutcome outcome = handle_mouse_event(session, screen, double_click);
        // No key may come back, or the caller would run a command on top of the toggle.
        EXPECT_EQ(outcome.key, kKeyNone) << c.button << c.ctrl << c.shift;
        EXPECT_FALSE(session.observations[3].is_included) << c.button << c.ctrl << c.shift;
        EXPECT_EQ(session.list.current, 3);
        // The modifiers and other buttons must not extend or clear the selection during a double
        // click.
        EXPECT_EQ(count_selected(session), 1) << c.button << c.ctrl << c.shift;
    }
}

}  // namespace
}  // namespace zelvanor
