/*
 * Finds the command that belongs to a key of the main display and runs it. A key enters through
 * `run_command`, which notes it in `session.trigger`, gets a function from `command_of_key` and
 * passes that function's `CommandResult` back unchanged. The lookup tries two ranges of digits
 * first, then searches the table from top to bottom, and ends at the help page. The commands get
 * no key as an argument: one that serves several keys or depends on the key before, such as
 * `scroll_to_tenth` or `go_to_worst_observation`, reads the trigger, which therefore has to be
 * filled before the call.
 */
#include "ui/commands/command_table.h"

#include <algorithm>
#include <array>

#include "ui/commands/cursor_commands.h"
#include "ui/commands/diagnostic_commands.h"
#include "ui/commands/display_commands.h"
#include "ui/commands/element_commands.h"
#include "ui/commands/ephemeris_commands.h"
#include "ui/commands/file_commands.h"
#include "ui/commands/fit_commands.h"
#include "ui/commands/initial_orbit_commands.h"
#include "ui/commands/model_commands.h"
#include "ui/commands/observation_commands.h"
#include "ui/commands/session_commands.h"
#include "ui/commands/variant_commands.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

// One row of the table. Up to four keys can share a command; a fifth needs a larger array or a
// second row with the same function.
struct Command {
    // A row that names fewer keys has its other places filled with zeros by the language, so
    // `kKeyNone` has to stay 0 for the table to hold what it says.
    std::array<int, 4> keys;  ///< the unused ones are `kKeyNone`
    CommandFunction run;
};

// "dos_help.txt" tells the user about each of these.
constexpr Command kCommands[] = {
    // Improving the orbit
    {{'f', 'F'}, take_full_step},
    {{kKeyBackspace}, undo_orbit_change},
    {{'l', 'L'}, toggle_constraints},
    {{'u', 'U'}, forget_covariance},
    {{'('}, compute_whole_arc},
    {{ctrl_key('F')}, step_along_variations},
    {{alt_key('F')}, improve_along_variations},
    {{alt_key('M')}, run_metropolis_search},
    {{ctrl_key('P')}, set_blunder_probability},
    {{alt_key('S')}, toggle_symmetric_derivatives},
    {{'@'}, toggle_outside_of_arc},
    {{function_key(11)}, announce_automatic_repeat},

    // Finding an orbit
    {{'g'}, solve_by_gauss},
    {{'G'}, solve_by_gauss_from_distance},
    {{'r', 'R'}, set_herget_distances},
    {{'<'}, apply_herget_distances},
    {{'h'}, take_linearized_herget_step},
    {{'H'}, take_herget_step},
    {{'v'}, take_body_range_step},
    {{alt_key('H')}, take_configured_herget_step},
    {{':'}, linearize_current_orbit},
    {{'#'}, search_distances_by_simplex},
    {{'/'}, search_parameters_by_simplex},
    {{'\\'}, guess_kreutz_orbit},
    {{'V'}, guess_orbit_at_body_range},
    {{function_key(12)}, guess_circular_orbit},

    // Variant orbits
    {{ctrl_key('A')}, start_ranging_run},
    {{'|'}, start_monte_carlo_run},
    {{PSEUDO_KEY_AUTO_STEP}, take_automatic_step},
    {{ctrl_key('D')}, compute_ranging_batch},
    {{ctrl_key('R')}, set_ranging_limits},
    {{alt_key('G')}, compute_orbital_monte_carlo},

    // Forces and integration; '1' to '9' are in `command_of_key`
    {{'*', '^'}, choose_force_model},
    {{alt_key('P')}, set_comet_constants},
    {{alt_key('J')}, set_j2_multiplier},
    {{'0'}, toggle_moon},
    {{'!'}, toggle_all_planets},
    {{'a', 'A'}, toggle_asteroids},
    {{'>'}, use_automatic_perturbers},
    {{alt_key('Z')}, switch_integrator},
    {{'$'}, set_integration_tolerance},
    {{shift_function_key(9)}, toggle_all_reasonable},
    {{'z', 'Z'}, check_integration},

    // Elements and magnitudes
    {{'e', 'E'}, set_display_epoch},
    {{alt_key('E')}, show_fit_epoch},
    {{'p'}, show_more_digits},
    {{'P'}, show_fewer_digits},
    {{shift_function_key(7)}, toggle_element_layout},
    {{alt_key('N')}, choose_element_frame},
    {{'+'}, choose_element_center},
    {{alt_key('R')}, set_reference},
    {{'j', 'J'}, cycle_magnitude_law},
    {{'`'}, swap_comet_band},
    {{ctrl_key('G')}, set_slope_parameter},
    {{'\''}, fix_absolute_magnitude},

    // Moving through the observations; Alt-0 to Alt-9 are in `command_of_key`
    {{kKeyDown, kKeyRight}, go_to_next_row},
    {{kKeyUp, kKeyLeft}, go_to_previous_row},
    {{kKeyPageDown}, go_to_next_page},
    {{kKeyPageUp}, go_to_previous_page},
    {{kKeyHome}, go_to_first_row},
    {{kKeyEnd}, go_to_last_row},
    {{function_key(4)}, go_to_previous_of_station},
    {{function_key(5)}, go_to_next_of_station},
    {{function_key(6)}, go_to_previous_excluded},
    {{function_key(7)}, go_to_next_excluded},
    {{function_key(9)}, go_to_first_included},
    {{function_key(10)}, go_to_last_included},
    {{kKeyCtrlUp}, go_to_opposition_start},
    {{kKeyCtrlDown}, go_to_opposition_end},
    {{'w', 'W'}, go_to_worst_observation},
    {{alt_key('X')}, go_to_picked_station},
    {{shift_function_key(8)}, search_observations},

    // Selecting, excluding and altering observations
    {{'T', PSEUDO_KEY_STATION_CLICK}, select_current_tracklet},
    {{alt_key('O')}, select_current_station},
    {{'x'}, toggle_selected},
    {{'X'}, toggle_current_tracklet},
    {{function_key(3)}, toggle_current_station},
    {{kKeyShiftDown}, toggle_later_observations},
    {{kKeyShiftUp}, toggle_earlier_observations},
    {{'{'}, filter_outliers},
    {{alt_key('-')}, extend_arc},
    {{'%'}, set_selected_sigmas},
    {{alt_key('W')}, toggle_station_sigmas},
    {{ctrl_key('K')}, toggle_debiasing},
    {{alt_key('T')}, zero_all_timing_errors},
    {{alt_key('V')}, zero_selected_timing_errors},
    {{alt_key('C')}, zero_all_residuals},
    {{alt_key('B')}, zero_selected_residuals},
    {{shift_function_key(4)}, add_other_object},

    // The display
    {{kKeyTab}, toggle_list_order},
    {{'-'}, cycle_legend_size},
    {{'t'}, choose_residual_pair},
    {{PSEUDO_KEY_RESID_NEXT}, show_next_residual_pair},
    {{PSEUDO_KEY_RESID_PREV}, show_previous_residual_pair},
    {{'}'}, cycle_residual_precision},
    {{'='}, toggle_magnitude_residuals},
    {{'~'}, toggle_extra_columns},
    {{shift_function_key(6)}, toggle_computer_friendly_residuals},
    {{'&'}, choose_position_format},
    {{'b'}, choose_time_format},
    {{alt_key('K')}, cycle_sigma_column},
    {{'i', 'I'}, toggle_alternative_info},
    {{alt_key('Q')}, toggle_details_view},
    {{ctrl_key('B')}, toggle_comment_view},
    {{'"'}, toggle_mouse_debugging},
    {{alt_key('L')}, choose_language},
    {{PSEUDO_KEY_MORE_MENU}, add_menu_line},
    {{PSEUDO_KEY_LESS_MENU}, remove_menu_line},
    {{kKeyResize}, report_new_size},

    // Ephemerides and pages
    {{'m', 'M'}, make_ephemeris},
    {{shift_function_key(11)}, make_page_without_ephemeris},

    // Files
    {{'s', 'S'}, save_elements_copy},
    {{alt_key('I')}, copy_elements_to_clipboard},
    {{ctrl_key('X')}, store_orbit_for_reuse},
    {{alt_key('Y')}, load_catalogued_orbit},
    {{ctrl_key('Y')}, store_exclusions},
    {{'d'}, view_residuals},
    {{'D'}, view_observations},
    {{'['}, view_covariance},
    {{')'}, view_any_file},
    {{'c', 'C'}, view_calendar},

    // Diagnostics
    {{'y', 'Y'}, view_gauss_report},
    {{'_'}, view_orbit_plane_fit},
    {{shift_function_key(10)}, show_euler_residual},
    {{','}, view_debug_log},
    {{'k'}, view_settings},
    {{alt_key('D')}, set_debug_level},
    {{shift_function_key(3)}, show_terminal_details},
    {{'.'}, show_about},

    // Leaving the object, the file or the program
    {{'n', 'N'}, choose_new_object},
    {{'o'}, choose_new_file},
    {{'q', 'Q', kKeyEscape, kKeyExit}, quit_program},
};

// If a key stood in two rows, the upper one would win without any warning, so look for a key in
// the whole table, and in the two ranges below, before giving it a new meaning.
CommandFunction command_of_key(int key) {
    // '0' is left out of this range because it has a row of its own, `toggle_moon`. A row for '1'
    // to '9' would never be reached.
    if (key >= '1' && key <= '9')
        return toggle_planet;
    // Compared with `>= 0` because 0 is a real answer here, that of Alt-0; testing for non-zero
    // would send that key on to the table.
    if (alt_digit_of_key(key) >= 0)
        return scroll_to_tenth;
    // The filler places are compared as well. They can't match, because `run_command` turns
    // `kKeyNone` away before it gets here.
    for (const Command& command : kCommands)
        if (std::find(command.keys.begin(), command.keys.end(), key) != command.keys.end())
            return command.run;
    // With this fallback there is always a function to return, so the caller can call the result
    // without testing it for null.
    return show_help;
}

}  // namespace

// What the caller gets is the command's own result; it is up to the caller to show the message,
// write the elements file again, or go to the next screen.
CommandResult run_command(Session& session, int key) {
    // Leaves before the trigger is touched. Otherwise an empty call between two presses of 'w'
    // would become the previous key, and the second press would start from the largest residual
    // again.
    if (key == kKeyNone)
        return {};
    // The old key has to be saved before the next line overwrites it. After 'x' and then 'w', the
    // command sees `previous_key` 'x' and `key` 'w'; after another 'w' it sees 'w' in both.
    session.trigger.previous_key = session.trigger.key;
    session.trigger.key = key;
    // The lookup uses the key alone, while the command finds the same key in the trigger.
    return command_of_key(key)(session);
}

}  // namespace zelvanor
