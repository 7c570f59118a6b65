// Made-up objects with exact observations, for the tests and benchmarks of the elements writer.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/uncertainty.h"
#include "lib/bodies/element_table.h"
#include "lib/support/bounded_text.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/stations/observer_position.h"
#include "output/elements/write_elements.h"
#include "tests/harness/harness.h"

namespace zelvanor {

inline constexpr double kSampleEpoch = 2460200.5;  // 2023 September 13

/// Elements at `kSampleEpoch` with the angles in degrees, `days` after the pericentre.
inline ElementsRecord sample_elements(double q, double ecc, double incl, double arg_per, double node,
                                      double days, int center = kSun) {
    ElementsRecord elements{.perih_time = kSampleEpoch - days,
                            .q = q,
                            .ecc = ecc,
                            .incl = incl * kRadiansPerDegree,
                            .arg_per = arg_per * kRadiansPerDegree,
                            .asc_node = node * kRadiansPerDegree,
                            .epoch = kSampleEpoch,
                            .is_asteroid = 1,
                            .central_obj = center};
    finish_orbit_elements(elements, body_gm(center));
    elements.mean_anomaly = mean_anomaly_at_time(elements, kSampleEpoch);
    return elements;
}

inline ElementsRecord near_earth_asteroid() {
    return sample_elements(0.95, 0.4, 5, 130, 200, 20);
}

inline ElementsRecord earth_satellite(double perigee_km = 7000, double ecc = 0.01, double days = 0.01) {
    return sample_elements(perigee_km / kKmPerAu, ecc, 51.6, 30, 120, days, kEarth);
}

struct SampleObject {
    OrbitVector orbit{};
    std::vector<ObservationRecord> observations;

    /// Geocentric observations of magnitude 18 that end at `kSampleEpoch`, 0.3" north and south in turn.
    explicit SampleObject(const ElementsRecord& elements, std::string_view packed_id = "     K23R01A",
                          int count = 12, double step_days = 2)
        : orbit(make_orbit_vector(state_from_elements(elements, kSampleEpoch))), observations(count) {
        const double step = elements.central_obj == kSun ? step_days : 1e-4;
        for (int i = 0; i < count; ++i) {
            ObservationRecord& obs = observations[i];
            strlcpy(obs.packed_id, packed_id);
            obs.jd = kSampleEpoch - (count - 1 - i) * step;
            obs.obs_mag = 18;
            obs.mag_band = 'V';
            set_obs_location(obs);
        }
        set_locs(orbit, kSampleEpoch, observations);
        for (int i = 0; i < count; ++i) {
            ObservationRecord& obs = observations[i];
            obs.ra = obs.computed_ra;
            obs.dec = obs.computed_dec + (i % 2 == 0 ? 0.3 : -0.3) * kRadiansPerArcsec;
            set_obs_vector(obs);
        }
    }

    int write(int format = 0, std::string_view constraint = "", bool is_variant = false) {
        return write_elements(orbit, kSampleEpoch, kSampleEpoch, observations, constraint, 5, is_variant,
                              format);
    }

    /// As though a fit of this object had just left these lines in "covar.txt".
    void set_covariance_sigmas(std::string_view lines, int center = kSun) {
        write_test_file("covar.txt", lines);
        sigma_availability = kCovarianceSigmas;
        sigmas_orbit_hash = orbit_hash(observations, kSampleEpoch, perturber_mask, center);
    }
};

/// The first line of a file that holds `part`; empty when there is none.
inline std::string line_with(std::string_view file_name, std::string_view part) {
    for (const std::string& line : split_lines(read_test_file(file_name)))
        if (contains(line, part))
            return line;
    return {};
}

/// The number that follows the first `label` in a file.
inline double number_after(std::string_view file_name, std::string_view label) {
    const std::string text = read_test_file(file_name);
    return contains(text, label) ? text_to_double(slice(text, text.find(label) + label.size()))
                                 : std::nan("");
}

}  // namespace zelvanor
