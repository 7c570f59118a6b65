#pragma once
/// Getting from nothing, or from another object, to a loaded object. Both steps return the screen that is
/// to follow.

#include <string_view>

#include "ui/commands/command.h"

namespace zelvanor {

/// Lists the objects of a file. `request` is a file name, "@" and the end of an earlier file's name, or "c"
/// or "s" for the clipboard ("c+" and "s+" add it to what was pasted before). When it is empty or leads to no
/// object, the file menu asks. If the user then backs out, the session is as it was.
NextScreen open_input_file(Session& session, std::string_view request);

/// Loads an object of the input file with its first orbit, asking which when there are several.
NextScreen pick_and_load_object(Session& session);

/// Merges the observations of another object of the input file into the loaded ones, which then need
/// `set_locs`. False, after telling the user, when the file cannot be read.
bool add_object_observations(Session& session, const ObjectId& object);

/// The program's name and, unless that is empty, a subject.
void show_window_title(std::string_view subject);

}  // namespace zelvanor
