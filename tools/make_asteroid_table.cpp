// Usage: make_asteroid_table CONFIG_DIR/ OUTPUT
//
// Writes "bc405sub.dat", the elements of the asteroids of "mu1.txt" every 40 days from 1960 to 2060, by
// integrating their orbits under the planets and the Moon. CONFIG_DIR holds the data files and DE405.

#include <string>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/bodies/planet_source.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kStartingEpoch = 2458849.5;  // 2020 January 1
// At 40 days each, 548 chunks are 21920 days and reach back to five days before 1960 January 1.
// The 365 chunks after the start are 14600 days and end ten days before 2060 January 1.
constexpr int kChunksBefore = 548;
constexpr int kChunksAfter = 365;
constexpr double kFirstEpoch = kStartingEpoch - kChunksBefore * kAsteroidChunkDays;
// The 1 is the chunk at the starting epoch itself, which has index 548, so there are 914 in all.
constexpr int kChunkCount = kChunksBefore + 1 + kChunksAfter;

// A state holds only at `kStartingEpoch`, in au and au per day. Changing that epoch means
// replacing all the vectors below.
struct StartingState {
    int number;
    StateVector state;  ///< heliocentric, equatorial J2000
};

/// From JPL Horizons.
// clang-format off
constexpr StartingState kStartingStates[] = {
    // Ceres, solution JPL#48
    {1, {{1.0076088696134, -2.3900642752235, -1.3321245227524},
         {9.201724467227e-03, 3.370381135398e-03, -2.850337057661e-04}}},
    // Pallas, solution JPL#52
    {2, {{-0.6170697859726, -2.9995479713160, 0.6371301506430},
         {8.369772609826e-03, -3.526619340996e-03, 1.074826253329e-04}}},
    // Juno, solution JPL#125
    {3, {{-2.8462851339966, 0.1002206665487, 0.1336507385317},
         {-2.847818455826e-03, -9.269558562189e-03, -1.627491630685e-03}}},
    // Vesta, solution JPL#36
    {4, {{1.2436054616802, 2.1338704059236, 0.6874866847782},
         {-8.779290950353e-03, 4.462599423344e-03, 2.927653651039e-03}}},
};
// clang-format on

OrbitVector starting_orbit(int number) {
    // The states are equatorial, so they are rotated to the ecliptic before an orbit is made of
    // them. An asteroid in the mass list without an entry here ends the program.
    for (const StartingState& start : kStartingStates)
        if (start.number == number)
            return make_orbit_vector(equatorial_to_ecliptic_j2000(start.state));
    fatal_exit(format_text("There is no starting state for asteroid %d.", number));
}

// Worked out from the index instead of by repeated addition, so both directions of `tabulate` meet
// the same epochs. Chunk 548 gives `kStartingEpoch` exactly.
double chunk_epoch(int chunk) {
    return kFirstEpoch + chunk * kAsteroidChunkDays;
}

// The elements are those of the orbit around the Sun alone that fits the state at this moment.
// They are filled in by position, so their order must match the members of `StoredElements`.
StoredElements stored_form(const OrbitVector& orbit, double epoch) {
    const ElementsRecord elements = osculating_elements(state_of(orbit), epoch, kSolarGm);
    return {elements.major_axis, elements.ecc,      elements.incl,
            elements.arg_per,    elements.asc_node, elements.mean_anomaly};
}

/// One asteroid's elements for every chunk.
std::vector<StoredElements> tabulate(int number) {
    std::vector<StoredElements> column(kChunkCount);
    // Goes from the starting epoch back to the first chunk, then from the same epoch forward to
    // the last. Both passes fill chunk 548, from the unchanged starting orbit.
    for (const int direction : {-1, 1}) {
        // Made anew for each direction, because the backward pass leaves its orbit at the first
        // epoch.
        OrbitVector orbit = starting_orbit(number);
        double jd = kStartingEpoch;
        for (int chunk = kChunksBefore; chunk >= 0 && chunk < kChunkCount; chunk += direction) {
            if (propagate_orbit_double(orbit, jd, chunk_epoch(chunk)) != kIntegrationDone)
                fatal_exit(format_text("The orbit of asteroid %d cannot be integrated.", number));
            // `orbit` now belongs to this epoch, and the next step has to start from it.
            jd = chunk_epoch(chunk);
            column[chunk] = stored_form(orbit, jd);
        }
    }
    return column;
}

// Copies the record as it lies in memory, so the file takes on this machine's byte order and
// padding. `Record` must be a plain type without pointers.
template <typename Record>
void append_bytes(std::string& bytes, const Record& record) {
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string asteroid_table() {
    std::vector<std::vector<StoredElements>> columns;
    for (const AsteroidMass& asteroid : asteroid_masses())
        columns.push_back(tabulate(asteroid.number));
    if (columns.empty())
        fatal_exit("The list of asteroids is empty.");

    std::string bytes;
    // Chunks run outside and asteroids inside, so all asteroids of one epoch lie together. Record
    // number chunk * columns + column holds an asteroid; with four of them, chunk 548 starts at
    // record 2192.
    for (int chunk = 0; chunk < kChunkCount; ++chunk)
        for (const std::vector<StoredElements>& column : columns)
            append_bytes(bytes, column[chunk]);
    // The layout goes last, so the elements start at byte 0 and a reader finds the counts at the
    // end of the file.
    append_bytes(bytes, AsteroidFileLayout{kFirstEpoch, static_cast<int>(columns.size()), kChunkCount});
    return bytes;
}

void write_asteroid_table(const char* configuration, const char* output) {
    // Has to be set before the first data file is looked for, which includes the ephemeris just
    // below.
    config_dir = configuration;
    config_dir_enabled = true;
    const EphemerisSpan span = get_ephemeris_span();
    // Both ends are checked before the long integration starts.
    if (span.first_jd > kFirstEpoch || span.last_jd < chunk_epoch(kChunkCount - 1))
        fatal_exit("No planetary ephemeris covers the years 1960 to 2060.");
    // Must be set before `asteroid_table` integrates. The asteroids are not among the perturbers,
    // so their orbits do not act on each other.
    perturber_mask = kPlanetsAndMoon;
    if (!write_program_file(output, "wb", asteroid_table()))
        fatal_exit(open_error_text(output));
}

}  // namespace
}  // namespace zelvanor

int main(int argc, char** argv) {
    if (argc != 3)
        zelvanor::fatal_exit("Usage: make_asteroid_table CONFIG_DIR/ OUTPUT");
    zelvanor::write_asteroid_table(argv[1], argv[2]);
}
