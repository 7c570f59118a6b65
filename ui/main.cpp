// zelvanor: orbits from astrometric observations. A run is start-up, then the screens in turn, then shutdown.

#include "ui/screens/input_selection.h"
#include "ui/screens/main_loop.h"
#include "ui/startup/shutdown.h"
#include "ui/startup/start_up.h"

int main(int argc, char** argv) {
    using namespace zelvanor;

    Session session;
    const StartUp start = start_up(session, {argv, argv + argc});
    if (start.exit_status)
        return *start.exit_status;

    NextScreen next = open_input_file(session, start.input_file);
    while (next != NextScreen::kShutdown) {
        if (next == NextScreen::kFileMenu)
            next = open_input_file(session, "");
        else if (next == NextScreen::kObjectPicker)
            next = pick_and_load_object(session);
        else
            next = run_main_display(session);
    }
    shut_down(session);
    return 0;
}
