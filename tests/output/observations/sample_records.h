#pragma once
/// Observation records for the tests of what writes or shows them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/support/child_process.h"
#include "lib/support/constants.h"
#include "obs/loading/line_parser.h"
#include "obs/weights/error_ellipse.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {

/// The record of a line, with an orbit that puts the object half an AU away, 0.5" west and 1.5" north of it.
inline ObservationRecord record_of(std::string_view line = kPlainLine) {
    ObservationRecord obs;
    EXPECT_EQ(parse_observation_line(obs, line), 0) << line;
    obs.posn_sigma_1 = obs.posn_sigma_2 = 1;
    obs.time_sigma = 0;
    obs.r = 0.5;
    obs.obj_posn = obs.obs_posn + obs.vect * obs.r;
    obs.obj_vel = obs.obs_vel + Vec3{0.004, 0, 0.001};
    obs.solar_r = 1.25;
    obs.computed_ra = obs.ra - 0.5 * kRadiansPerArcsec / std::cos(obs.dec);
    obs.computed_dec = obs.dec + 1.5 * kRadiansPerArcsec;
    obs.computed_mag = 18.85;
    return obs;
}

inline ObservationRecord record_from_station(std::string_view code, std::string_view note = " ") {
    return record_of(edited_line({{78, code}, {14, note}}));
}

inline ObservationRecord radar_record() {
    ObservationRecord obs = record_from_station("256");
    obs.note2 = 'R';
    obs.radar_line = "     K14A00A  R2014 01 01.375000   7124915200                  71594253 JPLRS256";
    obs.second_line = "     K14A00A  r2014 01 01.375000C          650                5     253 JPLRS256";
    return obs;
}

/// The variance of the position in the direction of a position angle, which no choice of axes changes.
inline double variance_towards(const ObservationRecord& obs, double angle) {
    const double from_first_axis = angle - obs.posn_sigma_theta;
    return std::pow(obs.posn_sigma_1 * std::cos(from_first_axis), 2) +
           std::pow(obs.posn_sigma_2 * std::sin(from_first_axis), 2);
}

/// To the digits that the files carry.
inline void expect_same_measurement(const ObservationRecord& written, const ObservationRecord& read) {
    EXPECT_NEAR(written.jd, read.jd, 1e-3 / kSecondsPerDay);
    EXPECT_LT(vec3_length(written.vect - read.vect), 1e-4 * kRadiansPerArcsec);
    EXPECT_LT(vec3_length(written.obs_posn - read.obs_posn) * kKmPerAu, 0.2);
    EXPECT_LT(vec3_length(written.obs_vel - read.obs_vel) * kKmPerAu / kSecondsPerDay, 1e-4);
    EXPECT_NEAR(written.obs_mag, read.obs_mag, 0.01);
    for (const double angle : {0., 1., 2.})
        EXPECT_NEAR(std::sqrt(variance_towards(read, angle) / variance_towards(written, angle)), 1, 0.02);
}

inline bool xmllint_accepts(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"xmllint", "--noout"});
    const std::optional<ChildResult> result = run_child_process(arguments);
    return result && result->exit_status == 0;
}

}  // namespace zelvanor
