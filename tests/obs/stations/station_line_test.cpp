/*
 * Checks how text becomes a station: lines of the observatory list, roving observer lines,
 * temporary code headers and locations typed by hand. Each parser gets literal text, and its
 * result is compared with degrees and metres worked out by hand. A shared helper also has ERFA
 * derive the parallax constants from the same latitude and altitude, so the geodetic and
 * geocentric fields of a station must agree with each other. Texts that must be refused stand
 * beside those that must be read.
 */
#include "obs/stations/station_line.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "obs/stations/location_text.h"

namespace zelvanor {
namespace {

// Longitudes are expected in degrees east from 0 to 360. ERFA is given longitude 0, so its x is
// the distance from the axis and its z the height above the equator. Multiplying by the equatorial
// radius of 6378137 m compares both to a millimetre.
void expect_place(const StationRecord& station, double lon, double lat, double alt) {
    EXPECT_NEAR(station.lon * kDegreesPerRadian, lon, 1e-9);
    EXPECT_NEAR(station.lat * kDegreesPerRadian, lat, 1e-9);
    EXPECT_NEAR(station.alt, alt, 1e-9);
    double metres[3];
    eraGd2gc(ERFA_GRS80, 0, lat * kRadiansPerDegree, alt, metres);
    EXPECT_NEAR(station.rho_cos_phi * 6378137, metres[0], 1e-3);
    EXPECT_NEAR(station.rho_sin_phi * 6378137, metres[2], 1e-3);
}

TEST(StationLine, ObservatoryCodeLayoutAgreesWithErfa) {
    // The fields touch, so they can only be split by column: 289.26345, 0.865020 and +0.500901.
    // The numbers of decimals, 5 and 6, are kept with the station.
    const auto [status, station] = parse_station_line("A01 289.263450.865020+0.500901Somewhere");
    double metres[3] = {0.865020 * 6378137, 0, 0.500901 * 6378137}, lon, lat, alt;
    eraGc2gd(ERFA_GRS80, metres, &lon, &lat, &alt);
    EXPECT_EQ(status, kStationOnEarth);
    EXPECT_NEAR(station.lon * kDegreesPerRadian, 289.26345, 1e-9);
    EXPECT_NEAR(station.lat, lat, 1e-10);
    EXPECT_NEAR(station.alt, alt, 1e-3);
    EXPECT_EQ(station.lon_decimals, 5);
    EXPECT_EQ(station.rho_cos_decimals, 6);
    EXPECT_EQ(station.code + "|" + station.name, "A01|Somewhere");
}

TEST(StationLine, GeodeticAndRovingLayouts) {
    // West longitudes come out as east ones, -70.5 as 289.5. In the packed form 2893015.5 is 289
    // degrees 30 minutes 15.5 seconds, and -301200 is -30.2 degrees. The "@" inside the mail
    // address must not be taken for the number of another body.
    const struct {
        const char *line, *code;
        double lon, lat, alt;
    } cases[] = {
        {"A01 ! -70.5 -30.25 2000                        Mail to me@example.org", "A01", 289.5, -30.25, 2000},
        {"Four! 2893015.5 -301200 10                     Packed", "Four", 289.5 + 15.5 / 3600, -30.2, 10},
        {"00433         v2020 01 01.50000 1 289.50000  -30.25000  2000                 247", "247", 289.5,
         -30.25, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto [status, station] = parse_station_line(c.line);
        EXPECT_EQ(status, kStationOnEarth);
        EXPECT_EQ(station.code, c.code);
        expect_place(station, c.lon, c.lat, c.alt);
    }
}

TEST(StationLine, StatusTellsTheKindOfLine) {
    // For a place away from the Earth the status is the number after the "@" itself. The line
    // ending in +0.50090 is one digit short of the full layout, so it is refused rather than read
    // with a shorter number.
    const std::pair<const char*, int> cases[] = {
        {"C51                           WISE", kStationNameOnly},
        {"Apo ! 23.47 0.67 0                       @10   Tranquillity Base", 10},
        {"SE2 ! 0 3 1.01                           @9002 L2", 9002},
        {"A01 289.263450.865020+0.50090", kStationUnknown},
        {"Code  Long.   cos      sin    Name", kStationUnknown},
        {"", kStationUnknown},
    };
    for (const auto& [line, status] : cases)
        EXPECT_EQ(parse_station_line(line).status, status) << line;
}

TEST(StationLine, TemporaryCodeHeader) {
    const auto read = parse_temporary_station_line("COM Long. 120 41 15 W, Lat. 33 54 00 N, Alt. 100m, GPS");
    ASSERT_EQ(read.status, TemporaryStationStatus::kRead);
    // 120 41 15 W is 120.6875 degrees west, hence 239.3125 east.
    expect_place(read.station, 239.3125, 33.9, 100);
    // A header that starts properly but lacks its latitude is reported as unreadable, while text
    // that merely begins with the same words is no header at all. Callers can thus tell the two
    // apart.
    EXPECT_EQ(parse_temporary_station_line("COM Long. 120 W, Alt. 1").status,
              TemporaryStationStatus::kUnreadable);
    EXPECT_EQ(parse_temporary_station_line("COM Long night").status, TemporaryStationStatus::kNotSuchALine);
}

TEST(LocationText, TypedLocations) {
    // The hemisphere letter may stand before or after its number, in either case. Without an
    // altitude 100 m is assumed, and feet are converted: 100 ft is 30.48 m.
    const struct {
        const char* text;
        double lon, lat, alt;
    } cases[] = {
        {"N30 12 E289.5", 289.5, 30.2, 100},
        {"289.5E 30.2N 2000 m", 289.5, 30.2, 2000},
        {"30 12 36 s, 70 30 w, alt. 100ft", 289.5, -30.21, 30.48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto station = parse_roving_location(c.text);
        ASSERT_TRUE(station);
        expect_place(*station, c.lon, c.lat, c.alt);
    }
    // Refused are numbers without hemisphere letters, two latitudes, 61 minutes, angles out of
    // range, an altitude placed first, a bare station code and empty text.
    for (const char* text :
         {"30.2 289.5", "30N 40N", "N30 61 E10", "91N 10E", "10N 361E", "100m 10N 10E", "568", ""})
        EXPECT_FALSE(parse_roving_location(text)) << text;
}

TEST(LocationText, CelestialAngles) {
    EXPECT_NEAR(parse_hours_text("12 30 00.0").radians, 187.5 * kRadiansPerDegree, 1e-15);
    EXPECT_EQ(parse_hours_text("361.5").consumed, 0u);
    // The minus sign must survive although the degrees are zero; otherwise the result would be
    // +0.5 degrees.
    EXPECT_NEAR(parse_signed_degrees_text("-0 30").radians, -0.5 * kRadiansPerDegree, 1e-15);
    EXPECT_EQ(parse_signed_degrees_text("+91").consumed, 1u);
    // A declination needs its sign, so a bare 45 consumes nothing.
    EXPECT_EQ(parse_signed_degrees_text("45").consumed, 0u);
}

}  // namespace
}  // namespace zelvanor
