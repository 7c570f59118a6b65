#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/support/files.h"
#include "obs/loading/object_id.h"
#include "obs/loading/object_selection.h"

namespace zelvanor {

/// Reads an observation file once and lists its objects in order of `packed_desig`, as far as
/// `object_selection` lets them through. Nothing when the file cannot be opened. The file's "#="
/// and "#fullname" directives stay in force for the rest of the run, and its "#Combine all" until
/// another file is scanned.
std::optional<std::vector<ObjectId>> find_objects_in_file(const std::string& file_name);

/// Opens the scanned file at a line well before the object's first, so that the reader also meets the
/// header lines that belong to it. Null when the file cannot be opened or no longer reaches that far.
File open_near_object(const std::string& file_name, const ObjectId& object);

}  // namespace zelvanor
