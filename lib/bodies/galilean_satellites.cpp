/*
 * Computes the positions of Jupiter's four large moons, and the direction of its north pole, on
 * the ecliptic of date. The angles of the theory are worked out once for the date; each moon's
 * sine and cosine series then turn them into a longitude, a latitude above Jupiter's equator and a
 * distance. Those become a vector in a frame whose x axis points to the node of that equator, and
 * one matrix, shared by the moons and the pole, carries it to the ecliptic. Nothing is kept
 * between calls.
 */
#include "lib/bodies/galilean_satellites.h"

#include <initializer_list>
#include <iterator>

#include "lib/frames/angles.h"
#include "lib/frames/matrix3.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr double kTheoryEpoch = 2443000.5;
constexpr double kB1950 = 2433282.423;
constexpr double kPerihelion = 13.469942;  // longitude of Jupiter's perihelion, degrees

// Jupiter's orbit on the ecliptic of date: degrees, in powers of centuries from J2000.
constexpr double kJupiterNode[] = {100.464407, 1.0209774, 0.00040315, 0.000000404};
constexpr double kJupiterInclination[] = {1.303267, -0.0054965, 0.00000466, -0.000000002};

/// In degrees. The digits 1 to 4 stand for Io to Callisto.
struct Arguments {
    double l1, l2, l3, l4;      ///< mean longitudes
    double pi1, pi2, pi3, pi4;  ///< longitudes of the perijoves
    double w1, w2, w3, w4;      ///< longitudes of the nodes on Jupiter's equator
    double libration;           ///< phase of the free libration of the inner three
    double psi;                 ///< longitude of the node of Jupiter's equator on the ecliptic
    double g, g_saturn;         ///< mean anomalies of Jupiter and Saturn
};

struct Term {
    double amplitude;
    double degrees;
};

double sine_series(std::initializer_list<Term> terms) {
    double sum = 0;
    for (const Term& term : terms)
        sum += term.amplitude * sin_degrees(term.degrees);
    return sum;
}

double cosine_series(std::initializer_list<Term> terms) {
    double sum = 0;
    for (const Term& term : terms)
        sum += term.amplitude * cos_degrees(term.degrees);
    return sum;
}

// The angles are left unreduced: 36525 days take `l1` past 7.4 million degrees. The inner three
// mean longitudes are locked together, so that `l1` - 3 `l2` + 2 `l3` stays at half a turn. The
// constants give 106.07719 - 527.19483 + 241.11766 = -179.99998, and the rates cancel to
// 0.000000003 degrees a day. Changing one of these numbers alone would break the lock.
Arguments arguments_at(double jd) {
    const double t = jd - kTheoryEpoch;
    // Jupiter's mean anomaly does not run evenly. These two slow waves, together at most 0.36472
    // degrees, are added to `g` alone.
    const double great_inequality =
        sine_series({{0.33033, 163.679 + 0.0010512 * t}, {0.03439, 34.486 - 0.0161731 * t}});
    return {
        .l1 = 106.07719 + 203.488955790 * t,
        .l2 = 175.73161 + 101.374724735 * t,
        .l3 = 120.55883 + 50.317609209 * t,
        .l4 = 84.44459 + 21.571071177 * t,
        .pi1 = 97.0881 + 0.16138586 * t,
        .pi2 = 154.8663 + 0.04726307 * t,
        .pi3 = 188.1840 + 0.00712734 * t,
        .pi4 = 335.2868 + 0.00184000 * t,
        .w1 = 312.3346 - 0.13279386 * t,
        .w2 = 100.4411 - 0.03263064 * t,
        .w3 = 119.1942 - 0.00717703 * t,
        .w4 = 322.6168 - 0.00175934 * t,
        .libration = 199.6766 + 0.17379190 * t,
        .psi = 316.5182 - 0.00000208 * t,
        .g = 30.23756 + 0.0830925701 * t + great_inequality,
        .g_saturn = 31.97853 + 0.0334597339 * t,
    };
}

struct SeriesSums {
    double true_longitude;  ///< degrees
    double tan_latitude;    ///< from Jupiter's equator
    double radius_change;   ///< as a fraction of the mean distance
};

// clang-format off
SeriesSums io_series(const Arguments& a) {
    // The corrected longitude is kept under its own name because the latitude series starts from
    // it, while the distance series uses the mean longitudes.
    const double l = a.l1 + sine_series({
        {0.47259, 2 * (a.l1 - a.l2)},
        {-0.03478, a.pi3 - a.pi4},
        {0.01081, a.l2 - 2 * a.l3 + a.pi3},
        {0.00738, a.libration},
        {0.00713, a.l2 - 2 * a.l3 + a.pi2},
        {-0.00674, a.pi1 + a.pi3 - 2 * kPerihelion - 2 * a.g},
        {0.00666, a.l2 - 2 * a.l3 + a.pi4},
        {0.00445, a.l1 - a.pi3},
        {-0.00354, a.l1 - a.l2},
        {-0.00317, 2 * a.psi - 2 * kPerihelion},
        {0.00265, a.l1 - a.pi4},
        {-0.00186, a.g},
        {0.00162, a.pi2 - a.pi3},
        {0.00158, 4 * (a.l1 - a.l2)},
        {-0.00155, a.l1 - a.l3},
    });
    // A node term vanishes when the moon crosses that node, and its amplitude is the tangent of a
    // tilt: 0.0006393 is about 0.037 degrees.
    const double tan_latitude = sine_series({
        {0.0006393, l - a.w1},
        {0.0001825, l - a.w2},
        {0.0000329, l - a.w3},
        {-0.0000311, l - a.psi},
        {0.0000093, l - a.w4},
    });
    // The strongest term has the same angle as the strongest one in longitude. Where that angle is
    // 0, it brings Io nearer by 0.0041339 x 5.90569 = 0.0244 Jupiter radii.
    const double radius_change = cosine_series({
        {-0.0041339, 2 * (a.l1 - a.l2)},
        {-0.0000387, a.l1 - a.pi3},
        {-0.0000214, a.l1 - a.pi4},
        {0.0000170, a.l1 - a.l2},
        {-0.0000131, 4 * (a.l1 - a.l2)},
        {0.0000106, a.l1 - a.l3},
    });
    return {l, tan_latitude, radius_change};
}

SeriesSums europa_series(const Arguments& a) {
    const double l = a.l2 + sine_series({
        {1.06476, 2 * (a.l2 - a.l3)},
        {0.04256, a.l1 - 2 * a.l2 + a.pi3},
        {0.03581, a.l2 - a.pi3},
        {0.02395, a.l1 - 2 * a.l2 + a.pi4},
        {0.01984, a.l2 - a.pi4},
        {-0.01778, a.libration},
        {0.01654, a.l2 - a.pi2},
        {0.01334, a.l2 - 2 * a.l3 + a.pi2},
        {0.01294, a.pi3 - a.pi4},
        {-0.01142, a.l2 - a.l3},
        {-0.01057, a.g},
        {-0.00775, 2 * (a.psi - kPerihelion)},
        {0.00524, 2 * (a.l1 - a.l2)},
        {-0.00460, a.l1 - a.l3},
        {0.00316, a.psi - 2 * a.g + a.w3 - 2 * kPerihelion},
        {-0.00203, a.pi1 + a.pi3 - 2 * kPerihelion - 2 * a.g},
        {0.00146, a.psi - a.w3},
        {-0.00145, 2 * a.g},
        {0.00125, a.psi - a.w4},
        {-0.00115, a.l1 - 2 * a.l3 + a.pi3},
        {-0.00094, 2 * (a.l2 - a.w2)},
    });
    // The factor 1.0146 applies only to the periodic part of the longitude, `l` - `a.l2`. That
    // needs both to stay unreduced: a stray turn of 360 degrees would become 365.256 and put the
    // term off by 5.256 degrees.
    const double tan_latitude = sine_series({
        {0.0081004, l - a.w2},
        {0.0004512, l - a.w3},
        {-0.0003284, l - a.psi},
        {0.0001160, l - a.w4},
        {0.0000272, a.l1 - 2 * a.l3 + 1.0146 * (l - a.l2) + a.w2},
        {-0.0000144, l - a.w1},
        {0.0000143, l + a.psi - 2 * kPerihelion - 2 * a.g},
    });
    // Because of the lock between the mean longitudes, `l1` - `l2` differs from 2 (`l2` - `l3`) by
    // half a turn. The leading term here therefore swings in step with the leading one in
    // longitude, though their angles look unrelated.
    const double radius_change = cosine_series({
        {0.0093848, a.l1 - a.l2},
        {-0.0003116, a.l2 - a.pi3},
        {-0.0001744, a.l2 - a.pi4},
        {-0.0001442, a.l2 - a.pi2},
        {0.0000553, a.l2 - a.l3},
        {0.0000523, a.l1 - a.l3},
        {-0.0000290, 2 * (a.l1 - a.l2)},
        {0.0000164, 2 * (a.l2 - a.w2)},
        {0.0000107, a.l1 - 2 * a.l3 + a.pi3},
        {-0.0000102, a.l2 - a.pi1},
        {-0.0000091, 2 * (a.l1 - a.l3)},
    });
    return {l, tan_latitude, radius_change};
}

SeriesSums ganymede_series(const Arguments& a) {
    // The fixed phase 52.225 goes with 5 `g_saturn` - 2 `g`, which creeps forward by only 5 x
    // 0.03345973 - 2 x 0.08309257 = 0.0011135 degrees a day, a wave of about 885 years. Callisto's
    // series uses the same angle, so a change to it belongs in both.
    const double l = a.l3 + sine_series({
        {0.16490, a.l3 - a.pi3},
        {0.09081, a.l3 - a.pi4},
        {-0.06907, a.l2 - a.l3},
        {0.03784, a.pi3 - a.pi4},
        {0.01846, 2 * (a.l3 - a.l4)},
        {-0.01340, a.g},
        {-0.01014, 2 * (a.psi - kPerihelion)},
        {0.00704, a.l2 - 2 * a.l3 + a.pi3},
        {-0.00620, a.l2 - 2 * a.l3 + a.pi2},
        {-0.00541, a.l3 - a.l4},
        {0.00381, a.l2 - 2 * a.l3 + a.pi4},
        {0.00235, a.psi - a.w3},
        {0.00198, a.psi - a.w4},
        {0.00176, a.libration},
        {0.00130, 3 * (a.l3 - a.l4)},
        {0.00125, a.l1 - a.l3},
        {-0.00119, 5 * a.g_saturn - 2 * a.g + 52.225},
        {0.00109, a.l1 - a.l2},
        {-0.00100, 3 * a.l3 - 7 * a.l4 + 4 * a.pi4},
        {0.00091, a.w3 - a.w4},
        {0.00080, 3 * a.l3 - 7 * a.l4 + a.pi3 + 3 * a.pi4},
        {-0.00075, 2 * a.l2 - 3 * a.l3 + a.pi3},
        {0.00072, a.pi1 + a.pi3 - 2 * kPerihelion - 2 * a.g},
        {0.00069, a.pi4 - kPerihelion},
        {-0.00058, 2 * a.l3 - 3 * a.l4 + a.pi4},
        {-0.00057, a.l3 - 2 * a.l4 + a.pi4},
        {0.00056, a.l3 + a.pi3 - 2 * kPerihelion - 2 * a.g},
        {-0.00052, a.l2 - 2 * a.l3 + a.pi1},
        {-0.00050, a.pi2 - a.pi3},
    });
    const double tan_latitude = sine_series({
        {0.0032402, l - a.w3},
        {-0.0016911, l - a.psi},
        {0.0006847, l - a.w4},
        {-0.0002797, l - a.w2},
        {0.0000321, l + a.psi - 2 * kPerihelion - 2 * a.g},
        {0.0000051, l - a.psi + a.g},
        {-0.0000045, l - a.psi - a.g},
        {-0.0000045, l + a.psi - 2 * kPerihelion},
    });
    const double radius_change = cosine_series({
        {-0.0014388, a.l3 - a.pi3},
        {-0.0007919, a.l3 - a.pi4},
        {0.0006342, a.l2 - a.l3},
        {-0.0001761, 2 * (a.l3 - a.l4)},
        {0.0000294, a.l3 - a.l4},
        {-0.0000156, 3 * (a.l3 - a.l4)},
        {0.0000156, a.l1 - a.l3},
        {-0.0000153, a.l1 - a.l2},
        {0.0000070, 2 * a.l2 - 3 * a.l3 + a.pi3},
    });
    return {l, tan_latitude, radius_change};
}

SeriesSums callisto_series(const Arguments& a) {
    const double l = a.l4 + sine_series({
        {0.84287, a.l4 - a.pi4},
        {0.03431, a.pi4 - a.pi3},
        {-0.03305, 2 * (a.psi - kPerihelion)},
        {-0.03211, a.g},
        {-0.01862, a.l4 - a.pi3},
        {0.01186, a.psi - a.w4},
        {0.00623, a.l4 + a.pi4 - 2 * a.g - 2 * kPerihelion},
        {0.00387, 2 * (a.l4 - a.pi4)},
        {-0.00284, 5 * a.g_saturn - 2 * a.g + 52.225},
        {-0.00234, 2 * (a.psi - a.pi4)},
        {-0.00223, a.l3 - a.l4},
        {-0.00208, a.l4 - kPerihelion},
        {0.00178, a.psi + a.w4 - 2 * a.pi4},
        {0.00134, a.pi4 - kPerihelion},
        {0.00125, 2 * (a.l4 - a.g - kPerihelion)},
        {-0.00117, 2 * a.g},
        {-0.00112, 2 * (a.l3 - a.l4)},
    });
    // Here the term from the node psi leads, whereas for the other three moons their own node
    // does. Its amplitude grows outward, from 0.0000311 for Io to 0.0076579 for Callisto, a tilt
    // of about 0.44 degrees.
    const double tan_latitude = sine_series({
        {-0.0076579, l - a.psi},
        {0.0044134, l - a.w4},
        {-0.0005112, l - a.w3},
        {0.0000773, l + a.psi - 2 * kPerihelion - 2 * a.g},
        {0.0000104, l - a.psi + a.g},
        {-0.0000102, l - a.psi - a.g},
        {0.0000088, l + a.psi - 2 * kPerihelion - 3 * a.g},
        {-0.0000038, l + a.psi - 2 * kPerihelion - a.g},
    });
    // The leading terms in longitude and distance describe one slightly eccentric ellipse, whose
    // eccentricity enters the longitude doubled: 0.84287 degrees is 0.014711 radians, twice
    // 0.007355. The minus sign makes the moon nearest where `l4` equals `pi4`.
    const double radius_change = cosine_series({
        {-0.0073546, a.l4 - a.pi4},
        {0.0001621, a.l4 - a.pi3},
        {0.0000974, a.l3 - a.l4},
        {-0.0000543, a.l4 + a.pi4 - 2 * kPerihelion - 2 * a.g},
        {-0.0000271, 2 * (a.l4 - a.pi4)},
        {0.0000182, a.l4 - kPerihelion},
        {0.0000177, 2 * (a.l3 - a.l4)},
        {-0.0000167, 2 * a.l4 - a.psi - a.w4},
        {0.0000167, a.psi - a.w4},
        {-0.0000155, 2 * (a.l4 - kPerihelion - a.g)},
        {0.0000142, 2 * (a.l4 - a.psi)},
        {0.0000105, a.l1 - a.l4},
        {0.0000092, a.l2 - a.l4},
        {-0.0000089, a.l4 - kPerihelion - a.g},
        {-0.0000062, a.l4 + a.pi4 - 2 * kPerihelion - 3 * a.g},
        {0.0000048, 2 * (a.l4 - a.w4)},
    });
    return {l, tan_latitude, radius_change};
}
// clang-format on

struct SatelliteTheory {
    double mean_distance;  ///< Jupiter radii
    SeriesSums (*series)(const Arguments&);
};

// The index serves as the selection bit and as the place in `satellites`, so the order must stay
// Io to Callisto.
constexpr SatelliteTheory kTheories[] = {
    {5.90569, io_series},
    {9.39657, europa_series},
    {14.98832, ganymede_series},
    {26.36273, callisto_series},
};

/// In the frame of Jupiter's equator, with x toward the node psi.
Vec3 equatorial_position(const SatelliteTheory& theory, const Arguments& arguments) {
    const SeriesSums sums = theory.series(arguments);
    // Measured from the node psi, since the matrix tilts this frame about the line toward it.
    const double longitude = sums.true_longitude - arguments.psi;
    // With the tangent of the latitude as z, the vector is 1 / cos(latitude) long, so it must be
    // brought to unit length before the distance is applied. For a tangent of 0.0076579 the excess
    // is 0.0000293.
    const Vec3 direction = unit_vector({cos_degrees(longitude), sin_degrees(longitude), sums.tan_latitude});
    return theory.mean_distance * (1 + sums.radius_change) * direction;
}

/// From Jupiter's equator, by way of its orbit, to the ecliptic of date.
Matrix3 equator_to_ecliptic(double jd, double psi) {
    const double axial_tilt = 3.120262 + 0.0006 * (jd - kJ1900) / kDaysPerCentury;
    const double since_1950 = (jd - kB1950) / kDaysPerCentury;
    // Psi is referred to the equinox of 1950 and the orbit's node to that of the date, so psi
    // needs this correction before the two are subtracted.
    const double precession = (1.3966626 + 0.0003088 * since_1950) * since_1950;
    const double node = polynomial_value(kJupiterNode, centuries_since_j2000(jd));
    const double inclination = polynomial_value(kJupiterInclination, centuries_since_j2000(jd));
    // Each later call acts on the result of the steps before it, so the order is fixed: the tilt
    // of the equator about the line to psi, a turn within the orbit plane to the orbit's node, the
    // inclination about the line to that node, and last a turn within the ecliptic to the equinox.
    Matrix3 matrix = frame_rotation(kAxisX, -axial_tilt * kRadiansPerDegree);
    // This is the angle from the orbit's node to psi; at J2000 it is 0.6984 + 316.5004 - 100.4644
    // = 216.7344 degrees.
    matrix3_rotate_rows(matrix, kAxisX, kAxisY, (precession + psi - node) * kRadiansPerDegree);
    matrix3_rotate_rows(matrix, kAxisY, kAxisZ, inclination * kRadiansPerDegree);
    matrix3_rotate_rows(matrix, kAxisX, kAxisY, node * kRadiansPerDegree);
    return matrix;
}

}  // namespace

GalileanPositions galilean_satellite_positions(double jd_tt, unsigned selection) {
    const Arguments arguments = arguments_at(jd_tt);
    const Matrix3 to_ecliptic = equator_to_ecliptic(jd_tt, arguments.psi);
    GalileanPositions positions;
    // A series is summed only for a moon whose bit is set. A selection of 0x12 gives Europa and
    // the pole and leaves the other moons zero.
    for (size_t i = 0; i < std::size(kTheories); ++i)
        if (selection & (1U << i))
            positions.satellites[i] =
                matrix3_apply(to_ecliptic, equatorial_position(kTheories[i], arguments));
    // The pole is the z axis of the equatorial frame, so it needs the matrix but no series.
    if (selection & kJupiterPoleDirection)
        positions.pole = matrix3_apply(to_ecliptic, {0, 0, 1});
    return positions;
}

}  // namespace zelvanor
