// Starting from an orbit that an earlier run stored.
#pragma once

#include <span>
#include <string_view>

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"
#include "obs/loading/object_id.h"

namespace zelvanor {

/// The table of orbits saved for re-use, in the configuration directory.
inline constexpr char kSavedOrbitsFile[] = "orbits.sof";

enum class StoredOrbitStatus { kNone = 0, kLoaded = 1, kLoadedParabolic = 2 };

struct StoredOrbit {
    StoredOrbitStatus status = StoredOrbitStatus::kNone;
    /// Heliocentric ecliptic J2000 state at `elements.epoch`, then the hinted extra parameters.
    OrbitVector orbit{};
    ElementsRecord elements{};
    double rms = 0.;  ///< of the stored fit, arcseconds

    bool found() const { return status != StoredOrbitStatus::kNone; }
};

/// The first orbit in the table `table_name` for `object_key` (a packed designation, or a display
/// name such as "(433) Eros" or "P/12") that was fitted to more than half of `arc_days`.
///
/// When one is found, `force_model`, `n_orbit_params` and the perturber mask are set from the
/// object's hints (without any: gravity only, planets and Moon), and the orbit is pushed on the
/// undo stack. Otherwise nothing changes.
StoredOrbit load_sof_orbit(std::string_view table_name, std::string_view object_key, double arc_days);

/// `load_sof_orbit` on the table that MPCORB_SOF_FILENAME names; nothing when that is empty.
StoredOrbit load_mpcorb_sof_orbit(std::string_view object_key, double arc_days);

/// Sets the stored-orbit flag of the objects that `kSavedOrbitsFile` holds, and clears the others'.
void mark_stored_orbits(std::span<ObjectId> objects);

/// Passed as the column, compares whole lines but takes a launch designation ("1998-067A ") at the start of
/// `a` for the whole key.
inline constexpr int kByLaunchDesignation = -1;

/// Three-way comparison of two lines of a table by their bytes from a zero-based column on.
int compare_designation_lines(std::string_view a, std::string_view b, int column);

}  // namespace zelvanor
