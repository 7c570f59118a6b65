#pragma once
/// The Earth's gravity field beyond that of a point mass. Positions are in the frame fixed in the Earth:
/// x toward Greenwich, z toward the north pole. `n_terms` asks for the degrees from 2 to `n_terms` - 1;
/// more than `kMostGeopotentialTerms` count as that many, and fewer than 3 give nothing.

#include "engine/dynamics/geopotential_table.h"
#include "lib/frames/vector3.h"

namespace zelvanor {

/// Degree 49. The table's last degree enters no sum; it is kept so that the table stays whole as published.
inline constexpr int kMostGeopotentialTerms = kGeopotentialDegree;

struct GeoPotential {
    double potential = 0;  ///< in units of GM / R
    Vec3 gradient;         ///< per Earth radius
};

/// For a position in Earth radii; the poles are no special case.
GeoPotential geo_potential(const Vec3& position, int n_terms);

/// The acceleration in AU/day^2 at a position in AU.
Vec3 geo_potential_accel(const Vec3& position, int n_terms);

}  // namespace zelvanor
