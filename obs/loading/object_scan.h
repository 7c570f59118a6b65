#pragma once

#include <optional>
#include <string>
#include <vector>

#include "obs/loading/object_id.h"
#include "obs/loading/object_selection.h"

namespace zelvanor {

/// Reads an observation file once and lists its objects in order of `packed_desig`, as far as
/// `object_selection` lets them through. Nothing when the file cannot be opened. The file's "#="
/// and "#fullname" directives stay in force for the rest of the run.
std::optional<std::vector<ObjectId>> find_objects_in_file(const std::string& file_name);

}  // namespace zelvanor
