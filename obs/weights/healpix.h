// The HEALPix division of the sphere into tiles of equal area (Gorski et al. 2005, ApJ 622, 759).
#pragma once

namespace zelvanor {

/// A point of the flat HEALPix projection in units of pi/4: x from 0 to 8, y from -2 to 2.
struct HealpixPoint {
    double x = 0;
    double y = 0;
};

/// Projects a finite longitude and latitude, in radians.
HealpixPoint healpix_plane_coords(double longitude, double latitude);

/// The number of the point's tile in the ring scheme, from 0 to 12 nside^2 - 1.
int healpix_pixel_index(HealpixPoint point, int nside);

}  // namespace zelvanor
