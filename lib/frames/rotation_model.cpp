/*
 * Evaluates rotation models read from a text file and turns them into body orientation matrices. A
 * request goes from planet_orientation_matrix, which converts UT to TT, through
 * planet_rotation_model, which sums the angle expressions, to orientation_from, which builds the
 * matrix rows; the Earth takes its own path and needs no model file. The loaded models and the
 * last orientation are shared state. Whatever drops the models must also clear that orientation,
 * since it may have been computed from them.
 */
#include "lib/frames/rotation_model.h"

#include <cmath>
#include <optional>
#include <string>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/earth_orientation.h"
#include "lib/frames/rotation_file.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/numbers.h"
#include "lib/time/delta_t.h"

namespace zelvanor {
namespace {

constexpr std::string_view kDefaultModelFile = "cospar.txt";
constexpr int kFirstRemappedBody = 10;
constexpr int kLastRemappedBody = 999;

// A body without a model still needs some orientation; these tell one such body from another.
constexpr double kStandInPoleStep = 20;  // degrees per body number
constexpr double kStandInPeriod = 1.3;   // days

std::optional<RotationFile> loaded_file;

/// An observer's position and velocity need the same matrix.
struct {
    int body = 0;
    int system = 0;
    // NaN compares unequal to everything, so the first request misses the empty cache even for
    // body 0 and system 0.
    double jd_ut = NAN;
    PlanetOrientation orientation;
} last_request;

// The pointer refers into loaded_file and dies with the next load or release. A failed read of the
// default file is not remembered, so the next call tries again.
const BodyRotationModel* find_model(int body) {
    if (!loaded_file && !load_rotation_model_file(program_file_path(kDefaultModelFile)))
        return nullptr;
    // The loop goes on after a match, so remaps chain in file order: 501 to 502 followed by 502 to
    // 503 ends at 503, while the reverse order ends at 502.
    for (const BodyRemap& remap : loaded_file->remaps)
        if (body == remap.from && body >= kFirstRemappedBody && body <= kLastRemappedBody)
            body = remap.to;
    for (const BodyRotationModel& model : loaded_file->models)
        if (model.body == body)
            return &model;
    return nullptr;
}

// The first fitting entry wins, so one for every system hides those after it. Without a match the
// angle is a constant 0, which has rate 0 and counts as prograde.
const RotationExpression& meridian_of(const BodyRotationModel& model, int system) {
    static const RotationExpression kFixedMeridian;
    for (const MeridianExpression& meridian : model.meridians)
        if (meridian.system == system || meridian.system == kEveryRotationSystem)
            return meridian.angle;
    return kFixedMeridian;
}

double factor_value(const RotationTerm& term, double days) {
    switch (term.factor) {
        case RotationFactor::kDays:
            return days;
        case RotationFactor::kDaysSquared:
            return square(days);
        case RotationFactor::kCenturies:
            return days / kDaysPerCentury;
        case RotationFactor::kCenturiesSquared:
            return square(days / kDaysPerCentury);
        case RotationFactor::kSine:
            return std::sin((term.phase + term.frequency * days) * kRadiansPerDegree);
        case RotationFactor::kCosine:
            return std::cos((term.phase + term.frequency * days) * kRadiansPerDegree);
    }
    return 0;
}

/// Leaves the first error of several expressions in `status`.
double evaluate(const RotationExpression& expression, double days, RotationStatus& status) {
    if (status == RotationStatus::kOk)
        status = expression.status;
    double sum = expression.constant;
    for (const RotationTerm& term : expression.terms)
        sum += term.coefficient * factor_value(term, days);
    return sum;
}

/// Degrees per day, from the first term that is linear in time.
double linear_rate(const RotationExpression& expression) {
    // Over one day the factor is 1 for days and 1 / kDaysPerCentury for centuries, so a
    // coefficient per century comes out per day.
    for (const RotationTerm& term : expression.terms)
        if (term.factor == RotationFactor::kDays || term.factor == RotationFactor::kCenturies)
            return term.coefficient * factor_value(term, 1);
    return 0;
}

PlanetOrientation earth_orientation(double jd_tt) {
    Matrix3 matrix = earth_orientation_matrix_at_jd(jd_tt);
    matrix[1] = -matrix[1];
    return {matrix};
}

PlanetOrientation orientation_from(const PlanetRotation& rotation) {
    const double ra = rotation.pole_ra * kRadiansPerDegree;
    const Vec3 pole = vec3_from_polar(ra, rotation.pole_dec * kRadiansPerDegree);
    // W counts eastward from the ascending node of the body's equator on the J2000 equator.
    const Vec3 node{-std::sin(ra), std::cos(ra), 0};
    // W grows without bound, so whole turns are dropped first to keep the angle small. The sign
    // stays, -450 becoming -90, which sine and cosine accept.
    const double angle = std::fmod(rotation.prime_meridian, 360) * kRadiansPerDegree;
    const Vec3 meridian = std::cos(angle) * node + std::sin(angle) * vec3_cross(pole, node);
    const Vec3 east = vec3_cross(pole, meridian);
    // With row 1 to the west the rows form a left-handed set, a reflection and not a pure
    // rotation; for a retrograde body they are right-handed.
    return {{meridian, rotation.retrograde ? east : -east, pole}, rotation.status, rotation.retrograde};
}

}  // namespace

PlanetRotation planet_rotation_model(int body, int system, double jd_tt) {
    const double days = jd_tt - kJ2000;
    const BodyRotationModel* model = find_model(body);
    // Body 3 would get a pole at 60, 60 and one turn in 1.3 days. The radii stay zero, and
    // planet_rotation_rate still reports 0 for such a body.
    if (!model)
        return {RotationStatus::kNotFound, kStandInPoleStep * body, kStandInPoleStep * body,
                days * 360 / kStandInPeriod};
    const RotationExpression& meridian = meridian_of(*model, system);
    PlanetRotation rotation;
    // The order decides which error is reported: one in the pole outranks one in the meridian.
    rotation.pole_ra = evaluate(model->pole_ra, days, rotation.status);
    rotation.pole_dec = evaluate(model->pole_dec, days, rotation.status);
    rotation.prime_meridian = evaluate(meridian, days, rotation.status);
    rotation.radii = model->radii;
    rotation.retrograde = linear_rate(meridian) < 0;
    return rotation;
}

double planet_rotation_rate(int body, int system) {
    const BodyRotationModel* model = find_model(body);
    return model ? linear_rate(meridian_of(*model, system)) : 0;
}

std::array<double, 3> planet_radii(int body) {
    return planet_rotation_model(body, 0, kJ2000).radii;
}

PlanetOrientation planet_orientation_matrix(int body, int system, double jd_ut) {
    if (body != last_request.body || system != last_request.system || jd_ut != last_request.jd_ut) {
        const double jd_tt = jd_ut + delta_t_seconds(jd_ut) / kSecondsPerDay;
        // The right side may load the file, which clears last_request, but it is evaluated before
        // the assignment, so the new entry survives.
        last_request = {body, system, jd_ut,
                        body == kEarth ? earth_orientation(jd_tt)
                                       : orientation_from(planet_rotation_model(body, system, jd_tt))};
    }
    return last_request.orientation;
}

Vec3 to_body_fixed_frame(int body, double jd_ut, const Vec3& vector) {
    const PlanetOrientation orientation = planet_orientation_matrix(body, 0, jd_ut);
    const Vec3 fixed = matrix3_apply(orientation.matrix, vector);
    return {fixed.x, orientation.retrograde ? fixed.y : -fixed.y, fixed.z};
}

bool load_rotation_model_file(std::string_view path) {
    // Releasing first also drops the cached orientation. If the read then fails, no models remain
    // and the next lookup turns to the default file.
    release_rotation_models();
    if (const std::optional<std::string> text = read_program_file(path, "rb"))
        loaded_file = parse_rotation_file(*text);
    return loaded_file.has_value();
}

void release_rotation_models() {
    loaded_file.reset();
    last_request = {};
}

}  // namespace zelvanor
