// Scanning and loading an observation file the way the program does.
#pragma once

#include <string>
#include <vector>

#include "lib/support/files.h"
#include "obs/loading/object_scan.h"
#include "obs/loading/observation_reader.h"
#include "tests/harness/harness.h"

namespace zelvanor {

inline std::vector<ObservationRecord> load_scanned_object(const std::string& path, const ObjectId& id) {
    const File file = open_near_object(path, id);
    return read_object_observations(file.get(), id.packed_desig, id.n_obs);
}

/// The observations of each object, in order of designation.
inline std::vector<std::vector<ObservationRecord>> load_all_objects(const std::string& path) {
    std::vector<std::vector<ObservationRecord>> objects;
    for (const ObjectId& id : find_objects_in_file(path).value_or(std::vector<ObjectId>()))
        objects.push_back(load_scanned_object(path, id));
    return objects;
}

/// The observations of the first object in a file with these contents, read from the file's start.
inline std::vector<ObservationRecord> load_observation_text(const std::string& contents) {
    write_test_file("input.txt", contents);
    std::vector<ObjectId> ids = find_objects_in_file("input.txt").value_or(std::vector<ObjectId>());
    if (ids.empty())
        return {};
    ids.front().file_offset = 0;
    return load_scanned_object("input.txt", ids.front());
}

}  // namespace zelvanor
