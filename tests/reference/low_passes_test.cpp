// Orbits that pass low over the Earth, where its gravity field acts to the highest degree. The positions
// printed at the end measure what a change of that field does.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/body_masses.h"
#include "lib/bodies/body_state.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "output/elements/impact.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

/// Geocentric, equatorial J2000, in metres.
Vec3 geocentric_position(const OrbitVector& orbit, double jd) {
    return ecliptic_to_equatorial_j2000(position_of(orbit) -
                                        get_body_position_velocity(jd, kEarth).position) *
           kMetresPerAu;
}

void print_position(const char* what, const Vec3& metres) {
    std::printf("%s: %.3f %.3f %.3f m\n", what, metres.x, metres.y, metres.z);
}

class LowPasses : public testing::Test {
protected:
    void SetUp() override { perturber_mask = kPlanetsAndMoon; }
};

/// JPL's last state lies 2.8 hours out; the field's degree rises in the last of them.
TEST_F(LowPasses, TheLastHourOf2008TC3EndsAtJplsEntryPoint) {
    SKIP_WITHOUT_REFERENCE_DATA();
    constexpr size_t kJdColumn = 2, kStateColumn = 3;
    OrbitVector orbit{};
    double jd = 0;
    for (const std::vector<std::string>& row :
         read_csv_rows(reference_file("reference/horizons/states_helio.csv")))
        if (row[0] == "2008TC3") {  // the rows run forward in time
            jd = text_to_double(row[kJdColumn]);
            for (size_t i = 0; i < kStateParams; ++i)
                orbit[i] = text_to_double(row[kStateColumn + i]);
        }
    orbit = make_orbit_vector(equatorial_to_ecliptic_j2000(state_of(orbit)));

    // JPL solution 18: 100 km above the ground at 2008 October 7, 2:45:30.34 UTC.
    const double entry_utc = 2454746.5 + (2 * 3600 + 45 * 60 + 30.34) / kSecondsPerDay;
    const double entry = utc_to_tt_jd(entry_utc);
    ASSERT_EQ(propagate_orbit_double(orbit, jd, entry), kIntegrationDone);
    const Vec3 metres = geocentric_position(orbit, entry);
    const PlanetFixedPlace place = planet_fixed_lon_lat(entry_utc, metres / kMetresPerAu, kEarth);
    EXPECT_NEAR(place.place.lat * kDegreesPerRadian, 21.087, 0.01);
    EXPECT_NEAR(place.place.lon * kDegreesPerRadian, 30.538, 0.01);
    EXPECT_NEAR(place.metres, 100e3, 1e3);
    std::printf("2008 TC3 at JPL's 100 km: latitude %.4f, longitude %.4f deg, %.0f m up\n",
                place.place.lat * kDegreesPerRadian, place.place.lon * kDegreesPerRadian, place.metres);
    print_position("2008 TC3 from the geocentre", metres);
}

/// 400 km up, the field's terms run to degree 49 all day.
TEST_F(LowPasses, ALowEarthOrbitStaysRoundForADay) {
    constexpr double kRadiusKm = 6778.14;
    const StateVector geocentric = state_of(sample_orbit({.q = kRadiusKm / kKmPerAu,
                                                          .ecc = 0,
                                                          .incl = 51.6,
                                                          .days_from_perihelion = 0,
                                                          .gm = body_gm(kEarth)}));
    OrbitVector orbit = make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + geocentric);
    double lowest = kRadiusKm, highest = kRadiusKm;
    for (int hour = 1; hour <= 24; ++hour) {
        const double jd = kSampleEpoch + hour / 24.;
        ASSERT_EQ(propagate_orbit_double(orbit, jd - 1 / 24., jd), kIntegrationDone);
        const double km = vec3_length(geocentric_position(orbit, jd)) / 1000;
        lowest = std::min(lowest, km);
        highest = std::max(highest, km);
    }
    // The Earth's flattening alone moves a circular orbit by some 10 km about its mean.
    EXPECT_GT(lowest, kRadiusKm - 30);
    EXPECT_LT(highest, kRadiusKm + 30);
    print_position("a day at 400 km, from the geocentre", geocentric_position(orbit, kSampleEpoch + 1));
}

}  // namespace
}  // namespace zelvanor
