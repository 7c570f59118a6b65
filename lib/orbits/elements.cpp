/*
 * Converts between state vectors and conic elements of any eccentricity. To evaluate an orbit,
 * time becomes a mean anomaly, conic_point turns that into a place measured from perihelion, and
 * state_at gives position and velocity. In the other direction, state_to_elements derives shape,
 * size, angles and timing in that order, since later steps read fields set by earlier ones. A
 * parabola is recognised by ecc being exactly 1. On a hyperbola t0, sideways and angular_momentum
 * must agree in sign.
 */
#include "lib/orbits/elements.h"

#include <cmath>

#include "lib/frames/angles.h"
#include "lib/orbits/kepler.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kBarkerFactor = 2.1213203435596424;  // 3 / sqrt(2)
constexpr double kParabolaTolerance = 1e-14;          // in e^2
constexpr double kHighEccentricity = 0.9;

double axis_ratio(double ecc) {
    // Factoring 1 - e^2 keeps digits near e = 1, where squaring e would round first. For e = 0.6
    // this is sqrt(0.4 * 1.6) = 0.8.
    return std::sqrt(std::fabs(1 - ecc) * (1 + ecc));
}

double perihelion_longitude(const ElementsRecord& elements) {
    // Projects the perihelion direction onto the reference plane, so tilted orbits generally
    // differ from asc_node + arg_per. The sum is not reduced to one turn.
    return elements.asc_node +
           std::atan2(std::sin(elements.arg_per) * std::cos(elements.incl), std::cos(elements.arg_per));
}

/// Stores the semimajor axis, with either sign, and the rate of motion that goes with it.
void set_size_and_rate(ElementsRecord& elements, double major_axis) {
    if (elements.ecc == 1) {
        elements.major_axis = elements.t0 = 0;
        // With this rate, Barker's equation reads days * w0 = s^3 + 3 s, where s is the tangent of
        // half the true anomaly.
        elements.w0 = kBarkerFactor / (elements.q * std::sqrt(elements.q / elements.gm));
    } else {
        elements.major_axis = major_axis;
        elements.t0 = major_axis * std::sqrt(std::fabs(major_axis) / elements.gm);
    }
}

/// A place on a conic, measured from perihelion so that no digits are lost near e = 1.
struct ConicPoint {
    double behind_perihelion;  ///< q less the coordinate along P
    double across;             ///< the coordinate along Q
    double cos_anomaly;        ///< cos E, cosh H, or 1 on a parabola
};

ConicPoint conic_point(const ElementsRecord& elements, double mean_anomaly, double days_from_perihelion) {
    if (elements.ecc == 1) {  // Barker's equation in closed form
        // Solves s^3 + 3 s = days * w0 through sinh 3u = 4 sinh^3 u + 3 sinh u. A right side of 4
        // gives s = 1, a true anomaly of 90 degrees.
        const double tan_half = 2 * std::sinh(std::asinh(days_from_perihelion * elements.w0 / 2) / 3);
        return {elements.q * tan_half * tan_half, 2 * elements.q * tan_half, 1};
    }
    const bool is_open = elements.ecc > 1;
    const double half = eccentric_anomaly_or_zero(elements.ecc, mean_anomaly) / 2;
    const double sine = is_open ? std::sinh(half) : std::sin(half);
    const double cosine = is_open ? std::cosh(half) : std::cos(half);
    // 1 - cos E and cosh H - 1 both equal twice the square of the half-angle sine; this form
    // avoids subtracting nearly equal numbers close to perihelion.
    const double versine = 2 * sine * sine;
    // Derived from q because the stored major_axis may be negative on a hyperbola.
    const double axis = elements.q / std::fabs(1 - elements.ecc);
    return {axis * versine, axis * elements.minor_to_major * 2 * sine * cosine,
            is_open ? 1 + versine : 1 - versine};
}

StateVector state_at(const ElementsRecord& elements, const ConicPoint& point) {
    // This radius formula holds for all three conics. At perihelion both offsets are zero, so the
    // velocity is angular_momentum / q along sideways.
    const double radius = elements.q + elements.ecc * point.behind_perihelion;
    const double semilatus = elements.q * (1 + elements.ecc);
    const Vec3 heading =
        point.cos_anomaly * elements.sideways - point.across / semilatus * elements.perih_vec;
    return {(elements.q - point.behind_perihelion) * elements.perih_vec + point.across * elements.sideways,
            elements.angular_momentum / radius * heading};
}

/// Sets `ecc`, `minor_to_major` and `perih_vec`.
void set_shape(ElementsRecord& elements, const StateVector& state, const Vec3& momentum) {
    const Vec3 outward = unit_vector(state.position);
    Vec3 ecc_vector = vec3_cross(state.velocity, momentum) / elements.gm - outward;
    // On a nearly circular orbit, rounding alone could tip the vector far out of the plane.
    ecc_vector -= vec3_dot(ecc_vector, momentum) / vec3_dot(momentum, momentum) * momentum;
    const double ecc_squared = vec3_dot(ecc_vector, ecc_vector);
    // Elsewhere ecc is compared with exactly 1, so a value that rounding left just beside it is
    // snapped; otherwise q / (1 - ecc) would divide by almost nothing.
    elements.ecc = std::fabs(ecc_squared - 1) < kParabolaTolerance ? 1 : std::sqrt(ecc_squared);
    elements.minor_to_major = axis_ratio(elements.ecc);
    // A circle has no perihelion, so the current position stands in for it, which also avoids
    // dividing by zero.
    elements.perih_vec = elements.ecc == 0 ? outward : ecc_vector / elements.ecc;
}

/// Sets `q`, `major_axis` and the rate. Energy fixes the size best for moderate eccentricities,
/// angular momentum for the others.
void set_size(ElementsRecord& elements, const StateVector& state) {
    const double ecc = elements.ecc;
    if (ecc < kHighEccentricity) {
        const double axis =
            1 / (2 / vec3_length(state.position) - vec3_dot(state.velocity, state.velocity) / elements.gm);
        elements.q = (1 - ecc) * axis;
        set_size_and_rate(elements, axis);
    } else {
        elements.q = elements.angular_momentum * elements.angular_momentum / (elements.gm * (1 + ecc));
        // For a hyperbola 1 - ecc is negative, which is where its negative major_axis and t0 come
        // from.
        set_size_and_rate(elements, ecc == 1 ? 0 : elements.q / (1 - ecc));
    }
}

/// An orbit in the reference plane has no node; its angles count from the x axis.
void set_angles(ElementsRecord& elements, const Vec3& pole) {
    const double sin_incl = std::hypot(pole.x, pole.y);
    const Vec3 node = sin_incl == 0 ? Vec3{1, 0, 0} : Vec3{-pole.y, pole.x, 0} / sin_incl;
    elements.incl = std::atan2(sin_incl, pole.z);
    elements.asc_node = std::atan2(node.y, node.x);
    elements.arg_per = angle_0_to_2pi(
        std::atan2(vec3_dot(elements.perih_vec, vec3_cross(pole, node)), vec3_dot(elements.perih_vec, node)));
    elements.lon_per = perihelion_longitude(elements);
}

/// Sets `perih_time` and `mean_anomaly`, while `sideways` still points along the motion.
void set_timing(ElementsRecord& elements, const Vec3& position, double epoch) {
    const double across = vec3_dot(position, elements.sideways);
    if (elements.ecc == 1) {
        const double tan_half = across / (2 * elements.q);
        elements.perih_time = epoch - tan_half * (tan_half * tan_half + 3) / elements.w0;
        return;
    }
    const double axis = std::fabs(elements.major_axis);
    const double sine = across / (axis * elements.minor_to_major);
    // sinh has a single inverse, but a sine alone cannot tell the near half of an ellipse from the
    // far half, so atan2 also gets the cosine.
    const double anomaly =
        elements.ecc > 1 ? std::asinh(sine)
                         : std::atan2(sine, elements.ecc + vec3_dot(position, elements.perih_vec) / axis);
    elements.mean_anomaly = mean_from_eccentric_anomaly(elements.ecc, anomaly);
    // The anomaly here follows the real motion, so the sign of t0 is dropped; keeping it would put
    // a hyperbola's perihelion on the wrong side of the epoch.
    elements.perih_time = epoch - elements.mean_anomaly * std::fabs(elements.t0);
}

/// Linear to 21 AU, four times coarser to 63 AU, then linear in 1/a and so through to hyperbolas.
double decode_major_axis(std::uint32_t code) {
    const double value = code / 1e8;
    if (value <= 21)
        return value;
    // The pieces join, at 21 AU for 21 and at 63 AU for 31.5. In between, 25 decodes to 37 AU;
    // beyond, 36.75 gives 126 AU, and above 42 the divisor turns negative, as a hyperbola's axis
    // must.
    return value <= 31.5 ? 4 * value - 63 : 63 / (4 - value / 10.5);
}

}  // namespace

void build_orbit_unit_vectors(ElementsRecord& elements) {
    const double sin_incl = std::sin(elements.incl);
    const double cos_incl = std::cos(elements.incl);
    const double sin_arg = std::sin(elements.arg_per);
    const double cos_arg = std::cos(elements.arg_per);
    const Vec3 node{std::cos(elements.asc_node), std::sin(elements.asc_node), 0};
    const Vec3 ahead_of_node{-node.y * cos_incl, node.x * cos_incl, sin_incl};
    elements.perih_vec = cos_arg * node + sin_arg * ahead_of_node;
    elements.sideways = cos_arg * ahead_of_node - sin_arg * node;
    elements.minor_to_major = axis_ratio(elements.ecc);
    elements.lon_per = perihelion_longitude(elements);
}

void finish_orbit_elements(ElementsRecord& elements, double gm) {
    elements.gm = gm;
    // The absolute value keeps the axis and t0 positive on a hyperbola, matching the positive
    // momentum and unmirrored sideways set below. The rate needs gm, so that is stored first.
    set_size_and_rate(elements, elements.ecc == 1 ? 0 : elements.q / std::fabs(1 - elements.ecc));
    elements.angular_momentum = std::sqrt(gm * elements.q * (1 + elements.ecc));
    build_orbit_unit_vectors(elements);
}

void state_to_elements(ElementsRecord& elements, const StateVector& state, double epoch, OrbitAngles angles) {
    const Vec3 momentum = vec3_cross(state.position, state.velocity);
    elements.angular_momentum = vec3_length(momentum);
    const Vec3 pole = momentum / elements.angular_momentum;
    set_shape(elements, state, momentum);
    set_size(elements, state);
    // When skipped, the angles keep their old values, and functions that read them, such as
    // perihelion_direction, do not describe this orbit.
    if (angles == OrbitAngles::kCompute)
        set_angles(elements, pole);
    elements.sideways = vec3_cross(pole, elements.perih_vec);
    set_timing(elements, state.position, epoch);
    if (elements.ecc > 1) {  // the negative t0 runs the orbit backward; mirroring it undoes that
        elements.sideways = -elements.sideways;
        // Position is reversed twice, by across and sideways, and velocity twice, by the heading
        // and this momentum, so both come out unchanged.
        elements.angular_momentum = -elements.angular_momentum;
    }
}

ElementsRecord osculating_elements(const StateVector& state, double epoch, double gm) {
    ElementsRecord elements;
    elements.epoch = epoch;
    elements.gm = gm;
    state_to_elements(elements, state, epoch);
    return elements;
}

double mean_anomaly_at_time(const ElementsRecord& elements, double jd) {
    // A parabola has t0 = 0, so it must not reach the division.
    if (elements.ecc == 1)
        return elements.mean_anomaly;
    const double mean_anomaly = (jd - elements.perih_time) / elements.t0;
    return elements.ecc < 1 ? angle_minus_pi_to_pi(mean_anomaly) : mean_anomaly;
}

StateVector elements_to_state_at_time(const ElementsRecord& elements, double jd) {
    return state_at(elements,
                    conic_point(elements, mean_anomaly_at_time(elements, jd), jd - elements.perih_time));
}

Vec3 elements_to_position_at_time(const ElementsRecord& elements, double jd) {
    return elements_to_state_at_time(elements, jd).position;
}

StateVector position_from_mean_anomaly(const ElementsRecord& elements, double days_from_perihelion) {
    return state_at(elements, conic_point(elements, elements.mean_anomaly, days_from_perihelion));
}

PerihelionDirection perihelion_direction(const ElementsRecord& elements) {
    return {angle_0_to_2pi(perihelion_longitude(elements)),
            std::asin(std::sin(elements.arg_per) * std::sin(elements.incl))};
}

ElementsRecord unpack_binary_elements(const PackedElements& packed, double epoch) {
    constexpr double kAngleUnit = 1e-7 * kRadiansPerDegree;
    ElementsRecord elements;
    elements.epoch = epoch;
    elements.ecc = packed.ecc / 1e8;
    // For a hyperbola both factors are negative and q is positive: -2 AU with e = 1.5 gives 1 AU.
    elements.q = decode_major_axis(packed.major_axis_code) * (1 - elements.ecc);
    elements.incl = packed.incl * kAngleUnit;
    elements.asc_node = packed.asc_node * kAngleUnit;
    elements.arg_per = packed.arg_per * kAngleUnit;
    elements.mean_anomaly = packed.mean_anomaly * kAngleUnit;
    finish_orbit_elements(elements, kSolarGm);
    // t0 is set only by finish_orbit_elements. The packed anomaly is unsigned, so the passage
    // falls at or before the epoch.
    elements.perih_time = epoch - elements.mean_anomaly * elements.t0;
    return elements;
}

}  // namespace zelvanor
