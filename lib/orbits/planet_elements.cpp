/*
 * Builds an orbit record from tables of mean elements. A planet's row is first moved linearly to
 * the requested time, while an asteroid's row is used as it stands. The angles are then reduced to
 * radians and turned into the argument of perihelion and the mean anomaly. finish_orbit_elements
 * has to run before the perihelion time is computed, because that step needs `t0`, the days per
 * radian of mean anomaly.
 */
#include "lib/orbits/planet_elements.h"

#include <iterator>

#include "lib/frames/angles.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

/// In AU and degrees.
struct MeanElements {
    // `perihelion` is a longitude in one table and an argument in the other, so code that reads it
    // must know which table the row came from.
    double major_axis, ecc, incl, node, perihelion, mean_longitude;
};

struct PlanetRow {
    MeanElements at_j2000;
    MeanElements per_century;
};

// clang-format off
// Standish and Williams, "Keplerian Elements for Approximate Positions of the Major Planets" (JPL),
// Table 1. The fifth value is the longitude of perihelion.
constexpr PlanetRow kPlanets[] = {
    {{ 0.38709927,  0.20563593,  7.00497902,  48.33076593,  77.45779628,    252.25032350},   // Mercury
     { 0.00000037,  0.00001906, -0.00594749,  -0.12534081,   0.16047689, 149472.67411175}},
    {{ 0.72333566,  0.00677672,  3.39467605,  76.67984255, 131.60246718,    181.97909950},   // Venus
     { 0.00000390, -0.00004107, -0.00078890,  -0.27769418,   0.00268329,  58517.81538729}},
    {{ 1.00000261,  0.01671123, -0.00001531,   0.0,        102.93768193,    100.46457166},   // Earth-Moon
     { 0.00000562, -0.00004392, -0.01294668,   0.0,          0.32327364,  35999.37244981}},
    {{ 1.52371034,  0.09339410,  1.84969142,  49.55953891, -23.94362959,     -4.55343205},   // Mars
     { 0.00001847,  0.00007882, -0.00813131,  -0.29257343,   0.44441088,  19140.30268499}},
    {{ 5.20288700,  0.04838624,  1.30439695, 100.47390909,  14.72847983,     34.39644051},   // Jupiter
     {-0.00011607, -0.00013253, -0.00183714,   0.20469106,   0.21252668,   3034.74612775}},
    {{ 9.53667594,  0.05386179,  2.48599187, 113.66242448,  92.59887831,     49.95424423},   // Saturn
     {-0.00125060, -0.00050991,  0.00193609,  -0.28867794,  -0.41897216,   1222.49362201}},
    {{19.18916464,  0.04725744,  0.77263783,  74.01692503, 170.95427630,    313.23810451},   // Uranus
     {-0.00196176, -0.00004397, -0.00242939,   0.04240589,   0.40805281,    428.48202785}},
    {{30.06992276,  0.00859048,  1.77004347, 131.78422574,  44.96476227,    -55.12002969},   // Neptune
     { 0.00026291,  0.00005105,  0.00035372,  -0.00508664,  -0.32241464,    218.45945325}},
    {{39.48211675,  0.24882730, 17.14001206, 110.30393684, 224.06891629,    238.92903833},   // Pluto
     {-0.00031596,  0.00005170,  0.00004818,  -0.01183482,  -0.04062942,    145.20780515}},
};

// Here the fifth value is the argument of perihelion.
constexpr MeanElements kAsteroids[] = {
    {2.7664603, 0.0783638, 10.583360,  80.494464,  73.921341,   4.036019},  // Ceres
    {2.7723257, 0.2296435, 34.846130, 173.197757, 310.264059, 350.826074},  // Pallas
    {2.3615363, 0.0900245,  7.133918, 103.951631, 149.589094, 338.305822},  // Vesta
    {2.5543838, 0.0722511,  6.102741, 356.567840,  62.015715,  20.150301},  // Amphitrite
    {2.9204983, 0.1382234,  3.093382, 150.465894, 229.122381, 333.613957},  // Psyche
    {2.6437135, 0.1862108, 11.747399, 293.516504,  96.956836, 104.873024},  // Eunomia
};
// clang-format on

constexpr int kPlanetCount = std::size(kPlanets);
// Ties the range check on `body` to the table sizes, 9 + 6 = 15; a row added without raising the
// constant stops the build.
static_assert(kPlanetCount + std::size(kAsteroids) == kApproxElementsBodyCount);

// For the Earth-Moon row at 0.25 centuries, the eccentricity is 0.01671123 - 0.00004392 * 0.25 =
// 0.01670025.
MeanElements elements_at(const PlanetRow& row, double centuries) {
    const auto value = [&](double MeanElements::*field) {
        return row.at_j2000.*field + row.per_century.*field * centuries;
    };
    return {value(&MeanElements::major_axis), value(&MeanElements::ecc),
            value(&MeanElements::incl),       value(&MeanElements::node),
            value(&MeanElements::perihelion), value(&MeanElements::mean_longitude)};
}

// Drops whole turns, which pile up quickly in the mean longitude: after one century Mercury's is
// 149724.92 degrees, which reduces to -35.08.
double reduced_radians(double degrees) {
    return angle_minus_pi_to_pi(degrees * kRadiansPerDegree);
}

}  // namespace

std::optional<ElementsRecord> approx_planet_elements(int body, double centuries) {
    if (body < 1 || body > kApproxElementsBodyCount)
        return std::nullopt;
    const bool is_planet = body <= kPlanetCount;
    // Body 10 is the first asteroid row, index 0.
    const MeanElements mean =
        is_planet ? elements_at(kPlanets[body - 1], centuries) : kAsteroids[body - 1 - kPlanetCount];

    ElementsRecord elements;
    elements.ecc = mean.ecc;
    elements.q = mean.major_axis * (1 - mean.ecc);
    elements.incl = reduced_radians(mean.incl);
    elements.asc_node = reduced_radians(mean.node);
    // The longitude of perihelion is node plus argument, so a planet's node is taken off. The
    // difference is not reduced again: Pluto at J2000 gives -135.93 - 110.30 = -246.23 degrees.
    elements.arg_per = reduced_radians(mean.perihelion) - (is_planet ? elements.asc_node : 0);
    // Between -pi and pi, so the perihelion time below is the passage nearest the epoch. Earth at
    // J2000 has 100.46 - 102.94 = -2.47 degrees, a perihelion about 2.5 days later.
    elements.mean_anomaly =
        angle_minus_pi_to_pi(reduced_radians(mean.mean_longitude) - elements.asc_node - elements.arg_per);
    finish_orbit_elements(elements, kSolarGm);
    elements.epoch = kJ2000 + centuries * kDaysPerCentury;
    // An asteroid's mean anomaly does not depend on `centuries`, so its perihelion time shifts
    // along with the epoch.
    elements.perih_time = elements.epoch - elements.mean_anomaly * elements.t0;
    return elements;
}

}  // namespace zelvanor
