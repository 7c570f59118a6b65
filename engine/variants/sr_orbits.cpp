/*
 * Keeps the stored variants within a capacity and turns their scatter into the sigmas of the
 * current orbit. The statistics work on copies carried to the wanted date, with elements taken
 * about one common center so that they can be compared. The outcome goes into the shared
 * uncertainty state and a report file.
 */
#include "engine/variants/sr_orbits.h"

#include <algorithm>
#include <string>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/uncertainty.h"
#include "lib/bodies/body_masses.h"
#include "lib/orbits/output_frame.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {

ElementsRecord elements_as_shown(const OrbitVector& orbit, double jd, int center) {
    StateVector state = state_relative_to_body(jd, state_of(orbit), center);
    convert_to_output_frame(state, jd, center);
    return osculating_elements(state, jd, body_gm(center));
}

int sr_capacity_setting() {
    // Only 0 selects the default; a negative setting passes through here and is raised to 1 by
    // `alloc_sr_orbits`.
    const int capacity = setting_as_int("MAX_SR_ORBITS");
    return capacity == 0 ? kDefaultSrCapacity : capacity;
}

void alloc_sr_orbits(int capacity) {
    sr_orbits.capacity = std::clamp(capacity, 1, kMaxSrCapacity);
    if (std::ssize(sr_orbits.orbits) > sr_orbits.capacity)
        sr_orbits.orbits.resize(sr_orbits.capacity);
}

std::vector<OrbitVector> sr_orbits_at(double jd) {
    std::vector<OrbitVector> orbits;
    // The loop variable is a copy, so the store itself stays at its own epoch.
    for (OrbitVector orbit : sr_orbits.orbits) {
        const int status = propagate_orbit_double(orbit, sr_orbits.epoch, jd);
        // An ordinary failure costs only that one orbit, while a key press or a date outside the
        // allowed times ends the loop with the orbits carried so far.
        if (status == kIntegrationDone)
            orbits.push_back(orbit);
        else if (status == kKeyPressed || status == kOutsideAllowedTimes)
            break;
    }
    return orbits;
}

void sr_orbits_to_monte_stats(double epoch) {
    const std::vector<OrbitVector> orbits = sr_orbits_at(epoch);
    if (orbits.empty())
        return;
    // The first orbit that reached the epoch chooses the center for all of them, and its elements
    // later serve as the typical ones.
    const int center = about_element_center(epoch, state_of(orbits.front())).body;
    ElementStats stats;
    for (const OrbitVector& orbit : orbits)
        accumulate_element_stats(stats, elements_as_shown(orbit, epoch, center));
    const ElementsRecord typical = elements_as_shown(orbits.front(), epoch, center);

    std::string report = format_text("Computed from %u SR orbits\n", static_cast<unsigned>(orbits.size()));
    uncertainty_parameter =
        write_sigmas_block(report, element_stats_sigmas(stats), typical.major_axis, typical.ecc, center);
    sigma_availability = kVariantSetSigmas;
    write_sigma_file("monte.txt", report);
}

void release_sr_orbits() {
    // Assigning a new vector gives the memory back, which `clear()` would not do.
    sr_orbits.orbits = std::vector<OrbitVector>();
}

}  // namespace zelvanor
