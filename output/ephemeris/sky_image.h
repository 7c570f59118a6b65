#pragma once
/// The optional all-sky image of the stellar background: "bright.pgm", else "bright2.pgm". It is a binary
/// 8-bit PGM file with a three-line header; right ascension falls from 360 degrees at its left edge, and
/// north is up.

namespace zelvanor {

/// The image's value, 0 to 255, interpolated at a position in degrees. 0 when there is no usable image.
double get_sky_image_value(double ra_degrees, double dec_degrees);

/// The same value, read as a measure of how crowded the field is.
inline double galactic_confusion_at(double ra_degrees, double dec_degrees) {
    return get_sky_image_value(ra_degrees, dec_degrees);
}

/// Frees the image; the next request reads it again.
void release_sky_image();

}  // namespace zelvanor
