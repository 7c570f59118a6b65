/*
 * Gives the brightness of an all-sky image at any position, by bilinear interpolation between four
 * pixels. The first request loads the image into loaded_image, and later ones reuse it. A failed
 * load is kept as well, as an image without pixels, so the files are not tried again until
 * release_sky_image clears it.
 */
#include "output/ephemeris/sky_image.h"

#include <algorithm>
#include <cmath>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kWhite = 255;

/// Without pixels when there is no usable file.
struct SkyImage {
    int width = 0;
    int height = 0;
    std::string pixels;

    // Interpolation asks for one row and column more than it stands on. Past the bottom the last
    // row repeats, while columns wrap round the sky: -1 is the last column. The row must not be
    // negative.
    double at(int row, int column) const {
        const size_t row_start = static_cast<size_t>(std::min(row, height - 1)) * width;
        // Without the cast, values from 128 up could come out negative where char is signed.
        return static_cast<unsigned char>(pixels[row_start + floor_mod(column, width)]);
    }
};

std::optional<SkyImage> loaded_image;

std::optional<SkyImage> read_pgm(FILE* file) {
    std::string magic, size_line, depth_line;
    if (!read_text_line(magic, file) || !read_text_line(size_line, file) || !read_text_line(depth_line, file))
        return std::nullopt;
    std::string_view size = size_line;
    // Braces fix the order of evaluation from left to right, which the two take_int calls need
    // because they share one view.
    SkyImage image{take_int(size).value_or(0), take_int(size).value_or(0), read_to_end(file)};
    // Dividing avoids an overflow of width times height. A 360 by 180 image needs 64800 bytes:
    // 64799 / 360 is 179, which is too few rows.
    if (image.width <= 0 || image.height <= 0 || text_to_int(depth_line) != kWhite ||
        image.pixels.size() / image.width < static_cast<size_t>(image.height))
        return std::nullopt;
    return image;
}

SkyImage load_sky_image() {
    for (const char* name : {"bright.pgm", "bright2.pgm"}) {
        // The second name is tried just when the first cannot be opened; a damaged first file ends
        // the search.
        if (const File file = open_program_file(name, "crb")) {
            std::optional<SkyImage> image = read_pgm(file.get());
            if (!image)
                show_and_log_error(format_text("'%s' is damaged.\nThe sky background is left out.", name));
            return std::move(image).value_or(SkyImage());
        }
    }
    return {};
}

}  // namespace

double get_sky_image_value(double ra_degrees, double dec_degrees) {
    if (!loaded_image)
        loaded_image = load_sky_image();
    const SkyImage& image = *loaded_image;
    if (image.pixels.empty() || !std::isfinite(ra_degrees + dec_degrees))
        return 0;

    // Pixel centres lie half a pixel inside the edges.
    const double x = image.width * (-std::remainder(ra_degrees, 360) / 360) - 0.5;
    // There is no row beyond a pole, so the outermost half pixel takes the edge row's value.
    const double y = std::clamp(image.height * (90 - dec_degrees) / 180 - 0.5, 0.0, image.height - 1.0);
    // Must round down, not toward zero: right ascension 0 gives x = -0.5, which is halfway between
    // column -1, the last one, and column 0.
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(y);
    const auto along_row = [&](int r) {
        return std::lerp(image.at(r, column), image.at(r, column + 1), x - column);
    };
    return std::lerp(along_row(row), along_row(row + 1), y - row);
}

void release_sky_image() {
    loaded_image.reset();
}

}  // namespace zelvanor
