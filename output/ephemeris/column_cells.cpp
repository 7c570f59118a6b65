/*
 * Turns what is known about one step into the two texts of a table cell, one fitted to a column
 * for people and one of plain words for programs. The cell functions only read the row, share a
 * few helpers that convert units, and leave the narrow number fields to column_fields.cpp.
 * Directions arrive in radians and speeds in AU per day, and are converted just before printing. A
 * cell's alt text must hold as many words as its column has keys in columns.cpp, or later names
 * would go with the wrong values.
 */
#include "output/ephemeris/column_cells.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/constellation.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/galactic.h"
#include "lib/frames/precession.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/iso_time.h"
#include "lib/time/time_format.h"
#include "obs/formats/angle_field.h"
#include "obs/loading/object_nature.h"
#include "obs/motion_details.h"
#include "output/ephemeris/column_fields.h"
#include "output/ephemeris/vector_lines.h"

namespace zelvanor {
namespace {

// Takes AU per day to km/s: 1 AU per day is about 1731 km/s.
constexpr double kToKmPerSecond = kKmPerAu / kSecondsPerDay;

double degrees(double radians) {
    return radians * kDegreesPerRadian;
}

ColumnCell alike(const std::string& text) {
    return {text, text};
}

// Blanks separate the words of an alt text, so "12 34 56" has to become "12_34_56" to count as one
// value.
std::string as_one_word(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Only the main text may change its unit with the size of the distance; the alt text stays in AU,
// so programs need no unit.
ColumnCell distance_cell(double au, bool always_au) {
    return {distance_to_text(au, always_au ? DistanceUnit::kAlwaysAu : DistanceUnit::kBySize),
            format_text(" %17.12f", au)};
}

ColumnCell speed_cell(double au_per_day) {
    const double km_per_second = au_per_day * kToKmPerSecond;
    return {speed_field(km_per_second), format_text(" %11.6f", km_per_second)};
}

// Longitudes are wrapped to 0 to 360 degrees while latitudes keep their sign: a longitude of -90
// prints as 270.0000.
ColumnCell lon_lat_cell(LonLat direction) {
    return alike(format_text(" %8.4f %8.4f", degrees(angle_0_to_2pi(direction.lon)), degrees(direction.lat)));
}

// The length of `v` cancels out in both arctangents, so callers need not pass a unit vector.
ColumnCell ecliptic_cell(const Vec3& v) {
    return lon_lat_cell({std::atan2(v.y, v.x), std::atan2(v.z, std::hypot(v.x, v.y))});
}

/// Where an ecliptic vector points, as seen from the object's place in the sky.
SkySeparation from_object_to(const ObservablesRow& row, const Vec3& vector) {
    // The object's direction is equatorial, so the ecliptic vector is converted first; the
    // separation makes sense only between two directions in one frame.
    const RaDec object = row.step.nominal().direction, target = ra_dec_of_ecliptic_vector(vector);
    return separation_and_position_angle({object.ra, object.dec}, {target.ra, target.dec});
}

/// The position angle that leads away from where a vector points.
ColumnCell opposite_angle_cell(const ObservablesRow& row, const Vec3& vector) {
    // The wrap is needed because the difference can be negative: an angle of 30 degrees gives 150,
    // but one of 200 gives -20 and prints as 340.
    return alike(
        format_text(" %7.3f", degrees(angle_0_to_2pi(kPi - from_object_to(row, vector).position_angle))));
}

// Fills in just the fields of an observation record that are set here, with `r` as the distance
// from the observer, so that ephemeris steps and observations share one computation of motion.
MotionDetails motion_of(const ObservablesRow& row) {
    const ObjectView& view = row.step.nominal();
    ObservationRecord synthetic;
    synthetic.obj_posn = view.topocentric.position;
    synthetic.obj_vel = view.topocentric.velocity;
    synthetic.r = view.delta;
    return compute_obs_motion(synthetic);
}

// The chosen unit is applied here alone. The alt texts bypass this helper and keep arcminutes per
// hour, whatever unit the user picked.
std::string rate_text(const ObservablesRow& row, double arcmin_per_hour) {
    return ' ' + sky_rate_field(arcmin_per_hour * row.setup.motion_unit.factor);
}

}  // namespace

// The column title takes its width from this text for an angle of 0, so a change of format here
// moves the header too.
std::string ra_field(double ra, const ObservablesSetup& setup) {
    return std::string(trim_trailing_blanks(format_angle_field(ra / kRadiansPerHour, setup.ra_precision)));
}

std::string dec_field(double dec, const ObservablesSetup& setup) {
    return std::string(trim_trailing_blanks(format_signed_angle_field(degrees(dec), setup.dec_precision)));
}

ColumnCell date_cell(const ObservablesRow& row) {
    // A present-day JD has seven digits before the point and fills the 17 characters exactly. As
    // the date comes first in the line, it needs no leading blank.
    const double jd = row.step.time.shown;
    const std::string number = format_text("%17.9f ", jd);
    return {row.setup.computer_friendly ? number : format_time_text(jd, row.setup.date_flags) + ' ',
            number + iso_time_text(jd, 0)};
}

ColumnCell ra_dec_cell(const ObservablesRow& row) {
    const RaDec direction = row.step.nominal().direction;
    const double ra_degrees = degrees(direction.ra), dec_degrees = degrees(direction.dec);
    const std::string ra = ra_field(direction.ra, row.setup), dec = dec_field(direction.dec, row.setup);
    // The alt text has four words, degrees and sexagesimal for each coordinate, in the order of
    // the column's keys.
    return {row.setup.computer_friendly ? format_text(" %19.15f %19.15f", ra_degrees, dec_degrees)
                                        : ' ' + ra + "   " + dec + ' ',
            format_text(" %15.11f %s %15.11f %s", ra_degrees, as_one_word(ra).c_str(), dec_degrees,
                        as_one_word(dec).c_str())};
}

// With a radar set up, the distance stays in AU however small it gets.
ColumnCell delta_cell(const ObservablesRow& row) {
    return distance_cell(row.step.nominal().delta, row.setup.radar.has_value());
}

ColumnCell solar_distance_cell(const ObservablesRow& row) {
    return distance_cell(row.light.solar_r, false);
}

ColumnCell helio_ecliptic_cell(const ObservablesRow& row) {
    return ecliptic_cell(row.step.nominal().heliocentric.position);
}

ColumnCell topo_ecliptic_cell(const ObservablesRow& row) {
    return ecliptic_cell(row.step.nominal().topocentric.position);
}

ColumnCell galactic_cell(const ObservablesRow& row) {
    return lon_lat_cell(ra_dec_to_galactic(row.step.nominal().direction));
}

ColumnCell constellation_cell(const ObservablesRow& row) {
    // Being static, the matrix is computed on the first call and reused for later rows.
    static const Matrix3 kToBoundaryEquinox = equatorial_precession_from_2000(kConstellationEquinoxYear);
    const RaDec then = precess_ra_dec(kToBoundaryEquinox, row.step.nominal().direction);
    // Precession can carry a right ascension across 0 hours, hence the wrap before the lookup.
    const Constellation found =
        constellation_at_position(degrees(angle_0_to_2pi(then.ra)), degrees(then.dec));
    return alike("  " + std::string(found.abbreviation));
}

ColumnCell ground_track_cell(const ObservablesRow& row) {
    const EphemerisStep& step = row.step;
    // Subtracting the body's centre makes the place relative to that body, and the turn to
    // equatorial axes comes before the body's rotation is applied.
    const Vec3 from_center =
        ecliptic_to_equatorial_j2000(step.nominal().heliocentric.position - step.body_center);
    const PlanetFixedPlace below =
        planet_fixed_lon_lat(step.time.utc, from_center, step.station.planet_no, row.setup.ground_track);
    // The latitude has its sign and a leading zero, so 5.25 prints as +05.2500; the altitude goes
    // from metres to km.
    return alike(format_text("%9.4f %+08.4f %10.2f", degrees(below.place.lon), degrees(below.place.lat),
                             below.metres / 1000));
}

// The empty alt text goes with the column's empty keys.
ColumnCell moids_cell(const ObservablesRow& row) {
    return {planet_moid_fields(row.step), ""};
}

ColumnCell total_motion_cell(const ObservablesRow& row) {
    const MotionDetails motion = motion_of(row);
    return {rate_text(row, motion.total_rate) + format_text(" %5.1f ", motion.position_angle),
            format_text(" %f %.4f", motion.total_rate, motion.position_angle)};
}

ColumnCell ra_dec_motion_cell(const ObservablesRow& row) {
    const MotionDetails motion = motion_of(row);
    return {rate_text(row, motion.ra_rate) + rate_text(row, motion.dec_rate),
            format_text(" %f %f", motion.ra_rate, motion.dec_rate)};
}

ColumnCell radial_velocity_cell(const ObservablesRow& row) {
    return speed_cell(row.step.nominal().radial_velocity);
}

ColumnCell space_velocity_cell(const ObservablesRow& row) {
    return speed_cell(vec3_length(row.step.nominal().topocentric.velocity));
}

ColumnCell delta_sigma_cell(const ObservablesRow& row) {
    constexpr double kMillionKm = 1e6 / kKmPerAu;  // beyond it the distance itself is shown in AU
    // The test is on the distance, not on its uncertainty: at 0.01 AU, a sigma of 100 km is still
    // given in AU, to match the column beside it.
    return distance_cell(row.spread.delta, row.setup.radar || row.step.nominal().delta > kMillionKm);
}

ColumnCell radial_velocity_sigma_cell(const ObservablesRow& row) {
    return speed_cell(row.spread.radial_velocity);
}

ColumnCell position_sigma_cell(const ObservablesRow& row) {
    const double sigma = row.spread.sky.major * row.setup.sigma_multiplier;
    // An ellipse's axis looks the same after half a turn. Rounding comes before the remainder so
    // that 179.6 gives 0 and not 180.
    const int angle = saturating_int(std::round(row.spread.sky.position_angle)) % 180;
    // The column's title is nine characters wide, which leaves four for the size beside two blanks
    // and a three-character angle.
    const std::string size(slice(format_motion_value(sigma, kMotionSiPrefixes), 1, 4));
    return {format_text(" %s %3d", size.c_str(), angle), format_text(" %8.3f %3d", sigma, angle)};
}

ColumnCell elongation_cell(const ObservablesRow& row) {
    const double elongation = degrees(row.light.elongation);
    return {format_text(" %5.1f", elongation), format_text(" %9.5f", elongation)};
}

ColumnCell lunar_elongation_cell(const ObservablesRow& row) {
    const double separation = degrees(row.light.moon_separation);
    // Small separations get a second decimal within the same width: 0.53 stays 0.53, while 12.34
    // becomes 12.3.
    return {format_text(" %6.*f", separation < 0.9 ? 2 : 1, separation), format_text(" %10.5f", separation)};
}

ColumnCell phase_angle_cell(const ObservablesRow& row) {
    return alike(format_text(" %8.4f", degrees(row.light.phase_angle)));
}

ColumnCell phase_bisector_cell(const ObservablesRow& row) {
    const ObjectView& view = row.step.nominal();
    // Only vectors of equal length add up to their bisector. Directions along x and y give
    // longitude 45, but with lengths 3 and 1 the sum would lean to 18.4.
    return ecliptic_cell(unit_vector(view.heliocentric.position) + unit_vector(view.topocentric.position));
}

ColumnCell anti_sun_angle_cell(const ObservablesRow& row) {
    return opposite_angle_cell(row, -row.step.observer.position);
}

ColumnCell anti_velocity_angle_cell(const ObservablesRow& row) {
    // The velocity is passed as it is, because the helper already turns the angle to the opposite
    // side.
    return opposite_angle_cell(row, row.step.nominal().heliocentric.velocity);
}

ColumnCell orbit_plane_angle_cell(const ObservablesRow& row) {
    const OrbitVector& orbit = row.step.orbits.front();
    const Vec3 pole = vec3_cross(position_of(orbit), velocity_of(orbit));
    // Without this flip, the sign of the result would depend on whether the orbit is prograde or
    // retrograde.
    const Vec3 northern_pole = pole.z < 0 ? -pole : pole;
    // 0 means that the line of sight lies in the orbit plane; 100 degrees from the northern pole
    // gives +10, seen from north of the plane.
    return alike(format_text(" %7.3f", degrees(from_object_to(row, northern_pole).distance) - 90));
}

ColumnCell magnitude_cell(const ObservablesRow& row) {
    constexpr double kGreatestTrustedPhase = 120;  // the H-G law was fitted to no greater angles
    // Question marks would spoil the number for programs, so the computer-friendly file goes
    // without them. The comet flag comes from shared state outside the row.
    const bool doubtful = degrees(row.light.phase_angle) > kGreatestTrustedPhase &&
                          !object_nature.comet_flag && !row.setup.computer_friendly;
    return {magnitude_field(row.light.magnitude,
                            {row.setup.magnitude_digits, row.light.sun_fraction == 0, doubtful}),
            format_text(" %6.3f", row.light.magnitude)};
}

}  // namespace zelvanor
