/*
 * Judges an orbit by its elements about whichever body holds it, and adds what they say to the
 * size of the residuals. The score and the yes-or-no tests all take their elements from
 * `elements_to_judge`, so they agree on the central body. The orbit is not propagated here: the
 * residuals are read from the observations, so they must already belong to the orbit being scored.
 * The global `object_nature.is_interstellar` also enters, so scores compare fairly only under the
 * same setting.
 */
#include "engine/initial/scoring.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/constraints.h"
#include "engine/fitting/residuals.h"
#include "lib/bodies/body_numbers.h"
#include "lib/frames/body_figure.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "obs/loading/object_nature.h"

namespace zelvanor {
namespace {

/// Up to this eccentricity an orbit counts as belonging to its central body.
constexpr double kLargestBoundEcc = 1.01;
constexpr double kHyperbolicExcessWeight = 1000;
constexpr double kDensityWeight = 0.005;
constexpr double kConstraintWeight = 100;

/// Any orbit fits two observations, so a handful say less about it than their residuals suggest.
double residual_term(std::span<const ObservationRecord> observations) {
    // Two observations count for nothing, four for half, and six or more in full. The cast comes
    // before the subtraction because the size is unsigned and would wrap below two.
    const double confidence = std::min((static_cast<double>(observations.size()) - 2) / 4, 1.);
    return weighted_rms_of_residuals(observations) / 2 * std::max(confidence, 0.);
}

/// Steep orbits are rare, except among the very eccentric ones of comets.
double inclination_penalty(const ElementsRecord& elements) {
    // Radians: the penalty starts at 0.5 (about 29 degrees) and stays at its full 0.2 from 1.5
    // upwards, retrograde orbits included.
    const double steepness = std::clamp((elements.incl - 0.5) * 0.2, 0., 0.2);
    // Full up to an eccentricity of 0.6, half at 0.7, gone from 0.8.
    return steepness * std::clamp((0.8 - elements.ecc) / 0.2, 0., 1.);
}

/// Fades out between perihelia of 1.2 and 1.1 AU: the table says nothing about Earth-crossers.
double density_bonus(const ElementsRecord& elements) {
    const double weight = std::clamp((elements.q - 1.1) * 10, 0., 1.);
    return kDensityWeight * weight *
           minor_planet_density(elements.major_axis, elements.incl * kDegreesPerRadian);
}

double heliocentric_terms(const ElementsRecord& elements) {
    // An eccentricity of 1.03 exceeds the limit by 0.02 and so costs 20, far more than the other
    // terms here; the waiver leaves only the mild `ecc / 2`.
    const double excess = object_nature.is_interstellar ? 0 : std::max(elements.ecc - kLargestBoundEcc, 0.);
    return elements.ecc / 2 + excess * kHyperbolicExcessWeight + inclination_penalty(elements) -
           density_bonus(elements);
}

/// About the dominant body if the orbit is bound to it, else about the Sun.
ElementsRecord elements_to_judge(const OrbitVector& orbit, double epoch) {
    const CenteredState centered = dominant_body(epoch, state_of(orbit));
    ElementsRecord elements = osculating_elements(centered.state, epoch, body_gm(centered.body));
    elements.central_obj = centered.body;
    // A mere flyby of a planet is hyperbolic about it and says nothing of the object's real orbit,
    // so it is judged about the Sun.
    if (centered.body != kSun && elements.ecc > kLargestBoundEcc)
        return osculating_elements(state_of(orbit), epoch, kSolarGm);
    return elements;
}

bool is_buried(const ElementsRecord& elements) {
    // The radius is in metres and `q` in AU. Open orbits are exempt, since an object on its way to
    // an impact can have one.
    return elements.ecc < 1 && elements.q < body_equatorial_radius(elements.central_obj) / kMetresPerAu;
}

}  // namespace

bool is_satellite_orbit(const OrbitVector& orbit, double epoch) {
    return elements_to_judge(orbit, epoch).central_obj != kSun;
}

bool is_unbound_orbit(const OrbitVector& orbit, double epoch) {
    // Hyperbolic orbits about a planet have been replaced by heliocentric ones at this point, so a
    // large eccentricity here is relative to the Sun.
    return elements_to_judge(orbit, epoch).ecc > kLargestBoundEcc;
}

bool has_buried_pericentre(const OrbitVector& orbit, double epoch) {
    return is_buried(elements_to_judge(orbit, epoch));
}

double score_candidate_orbit(std::span<const ObservationRecord> observations, const OrbitVector& orbit,
                             double epoch) {
    const ElementsRecord elements = elements_to_judge(orbit, epoch);
    double score = residual_term(observations);
    // A satellite is spared these terms, which describe orbits about the Sun.
    if (elements.central_obj == kSun)
        score += heliocentric_terms(elements);
    if (is_buried(elements))
        score += kBuriedPericentrePenalty;
    if (debug_level > 4)
        debug_log("Orbit around %d with a=%f, q=%f, e=%f, i=%f: %f\n", elements.central_obj,
                  elements.major_axis, elements.q, elements.ecc, elements.incl * kDegreesPerRadian, score);
    // A NaN compares false with everything, so it is turned into a score that loses to any real
    // one.
    return std::isfinite(score) ? score : kFailedScore;
}

double evaluate_orbit_with_constraints(std::span<const ObservationRecord> observations,
                                       const OrbitVector& orbit, int center, std::string_view constraints) {
    // The orbit must be valid at this time, and there must be at least one observation.
    const double epoch = observations.front().jd;
    double score = score_candidate_orbit(observations, orbit, epoch);
    if (!constraints.empty())
        for (const double miss : evaluate_orbit_constraints(orbit, center, constraints, epoch))
            score += kConstraintWeight * square(miss);
    return std::isfinite(score) ? score : kFailedScore;
}

int compare_doubles(double a, double b) {
    return a > b ? 1 : -1;
}

}  // namespace zelvanor
