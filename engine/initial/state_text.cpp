/*
 * Reads an orbit from text in stages: the epoch, then an optional state vector, then the items,
 * which a table of prefixes sorts into `StateItems`. Units, frame and centre are applied only
 * after the last item has been read, so "km" or "g" may follow the values it affects. Both kinds
 * of input, vector and elements, end as one state about the chosen centre, which
 * `to_heliocentric_ecliptic` brings to the form that `GivenOrbit` holds.
 */
#include "engine/initial/state_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/body_numbers.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

constexpr double kStandardEquinox = 2000;

/// What the items of a text have said, in the units of the text.
struct StateItems {
    // Its epoch is corrected as soon as a time scale item is met; the other values wait in their
    // original units.
    GivenOrbit given;
    bool is_equatorial = false;
    double equinox = kStandardEquinox;
    int center = kSun;
    // Lengths are divided by this, and velocities are also multiplied by `times_per_day`.
    double lengths_per_au = 1;
    double times_per_day = 1;
    double q = 0, ecc = 0, incl = 0, asc_node = 0, arg_per = 0;
    // Optional, because zero is a valid mean anomaly and because a given `a` takes precedence over
    // `q`, as `M` does over `Tp`.
    std::optional<double> major_axis, mean_anomaly;
    std::optional<std::string_view> perihelion_date;
};

std::optional<double> read_date(std::string_view text) {
    const ParsedTime time = parse_time_text(0, text, kTypedDateFlags);
    if (!time.ok() || time.jd == 0 || !std::isfinite(time.jd))
        return std::nullopt;
    return time.jd;
}

void set_non_gravitational(GivenOrbit& given, int number, std::string_view value) {
    // The extra parameters follow the six of the state, so A1 goes right behind the velocity.
    given.orbit[kStateParams + number - 1] = text_to_double(value);
    // The code grows with the highest parameter given, in whatever order they come: A3 followed by
    // A1 still leaves the code for three. A parameter that was skipped stays zero.
    given.force_model = std::max(given.force_model, static_cast<int>(kInverseSquareBit) + number);
}

struct ItemRule {
    std::string_view start;
    void (*apply)(StateItems& items, std::string_view rest);
    bool any_case = false;
};

using Text = std::string_view;
// Matching is by prefix and the first hit wins. Case tells "Om=" from "om=" and "M=" from "m". A
// new entry that begins with a short one, such as "m", "g" or "s", must stand before it.
constexpr ItemRule kItemRules[] = {
    {"eq", [](StateItems& items, Text) { items.is_equatorial = true; }},
    {"ep=", [](StateItems& items, Text value) { items.equinox = text_to_double(value); }},
    {"H=", [](StateItems& items, Text value) { items.given.absolute_magnitude = text_to_double(value); }},
    {"Om=", [](StateItems& items, Text value) { items.asc_node = text_to_double(value); }},
    {"om=", [](StateItems& items, Text value) { items.arg_per = text_to_double(value); }},
    {"i=", [](StateItems& items, Text value) { items.incl = text_to_double(value); }},
    {"Tp=", [](StateItems& items, Text value) { items.perihelion_date = value; }},
    {"M=", [](StateItems& items, Text value) { items.mean_anomaly = text_to_double(value); }},
    {"a=", [](StateItems& items, Text value) { items.major_axis = text_to_double(value); }},
    {"q=", [](StateItems& items, Text value) { items.q = text_to_double(value); }},
    {"e=", [](StateItems& items, Text value) { items.ecc = text_to_double(value); }},
    {"utc", [](StateItems& items, Text) { items.given.epoch = utc_to_tt_jd(items.given.epoch); }, true},
    {"tdb",
     [](StateItems& items, Text) {
         // The difference is in seconds. Taking it at the TDB epoch instead of the TT one does no
         // harm, as it is only milliseconds and changes slowly.
         items.given.epoch -= tdb_tt_difference(centuries_since_j2000(items.given.epoch)) / kSecondsPerDay;
     },
     true},
    {"km", [](StateItems& items, Text) { items.lengths_per_au = kKmPerAu; }},
    {"m", [](StateItems& items, Text) { items.lengths_per_au = kMetresPerAu; }},
    {"g", [](StateItems& items, Text) { items.center = kEarth; }},
    {"s", [](StateItems& items, Text) { items.times_per_day = kSecondsPerDay; }},
    {"A1=", [](StateItems& items, Text value) { set_non_gravitational(items.given, 1, value); }},
    {"A2=", [](StateItems& items, Text value) { set_non_gravitational(items.given, 2, value); }},
    {"A3=", [](StateItems& items, Text value) { set_non_gravitational(items.given, 3, value); }},
};

void apply_item(StateItems& items, std::string_view item) {
    const std::string lowered = lower_case(item);
    for (const ItemRule& rule : kItemRules)
        if ((rule.any_case ? std::string_view(lowered) : item).starts_with(rule.start))
            return rule.apply(items, slice(item, rule.start.size()));
}

/// Takes up to six numbers, each with one separator, off the front of the text.
std::vector<double> take_vector_numbers(std::string_view& text) {
    std::vector<double> numbers;
    while (numbers.size() < kStateParams) {
        // A text that goes straight on to items, such as "a=2.7", fails here at once and gives an
        // empty list, which means that elements follow.
        const std::optional<double> number = take_double(text);
        if (!number)
            break;
        numbers.push_back(*number);
        text = slice(text, 1);
    }
    return numbers;
}

// Needs exactly six numbers, which `parse_state_text` has checked. With "km" and "s", a velocity
// of 30 becomes 30 / 149597870.7 * 86400, about 0.0173 AU per day.
StateVector state_from_numbers(const std::vector<double>& numbers, const StateItems& items) {
    return {Vec3{numbers[0], numbers[1], numbers[2]} / items.lengths_per_au,
            Vec3{numbers[3], numbers[4], numbers[5]} / items.lengths_per_au * items.times_per_day};
}

std::optional<StateVector> state_from_elements(const StateItems& items) {
    const double epoch = items.given.epoch;
    // Without a date the object is taken to be at perihelion at the epoch, unless a mean anomaly
    // moves it below.
    const std::optional<double> perihelion_time =
        items.perihelion_date ? read_date(*items.perihelion_date) : epoch;
    ElementsRecord elements;
    elements.epoch = epoch;
    elements.ecc = items.ecc;
    // With a=2.7 and e=0.1 this gives q=2.43. A hyperbola has a negative `a` and e above 1, so its
    // `q` still comes out positive.
    elements.q = (items.major_axis ? (1 - items.ecc) * *items.major_axis : items.q) / items.lengths_per_au;
    // Written as a negation so that a NaN is refused too. A parabola given by `a` also ends here,
    // since its `q` would be zero; it has to be given by `q`.
    if (!perihelion_time || !(elements.q > 0) || elements.ecc < 0)
        return std::nullopt;
    elements.incl = items.incl * kRadiansPerDegree;
    elements.asc_node = items.asc_node * kRadiansPerDegree;
    elements.arg_per = items.arg_per * kRadiansPerDegree;
    elements.perih_time = *perihelion_time;
    // Must come before the mean anomaly is used, because that step needs `t0`, the days per radian
    // of mean motion. For M=20 and a=2.7 about the Sun, perihelion falls about 90 days before the
    // epoch.
    finish_orbit_elements(elements, body_gm(items.center));
    if (items.mean_anomaly)
        elements.perih_time = epoch - *items.mean_anomaly * kRadiansPerDegree * elements.t0;
    return elements_to_state_at_time(elements, epoch);
}

StateVector to_heliocentric_ecliptic(StateVector state, const StateItems& items) {
    // Precession comes first, in the frame the text used, because the rotation to the ecliptic
    // holds for J2000 axes only. The centre's own motion is added last, once both states share
    // those axes.
    if (items.equinox != kStandardEquinox) {
        const Matrix3 precession = items.is_equatorial
                                       ? equatorial_precession_matrix(items.equinox, kStandardEquinox)
                                       : ecliptic_precession_matrix(items.equinox, kStandardEquinox);
        state = {matrix3_apply(precession, state.position), matrix3_apply(precession, state.velocity)};
    }
    if (items.is_equatorial)
        state = equatorial_to_ecliptic_j2000(state);
    return state + get_body_position_velocity(items.given.epoch, items.center);
}

}  // namespace

std::optional<GivenOrbit> parse_state_text(std::string_view text) {
    const size_t comma = text.find(',');
    const std::optional<double> epoch = read_date(slice(text, 0, comma));
    if (comma == std::string_view::npos || !epoch || *epoch < allowed_jd_range.first ||
        *epoch > allowed_jd_range.last)
        return std::nullopt;
    text = slice(text, comma + 1);
    const std::vector<double> numbers = take_vector_numbers(text);
    // One to five numbers are an incomplete vector, not a set of elements.
    if (!numbers.empty() && numbers.size() != kStateParams)
        return std::nullopt;

    StateItems items;
    items.given.epoch = *epoch;
    for (const std::string_view item : split(text, ','))
        apply_item(items, trim(item));
    const std::optional<StateVector> state =
        numbers.empty() ? state_from_elements(items) : state_from_numbers(numbers, items);
    if (!state)
        return std::nullopt;
    // Uses the epoch as the items left it, so the centre's position is taken at the corrected
    // time.
    set_state(items.given.orbit, to_heliocentric_ecliptic(*state, items));
    if (unreasonable_orbit_flags(state_of(items.given.orbit)))
        return std::nullopt;
    return items.given;
}

}  // namespace zelvanor
