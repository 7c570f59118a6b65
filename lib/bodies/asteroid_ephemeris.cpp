/*
 * Maps a binary table of orbital elements and turns its records into heliocentric states, with a
 * list of masses kept beside it. A position request picks the chunk nearest in time, reads and
 * checks that record unless the asteroid's held one still serves, and follows the two-body orbit
 * to the date. The file is searched for once, on first use: the full file, then a conversion of
 * the text form, then the subset file. Everything read is kept in one shared object, so releasing
 * it also ends the life of the spans and pointers handed out.
 */
#include "lib/bodies/asteroid_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/mapped_file.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kTextNoElementFile = 2021;

constexpr std::string_view kFullFileName = "bc405.dat";
constexpr std::string_view kSubsetFileName = "bc405sub.dat";
constexpr std::string_view kTextFileName = "asteroid_ephemeris.txt";
constexpr std::string_view kMassFileName = "mu1.txt";
// Where the name starts in a line of the mass file, counted from 0.
constexpr size_t kMassNameOffset = 19;

/// The full file has no trailer to say so.
constexpr AsteroidFileLayout kFullLayout = {2378495.0, kMaxAsteroidPerturbers, 3654};
static_assert(sizeof(AsteroidFileLayout) == 16, "the subset file ends with this record");

struct ElementFile {
    MappedFile contents;
    AsteroidFileLayout layout;
};

/// An integration stays in one chunk for many steps, so one set of elements per asteroid serves.
struct HeldElements {
    // No real chunk has this number, so the first request for an asteroid reads the file.
    int chunk = -1;
    // Empty beside a valid chunk number means that the record was refused; it is not read again
    // while that chunk is asked for.
    std::optional<ElementsRecord> elements;
};

struct AsteroidState {
    // Kept apart from `file`, so that a failed search is not repeated, nor its message.
    bool searched = false;
    std::optional<ElementFile> file;
    std::vector<HeldElements> held;
    // Nothing means not read yet; an empty list means that reading gave no entries.
    std::optional<std::vector<AsteroidMass>> masses;
} state;

size_t element_bytes(const AsteroidFileLayout& layout) {
    // A record is six doubles, 48 bytes, so the full file needs 48 * 300 * 3654 = 52,617,600
    // bytes. Starting with sizeof keeps the product out of int arithmetic.
    return sizeof(StoredElements) * layout.n_asteroids * layout.n_chunks;
}

std::optional<ElementFile> open_full_file() {
    std::optional<MappedFile> contents = map_program_file(kFullFileName, "crb");
    if (!contents || contents->bytes().size() < element_bytes(kFullLayout))
        return std::nullopt;
    return ElementFile{std::move(*contents), kFullLayout};
}

/// Writes the full file from its text form, one number a line, if there is a complete one.
bool convert_text_file() {
    File text = open_program_file(kTextFileName, "crb");
    if (!text)
        text = open_program_file(get_setting("BC405_FILENAME"), "rb");
    if (!text)
        return false;
    std::string bytes;
    // Each line gives 8 bytes, so a complete text has at least 6,577,200 lines; those beyond that
    // are not read.
    for (std::string line; bytes.size() < element_bytes(kFullLayout) && read_text_line(line, text.get());) {
        const double number = text_to_double(line);
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    // Tested before anything is written, so an incomplete text does not replace the full file.
    if (bytes.size() < element_bytes(kFullLayout))
        return false;
    const bool written = replace_program_file(kFullFileName, bytes);
    if (!written)
        report_file_error(kFullFileName);
    return written;
}

std::optional<ElementFile> open_subset_file() {
    std::optional<MappedFile> contents = map_program_file(kSubsetFileName, "crb");
    if (!contents || contents->bytes().size() < sizeof(AsteroidFileLayout))
        return std::nullopt;
    const size_t trailer_offset = contents->bytes().size() - sizeof(AsteroidFileLayout);
    const auto layout = *value_at_offset<AsteroidFileLayout>(contents->bytes(), trailer_offset);
    // The counts are tested before element_bytes uses them, as a negative one would turn into a
    // huge unsigned size. Spare bytes between the records and the trailer are accepted.
    if (!std::isfinite(layout.base_epoch) || layout.n_chunks < 1 || layout.n_asteroids < 1 ||
        layout.n_asteroids > kMaxAsteroidPerturbers || element_bytes(layout) > trailer_offset)
        return std::nullopt;
    return ElementFile{std::move(*contents), layout};
}

void search_for_element_file() {
    state.searched = true;
    state.file = open_full_file();
    // The converted file is opened like any other, so it passes the same size test.
    if (!state.file && convert_text_file())
        state.file = open_full_file();
    if (!state.file)
        state.file = open_subset_file();
    if (state.file)
        state.held.resize(state.file->layout.n_asteroids);
    else
        show_and_log_error(get_text(kTextNoElementFile));
}

/// The perturbers lie between the Earth and the Trojans; anything else is damage.
bool is_plausible(const StoredElements& stored) {
    constexpr double kLargestAngle = 1e6;  // radians; angles need not be reduced to one turn
    const auto is_angle = [](double value) { return std::fabs(value) < kLargestAngle; };
    // A NaN fails every one of these comparisons, so it is refused as well.
    return stored.major_axis > 1 && stored.major_axis < 6 && stored.ecc > 0 && stored.ecc < 1 &&
           is_angle(stored.incl) && is_angle(stored.arg_per) && is_angle(stored.asc_node) &&
           is_angle(stored.mean_anomaly);
}

ElementsRecord complete_elements(const StoredElements& stored, double epoch) {
    ElementsRecord elements;
    // Perihelion distance: an axis of 2.5 and an eccentricity of 0.2 give 2.5 * 0.8 = 2.
    elements.q = stored.major_axis * (1 - stored.ecc);
    elements.ecc = stored.ecc;
    elements.incl = stored.incl;
    elements.arg_per = stored.arg_per;
    elements.asc_node = stored.asc_node;
    elements.mean_anomaly = stored.mean_anomaly;
    elements.epoch = epoch;
    // Must come before the perihelion time, which needs t0, the days per radian of mean anomaly:
    // at 0.5 radians and a t0 of 200, perihelion was 100 days before the epoch.
    finish_orbit_elements(elements, kSolarGm);
    elements.perih_time = epoch - stored.mean_anomaly * elements.t0;
    return elements;
}

std::vector<AsteroidMass> read_masses() {
    const std::optional<std::vector<std::string>> lines = load_text_lines(kMassFileName);
    if (!lines) {
        report_file_error(kMassFileName);
        return {};
    }
    std::vector<AsteroidMass> masses;
    for (const std::string& line : *lines) {
        // Comments and blank lines take no index, and entries after the 300th are dropped.
        if (line.starts_with(';') || trim(line).empty() || masses.size() == kMaxAsteroidPerturbers)
            continue;
        // A line that cannot be read still holds its asteroid's place.
        std::string_view rest = line;
        const int number = take_int(rest).value_or(0);
        masses.push_back({number, text_to_double(rest), std::string(trim(slice(line, kMassNameOffset)))});
    }
    return masses;
}

}  // namespace

std::optional<AsteroidFileLayout> open_asteroid_ephemeris() {
    if (!state.searched)
        search_for_element_file();
    if (!state.file)
        return std::nullopt;
    return state.file->layout;
}

int nearest_asteroid_chunk(const AsteroidFileLayout& layout, double jd) {
    // Adding 0.5 before the fraction is cut off rounds to the nearest epoch: 15 days after the
    // base gives 0.875, chunk 0, and 25 days gives 1.125, chunk 1. Dates outside the file get its
    // first or last chunk.
    const double chunk = (jd - layout.base_epoch) / kAsteroidChunkDays + 0.5;
    return std::clamp(saturating_int(chunk), 0, layout.n_chunks - 1);
}

std::optional<ElementsRecord> read_asteroid_elements(int index, int chunk) {
    const std::optional<AsteroidFileLayout> layout = open_asteroid_ephemeris();
    if (!layout || index < 0 || index >= layout->n_asteroids || chunk < 0 || chunk >= layout->n_chunks)
        return std::nullopt;
    // Records run through all asteroids of a chunk before the next chunk starts. In the full file,
    // index 2 of chunk 1 is record 302, at byte 14,496.
    const size_t record = static_cast<size_t>(chunk) * layout->n_asteroids + index;
    const std::optional<StoredElements> stored =
        value_at_offset<StoredElements>(state.file->contents.bytes(), record * sizeof(StoredElements));
    if (!stored || !is_plausible(*stored))
        return std::nullopt;
    return complete_elements(*stored, layout->base_epoch + kAsteroidChunkDays * chunk);
}

std::optional<StateVector> asteroid_position(int index, double jd) {
    const std::optional<AsteroidFileLayout> layout = open_asteroid_ephemeris();
    if (!layout || index < 0 || index >= layout->n_asteroids)
        return std::nullopt;
    HeldElements& held = state.held[index];
    // The result is held even when it is empty, together with its chunk number. Requests that
    // alternate between two chunks read the file each time.
    if (const int chunk = nearest_asteroid_chunk(*layout, jd); chunk != held.chunk)
        held = {chunk, read_asteroid_elements(index, chunk)};
    if (!held.elements)
        return std::nullopt;
    return elements_to_state_at_time(*held.elements, jd);
}

std::span<AsteroidMass> asteroid_masses() {
    if (!state.masses)
        state.masses = read_masses();
    return *state.masses;
}

double* asteroid_mass_by_number(int number) {
    for (AsteroidMass& asteroid : asteroid_masses())
        if (asteroid.number == number)
            return &asteroid.mass;
    return nullptr;
}

void release_asteroid_ephemeris() {
    // This clears `searched` too, so the next use looks for the files afresh.
    state = AsteroidState{};
}

}  // namespace zelvanor
