// An orbit worked up into everything that the elements file and its siblings say about it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"
#include "output/elements/element_format.h"
#include "output/elements/impact.h"
#include "output/elements/planet_moids.h"
#include "output/elements/sigma_texts.h"

namespace zelvanor {

/// The arguments of `write_elements`.
struct ElementsRequest {
    OrbitVector orbit{};
    double epoch = 0;
    double output_epoch = 0;
    std::span<ObservationRecord> observations;
    std::string_view constraint;
    int precision = 0;
    bool is_variant = false;
    int format = 0;  ///< `ElementFormat` bits

    bool has(ElementFormat option) const { return (format & option) != 0; }
};

/// States and elements are those at the output epoch.
struct PreparedOrbit : ElementsRequest {
    std::string packed_id;  ///< of the first observation
    std::string name;

    StateVector heliocentric_state;  ///< ecliptic J2000
    ElementsRecord heliocentric;     ///< ecliptic J2000

    int center = 0;
    StateVector centered_state;  ///< ecliptic J2000, relative to `center`
    StateVector framed_state;    ///< the same in the frame that the user chose
    std::string frame_label;
    ElementsRecord elements;  ///< of `framed_state`, with the magnitudes

    SigmaTexts sigmas;
    PlanetMoids moids;
    std::optional<SurfaceCrossing> crossing;
    int geo_score = -1;  ///< see `percent_bound_variants`

    /// `elements` for another state about the same centre.
    ElementsRecord elements_of(const StateVector& state) const;
};

/// Carries the orbit to the output epoch and derives the rest; nothing when there is no orbit or the
/// integration fails. Clears `sigma_availability` when the covariance belongs to another epoch, centre or
/// set of observations: the caller puts it back.
std::optional<PreparedOrbit> prepare_orbit(const ElementsRequest& request);

/// The percentage of the variants of `orbit` (at `epoch`) that circle the Earth below the speed of a
/// circular orbit; -1 when there are no variants to be had, or when the force model has extra parameters.
int percent_bound_variants(const OrbitVector& orbit, double epoch);

}  // namespace zelvanor
