#pragma once
/// Getting first orbits the way the program does, with the shipped settings.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/observation_weights.h"
#include "engine/initial/object_loader.h"
#include "lib/support/clocks.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "lib/time/eop_table.h"
#include "obs/loading/object_scan.h"
#include "obs/loading/object_selection.h"
#include "obs/loading/observation_reader.h"
#include "tests/harness/harness.h"

namespace zelvanor {

/// What the program's start-up does for the engine.
inline void apply_engine_settings() {
    base_perturber_mask =
        static_cast<PerturberMask>(std::strtoul(get_setting("PERTURBERS").c_str(), nullptr, 16));
    std::sscanf(get_setting("FILTERING").c_str(), "%lf %lf %u %d", &filtering.blunder_probability,
                &filtering.cluster_sigma, &filtering.cluster_count, &filtering.weighting_mode);
    filtering.blunder_probability /= 100;
    load_eop_file(get_setting("EOP_FILE"));
}

/// No time budget ever runs out, so that results do not depend on the speed of the machine.
inline void stop_the_clocks() {
    budget_clocks = {[] { return 1.; }, [] { return 1.; }};
}

inline LoadedObject load_with_orbit(const std::string& path, ObjectId id) {
    const File file = open_near_object(path, id);
    return load_object(file.get(), id);
}

/// All observations of a file as one object.
inline LoadedObject load_file_with_orbit(const std::string& path) {
    std::vector<ObjectId> ids = find_objects_in_file(path).value_or(std::vector<ObjectId>());
    if (ids.size() > 1) {
        object_selection.combine_all_name = "";
        ids = *find_objects_in_file(path);
    }
    return ids.empty() ? LoadedObject() : load_with_orbit(path, ids.front());
}

}  // namespace zelvanor
