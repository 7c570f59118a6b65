/*
 * Shows the program's internal reports and lets the user change the debug level or a setting.
 * Several commands just open a text file in the viewer; `view_orbit_plane_fit` and `view_settings`
 * first run the function on whose success the viewing depends. None of them asks for the elements
 * to be written again.
 */
#include "ui/commands/diagnostic_commands.h"

#include "engine/initial/orbit_plane.h"
#include "engine/initial/transfer_orbit.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "ui/commands/orbit_trial.h"
#include "ui/screens/splash.h"
#include "ui/terminal/terminal.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {

CommandResult view_gauss_report(Session&) {
    show_text_file("gauss.out");
    return {};
}

CommandResult view_orbit_plane_fit(Session& session) {
    // The fit is given the observations of a trial, not those of the session itself.
    OrbitTrial scratch = start_trial(session);
    if (fit_orbit_plane_debug(scratch.observations, session.r1, session.r2) != 0)
        return {"Fitting the orbit plane FAILED"};
    return view_gauss_report(session);
}

CommandResult show_euler_residual(Session& session) {
    return {format_text("Euler = %f",
                        euler_equation_residual(session.observations.front(), session.observations.back()))};
}

CommandResult view_debug_log(Session&) {
    show_text_file("debug.txt");
    return {};
}

CommandResult view_settings(Session&) {
    if (dump_settings() >= 0)
        show_text_file("env.txt");
    return {};
}

CommandResult set_debug_level(Session&) {
    const std::optional<std::string> answer = ask_text("Debug level: ");
    if (!answer)
        return {};
    // The first '=' divides the answer: "A=b=c" sets A to "b=c". A blank key is ignored, and an
    // answer without '=' is read as the level.
    const size_t equals = answer->find('=');
    if (equals == std::string::npos)
        debug_level = text_to_int(*answer);
    else if (const std::string_view key = trim(slice(*answer, 0, equals)); !key.empty())
        set_setting(key, slice(*answer, equals + 1));
    return {};
}

CommandResult show_terminal_details(Session&) {
    prompt_box(describe_terminal(), kColorDialog);
    return {};
}

CommandResult show_about(Session&) {
    show_about_screen();
    return {};
}

}  // namespace zelvanor
