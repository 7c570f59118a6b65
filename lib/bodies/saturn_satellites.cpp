/*
 * Computes where a satellite stands relative to Saturn from one table row of mean elements. A call
 * picks the row by the enum value, advances the elements linearly from the row's epoch, and hands
 * them to the row's own perturbation routine, which changes them in place. The result goes through
 * the Kepler solution to a vector. Vectors of the four inner satellites start on Saturn's equator
 * and are first turned to the ecliptic of B1950; the others come out of their perturbation routine
 * on that ecliptic already. One last rotation takes both kinds to J2000.
 */
#include "lib/bodies/saturn_satellites.h"

#include <cmath>
#include <iterator>

#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/support/numbers.h"

// Angles are in degrees throughout, and refer to the ecliptic and equinox B1950.

namespace zelvanor {
namespace {

// Turns the table's semimajor axes into AU: Titan's 176.6041 becomes 0.008167.
constexpr double kAuPerArcsecond = 4.624607160841954e-05;  // at Saturn's mean distance, 9.538937 AU
constexpr double kEquatorInclination = 28.0817;            // of Saturn's equator
constexpr double kEquatorNode = 168.8112;
// The rounded sine of kEquatorInclination. Dividing a small sideways tilt by it gives the matching
// shift of the node.
constexpr double kSinEquatorInclination = 0.47073;
constexpr double kObliquityB1950 = 23.445792;
// The epoch of Titan's own row. Hyperion and Iapetus need it too, because their rows count time
// from other dates.
constexpr double kTitanEpoch = 2411368;

struct SatelliteOrbit {
    double major_axis;  ///< AU
    double ecc;
    double incl;
    double node;
    // Counted to the node along the reference plane and from there along the orbit, so the
    // argument of pericentre is this less the node.
    double pericentre;  ///< longitude of
    double longitude;   ///< mean
};

// Carries both clocks, since some series count from the row's epoch and others from a fixed date
// of their own.
struct TheoryTime {
    double jd;
    double years;  ///< Julian, since the epoch of the satellite's mean elements
};

/// The libration of Mimas about its 2:1 resonance with Tethys.
double mimas_libration(TheoryTime time) {
    // Works from the date itself, so Mimas and Tethys get the same value whatever epochs their
    // rows have. One cycle takes 360 / 5.095 = 70.7 years; at w0 = 90 the sum is -43.57 + 0.7209 -
    // 0.0205 = -42.87.
    const double w0 = 5.095 * (jd_to_year(time.jd) - 1866.39);
    return -43.57 * sin_degrees(w0) - 0.7209 * sin_degrees(3 * w0) - 0.0205 * sin_degrees(5 * w0);
}

/// The libration of Enceladus about its 2:1 resonance with Dione.
double enceladus_libration(TheoryTime time) {
    // Depends on the epoch of the caller's row. Enceladus and Dione share 2411093; changing one
    // without the other would put their librations out of step.
    return 0.256667 * sin_degrees(74.4 + 32.39 * time.years) +
           0.209833 * sin_degrees(134.3 + 92.62 * time.years);
}

void perturb_mimas(SatelliteOrbit& orbit, TheoryTime time) {
    orbit.longitude += mimas_libration(time);
}

void perturb_enceladus(SatelliteOrbit& orbit, TheoryTime time) {
    orbit.longitude += enceladus_libration(time);
}

// Tethys takes the libration of Mimas with opposite sign and much reduced: when Mimas is at
// -42.87, Tethys is at +2.03.
void perturb_tethys(SatelliteOrbit& orbit, TheoryTime time) {
    orbit.longitude -= mimas_libration(time) / 21.12;
}

// The same exchange as between Mimas and Tethys, here with a divisor of 12.
void perturb_dione(SatelliteOrbit& orbit, TheoryTime time) {
    orbit.longitude -= enceladus_libration(time) / 12;
}

/// Rhea's eccentricity is the sum of a free part and one that Titan forces.
void perturb_rhea(SatelliteOrbit& orbit, TheoryTime time) {
    // A copy, because the node and inclination are overwritten below while later lines still need
    // the old ones.
    const SatelliteOrbit mean = orbit;
    const double free_pericentre = 342.7 + 10.057 * time.years;
    const double titan_node = 42.02 - 0.5118 * time.years;
    // Adds the two parts as vectors of length ecc and 0.001. At the epoch they give e_sin =
    // -0.001072 and e_cos = 0.000368, hence an eccentricity of 0.00113 and a pericentre of -71.07.
    // The sum cannot vanish, as 0.001 exceeds 0.000265.
    const double e_sin = mean.ecc * sin_degrees(free_pericentre) + 0.001 * sin_degrees(mean.pericentre);
    const double e_cos = mean.ecc * cos_degrees(free_pericentre) + 0.001 * cos_degrees(mean.pericentre);
    orbit.ecc = std::hypot(e_sin, e_cos);
    orbit.pericentre = std::atan2(e_sin, e_cos) * kDegreesPerRadian;
    // Adds small tilts to the inclination of the mean plane: the cosine part changes the
    // inclination, the sine part over the sine of the inclination moves the node. At the epoch the
    // results are 28.386 and 168.640.
    orbit.incl = 28.0362 + mean.incl * cos_degrees(mean.node) + 0.0193 * cos_degrees(titan_node);
    orbit.node = 168.8034 + (mean.incl * sin_degrees(mean.node) + 0.0193 * sin_degrees(titan_node)) /
                                kSinEquatorInclination;
    // Moving the node by d changes a longitude counted through it by d * (1 - cos i). With d =
    // tilt * sin(node) / sin i that is tilt * tan(i / 2), about a quarter of the tilt of 0.3469.
    orbit.longitude += 0.0867097 * sin_degrees(mean.node);
}

void perturb_titan(SatelliteOrbit& orbit, TheoryTime /*time*/) {
    constexpr double kSolarTerm = 0.006548475353482724;
    const SatelliteOrbit mean = orbit;
    // Titan's own tilt 0.296 and its quarter in longitude (Meeus, chapter 46); Rhea's 0.3469 and 0.0867097
    // would put example 46.a's Titan 1,640 km off, not 980.
    orbit.longitude += 0.0740 * sin_degrees(mean.node);
    orbit.node = 168.6692 + mean.incl * sin_degrees(mean.node) / kSinEquatorInclination;
    orbit.incl = 27.4514 + mean.incl * cos_degrees(mean.node);
    // Needs the ecliptic node set just above, not the one on the mean plane, so the order of these
    // statements matters.
    const double g = mean.pericentre - orbit.node - 4.6;
    // The constants here and in the next line are the negated cosine and sine of about 206.4, so
    // both corrections vanish near g = 103.2. At the epoch g is 276.59 - 169.09 - 4.6 = 102.9,
    // which leaves them close to zero.
    orbit.ecc *= 1 + kSolarTerm * (cos_degrees(2 * g) + 0.895727280389405);
    orbit.pericentre += kSolarTerm * (sin_degrees(2 * g) + 0.4446039126753163) * kDegreesPerRadian;
}

/// The terms in eta and zeta come from the 4:3 resonance with Titan.
void perturb_hyperion(SatelliteOrbit& orbit, TheoryTime time) {
    const double eta = 92.39 + 0.5621071 * (time.jd - kJ1900);
    // The yearly rate is Hyperion's pericentre rate less Titan's, both from the table: -18.67088 -
    // 0.5118 = -19.18.
    const double zeta = 148.19 - 19.18 * time.years;
    const double phi = -34.7 - 61.784 * time.years;
    // The node and inclination on the mean plane are saved here and in `tilt`, because both fields
    // are replaced by ecliptic values before the last use of chi.
    const double chi = orbit.node;
    // Counts from Titan's epoch; time.years would count from Hyperion's.
    const double titan_node = 42.02 - 0.5118 * (time.jd - kTitanEpoch) / kDaysPerYear;
    const double as = 176 + 12.22 * time.years;
    const double bs = 8 + 24.44 * time.years;
    const double cs = bs + 5;
    const double theta = 184.8 - 35.41 * (time.jd - 2442000.5) / kDaysPerYear;
    const double tilt = orbit.incl;

    // The mean plane is the one of Meeus's chapter 46, next to Titan's (27.4514, 168.6692), which Hyperion
    // follows through their resonance. One at (27.9517, 168.0642) puts December 2014 positions 3.2" from
    // Horizons, not 2.9".
    orbit.incl = 27.3347 + tilt * cos_degrees(chi) + 0.315 * cos_degrees(titan_node) -
                 0.018 * cos_degrees(cs) + 0.018 * cos_degrees(theta);
    orbit.node = 168.6812 + (tilt * sin_degrees(chi) + 0.315 * sin_degrees(titan_node) -
                             0.018 * sin_degrees(cs) + 0.0168 * sin_degrees(theta - 7.5)) /
                                0.468727;
    // The amplitudes add up to 0.0299, so the eccentricity stays between 0.0735 and 0.1334.
    orbit.ecc += -0.004099 * cos_degrees(eta) - 0.000167 * cos_degrees(zeta + eta) +
                 0.000235 * cos_degrees(zeta - eta) + 0.02303 * cos_degrees(zeta) -
                 0.00212 * cos_degrees(2 * zeta) + 0.000151 * cos_degrees(3 * zeta) +
                 0.00013 * cos_degrees(phi);
    // The term in chi is the quarter of the tilt again. The pericentre below gets the same term,
    // so it drops out of the mean anomaly, which is their difference.
    orbit.longitude += 0.16015 * sin_degrees(chi) + 9.142 * sin_degrees(eta) + 0.007 * sin_degrees(2 * eta) -
                       0.014 * sin_degrees(3 * eta) - 0.013 * sin_degrees(as) + 0.017 * sin_degrees(bs) -
                       0.0303 * sin_degrees(phi) + 0.2275 * sin_degrees(zeta + eta) +
                       0.2112 * sin_degrees(zeta - eta) - 0.26 * sin_degrees(zeta) -
                       0.0098 * sin_degrees(2 * zeta);
    orbit.pericentre += 0.16015 * sin_degrees(chi) - 0.4457 * sin_degrees(eta) -
                        0.2419 * sin_degrees(3 * zeta) - 0.2657 * sin_degrees(zeta + eta) -
                        0.3573 * sin_degrees(zeta - eta) - 12.872 * sin_degrees(zeta) +
                        1.668 * sin_degrees(2 * zeta);
    // In AU: Meeus's 0.08686, 0.00166 and 0.00175 of 24.50601 Saturn radii (chapter 46) for this orbit.
    // Scaled again per arcsecond they would vanish, and example 46.a's Hyperion be 5,810 km off, not 2,980.
    orbit.major_axis += -0.00003509 * cos_degrees(eta) - 0.00000067 * cos_degrees(eta + zeta) +
                        0.00000071 * cos_degrees(zeta - eta);
}

/// The periodic terms of Iapetus, due to the Sun and to Titan.
void add_iapetus_periodic_terms(SatelliteOrbit& orbit, double jd) {
    // These elements already hold the slow changes made by `perturb_iapetus`. The arguments and
    // divisors below use this copy, so the order of the updates does not affect them.
    const SatelliteOrbit mean = orbit;
    const double centuries = (jd - kJ1900) / kDaysPerCentury;
    const double titan_days = jd - kTitanEpoch;
    const double phi = 60.47 + 1.521 * centuries;
    const double titan_origin = 205.055 - 2.091 * centuries;
    const double sun_longitude = 267.263 + 1222.114 * centuries;
    const double sun_anomaly = sun_longitude - (91.796 + 0.562 * centuries);
    const double sun_twice = 2 * (sun_longitude - (146.819 - 3.918 * centuries));

    const double l = mean.longitude - mean.pericentre;
    const double k1 = mean.pericentre - mean.node - phi;
    // k2 and k3 follow Titan: k3 gains 22.576974 a day, its mean motion in the table, and k2 about
    // 0.507 a year, close to its pericentre rate.
    const double k2 = 277.102 + 0.001389 * titan_days - titan_origin;
    const double k3 = 261.319 + 22.576974 * titan_days - titan_origin;
    const double q = k3 - k1;
    const double u = sun_twice - 2 * (mean.pericentre - mean.node - (4.367 - 0.195 * centuries));

    // The larger term, 98.79e-5 of 0.02381 AU, amounts to about 3,500 km.
    orbit.major_axis *= 1 + 1e-5 * (7.87 * cos_degrees(2 * l - u) + 98.79 * cos_degrees(l - q));
    // The series gives the shift multiplied by the eccentricity, so a small eccentricity magnifies
    // it: 0.08077 / 0.028298 is 2.85 degrees.
    orbit.pericentre +=
        (0.08077 * sin_degrees(k1 - k2) + 0.02139 * sin_degrees(u) - 0.00676 * sin_degrees(l - u) +
         0.0138 * sin_degrees(l) + 0.01632 * sin_degrees(2 * l - q) + 0.03547 * sin_degrees(q)) /
        mean.ecc;
    orbit.ecc += 1e-5 * (-140.97 * cos_degrees(k1 - k2) + 37.33 * cos_degrees(u) + 11.8 * cos_degrees(l - u) +
                         24.08 * cos_degrees(l) + 28.49 * cos_degrees(2 * l - q) + 61.9 * cos_degrees(q));
    orbit.incl += 0.04204 * cos_degrees(sun_twice + phi) + 0.00235 * cos_degrees(l + k1 + k3 + phi) +
                  0.0036 * cos_degrees(phi + l - q);
    // Divided by the sine of the inclination for the same reason as in `perturb_rhea`: 0.04204
    // becomes 0.133 at 18.46 degrees.
    orbit.node += (0.04204 * sin_degrees(sun_twice + phi) + 0.00235 * sin_degrees(l + k1 + k3 + phi) +
                   0.00358 * sin_degrees(phi + l - q)) /
                  sin_degrees(mean.incl);
    orbit.longitude += -0.04299 * sin_degrees(l - q) - 0.00789 * sin_degrees(2 * l - u) -
                       0.06312 * sin_degrees(sun_anomaly) - 0.00295 * sin_degrees(2 * sun_anomaly) -
                       0.02231 * sin_degrees(sun_twice) + 0.0065 * sin_degrees(sun_twice + phi);
}

// The slow terms, in centuries from the epoch, have to come before the periodic ones, which take
// their arguments from the result. The node has no linear term here because the table's yearly
// rate has already supplied it.
void perturb_iapetus(SatelliteOrbit& orbit, TheoryTime time) {
    const double t = time.years / 100;
    orbit.incl += -0.9518 * t - 0.072 * square(t) + 0.0054 * cube(t);
    orbit.ecc += 0.001156 * t;
    orbit.node += 0.116 * square(t) + 0.008 * cube(t);
    add_iapetus_periodic_terms(orbit, time.jd);
}

/// Phoebe is retrograde, and its tabulated longitudes count from the node against the motion.
void perturb_phoebe(SatelliteOrbit& orbit, TheoryTime time) {
    orbit.incl -= 0.02 * time.years;
    // Reflects the longitude in the node, and the next line does the same for the pericentre. At
    // the epoch 277.872 becomes 214.124 and 280.165 becomes 211.831, so the mean anomaly is 2.293;
    // the table's negative daily motion now makes it grow.
    orbit.longitude = 2 * orbit.node - orbit.longitude;
    orbit.pericentre = 2 * orbit.node - orbit.pericentre;
}

struct SatelliteTheory {
    double epoch;
    double arcseconds;  ///< semimajor axis
    double ecc;
    double incl;
    double longitude, daily_motion;
    double node, node_per_year;
    double pericentre, pericentre_per_year;
    // Called without a check, so a row must name a routine.
    void (*perturb)(SatelliteOrbit&, TheoryTime);
};

// For Rhea, Titan and Hyperion the inclination and node are those on the plane about which the orbit
// precesses; the perturbation routine turns them into ecliptic ones.
// clang-format off
constexpr SatelliteTheory kTheories[] = {
    // epoch    a          e         i           L         n             node, rate           pericentre, rate
    {2411093,     26.8180, 0.01905,    1.563,    127.64,   381.994497,    54.5,   -365.072,   106.1,   365.549,   perturb_mimas},
    {2411093,     34.4301, 0.00485,    0.0262,   200.317,  262.7319002,  348.0,   -151.95,    309.107, 123.44121, perturb_enceladus},
    {2411093,     42.6393, 0,          1.0976,   285.306,  190.69791226, 111.33,   -72.2441,    0,       0,       perturb_tethys},
    {2411093,     54.5876, 0.002157,   0.0139,   254.712,  131.53493193, 232.0,    -30.27,    174.8,    30.82,    perturb_dione},
    {2411093,     76.2277, 0.000265,   0.3469,   359.244,   79.6900472,  345.0,    -10.057,   276.59,    0.5118,  perturb_rhea},
    {2411368,    176.6041, 0.029092,   0.296,    261.1582,  22.57697855,  42.0,     -0.5118,  276.59,    0.5118,  perturb_titan},
    {2415020,    214.0790, 0.103458,   0.643486, 177.047,   16.91993829,  94.9,     -2.292,    69.898, -18.67088, perturb_hyperion},
    {2409786,    514.8431, 0.028298,  18.4602,    76.3852,   4.53795125, 143.198,   -0.03919, 352.91,    0.1171,  perturb_iapetus},
    {2433282.5, 1872.0552, 0.16326,  173.949,    277.872,   -0.6541068,  245.998,   -0.41353, 280.165,  -0.19586, perturb_phoebe},
};
// clang-format on

SatelliteOrbit perturbed_orbit(const SatelliteTheory& theory, double jd) {
    const double days = jd - theory.epoch;
    const double years = days / kDaysPerYear;
    SatelliteOrbit orbit{
        .major_axis = theory.arcseconds * kAuPerArcsecond,
        .ecc = theory.ecc,
        .incl = theory.incl,
        .node = theory.node + theory.node_per_year * years,
        .pericentre = theory.pericentre + theory.pericentre_per_year * years,
        .longitude = theory.longitude + theory.daily_motion * days,
    };
    theory.perturb(orbit, {jd, years});
    return orbit;
}

/// The position in the orbit's reference plane, with x toward the longitude `origin`.
Vec3 orbital_position(const SatelliteOrbit& orbit, double origin) {
    // Longitudes lose `origin` through the node alone, since the argument of pericentre and the
    // mean anomaly are differences.
    ElementsRecord elements;
    elements.ecc = orbit.ecc;
    elements.q = orbit.major_axis * (1 - orbit.ecc);
    elements.incl = orbit.incl * kRadiansPerDegree;
    elements.asc_node = (orbit.node - origin) * kRadiansPerDegree;
    elements.arg_per = (orbit.pericentre - orbit.node) * kRadiansPerDegree;
    // The longitude has gathered whole turns since the epoch; the remainder lies within half a
    // turn, so 402.53 becomes 42.53.
    elements.mean_anomaly = std::remainder(orbit.longitude - orbit.pericentre, 360) * kRadiansPerDegree;
    build_orbit_unit_vectors(elements);
    return position_from_mean_anomaly(elements).position;
}

// Expects x toward the equator's ascending node. Tilts about that axis first, then turns the node
// to its longitude; the matrix is built once.
Vec3 saturn_equator_to_b1950(const Vec3& position) {
    static const Matrix3 kRotation =
        matrix3_multiply(frame_rotation(kAxisZ, -kEquatorNode * kRadiansPerDegree),
                         frame_rotation(kAxisX, -kEquatorInclination * kRadiansPerDegree));
    return matrix3_apply(kRotation, position);
}

// Goes by way of the equator of B1950, because the precession matrix works on equatorial vectors.
Vec3 b1950_to_j2000(const Vec3& position) {
    static const Matrix3 kToEquatorJ2000 =
        matrix3_multiply(equatorial_precession_matrix(1950, 2000),
                         frame_rotation(kAxisX, -kObliquityB1950 * kRadiansPerDegree));
    return equatorial_to_ecliptic_j2000(matrix3_apply(kToEquatorJ2000, position));
}

}  // namespace

Vec3 saturn_satellite_position(double jd_tt, SaturnSatellite satellite) {
    // The enum value is the row number, so the enum and the table must keep the same order.
    const auto index = static_cast<size_t>(satellite);
    ZELVANOR_ASSERT(index < std::size(kTheories));
    const SatelliteOrbit orbit = perturbed_orbit(kTheories[index], jd_tt);
    // Relies on Mimas to Dione coming first in the enum. Their origin must be kEquatorNode, to
    // suit the rotation that follows.
    const bool refers_to_equator = satellite <= SaturnSatellite::kDione;
    return b1950_to_j2000(refers_to_equator ? saturn_equator_to_b1950(orbital_position(orbit, kEquatorNode))
                                            : orbital_position(orbit, 0));
}

}  // namespace zelvanor
