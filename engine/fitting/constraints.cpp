/*
 * Turns a constraint text into residuals that a fit can treat like very precise observations. The
 * text is split at commas, a key is looked up in one table, and the function found there compares
 * the value with the osculating elements or with the orbit vector itself. A key's own scale is
 * applied there, the common scale afterwards in one place. Two keys give no residual but set a
 * global magnitude slope, so evaluating a text can change state outside the orbit.
 */
#include "engine/fitting/constraints.h"

#include <cmath>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/time_parse.h"

namespace zelvanor {
namespace {

// A constraint's sigma is the inverse of the common scale times that of its key, where it has one.
constexpr double kCommonScale = 1e5;
// With the common scale this makes 1e9 per unit of e, a sigma of 1e-9. The direction scale below
// makes 100 per degree, a sigma of 0.01 degrees.
constexpr double kEccentricityScale = 1e4;
constexpr double kDirectionScale = 0.001;
constexpr double kPerihelionTimeScale = 1e5;
constexpr double kNonGravitationalScale = 1e10;
constexpr double kAreaToMassScale = 1e4;
constexpr double kAreaToMassScaleAsA1 = 1e9;  ///< in a model with further parameters

using Residuals = std::vector<double>;

/// One item of the text, and the orbit that it is tried on.
struct Item {
    // Held by reference, so an Item must not outlive the call that it is built for.
    const OrbitVector& orbit;
    const ElementsRecord& elements;
    std::string_view text;  ///< of the value
    double value;
};

// Stays finite for a parabola, where it is 0, and turns negative for a hyperbola, so residuals
// pass smoothly from one kind of orbit to another. With e = 0.5 and q = 1 it is 0.5, an axis of 2
// AU.
double inverse_axis(const ElementsRecord& elements) {
    return (1 - elements.ecc) / elements.q;
}

// The remainder lies within 180 degrees either way: 359.9 against a wanted 0.1 gives -0.2, not
// 359.8.
Residuals degrees_off(double angle, const Item& item) {
    return {std::remainder(angle * kDegreesPerRadian - item.value, 360.)};
}

Residuals direction_off(double angle, const Item& item) {
    return {degrees_off(angle, item).front() * kDirectionScale};
}

// Kepler's third law in years, AU and solar masses: a period of 8 years about one solar mass gives
// the cube root of 64, an axis of 4 AU, and so compares with 0.25.
Residuals period_off(const ElementsRecord& elements, double years) {
    return {inverse_axis(elements) - 1 / std::cbrt(elements.gm / kSolarGm * square(years))};
}

Residuals period(const Item& item) {
    const double per_year = item.text.ends_with('d')   ? kDaysPerYear
                            : item.text.ends_with('h') ? kDaysPerYear * kHoursPerDay
                            : item.text.ends_with('m') ? kDaysPerYear * kMinutesPerDay
                                                       : 1;
    return period_off(item.elements, item.value / per_year);
}

/// e cannot be differentiated at 0. A circle has no radial velocity, and a radius equal to its axis.
Residuals eccentricity(const Item& item) {
    // The test is on the wanted value, not on the orbit's, so the number of residuals cannot
    // change while a fit moves the orbit.
    if (item.value != 0)
        return {(item.elements.ecc - item.value) * kEccentricityScale};
    const StateVector state = state_of(item.orbit);
    return {vec3_dot(state.position, state.velocity) * kEccentricityScale,
            (vec3_length(state.position) - item.elements.major_axis) * kEccentricityScale};
}

Residuals perihelion_time(const Item& item) {
    const ParsedTime time = parse_time_text(item.elements.epoch, item.text, kTypedDateFlags);
    // A date that cannot be read drops this item only; the items after it still count.
    if (!time.ok() || time.jd == 0)
        return {};
    return {(time.jd - item.elements.perih_time) * kPerihelionTimeScale};
}

Residuals non_gravitational(int index, const Item& item) {
    // With seven orbit parameters A1 is fitted but A2 is not, so an A2 item then adds nothing.
    if (kStateParams + index >= n_orbit_params)
        return {};
    return {(item.orbit[kStateParams + index] - item.value) * kNonGravitationalScale};
}

Residuals area_to_mass(const Item& item) {
    if (force_model == kGravityOnly || force_model == kImpulse || n_orbit_params <= kStateParams)
        return {};
    const double scale = n_orbit_params == kStateParams + 1 ? kAreaToMassScale : kAreaToMassScaleAsA1;
    return {(item.orbit[kStateParams] * kSolarGm / kRadiationAccelerationAt1Au - item.value) * scale};
}

// The value stays set after the evaluation; the empty result keeps the item out of the fit.
Residuals assign(double& variable, const Item& item) {
    variable = item.value;
    return {};
}

struct Key {
    std::string_view name;
    Residuals (*evaluate)(const Item&);
};

constexpr Key kKeys[] = {
    {"A1", [](const Item& item) { return non_gravitational(0, item); }},
    {"A2", [](const Item& item) { return non_gravitational(1, item); }},
    {"A3", [](const Item& item) { return non_gravitational(2, item); }},
    {"A", area_to_mass},
    {"e", eccentricity},
    {"q", [](const Item& item) { return Residuals{item.elements.q / item.value - 1}; }},
    {"Q",
     [](const Item& item) {
         return Residuals{(1 + item.elements.ecc) * item.elements.major_axis / item.value - 1};
     }},
    {"a", [](const Item& item) { return Residuals{inverse_axis(item.elements) - 1 / item.value}; }},
    {"P", period},
    {"n", [](const Item& item) { return period_off(item.elements, 360 / (item.value * kDaysPerYear)); }},
    {"i", [](const Item& item) { return degrees_off(item.elements.incl, item); }},
    {"O", [](const Item& item) { return degrees_off(item.elements.asc_node, item); }},
    {"o", [](const Item& item) { return degrees_off(item.elements.arg_per, item); }},
    {"Tp", perihelion_time},
    {"T", perihelion_time},
    {"b",
     [](const Item& item) { return direction_off(perihelion_direction(item.elements).longitude, item); }},
    {"l", [](const Item& item) { return direction_off(perihelion_direction(item.elements).latitude, item); }},
    {"G", [](const Item& item) { return assign(asteroid_slope_g, item); }},
    {"K", [](const Item& item) { return assign(comet_slope_k, item); }}};

const Key* find_key(std::string_view name) {
    for (const Key& key : kKeys)
        if (key.name == name)
            return &key;
    return nullptr;
}

// A period such as 90m is left alone here, since its m does not follow a k.
double value_of(std::string_view text) {
    return text_to_double(text) / (text.ends_with('k') || text.ends_with("km") ? kKmPerAu : 1);
}

}  // namespace

std::vector<double> evaluate_orbit_constraints(const OrbitVector& relative_orbit, int center,
                                               std::string_view constraints, double epoch) {
    if (constraints.empty())
        return {};
    const ElementsRecord elements = osculating_elements(state_of(relative_orbit), epoch, body_gm(center));
    Residuals residuals;
    for (const std::string_view item : split(constraints, ',')) {
        const size_t equals = item.find('=');
        const Key* const key = equals == item.npos ? nullptr : find_key(item.substr(0, equals));
        // Lets "R=" and "m=" pass, which fit_problem.cpp reads for itself, so items after them
        // still work. "np=" has two letters and ends the list.
        if (!key && equals == 1)
            continue;
        if (!key)
            break;
        const std::string_view text = slice(item, equals + 1);
        for (const double residual : key->evaluate({relative_orbit, elements, text, value_of(text)}))
            residuals.push_back(residual * kCommonScale);
    }
    return residuals;
}

}  // namespace zelvanor
