/*
 * Checks where we put observatories, first on the Earth and then in space. The listed stations are
 * compared as Earth-fixed vectors with what our lookup returns for their codes. One site is then
 * followed over some fifty years, its offset from the geocentre set against ERFA's rotation of the
 * same fixed vector.
 */
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/eop_table.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "obs/stations/station_line.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

Vec3 earth_fixed_metres(const StationRecord& station) {
    double xyz[3];
    eraGd2gc(ERFA_GRS80, station.lon, station.lat, station.alt, xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

TEST(ReferenceStations, StarterListAgreesWithTheMinorPlanetCenter) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    for (const std::string& line : split_lines(read_test_file(source_file("data/ObsCodes.htm")))) {
        const auto [status, ours] = parse_station_line(line);
        // Headings and other lines that don't parse as stations are passed over here.
        if (status == kStationUnknown || ours.code == "247" || ours.code == "270")
            continue;
        const StationLookup theirs = lookup_observer_station(ours.code);
        EXPECT_EQ(theirs.status, status) << line;
        // One code may cover the several domes of a mountain top; a radar site is a single antenna.
        const double allowed_metres = ours.code > "250" && ours.code < "273" ? 60 : 500;
        EXPECT_LT(vec3_length(earth_fixed_metres(ours) - earth_fixed_metres(theirs.station)), allowed_metres)
            << line;
    }
}

TEST(ReferenceStations, OffsetWithEarthOrientationDataAgreesWithErfa) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    ASSERT_GT(load_eop_file(get_setting("EOP_FILE")), 0);
    const StationRecord site = lookup_observer_station("253").station;
    const Vec3 fixed = earth_fixed_metres(site);
    double worst_metres = 0;
    // The odd fraction of a day in the step moves the hour each time, so the site is tried at many
    // rotation angles.
    for (double jd = 2442000.3; jd < 2460500; jd += 99.37) {
        const EopValues eop = get_eop_values(jd, kAllEopItems);
        double xyz[3] = {fixed.x, fixed.y, fixed.z}, to_fixed[3][3], expected[3];
        // UT1 is passed as a date and a small offset, which keeps the digits that their sum would
        // lose.
        eraC2t06a(jd, 0, jd, -eop.delta_t / kSecondsPerDay, eop.x, eop.y, to_fixed);
        // The matrix leads from celestial to Earth-fixed axes, so its transpose is applied to go
        // back.
        eraTrxp(to_fixed, xyz, expected);
        // Subtracting the geocentre from the same ephemeris cancels the Earth's own motion and
        // leaves the rotation.
        const Vec3 offset = observer_state_at_jd(jd, site).position - compute_earth_observer_loc(jd, 0, 0, 0);
        const Vec3 error =
            ecliptic_to_equatorial_j2000(offset) * kMetresPerAu - Vec3{expected[0], expected[1], expected[2]};
        worst_metres = std::max(worst_metres, vec3_length(error));
    }
    std::printf("observer minus geocentre with Earth orientation data: at most %.2f m from ERFA's\n",
                worst_metres);
    EXPECT_LT(worst_metres, 50);
}

}  // namespace
}  // namespace zelvanor
