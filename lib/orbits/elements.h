#pragma once
/// Osculating two-body elements and their conversion to and from state vectors.
/// Distances are in AU, times in days (Julian Days in TT), angles in radians, GM in AU^3/day^2.
/// Elements and states share one frame and one centre; nothing here rotates or translates.

#include <cstdint>

#include "lib/frames/vector3.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// A conic orbit of any eccentricity.
///
/// A hyperbola has two valid forms, and both evaluate to the same motion. `finish_orbit_elements`
/// leaves every field positive; `state_to_elements` leaves `major_axis`, `t0`, `angular_momentum`
/// and `sideways` with their signs reversed.
struct ElementsRecord {
    double perih_time = 0;        ///< JD of perihelion passage
    double q = 0;                 ///< perihelion distance
    double ecc = 0;               ///< eccentricity; exactly 1 for a parabola
    double incl = 0;              ///< inclination to the reference plane
    double arg_per = 0;           ///< argument of perihelion
    double asc_node = 0;          ///< longitude of the ascending node
    double epoch = 0;             ///< JD of osculation
    double mean_anomaly = 0;      ///< at the epoch; not defined for a parabola
    double lon_per = 0;           ///< longitude of the perihelion direction
    double minor_to_major = 0;    ///< sqrt(|1 - e^2|)
    Vec3 perih_vec{};             ///< unit vector P toward perihelion
    Vec3 sideways{};              ///< unit vector Q, 90 degrees ahead of P
    double angular_momentum = 0;  ///< AU^2/day
    double major_axis = 0;        ///< semimajor axis
    double t0 = 0;                ///< days per radian of mean anomaly
    double w0 = 0;                ///< rate in Barker's equation, per day (parabolas only)
    double abs_mag = 0;           ///< H, or a comet's total absolute magnitude
    double slope_param = 0;       ///< G, or a comet's magnitude slope K
    double gm = 0;                ///< of the central body
    std::int32_t is_asteroid = 0;
    std::int32_t central_obj = 0;  ///< body number; -1 is the solar-system barycentre
};

/// Sets `lon_per`, `minor_to_major`, `perih_vec` and `sideways` from `ecc` and the three angles.
void build_orbit_unit_vectors(ElementsRecord& elements);

/// Completes a record whose `q`, `ecc` and three angles are set, and stores `gm` in it.
void finish_orbit_elements(ElementsRecord& elements, double gm);

/// Whether `state_to_elements` spends time on `incl`, `asc_node`, `arg_per` and `lon_per`.
/// A record can be evaluated without them.
enum class OrbitAngles { kSkip = 0, kCompute = 1 };

/// Fills the orbit of a record whose `gm` is set from the state at `epoch`. The fields `epoch`,
/// `abs_mag`, `slope_param`, `is_asteroid` and `central_obj` keep their values, and so does
/// `mean_anomaly` for a parabola. The node and an ellipse's mean anomaly come out in [-pi, pi],
/// the argument of perihelion in [0, 2 pi].
void state_to_elements(ElementsRecord& elements, const StateVector& state, double epoch,
                       OrbitAngles angles = OrbitAngles::kCompute);

/// A fresh record, `epoch` and `gm` included, for the state at `epoch`.
ElementsRecord osculating_elements(const StateVector& state, double epoch, double gm);

/// (jd - perih_time) / t0, in [-pi, pi] for an ellipse; the stored value for a parabola.
double mean_anomaly_at_time(const ElementsRecord& elements, double jd);

/// Two-body position and velocity about the record's centre. The velocity is zero when the
/// record has no `angular_momentum`. The record is not changed: see `mean_anomaly_at_time`.
StateVector elements_to_state_at_time(const ElementsRecord& elements, double jd);

/// The position of `elements_to_state_at_time`.
Vec3 elements_to_position_at_time(const ElementsRecord& elements, double jd);

/// The state at the stored `mean_anomaly`; a parabola uses `days_from_perihelion` instead.
StateVector position_from_mean_anomaly(const ElementsRecord& elements, double days_from_perihelion = 0);

/// Longitude, in [0, 2 pi), and latitude of the perihelion in the frame of the elements.
struct PerihelionDirection {
    double longitude = 0;
    double latitude = 0;
};
PerihelionDirection perihelion_direction(const ElementsRecord& elements);

/// Heliocentric elements packed into 24 bytes. Angles are in units of 1e-7 degree.
struct PackedElements {
    std::uint32_t mean_anomaly = 0;
    std::uint32_t major_axis_code = 0;  ///< 1e-8 AU up to 21 AU, then coarser
    std::uint32_t ecc = 0;              ///< units of 1e-8
    std::uint32_t asc_node = 0;
    std::uint32_t arg_per = 0;
    std::uint32_t incl = 0;
};

/// The complete record for packed elements that osculate at `epoch`.
ElementsRecord unpack_binary_elements(const PackedElements& packed, double epoch);

}  // namespace zelvanor
