/*
 * Looks up a case by name in the index and turns its published elements into a record, then
 * measures a fitted orbit against it. Both orbits are compared at the reference's epoch, to which
 * ours is integrated. The distance is given in kilometres and the elements in units of our own
 * uncertainty, which comes from global results of the last solution. So a comparison must follow
 * its fit before another object is solved.
 */
#pragma once
/// The real cases of "cases.json", and how far an orbit of ours is from the one that others computed.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/object_loader.h"
#include "engine/variants/sr_orbits.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {

struct RealCase {
    std::string path;
    std::optional<ElementsRecord> reference;
};

/// The text after the first `"key": `.
inline std::string_view json_value(std::string_view json, const std::string& key) {
    // For q_au the label is "q_au": with its quotes and one blank, so the index must be spaced
    // that way. The result runs on to the end of the text, and the caller decides where the value
    // stops.
    const std::string label = '"' + key + "\": ";
    return slice(slice(json, json.find(label)), label.size());
}

inline RealCase find_real_case(const std::string& name) {
    const std::string index = read_test_file(reference_file("cases/cases.json"));
    // The closing quote belongs to the search, or a name would also match a longer one that begins
    // with it.
    const std::string_view entry = slice(index, index.find("\"name\": \"" + name + '"'));
    const std::string_view file = slice(json_value(entry, "file"), 1);
    RealCase found{reference_file("cases/" + std::string(slice(file, 0, file.find('"')))), std::nullopt};
    const std::string_view truth = json_value(entry, "truth");
    const auto number = [truth](const char* key) { return text_to_double(json_value(truth, key)); };
    // The test for null must come first: the text runs on past this entry, so a number sought in a
    // null truth would be taken from a later case.
    if (truth.starts_with("null") || number("q_au") == 0)
        return found;
    ElementsRecord elements{number("tp_jd"),
                            number("q_au"),
                            number("e"),
                            number("i_deg") * kRadiansPerDegree,
                            number("peri_deg") * kRadiansPerDegree,
                            number("node_deg") * kRadiansPerDegree,
                            number("epoch_jd_tdb")};
    finish_orbit_elements(elements, kSolarGm);
    found.reference = elements;
    return found;
}

// The orbit is a copy, so the caller's stays at its own epoch.
inline ElementsRecord elements_at(OrbitVector orbit, double epoch, double jd) {
    propagate_orbit_double(orbit, epoch, jd);
    return osculating_elements(state_of(orbit), jd, kSolarGm);
}

/// From the covariance of the last fit, or from the ranging orbits.
inline StatsVector element_sigmas_at(const FirstOrbit& fitted, double jd) {
    if (sigma_availability == kVariantSetSigmas) {
        // Ranging leaves a set of orbits and no covariance, so the spread of their elements at jd
        // serves as the sigmas.
        ElementStats stats;
        for (const OrbitVector& orbit : sr_orbits.orbits)
            accumulate_element_stats(stats, elements_at(orbit, sr_orbits.epoch, jd));
        return element_stats_sigmas(stats);
    }
    const StatsVector nominal = elements_to_stats_vector(elements_at(fitted.orbit, fitted.epoch, jd));
    StatsVector sigmas{};
    // Each axis is a one-sigma step of the fit. The orbit is moved along it, carried to jd and
    // compared with the nominal one, and the changes add in quadrature: 3 and 4 along two axes
    // make 5.
    for (const OrbitVector& axis : eigenvects) {
        const ElementsRecord varied = elements_at(add_scaled(fitted.orbit, 1, axis), fitted.epoch, jd);
        const StatsVector change = stats_difference(elements_to_stats_vector(varied), nominal);
        for (size_t k = 0; k < sigmas.size(); ++k)
            sigmas[k] = std::hypot(sigmas[k], change[k]);
    }
    return sigmas;
}

struct OrbitDifference {
    double km = 0;
    double worst_sigmas = 0;  ///< of the six elements, in our own sigmas
};

inline OrbitDifference difference_from(const ElementsRecord& reference, const FirstOrbit& fitted) {
    const double jd = reference.epoch;
    const StateVector theirs = elements_to_state_at_time(reference, jd);
    const ElementsRecord ours = elements_at(fitted.orbit, fitted.epoch, jd);
    // The reference goes through a state and back, so that both sets of elements come from the
    // same conversion with the same solar mass.
    const StatsVector change = stats_difference(
        elements_to_stats_vector(ours), elements_to_stats_vector(osculating_elements(theirs, jd, kSolarGm)));
    const StatsVector sigmas = element_sigmas_at(fitted, jd);
    OrbitDifference difference{vec3_length(elements_to_position_at_time(ours, jd) - theirs.position) *
                               kKmPerAu};
    for (const ElementStat stat : {kStatPerihelionTime, kStatEccentricity, kStatPerihelionDistance,
                                   kStatInclination, kStatArgumentOfPerihelion, kStatAscendingNode})
        difference.worst_sigmas = std::max(difference.worst_sigmas, std::fabs(change[stat]) / sigmas[stat]);
    return difference;
}

}  // namespace zelvanor
