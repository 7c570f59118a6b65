/*
 * Runs the ephemeris menu as a loop that draws the text, reads one key and acts on it until the
 * user leaves or a usable request is made. `read_menu_choice` turns clicks, function keys and
 * capitals into the plain key of a field. `handle_key` deals with the view, the calendar and the
 * presets, and passes the rest to `handle_choice_key`; a key that nobody takes brings up the help
 * page. Edits go straight into the caller's choices, so they remain even when the user leaves
 * without an ephemeris.
 */
#include "ui/screens/ephemeris_menu.h"

#include <utility>

#include "lib/support/text.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/ephemeris_options.h"
#include "ui/screens/ephemeris_menu_text.h"
#include "ui/screens/ephemeris_presets.h"
#include "ui/screens/ephemeris_questions.h"
#include "ui/screens/ephemeris_span.h"
#include "ui/screens/ephemeris_switches.h"
#include "ui/screens/ephemeris_vectors.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/terminal.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

constexpr std::string_view kHelpPage = "dosephem.txt";
constexpr char kCalendarKey = 'C';  ///< the one letter whose case matters

struct Menu {
    EphemerisChoices& choices;
    EphemerisMenuView view = {};
    std::string status = {};  ///< shown once, on the last line of the screen
};

// ---- Keys that only change the choices

void start_now(EphemerisChoices& choices) {
    choices.start_text = "+0";
}

void choose_observables(EphemerisChoices& choices) {
    choices.options = with_ephemeris_type(choices.options, EphemerisType::kObservables);
}

void choose_geocentre(EphemerisChoices& choices) {
    choices.location = "500";
}

// Step count, step size and magnitude limit stay as they are.
void choose_defaults(EphemerisChoices& choices) {
    start_now(choices);
    choose_observables(choices);
    choose_geocentre(choices);
}

struct ChoiceKey {
    int key;
    void (*change)(EphemerisChoices& choices);
};

// Letters must be in lower case here, since `read_menu_choice` has already lowered them; an
// upper-case entry would never match.
constexpr ChoiceKey kChoiceKeys[] = {
    {'t', ask_ephemeris_start},
    {'e', ask_ephemeris_end},
    {'n', ask_ephemeris_step_count},
    {'s', ask_ephemeris_step_size},
    {'l', ask_ephemeris_location},
    {'c', ask_ephemeris_type},
    {'f', ask_ephemeris_magnitude_limit},
    {'-', [](EphemerisChoices& choices) { choices.step_text = reversed_step_text(choices.step_text); }},
    {alt_key('D'), choose_defaults},
    {alt_key('G'), choose_geocentre},
    {alt_key('L'), [](EphemerisChoices& choices) { choices.location = "Lun"; }},
    {alt_key('O'), choose_observables},
    {alt_key('T'), start_now},
};

// Returns whether the key was taken. While vectors are shown their keys are tried first, and so
// win over the same letters in the table; the switches come last.
bool handle_choice_key(EphemerisChoices& choices, int key) {
    if (shows_vectors(ephemeris_type(choices.options)) && handle_vector_key(ascii_of_key(key)))
        return true;
    for (const ChoiceKey& entry : kChoiceKeys)
        if (entry.key == key) {
            entry.change(choices);
            return true;
        }
    // Alt with a digit picks the ephemeris type of that number directly. A negative digit means
    // that the key was no such combination.
    if (const int digit = alt_digit_of_key(key);
        digit >= 0 && std::cmp_less_equal(digit, kEphemerisTypeBits)) {
        choices.options = with_ephemeris_type(choices.options, static_cast<EphemerisType>(digit));
        return true;
    }
    return handle_switch_key(choices, ascii_of_key(key));
}

// ---- The other keys

void store_preset(Menu& menu, char name) {
    put_stored_ephem_options(menu.choices, name);
    menu.status = format_text("Preset %c set to current ephemeris options", name);
}

void load_preset(Menu& menu) {
    // Presets are stored under capitals, so the typed lower-case letter is raised for the lookup.
    // Another answer ends the question without a message.
    const char letter = ascii_of_key(run_prompt_box("Hit letter of configuration to load", {kColorStatus}));
    if (is_lower(letter))
        menu.status = get_stored_ephem_options(menu.choices, to_upper(letter))
                          ? format_text("Preset %c loaded", letter)
                          : format_text("Preset %c not found", letter);
}

void handle_key(Menu& menu, int key) {
    // The offset may leave its range here; `ephemeris_menu_text` clamps it when it next has to
    // scroll. Further down, Ctrl+B gives 'A' + 1 = 'B' as the name of the preset to store.
    if (key == kKeyUp || key == kKeyDown)
        menu.view.scroll_offset += key == kKeyDown ? 1 : -1;
    else if (key == '0')
        menu.view.show_advanced = !menu.view.show_advanced;
    else if (key == kCalendarKey)
        show_calendar();
    else if (key >= ctrl_key('A') && key <= ctrl_key('Z'))
        store_preset(menu, static_cast<char>('A' + key - ctrl_key('A')));
    else if (key == alt_key('A'))
        load_preset(menu);
    else if (!handle_choice_key(menu.choices, key))
        show_text_file(kHelpPage);
}

/// Null when there is nothing wrong.
const char* objection_to(const EphemerisChoices& choices) {
    // The checks run in order and only the first objection is reported, so the user mends one
    // field at a time.
    const RequestedSpan span = span_of(choices);
    if (!is_usable_ephemeris_time(span.start_jd))
        return "You need to set a valid starting date!";
    if (choices.step_count <= 0)
        return "You need to set the number of ephemeris steps!";
    if (span.step.days == 0)
        return "You need to set a valid step size!";
    if (station_description(choices.location).status == kStationUnknown)
        return "You need to set a valid observer location!";
    // The date tested is one step before `end_jd`. With `end_jd` 2460010 and a step of 1 day,
    // 2460009 has to be in range.
    if (!is_usable_ephemeris_time(span.end_jd - span.step.days))
        return "The ephemeris would end outside the allowed range of dates!";
    return nullptr;
}

// ---- Reading a key

/// The function keys keep their fields whichever lines the menu shows above them.
constexpr std::pair<int, int> kFieldKeys[] = {
    {function_key(1), 't'}, {function_key(2), 'e'}, {function_key(3), 't'},
    {function_key(4), 'n'}, {function_key(5), 's'},
};

int key_of_line(const std::string& line, int line_number) {
    // The hint must be recognized before the general rule, which would turn its first letter into
    // 'u'.
    if (line == kEphemerisScrollHint)
        return kKeyDown;
    if (line.starts_with(' ') || line.starts_with('('))
        return line_number == 0 ? 't' : 'e';
    return to_lower(char_at(line, 0));
}

// The keys are in the order of the lines, so the index of a key is the number of the line clicked.
std::vector<int> keys_of_lines(const std::string& text) {
    const std::vector<std::string> lines = split_lines(text);
    std::vector<int> keys;
    for (int number = 0; number < std::ssize(lines); ++number)
        keys.push_back(key_of_line(lines[number], number));
    return keys;
}

/// Letters come in lower case, a function key as the key of its field, and a click as the key of its line.
int read_menu_choice(Menu& menu) {
    // This call can also correct `menu.view.scroll_offset`, so the lines and their keys match what
    // is shown.
    const std::string text = ephemeris_menu_text(menu.choices, menu.view, screen_lines());
    // `exchange` empties the status as it is drawn, which keeps it from showing again after the
    // next key.
    draw_colored_text(std::exchange(menu.status, ""), screen_lines() - 1, 0, kToEndOfLine, kColorStatus);
    const std::vector<int> line_keys = keys_of_lines(text);
    const int key = run_prompt_box(text, {.prompt_help_file = kHelpPage, .line_keys = line_keys});
    for (const auto& [function, field] : kFieldKeys)
        if (key == function)
            return field;
    // 'T' becomes 't', but 'C' stays as it is: it opens the calendar, while 'c' asks for the
    // ephemeris type.
    return is_upper(ascii_of_key(key)) && key != kCalendarKey ? to_lower(ascii_of_key(key)) : key;
}

}  // namespace

bool run_ephemeris_menu(EphemerisChoices& choices) {
    Menu menu{choices};
    do {
        const int key = read_menu_choice(menu);
        if (key == 'q' || key == kKeyEscape || key == kKeyExit)
            return false;
        // An objection is shown and the loop goes on; only a request without one returns true.
        if (key != 'm')
            handle_key(menu, key);
        else if (const char* objection = objection_to(choices))
            prompt_box(objection, kColorProgress);
        else
            return true;
    } while (curses_active);
    // Reached when the terminal display has ended during the loop, which counts as leaving.
    return false;
}

}  // namespace zelvanor
