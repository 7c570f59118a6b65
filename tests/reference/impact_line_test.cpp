#include <gmock/gmock.h>

#include <cstdio>
#include <optional>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/initial/object_loader.h"
#include "lib/support/files.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "obs/loading/object_scan.h"
#include "output/ephemeris/ephemeris.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

TEST(ImpactLine, Of2008TC3FromItsObservationsAloneAgreesWithJpl) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    const std::string path = reference_file("cases/2008TC3/2008TC3.txt");
    ObjectId id = find_objects_in_file(path).value().front();
    LoadedObject object = load_object(open_program_file(path, "rb").get(), id);

    const struct {
        const char* altitude;  // metres
        double seconds;        // after 2008 October 7, 02:45 UTC
        double latitude, longitude;
    } points[] = {{"100000", 30.34, 21.087, 30.538}, {"0", 53.87, 20.592, 33.103}};  // JPL solution 18
    for (const auto& point : points) {
        set_setting("COLLISION_ALTITUDE", point.altitude);
        write_elements(object.orbit, object.epoch, object.epoch_shown, object.observations, "", 5, false, 0);
        SCOPED_TRACE(read_test_file("elements.txt"));
        const double seconds = number_after("elements.txt", " 7 Oct 2008  2:45:");
        const double latitude = number_after("elements.txt", " lat ");
        const double longitude = number_after("elements.txt", " lon E");
        EXPECT_NEAR(seconds, point.seconds, 2);
        EXPECT_NEAR(latitude, point.latitude, 0.15);
        EXPECT_NEAR(longitude, point.longitude, 0.15);
        EXPECT_NE(line_with("elements.txt", "IMPACT at "), "");
        std::printf("2008 TC3 at %s m: %+.2f s, latitude %+.3f deg, longitude %+.3f deg from JPL's\n",
                    point.altitude, seconds - point.seconds, latitude - point.latitude,
                    longitude - point.longitude);
    }
}

TEST(ImpactEphemeris, Of2008TC3EndsAtJplsCrossingWhateverItsSteps) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    const ScopedSetting ground("COLLISION_ALTITUDE", "0");
    const std::string path = reference_file("cases/2008TC3/2008TC3.txt");
    ObjectId id = find_objects_in_file(path).value().front();
    LoadedObject object = load_object(open_program_file(path, "rb").get(), id);

    constexpr double kJplSeconds = 53.87;  // after 2008 October 7, 02:45 UTC, at the ground: JPL solution 18
    const struct {
        double start_jd;  // UTC
        const char* step;
        int step_count = 3;
        int method = kFehlberg45;
        const char* fixed_step = "";  // days
        double impulse_jd = 0;        // of a change of velocity by nothing, under the impulse force model
    } runs[] = {
        {2454740.5, "12d"},  // from October 1
        {2454710.5, "60d"},  // from September 1
        // Steps without error control take it through the Earth, and stray from its path near it.
        {2454746.5, "1h", 4, kSymplectic6},      // from October 7
        {2454740.5, "12d", 3, kSymplectic6},     // from October 1
        {2454744.5, "1d", 4, kFehlberg45, "1"},  // from October 5
        // Long fixed steps, in an ephemeris that starts before the epoch and runs on past the Earth.
        {2454700.5, "100d", 3, kFehlberg45, "45"},        // from August 31
        {2454600.5, "200d", 3, kFehlberg45, "60"},        // from May 23
        {2454600.5, "200d", 3, kPrinceDormand87, "100"},  // from May 23
        // An impulse of nothing, long before, changes neither the path nor where it meets the Earth.
        {2454744.5, "6h", 12, kSymplectic6, "", 2454700.5},  // from October 5
        {2454740.5, "12d", 3, kSymplectic6, "", 2454700.5},  // from October 1
        {2454744.5, "6h", 12, kFehlberg45, "1", 2454700.5},  // from October 5
    };
    std::optional<double> adaptive_seconds;
    for (const auto& run : runs) {
        const ScopedValue method(integration_method, run.method);
        const ScopedSetting fixed_step("FIXED_STEPSIZE", run.fixed_step);
        const ScopedValue model(force_model);
        const ScopedValue params(n_orbit_params);
        OrbitVector orbit = object.orbit;
        if (run.impulse_jd) {
            set_force_model(kImpulse);
            orbit[kStateParams + 3] = run.impulse_jd;
        }
        const OrbitVector orbits[] = {orbit};
        const std::string what = format_text("%s steps of method %d, FIXED_STEPSIZE=%s, impulse at %.1f",
                                             run.step, run.method, run.fixed_step, run.impulse_jd);
        SCOPED_TRACE(what);
        EphemerisRequest request{.file_name = "ephemeri.txt",
                                 .orbits = orbits,
                                 .epoch = object.epoch,
                                 .observations = object.observations,
                                 .start_jd = run.start_jd,
                                 .step_text = run.step,
                                 .step_count = run.step_count};
        ASSERT_EQ(write_station_ephemeris(request), EphemerisStatus::kDone);
        EXPECT_THAT(split_lines(read_test_file("ephemeri.txt")),
                    testing::Contains(testing::MatchesRegex(
                        "# The object has hit the Earth at 2008 10 07 02:45:5. UTC: the "
                        "ephemeris ends there.")));
        const double seconds = number_after("ephemeri.json", "\"iso\": \"2008-10-07T02:45:");
        EXPECT_NEAR(seconds, kJplSeconds, 2);
        // Whatever the steps of the integration, the crossing is that of the path they follow.
        EXPECT_NEAR(seconds, adaptive_seconds.value_or(seconds), 1);
        if (run.fixed_step[0] == 0 && run.method != kSymplectic6)
            adaptive_seconds = seconds;
        std::printf("2008 TC3 with %s ends at the ground %+.2f s from JPL's crossing\n", what.c_str(),
                    seconds - kJplSeconds);
    }
}

}  // namespace
}  // namespace zelvanor
