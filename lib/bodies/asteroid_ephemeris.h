#pragma once
/// The large asteroids that perturb other orbits: their masses ("mu1.txt") and their osculating
/// elements, given every 40 days ("bc405.dat", a text form converted into it, or "bc405sub.dat").
/// An asteroid's index is its place in both files.

#include <optional>
#include <span>
#include <string>

#include "lib/bodies/body_numbers.h"
#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

inline constexpr double kAsteroidChunkDays = 40;

/// Chunk c holds every asteroid's elements at the epoch `base_epoch` + 40 c.
struct AsteroidFileLayout {
    double base_epoch = 0;  ///< JD
    int n_asteroids = 0;    ///< 1 to kMaxAsteroidPerturbers
    int n_chunks = 0;       ///< at least 1
};

/// A record of the element file: AU and radians, ecliptic J2000.
struct StoredElements {
    double major_axis, ecc, incl, arg_per, asc_node, mean_anomaly;
};

/// Opens the element file on first use. Nothing when there is no sound one; the user is then told
/// once.
std::optional<AsteroidFileLayout> open_asteroid_ephemeris();

/// The chunk whose epoch is nearest `jd`, brought into the file.
int nearest_asteroid_chunk(const AsteroidFileLayout& layout, double jd);

/// Heliocentric, ecliptic J2000. Nothing when the record is missing or damaged.
std::optional<ElementsRecord> read_asteroid_elements(int index, int chunk);

/// The heliocentric state (AU and AU/day, ecliptic J2000) at `jd` (TT), by two-body motion from
/// the nearest chunk. Nothing when that record is missing or damaged.
std::optional<StateVector> asteroid_position(int index, double jd);

struct AsteroidMass {
    int number = 0;
    double mass = 0;  ///< solar masses
    std::string name;
};

/// The list of "mu1.txt", read on first use; empty when the file is missing. It may be shorter or
/// longer than the element file's.
std::span<AsteroidMass> asteroid_masses();

/// The entry that holds an asteroid's mass, which a fit may change; null when it is not listed.
double* asteroid_mass_by_number(int number);

/// Closes the element file and drops the masses; the next use reads them again.
void release_asteroid_ephemeris();

}  // namespace zelvanor
