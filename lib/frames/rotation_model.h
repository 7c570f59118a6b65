#pragma once
/// The orientation of the Sun, planets and satellites, from the expressions of the IAU working
/// group on rotational elements in "cospar.txt", which describes its own layout. `system` picks
/// one of a body's rotation systems; 0 is the usual one.

#include <array>
#include <string_view>

#include "lib/frames/matrix3.h"

namespace zelvanor {

enum class RotationStatus {
    kOk = 0,
    kNotFound = -1,           ///< no model for the body, or no file; stand-in values are given
    kUnknownFunction = -2,    ///< a periodic term is neither a sine nor a cosine
    kUndefinedArgument = -3,  ///< a term names an argument that its block does not define
    kWrongLetter = -4,        ///< a term's argument letter is not that of its block
    kZeroMultiplier = -5,
};

/// A model evaluated at one time. After a malformed term the values are the sums up to it.
struct PlanetRotation {
    RotationStatus status = RotationStatus::kOk;
    double pole_ra = 0;             ///< a0, degrees, J2000
    double pole_dec = 0;            ///< d0, degrees, J2000
    double prime_meridian = 0;      ///< W, degrees, not reduced
    std::array<double, 3> radii{};  ///< in the file's unit
    bool retrograde = false;        ///< W decreases
};

/// Evaluates a body's model at `jd_tt`, reading "cospar.txt" from the configuration directory when no
/// file is loaded yet.
PlanetRotation planet_rotation_model(int body, int system, double jd_tt);

/// The rate of W in degrees per day; 0 when the body has no model.
double planet_rotation_rate(int body, int system);

/// The three radii that the file gives for a body; zeros without a model.
std::array<double, 3> planet_radii(int body);

struct PlanetOrientation {
    /// Turns equatorial J2000 into body-fixed coordinates. The rows are the direction of the prime
    /// meridian, that of planetographic longitude 90 degrees, and the north pole. Row 1 thus
    /// points WEST of the prime meridian (for the Earth too), but east when `retrograde`: always
    /// against the spin, so the surface at row 0 moves along -|rate| times row 1.
    Matrix3 matrix{};
    RotationStatus status = RotationStatus::kOk;
    bool retrograde = false;
};

/// A body's orientation at `jd_ut`. The Earth's comes from the Earth-orientation model.
PlanetOrientation planet_orientation_matrix(int body, int system, double jd_ut);

/// An equatorial J2000 vector on axes toward the prime meridian, longitude 90 degrees east and the north
/// pole, whichever way the body spins.
Vec3 to_body_fixed_frame(int body, double jd_ut, const Vec3& vector);

/// Replaces the loaded models with those of the file at `path`; false when it cannot be read.
bool load_rotation_model_file(std::string_view path);

/// Frees the loaded models; the next use reads "cospar.txt" again.
void release_rotation_models();

}  // namespace zelvanor
