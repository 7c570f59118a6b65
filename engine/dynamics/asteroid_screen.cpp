/*
 * Keeps a coarse table of asteroid positions, one chunk of dates after another, and tells cheaply
 * whether an asteroid may be near an object. Chunks are read from a file or, where it still holds
 * zeros, computed from the asteroid elements and written back. Two neighbouring chunks stay in
 * memory and bracket the current date. The table has to be opened first, then moved to a date, and
 * only then asked about distances.
 */
#include "engine/dynamics/asteroid_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "lib/support/log.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr std::string_view kScreenFileName = "bc405pre.dat";

long chunk_offset(const AsteroidFileLayout& layout, int chunk) {
    // The first cast makes the whole product a long. With the number of chunks as argument, the
    // result is the size of the complete file.
    return static_cast<long>(chunk) * layout.n_asteroids * static_cast<long>(sizeof(ScreenPosition));
}

File open_if_sized(long size) {
    File file = open_program_file(kScreenFileName, "cr+b");
    // A file of any other size cannot fit this layout, so it is closed and the caller makes a new
    // one.
    if (file && (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) != size))
        file.reset();
    return file;
}

std::vector<ScreenPosition> compute_chunk(const AsteroidFileLayout& layout, int chunk) {
    // Positions are taken half a chunk early. Chunks 3 and 4 are thus at 2.5 and 3.5 chunk lengths
    // after the base epoch, the two ends of the span centred on 3.
    const double start = layout.base_epoch + (chunk - 0.5) * kAsteroidChunkDays;
    std::vector<ScreenPosition> positions(layout.n_asteroids);
    for (int asteroid = 0; asteroid < layout.n_asteroids; ++asteroid)
        if (const std::optional<ElementsRecord> elements = read_asteroid_elements(asteroid, chunk))
            positions[asteroid] = to_screen_position(elements_to_position_at_time(*elements, start));
    return positions;
}

}  // namespace

ScreenPosition to_screen_position(const Vec3& position) {
    const Vec3 scaled = position * kScreenUnitsPerAu;
    // Saturation holds a far coordinate at the limit of 16 bits, where wrapping would put it on
    // the other side of the Sun.
    return {saturating_int<std::int16_t>(scaled.x), saturating_int<std::int16_t>(scaled.y),
            saturating_int<std::int16_t>(scaled.z)};
}

bool AsteroidScreen::open(const AsteroidFileLayout& layout) {
    const long size = chunk_offset(layout, layout.n_chunks);
    layout_ = layout;
    // Forgets which chunks are loaded, so that the next move does not reuse those of an earlier
    // layout.
    first_chunk_ = kNoChunk;
    file_ = open_if_sized(size);
    if (!file_ && replace_program_file(kScreenFileName, std::string(size, '\0')))
        file_ = open_if_sized(size);
    if (!file_)
        show_and_log_error("Error in asteroid ephemeris generation\n" + open_error_text(kScreenFileName));
    return file_ != nullptr;
}

/// The file only saves work: what cannot be read is computed, and what cannot be written is not kept.
AsteroidScreen::Chunk AsteroidScreen::load_chunk(int chunk) {
    // With only one chunk in the layout, the request for its successor gives the same chunk again.
    chunk = std::min(chunk, layout_.n_chunks - 1);
    FILE* const file = file_.get();
    const auto seek = [&] { return std::fseek(file, chunk_offset(layout_, chunk), SEEK_SET) == 0; };

    Chunk positions(layout_.n_asteroids);
    // A new file is all zeros, so a first position of zero marks a chunk not yet filled in.
    if (seek() &&
        std::fread(positions.data(), sizeof(ScreenPosition), positions.size(), file) == positions.size() &&
        positions[0] != ScreenPosition{})
        return positions;
    positions = compute_chunk(layout_, chunk);
    // The read has moved the file position, and C also requires a seek between reading and writing
    // on the same stream.
    if (seek()) {
        std::fwrite(positions.data(), sizeof(ScreenPosition), positions.size(), file);
        std::fflush(file);
    }
    return positions;
}

void AsteroidScreen::move_to(double jd) {
    // The last chunk but one is the highest start, because the chunk after it is needed too.
    const int chunk = std::min(nearest_asteroid_chunk(layout_, jd), std::max(layout_.n_chunks - 2, 0));
    if (chunk == first_chunk_)
        return;
    // Going from chunk 5 to 6, the old end is the new start, so only chunk 7 is loaded. The next
    // branch does the same backwards.
    if (chunk == first_chunk_ + 1) {
        start_ = std::exchange(end_, load_chunk(chunk + 1));
    } else if (chunk == first_chunk_ - 1) {
        end_ = std::exchange(start_, load_chunk(chunk));
    } else {
        start_ = load_chunk(chunk);
        end_ = load_chunk(chunk + 1);
    }
    first_chunk_ = chunk;
}

bool AsteroidScreen::is_near(int asteroid, const ScreenPosition& object, int reach) const {
    for (size_t axis = 0; axis < object.size(); ++axis) {
        // The asteroid is taken to stay in the box between its two places, widened by the reach.
        // With places 100 and 140 and a reach of 50, coordinates 51 to 189 pass. A corner of the
        // box lies farther off than the reach, so some distant asteroids pass too.
        const auto [low, high] = std::minmax(start_[asteroid][axis], end_[asteroid][axis]);
        if (object[axis] <= low - reach || object[axis] >= high + reach)
            return false;
    }
    return true;
}

}  // namespace zelvanor
