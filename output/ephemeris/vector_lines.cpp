/*
 * Turns computed steps into lines of text for vector ephemerides, and writes the headers that go
 * with them. A step's state relative to the observer is rotated to the chosen equinox and plane,
 * scaled to the chosen units and then printed, with the MOIDs after it on request. The caller
 * passes the parsed options to each line, while both headers look up the setting themselves.
 */
#include "output/ephemeris/vector_lines.h"

#include <ctime>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/orbits/moid.h"
#include "lib/orbits/planet_elements.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "output/elements/write_elements.h"

namespace zelvanor {
namespace {

// These hold for AU and days; `append_components` lowers them for smaller units.
constexpr int kDecimalsOfAu = 16;
constexpr int kDecimalsOfAuPerDay = 17;

// Each matrix leads from J2000 to the chosen equinox, so J2000 itself needs the identity.
Matrix3 equinox_matrix(const VectorOptions& options, double jd) {
    if (options.equinox == VectorEquinox::kTrueOfDate)
        return precession_nutation_matrix(jd_to_year(jd));
    if (options.equinox == VectorEquinox::kStandard)
        return matrix3_identity();
    return equatorial_precession_matrix(
        2000, options.equinox == VectorEquinox::kMeanOfDate ? jd_to_year(jd) : options.epoch_year);
}

StateVector in_chosen_frame(const StateVector& ecliptic, const VectorOptions& options, double jd) {
    // The rotation applies to equatorial axes, so the state goes there first even when ecliptic
    // output is wanted. One matrix turns both position and velocity.
    const StateVector j2000 = ecliptic_to_equatorial_j2000(ecliptic);
    const Matrix3 matrix = equinox_matrix(options, jd);
    const StateVector equatorial{matrix3_apply(matrix, j2000.position),
                                 matrix3_apply(matrix, j2000.velocity)};
    return options.ecliptic ? equatorial_to_ecliptic_j2000(equatorial) : equatorial;
}

/// A smaller unit takes a decimal off for each digit that it adds.
void append_components(std::string& line, const Vec3& vector, double factor, int unscaled_decimals) {
    int decimals = unscaled_decimals;
    // Kilometres, with factor 149597870.7, take nine passes and leave 16 - 9 = 7 decimals. The
    // limit lies above 1 so that a power of ten such as 1000 costs three decimals, even if the
    // divisions leave a little more than 1.
    for (double scale = factor; scale > 1.2 && decimals > 0; scale /= 10)
        --decimals;
    for (int axis = 0; axis < 3; ++axis)  // fields of 21, kept apart even when a number fills one
        append_format(line, " %20.*f", decimals, vector[axis] * factor);
}

// The text of `ctime_r` ends with a line end, so the fallback has one too and the caller adds
// none.
std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    return ctime_r(&now, text) ? text : "\n";
}

}  // namespace

VectorOptions read_vector_options() {
    const std::string text = get_setting("VECTOR_OPTS");
    const VectorOptions options = parse_vector_options(text);
    // The message doesn't stop the run: the options returned are complete, with defaults where
    // values were bad.
    if (options.had_bad_value)
        show_and_log_error("VECTOR_OPTS=" + text +
                           "\nThe units must not be 0, and the epoch must be t, m or a year between 1700 and "
                           "2300.\nThe default is used in place of the bad value.");
    return options;
}

std::string vector_header_line(const EphemerisPlan& plan) {
    // VECTOR_OPTS is copied as typed, so a bad value appears here although its default was used.
    return format_text("%.5f %f %d %s %s\n", plan.steps.start, plan.steps.size.days, plan.steps.count,
                       get_setting("VECTOR_OPTS").c_str(), plan.note.c_str());
}

std::string write_vector_line(const EphemerisPlan& plan, const VectorOptions& options,
                              const EphemerisStep& step) {
    // The rotation needs TT, while the line is labelled with the time on the scale that the user
    // chose.
    const StateVector state = in_chosen_frame(step.nominal().topocentric, options, step.time.tt);
    std::string line = format_text("%.5f", step.time.shown);
    append_components(line, state.position, options.posn_mult, kDecimalsOfAu);
    if (plan.type == EphemerisType::kStateVectors) {
        line += ' ';
        // Multiplying by the length unit and dividing by the time unit converts AU/day. For
        // kilometres and seconds the factor is 149597870.7 / 86400, about 1731.46, which leaves 13
        // of the 17 decimals.
        append_components(line, state.velocity, options.posn_mult / options.tval, kDecimalsOfAuPerDay);
    }
    if (plan.has(kEphemMoids))
        line += planet_moid_fields(step);
    return line + '\n';
}

std::string planet_moid_fields(const EphemerisStep& step) {
    // The first orbit is the nominal one. Its elements about the Sun are derived anew at the
    // step's time, so the MOIDs can change from line to line.
    const ElementsRecord orbit = osculating_elements(state_of(step.orbits.front()), step.time.tt, kSolarGm);
    std::string fields;
    for (int planet = kMercury; planet <= kNeptune; ++planet)
        if (const auto elements = approx_planet_elements(planet, centuries_since_j2000(step.time.tt)))
            append_format(fields, "%8.4f", compute_moid(*elements, orbit).distance);
    return fields;
}

void write_vector_file_header(FILE* file, const std::optional<VectorSpan>& span) {
    // Parsed directly because `read_vector_options` would also show the user a message about a bad
    // value.
    const bool ecliptic = parse_vector_options(get_setting("VECTOR_OPTS")).ecliptic;
    std::fprintf(file, "\nCreated %s", local_time_text().c_str());
    if (span) {
        std::fprintf(file, "Ephemeris start: %s\n", format_time_text(span->start_jd, kFileDateFlags).c_str());
        std::fprintf(file, "Ephemeris end:   %s\n", format_time_text(span->end_jd, kFileDateFlags).c_str());
    }
    std::fputs("Times are all TDT\n", file);
    std::fprintf(file, "Positions/velocities are in %s J2000\n", ecliptic ? "ecliptic" : "equatorial");
    std::fputs(read_elements_text().c_str(), file);
}

}  // namespace zelvanor
