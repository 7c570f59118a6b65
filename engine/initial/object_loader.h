#pragma once
/// From an object in a file to its observations and a fitted orbit.

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "lib/orbits/state_vector.h"
#include "obs/loading/object_id.h"
#include "obs/observation.h"

namespace zelvanor {

/// What the command line says about first orbits.
struct FirstOrbitOptions {
    std::string user_state_vector_text;        ///< -v: an orbit to start from (state_text.h)
    bool never_use_stored_orbit = false;       ///< -i
    bool always_refine_initial_orbit = false;  ///< -j: least squares even after statistical ranging
    int n_extra_improvements = 0;              ///< -y
};
inline FirstOrbitOptions first_orbit_options;

/// An orbit with its two epochs (JD, TT).
struct FirstOrbit {
    OrbitVector orbit{};
    double epoch = 0;        ///< of `orbit`
    double epoch_shown = 0;  ///< at which its elements are shown
};

enum class OrbitSource {
    kObservations = 0,     ///< `initial_orbit`
    kGiven = 1,            ///< the -v text, or a stored solution
    kStoredParabolic = 2,  ///< a stored solution with e = 1
};

/// Takes the orbit from the -v text, else from a stored solution, else from `initial_orbit`, and improves it
/// unless it already has an uncertainty. There must be observations.
OrbitSource get_initial_orbit(std::span<ObservationRecord> observations, FirstOrbit& first);

struct LoadedObject : FirstOrbit {
    std::vector<ObservationRecord> observations;  ///< when there are none, both epochs are 0
};

/// Reads the object's observations from `file`, which is positioned at or before its first line, forgets what
/// the previous object left (its first warning, force model, perturbers, steps for the partial derivatives,
/// uncertainty, and a centre of elements that only it had), and gets an orbit. Corrects `object.n_obs`, and
/// notes a doubtful result in "errors.txt". Call `free_observations` on the previous object first. A key ends
/// a search that has taken some seconds, with the best orbit so far.
LoadedObject load_object(std::FILE* file, ObjectId& object);

}  // namespace zelvanor
