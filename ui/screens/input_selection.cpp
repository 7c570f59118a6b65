/*
 * Takes the user from a request or the file menu to a list of objects, and from there to a loaded
 * object in the session. Pasted and fetched observations are first written to a temporary file and
 * then scanned like any other, so all sources meet in scan_file. open_input_file fills
 * session.input, and pick_and_load_object then reads the chosen object from the file named there.
 * Each of these two returns the screen to show next. A failed scan leads back to the menu, and a
 * failed load to the picker or the menu.
 */
#include "ui/screens/input_selection.h"

#include "engine/fitting/orbit_undo.h"
#include "engine/initial/object_loader.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/initial/stored_orbit.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "obs/loading/fetch.h"
#include "obs/loading/object_scan.h"
#include "obs/loading/object_selection.h"
#include "obs/loading/observation_reader.h"
#include "obs/observation_range.h"
#include "ui/desktop/clipboard.h"
#include "ui/desktop/file_system.h"
#include "ui/screens/file_menu.h"
#include "ui/screens/object_picker.h"
#include "ui/screens/previous_files.h"
#include "ui/screens/splash.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"
#include "ui/terminal/terminal.h"

namespace zelvanor {
namespace {

constexpr int kTextProgramName = 18;
constexpr int kTextPasteFailure = 2076;

bool scan_file(InputFile& input, const std::string& name) {
    // The scan sets the global object_selection as it goes, so the old value has to be saved
    // before it and put back on failure.
    draw_splash_screen();
    // A file without objects is not taken: the last one stays, and so does what its directives chose.
    const ObjectSelection selection_of_last_file = object_selection;
    std::optional<std::vector<ObjectId>> objects = find_objects_in_file(name);
    // Objects need two observations that count. One with 3, of which 2 are deleted or stored, has
    // 1 left and is dropped; a file with only such objects is reported as having none.
    if (objects && !input.keep_single_observations)
        std::erase_if(*objects,
                      [](const ObjectId& object) { return object.n_obs - object.deleted_or_stored < 2; });
    if (debug_level > 2)
        debug_log("%d objects in file\n", objects ? static_cast<int>(objects->size()) : -1);
    if (!objects || objects->empty()) {
        object_selection = selection_of_last_file;
        prompt_box(objects ? format_text("No objects found in file '%s'\n", name.c_str())
                           : format_text("Couldn't locate the file '%s'\n", name.c_str()),
                   kColorDialog);
        return false;
    }
    mark_stored_orbits(*objects);
    // The temporary file is overwritten by the next paste or fetch, so it is not offered among the
    // earlier files.
    if (name != temp_obs_path)
        remember_opened_file(name);
    input.name = name;
    input.objects = std::move(*objects);
    if (debug_level > 3)
        debug_log("get_new_object = %d\n", 1);
    return true;
}

/// The objects of an earlier paste or fetch are gone with it, even if no new ones are found.
void note_temporary_file_written(InputFile& input) {
    input.wrote_temporary_file = true;
    // If another file is the current one, its list still matches its contents and is kept.
    if (input.name == temp_obs_path)
        input.objects.clear();
}

bool scan_clipboard(InputFile& input, bool append) {
    // When appending, the earlier paste stays in the file, so the scan that follows finds its
    // objects as well as the new ones.
    if (paste_clipboard_into_file(temp_obs_path, append) != PasteStatus::kDone) {
        prompt_box(get_text(kTextPasteFailure), kColorStatus);
        return false;
    }
    note_temporary_file_written(input);
    return scan_file(input, temp_obs_path);
}

bool scan_fetched_object(InputFile& input, const std::string& designation) {
    File file = open_program_file(temp_obs_path, "wb");
    const bool opened = file != nullptr;
    // Opening for writing has already emptied the file, so the old objects must go now, even if
    // the fetch then brings nothing.
    if (opened)
        note_temporary_file_written(input);
    const bool fetched = opened && fetch_observations(file.get(), designation) > 0;
    // The file is closed before scan_file opens it by name, so that buffered text is on disk. This
    // comes ahead of the test of the fetch result, so a failed fetch closes the file too.
    if (!opened || !close_written_file(std::move(file))) {
        report_file_error(temp_obs_path);
        return false;
    }
    return fetched && scan_file(input, temp_obs_path);
}

bool scan_requested(InputFile& input, std::string_view request) {
    // These short words are taken before file names, so a file called "c" has to be given with a
    // path, as "./c".
    if (request == "c" || request == "s" || request == "c+" || request == "s+")
        return scan_clipboard(input, request.ends_with('+'));
    const std::optional<std::string> earlier =
        request.starts_with('@') ? find_previous_file(request.substr(1)) : std::nullopt;
    // A text after '@' that matches no earlier file is tried as a file name, with the '@' still in
    // it.
    return scan_file(input, earlier.value_or(std::string(request)));
}

bool scan_choice(InputFile& input, const FileChoice& choice) {
    if (choice.kind == FileChoice::kFile)
        return scan_file(input, choice.name);
    if (choice.kind == FileChoice::kFetch)
        return scan_fetched_object(input, choice.name);
    if (choice.kind == FileChoice::kClipboard)
        return scan_clipboard(input, false);
    // Reached for kNothing, such as a cancelled file chooser; the false result makes
    // open_input_file show the menu again.
    prompt_box(
        "'zelvanor' needs the name of an input file of MPC-formatted\nastrometry as a command-line "
        "argument.\n",
        kColorDialog);
    return false;
}

void report_unreadable(const Session& session, const ObjectId& object) {
    show_and_log_error(format_text("Couldn't read the observations of '%s'\nfrom the file '%s'",
                                   object.display_name.c_str(), session.input.name.c_str()));
}

void announce_loading(const ObjectId& object) {
    const std::string text = format_text("Loading '%s'...", object.display_name.c_str());
    if (debug_level != 0)
        debug_log("%s: ", text.c_str());
    show_window_title(object.display_name);
    draw_splash_screen();
    draw_colored_text(text, screen_lines() - 3, 0, kToEndOfLine, kColorProgress);
    // Puts the message on the screen before the load starts, since nothing else is drawn until it
    // has finished.
    update_screen();
}

void adopt_loaded_object(Session& session, const ObjectId& object, LoadedObject loaded) {
    session.object = object;
    session.observations = std::move(loaded.observations);
    session.orbit = loaded.orbit;
    session.epoch = loaded.epoch;
    session.epoch_shown = loaded.epoch_shown;
    // Constraints and steps belong to the orbit of the previous object and would be wrong for this
    // one.
    session.constraints.clear();
    session.steps = {};
    if (session.epoch == 0 || session.epoch_shown == 0 || session.observations.size() < 2)
        debug_log("Curr epoch %f; shown %f; obs %p; %d obs\n", session.epoch, session.epoch_shown,
                  static_cast<void*>(session.observations.data()), session.observation_count());
    if (debug_level != 0)
        debug_log("got obs; ");
    // The observations and the orbit must be in place before this, as it and the calls below work
    // on the session and not on the loaded object.
    note_changed_observations(session);
    refresh_herget_distances(session);
    if (debug_level != 0)
        debug_log("got color codes; R1 = %f; R2 = %f\n", session.r1, session.r2);
    // The list starts at the first included observation, and the scroll position is derived from
    // it, so the order of these two lines matters.
    session.list.current = get_included_range(session.observations).first;
    session.list.first_shown = position_in_list(session, session.list.current);
}

/// Loading lowers the object's count to the observations that are left. That is done to a copy, for the
/// list's count must still say how many lines to read when the object is chosen again.
bool load_chosen_object(Session& session, ObjectId object) {
    announce_loading(object);
    const File file = open_near_object(session.input.name, object);
    // Until here the session is untouched, so a file that cannot be opened leaves the previous
    // object on display. After this point the old observations and the undo steps made for them
    // are gone.
    if (!file)
        return false;
    free_observations(session.observations);
    clear_orbit_undo_stack();
    // The load finishes before adopt_loaded_object runs, and the object is passed on by reference,
    // so the session gets the lowered count.
    adopt_loaded_object(session, object, load_object(file.get(), object));
    return !session.observations.empty();
}

NextScreen screen_to_go_back_to(const Session& session) {
    // A pending exit key goes ahead of everything, so that closing the program does not lead to
    // another screen.
    if (peek_key() == kKeyExit)
        return NextScreen::kShutdown;
    if (!session.observations.empty())
        return NextScreen::kMainDisplay;
    // A single object is loaded without a question, so going back to the picker with one that gave
    // no observations would only fail again and return to the menu.
    return session.input.objects.size() > 1 ? NextScreen::kObjectPicker : NextScreen::kShutdown;
}

}  // namespace

NextScreen open_input_file(Session& session, std::string_view request) {
    bool opened = !request.empty() && scan_requested(session.input, request);
    while (!opened) {
        // Asked afresh in each round, because a failed paste or fetch may have cleared the object
        // list and with it the screen to go back to.
        const FileChoice choice = run_file_menu(screen_to_go_back_to(session) != NextScreen::kShutdown);
        if (choice.kind == FileChoice::kLeave)
            return screen_to_go_back_to(session);
        opened = scan_choice(session.input, choice);
    }
    return NextScreen::kObjectPicker;
}

NextScreen pick_and_load_object(Session& session) {
    std::vector<ObjectId>& objects = session.input.objects;
    show_window_title(name_without_directory(session.input.name));
    // With one object there is nothing to choose, so the picker is skipped. A negative index is
    // not an object but tells how the picker was left.
    const int index = objects.size() == 1 ? 0 : select_object_in_file(objects);
    if (index < 0)
        return index == kPickerQuit ? NextScreen::kShutdown : NextScreen::kFileMenu;
    if (debug_level > 3)
        debug_log("id_number = %d; '%s'\n", index, objects[index].display_name.c_str());

    const bool loaded = load_chosen_object(session, objects[index]);
    // The mode holds for one load; it is cleared whether or not that load succeeded, so the next
    // object starts without it.
    single_obs_guess_mode = false;
    if (loaded)
        return NextScreen::kMainDisplay;
    report_unreadable(session, objects[index]);
    return objects.size() > 1 ? NextScreen::kObjectPicker : NextScreen::kFileMenu;
}

// Adds the observations of another object in the current file to those in the session, while the
// session's object and orbit stay as they are. It returns true once the file is open, even if no
// observations were read.
bool add_object_observations(Session& session, const ObjectId& object) {
    const File file = open_near_object(session.input.name, object);
    if (!file) {
        report_unreadable(session, object);
        return false;
    }
    const std::vector<ObservationRecord> added =
        read_object_observations(file.get(), object.packed_desig, object.n_obs);
    if (debug_level != 0)
        debug_log("Got %d new obs\n", static_cast<int>(added.size()));
    session.observations.insert(session.observations.end(), added.begin(), added.end());
    // The new records were put at the end, so they must be sorted and merged before the rest of
    // the session is told of the change.
    sort_and_merge_observations(session.observations);
    note_changed_observations(session);
    return true;
}

void show_window_title(std::string_view subject) {
    // An empty subject leaves the program name alone, without the bar.
    set_window_title(get_text(kTextProgramName) + (subject.empty() ? "" : " | ") + std::string(subject));
}

}  // namespace zelvanor
