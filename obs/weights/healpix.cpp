#include "obs/weights/healpix.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/angles.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr double kPlaneWidth = 8;
constexpr double kSineOfCapEdge = 2.0 / 3;

/// For a point that is not in the south polar cap.
int northern_pixel_index(HealpixPoint point, int nside) {
    // Tile edges are the diagonals of the plane; two of them meet on each ring of tile centres.
    const int diagonal = saturating_int(std::floor(nside * (point.x - point.y + 1) / 2));
    const int ring = std::max(0, diagonal + saturating_int(std::floor(-nside * (point.x + point.y - 3) / 2)));
    if (ring < nside)
        return diagonal % nside + (ring + 1) * (diagonal / nside) + 2 * ring * (ring + 1);
    return floor_mod(diagonal - (ring - nside + 1) / 2, 4 * nside) + 2 * nside * (2 * ring - nside + 1);
}

}  // namespace

HealpixPoint healpix_plane_coords(double longitude, double latitude) {
    const double x = angle_0_to_2pi(longitude) * kPlaneWidth / kTwoPi;
    const double sine = std::sin(latitude);
    if (std::fabs(sine) < kSineOfCapEdge)
        return {x, 1.5 * sine};

    const double shrink = std::sqrt(3 * (1 - std::fabs(sine)));
    const double quadrant_centre = 2 * std::floor(x / 2) + 1;
    return {quadrant_centre + shrink * (x - quadrant_centre), std::copysign(2 - shrink, sine)};
}

int healpix_pixel_index(HealpixPoint point, int nside) {
    const int last = 12 * nside * nside - 1;
    const int index = point.y <= -1 ? last - northern_pixel_index({kPlaneWidth - point.x, -point.y}, nside)
                                    : northern_pixel_index(point, nside);
    return std::clamp(index, 0, last);
}

}  // namespace zelvanor
