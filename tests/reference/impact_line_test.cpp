#include <gtest/gtest.h>

#include <cstdio>

#include "engine/initial/object_loader.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "obs/loading/object_scan.h"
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

}  // namespace
}  // namespace zelvanor
