/*
 * Integrates an orbit to the output epoch, then derives centre, frame, elements, sigmas, MOIDs and
 * surface crossing from the state found there. Each step reads what earlier ones stored in the
 * same record, so their order matters: the elements need the centre and the framed state, and the
 * heliocentric elements and the crossing need the elements. Engine globals take part too; above
 * all, `sigma_availability` decides which sigma file is read and which variants are counted.
 */
#include "output/elements/prepared_orbit.h"

#include <algorithm>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/monte_carlo.h"
#include "engine/variants/sr_orbits.h"
#include "lib/orbits/output_frame.h"
#include "lib/support/constants.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/object_nature.h"
#include "output/elements/sof_table.h"

namespace zelvanor {
namespace {

// A zero epoch or an empty set of observations means that there is no orbit. The integration works
// on a copy, because the variants are later drawn around the request's own orbit at its own epoch.
std::optional<StateVector> state_at_output_epoch(const ElementsRequest& request) {
    if (request.epoch == 0 || request.output_epoch == 0 || request.observations.empty())
        return std::nullopt;
    OrbitVector orbit = request.orbit;
    if (propagate_orbit_double(orbit, request.epoch, request.output_epoch) != kIntegrationDone ||
        !is_finite(position_of(orbit)) || !is_finite(velocity_of(orbit)))
        return std::nullopt;
    return state_of(orbit);
}

CenteredState choose_center(const StateVector& state, double jd, std::string_view packed_id) {
    if (element_center != kAutomaticCenter)
        return about_element_center(jd, state);
    // An object that is itself one of the planets stays heliocentric: its state lies practically
    // on that planet, which would make a meaningless centre.
    const int own_body = set_self_exclusion(packed_id);
    const bool is_planet = own_body >= kMercury && own_body <= kPluto;
    return is_planet ? CenteredState{kSun, state} : dominant_body(jd, state);
}

/// Fits both kinds of magnitude, the one in use last, so that it is the one the observations keep.
double fit_comet_magnitudes(std::span<ObservationRecord> observations) {
    char& band = object_nature.comet_magnitude_band;
    double abs_mag = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Two flips bring the band back to where it began: from 'N' the passes run 'T', then 'N',
        // and the 'N' fit is the one returned.
        band = band == 'N' ? 'T' : 'N';
        abs_mag = absolute_magnitude_or_default(observations);
        (band == 'N' ? comet_abs_mag_nuclear : comet_abs_mag_total) = abs_mag;
    }
    return abs_mag;
}

ElementsRecord output_elements(const PreparedOrbit& prepared) {
    const bool is_comet = object_nature.comet_flag;
    ElementsRecord elements =
        osculating_elements(prepared.framed_state, prepared.output_epoch, body_gm(prepared.center));
    elements.central_obj = prepared.center;
    elements.is_asteroid = !is_comet;
    elements.slope_param = is_comet ? comet_slope_k : asteroid_slope_g;
    elements.abs_mag = is_comet ? fit_comet_magnitudes(prepared.observations)
                                : absolute_magnitude_or_default(prepared.observations);
    return elements;
}

ElementsRecord heliocentric_elements(const PreparedOrbit& prepared) {
    // Starts from the finished elements to keep the magnitude and slope. The Sun's GM must be in
    // place before the conversion, which has no other source for it.
    ElementsRecord elements = prepared.elements;
    elements.gm = kSolarGm;
    elements.central_obj = kSun;
    state_to_elements(elements, prepared.heliocentric_state, prepared.output_epoch);
    return elements;
}

std::optional<SurfaceCrossing> find_surface_crossing(const PreparedOrbit& prepared) {
    if (prepared.center > kCallisto)
        return std::nullopt;
    const ElementsRecord ecliptic = prepared.elements_of(prepared.centered_state);
    // Perihelion later than the first observation means that the object was seen on its way in, so
    // the crossing sought is an impact; a perihelion before it, say two days earlier, makes it a
    // launch. The ecliptic state is used here, whatever frame the user chose.
    const bool is_ahead = ecliptic.perih_time > prepared.observations.front().jd;
    return impact_or_launch_time(ecliptic, is_ahead ? CrossingKind::kImpact : CrossingKind::kLaunch);
}

int percent_bound(std::span<const OrbitVector> variants, double jd) {
    if (variants.empty())
        return -1;
    // One Earth state serves for all variants, so they must share the epoch `jd`.
    const StateVector earth = get_body_position_velocity(jd, kEarth);
    const auto bound = std::count_if(variants.begin(), variants.end(), [&](const OrbitVector& variant) {
        const StateVector state = state_of(variant) - earth;
        // GM/r is the square of the circular speed, half that of the escape speed, so a variant
        // near the perigee of a long ellipse does not count although it is bound.
        return body_gm(kEarth) / vec3_length(state.position) > vector_len2(state.velocity);
    });
    // Rounds down: 37 of 150 gives 24.
    return static_cast<int>(bound * 100 / std::ssize(variants));
}

}  // namespace

ElementsRecord PreparedOrbit::elements_of(const StateVector& state) const {
    ElementsRecord other = elements;
    state_to_elements(other, state, output_epoch);
    return other;
}

int percent_bound_variants(const OrbitVector& orbit, double epoch) {
    constexpr int kCovarianceSamples = 100;
    if (n_orbit_params > kStateParams)
        return -1;
    if (sigma_availability == kVariantSetSigmas)
        return percent_bound(sr_orbits.orbits, sr_orbits.epoch);
    std::vector<OrbitVector> samples;
    if (sigma_availability == kCovarianceSigmas)
        for (int i = 0; i < kCovarianceSamples; ++i)
            if (const std::optional<RandomOrbit> sample = random_orbit_from_covariance(orbit))
                samples.push_back(sample->orbit);
    return percent_bound(samples, epoch);
}

std::optional<PreparedOrbit> prepare_orbit(const ElementsRequest& request) {
    const std::optional<StateVector> state = state_at_output_epoch(request);
    if (!state)
        return std::nullopt;
    const double jd = request.output_epoch;

    PreparedOrbit prepared;
    // Fills the base part only. The observations and the constraint remain views, so the caller's
    // data must outlive the result.
    static_cast<ElementsRequest&>(prepared) = request;
    prepared.packed_id = request.observations.front().packed_id;
    prepared.name = designation_display_name(prepared.packed_id);
    prepared.heliocentric_state = *state;

    const CenteredState centered = choose_center(*state, jd, prepared.packed_id);
    prepared.center = centered.body;
    // Both start out the same; the next step turns only `framed_state`, and `centered_state` stays
    // ecliptic.
    prepared.centered_state = prepared.framed_state = centered.state;
    prepared.frame_label = convert_to_output_frame(prepared.framed_state, jd, prepared.center);
    prepared.elements = output_elements(prepared);
    prepared.heliocentric = heliocentric_elements(prepared);

    // Must come after the centre is known, which is part of the hash, and before the sigma texts
    // are loaded and the variants drawn, or both would use a covariance that belongs to another
    // solution.
    if (sigma_availability == kCovarianceSigmas &&
        orbit_hash(request.observations, jd, perturber_mask, prepared.center) != sigmas_orbit_hash)
        sigma_availability = kNoSigmas;
    prepared.sigmas = load_sigma_texts();
    prepared.moids = compute_planet_moids(prepared.heliocentric, state->position, prepared.center);
    prepared.crossing = find_surface_crossing(prepared);
    // The variants take the orbit as requested, at its own epoch, not the state carried to the
    // output epoch.
    if (!request.has(kElementsCompact))
        prepared.geo_score = percent_bound_variants(request.orbit, request.epoch);
    return prepared;
}

}  // namespace zelvanor
