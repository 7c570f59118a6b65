#pragma once

#include "lib/frames/matrix3.h"
#include "lib/time/eop_table.h"

namespace zelvanor {

/// The rotation from the J2000 equatorial frame to the Earth-fixed frame (x toward Greenwich,
/// y toward 90 degrees east) at `year`, a Julian epoch in TT. Polar motion and the celestial pole
/// offsets count as zero where no Earth orientation data cover the date. Good to 0.05" with them.
Matrix3 earth_orientation_matrix(double year);

/// The same at a Julian Day (TT), which resolves the time more finely than a year does.
Matrix3 earth_orientation_matrix_at_jd(double jd_tt);

}  // namespace zelvanor
