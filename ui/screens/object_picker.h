#pragma once
/// The full-screen list of a file's objects.

#include <span>
#include <string>

#include "obs/loading/object_id.h"

namespace zelvanor {

/// Results of the picker other than an index.
enum PickerResult : int { kPickerEmptyList = -1, kPickerQuit = -2, kPickerOtherFile = -3 };

/// Returns the index of the object that the user chooses, or a `PickerResult`. The user may sort the list
/// anew. Choosing with '!' sets `single_obs_guess_mode`.
int select_object_in_file(std::span<ObjectId> objects);

/// The number of observations, their dates and the first few stations, on one line.
std::string format_object_summary(const ObjectId& object);

}  // namespace zelvanor
