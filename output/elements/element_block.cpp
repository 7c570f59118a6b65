/*
 * Lays out an orbit as text lines with fixed columns. format_element_block clamps the precision,
 * then joins left-hand fields with angle segments, which can also carry the P and Q vectors. Many
 * numbers are formatted with more decimals than wanted and their surplus digits blanked, so the
 * columns stay in place when the precision changes; such digits are cut, not rounded. The
 * eccentricity and the parabolic style choose between the elliptic fields and the others.
 */
#include "output/elements/element_block.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/fractional_date.h"
#include "lib/time/month_names.h"
#include "lib/time/time_format.h"

namespace zelvanor {
namespace {

/// An orbit with the style it is written in, and the widths that follow from the precision.
struct Block {
    const ElementsRecord& elements;
    ElementBlockStyle style;

    int decimals() const { return std::max(style.precision, 10); }
    int vector_decimals() const { return std::max(style.precision, 13); }
    // Up to precision 10 this is 19: a letter, four places before the point, the point and 13
    // decimals.
    size_t first_column_width() const { return decimals() + 9; }
    bool is_elliptic() const { return !style.parabolic && elements.ecc < 1; }
    char comet_band() const { return style.nuclear_magnitudes ? 'N' : 'T'; }
};

/// Of the run of digits that starts at `column`, blanks those after the first `kept`.
void blank_surplus_digits(std::string& text, size_t column, int kept) {
    // Stops at the first character that is not a digit and leaves the length alone: "1.23456" with
    // column 2 and kept 3 becomes "1.234" and two blanks. `kept` must not be negative, which the
    // clamp in format_element_block ensures.
    for (size_t i = column; is_digit(char_at(text, i)); ++i)
        if (i >= column + kept)
            text[i] = ' ';
}

std::string with_digits_cut(std::string text, size_t column, int kept) {
    blank_surplus_digits(text, column, kept);
    return text;
}

std::string month_text(const FractionalDate& date) {
    return std::string(month_name(date.month));
}

const char* pericentre_word_ending(int body) {
    static constexpr const char* kEndings[] = {"barion", "helion", "mercury", "venus",   "gee",   "mars",
                                               "jove",   "saturn", "uranus",  "neptune", "pluto", "lune"};
    // The list starts at body -1, so body 5 reads entry 6 and gives "Perijove". Numbers outside -1
    // to 10 give dashes.
    return body >= -1 && body + 1 < std::ssize(kEndings) ? kEndings[body + 1] : "----";
}

std::string perihelion_line(const Block& block) {
    constexpr int kDayDecimalsPerSecond = 5;
    const int precision = block.style.precision;
    const double jd = block.elements.perih_time;
    const FractionalDate date = jd_to_date_with_fraction(jd);
    std::string line =
        format_text("   Peri%s %d %s %.*f TT", pericentre_word_ending(block.elements.central_obj), date.year,
                    month_text(date).c_str(), precision, date.day);
    if (block.style.with_time_of_day) {
        const int flags =
            kJulianGregorianCalendar | kDateTimeOnly | date_decimals(precision - kDayDecimalsPerSecond);
        append_format(line, " = %s (JD %.*f)", format_time_text(jd, flags).c_str(), precision, jd);
    }
    return line;
}

std::string epoch_line(double epoch) {
    constexpr double kRoundingGuard = 1e-7;
    constexpr int kMaxZerosDropped = 5;
    // Date and JD get the same guard, so an epoch a hair short of a round value, such as
    // 2460000.49999999, shows as .5 in the JD and as a whole day in the date.
    const FractionalDate date = jd_to_date_with_fraction(epoch + kRoundingGuard);
    std::string day = format_text("%9.6f", date.day);
    std::string jd = format_text("%.6f", epoch + kRoundingGuard);
    // The two fractions differ by half a day, which alters only the first decimal, so the same
    // zeros can go from both. Stopping at five keeps that decimal: 2460000.500000 and 25.000000
    // become 2460000.5 and 25.0.
    for (int i = 0; i < kMaxZerosDropped && jd.back() == '0'; ++i) {
        jd.pop_back();
        day.pop_back();
    }
    return format_text("Epoch %4d %s %s TT = JDT %s", date.year, month_text(date).c_str(), day.c_str(),
                       jd.c_str());
}

std::string anomaly_or_q_line(const Block& block) {
    const int precision = block.style.precision;
    // The decimals of M start at column 6, so cutting from column 9 keeps three more than the
    // precision, for example eight at precision 5.
    std::string line =
        block.is_elliptic()
            ? with_digits_cut(format_text("M%20.15f", degrees_0_to_360(block.elements.mean_anomaly)), 9,
                              precision)
            : fixed_width("q" + format_element_distance(precision, block.elements.q),
                          block.first_column_width());
    if (block.style.with_vectors)
        line += " (2000.0)            P               Q";
    return line;
}

std::string motion_or_magnitude_field(const Block& block) {
    constexpr size_t kMagnitudeWidth = 19;
    const ElementsRecord& elements = block.elements;
    if (block.is_elliptic())
        return with_digits_cut(format_text("n%*.*f", block.decimals() + 8, block.decimals() + 3,
                                           kDegreesPerRadian / elements.t0),
                               9, block.style.precision);
    // Orbits that are not elliptic get no period line, so the magnitude stands here instead of the
    // motion. A magnitude of 0 counts as unknown and leaves blanks.
    std::string field;
    if (elements.abs_mag != 0)
        field = elements.is_asteroid ? format_text("H%8.2f G%5.2f", elements.abs_mag, elements.slope_param)
                                     : format_text("M(%c)%5.1f  K%5.1f", block.comet_band(), elements.abs_mag,
                                                   elements.slope_param);
    return fixed_width(slice(field, 0, kMagnitudeWidth), block.first_column_width());
}

std::string axis_field(const Block& block) {
    const double a = block.elements.major_axis;
    // A hyperbola has a negative axis and gets z = 1/a, so a = -2 gives -0.5. The limit of -0.0011
    // keeps z above about -909.1, which fits the four places before the point. Outside the range
    // the field stays blank.
    std::string field;
    if (block.is_elliptic())
        field = "a" + format_element_distance(block.style.precision, a);
    else if (a >= -100000 && a <= -0.0011)
        field = format_text("z%*.*f", block.decimals() + 5, block.decimals(), 1 / a);
    return fixed_width(field, std::max(field.size(), block.first_column_width()));
}

std::string eccentricity_field(const Block& block) {
    if (block.style.parabolic)
        return "e   1.0            ";
    const std::string field =
        format_text("e%*.*f", block.decimals() + 8, block.decimals() + 3, block.elements.ecc);
    // Cutting from the third decimal leaves precision + 2 of them, such as 0.1234567 at precision
    // 5.
    return with_digits_cut(field, 8, block.style.precision).substr(0, block.first_column_width());
}

Vec3 ecliptic_unit_to_equatorial(const Vec3& vector) {
    return unit_vector(ecliptic_to_equatorial_j2000(vector));
}

/// Appends one component of P and of Q to a segment that ends with its angle.
void format_pq_columns(std::string& segment, const Block& block, int axis) {
    const ElementsRecord& elements = block.elements;
    Vec3 p = elements.perih_vec;
    Vec3 q = elements.angular_momentum < 0 ? -elements.sideways : elements.sideways;
    if (block.style.ecliptic) {
        p = ecliptic_unit_to_equatorial(p);
        q = ecliptic_unit_to_equatorial(q);
    }
    const int v = block.vector_decimals();
    append_format(segment, "%+*.*f%+*.*f", v + 3, v, p[axis], v + 3, v, q[axis]);
    // These columns rely on the angle text before them being decimals() + 11 long. Up to precision
    // 10, P starts at column 21 with its fourth decimal at 27, and that of Q is at 43, so
    // precision + 3 decimals remain.
    blank_surplus_digits(segment, v + 14, block.style.precision);
    blank_surplus_digits(segment, 2 * v + 17, block.style.precision);
}

std::string angle_segment(const Block& block, const char* label, double degrees, int axis) {
    constexpr size_t kFirstDecimal = 11;
    std::string segment = format_text("%-5s%*.*f", label, block.decimals() + 6, block.decimals(), degrees);
    // Without vectors nothing follows, so the surplus can be dropped; with them it has to be
    // blanked to hold P and Q in place.
    if (!block.style.with_vectors)
        return segment.substr(0, kFirstDecimal + block.style.precision);
    format_pq_columns(segment, block, axis);
    return with_digits_cut(segment, kFirstDecimal, block.style.precision);
}

std::string period_field(const ElementsRecord& elements) {
    // Kepler's third law, scaled by the central mass: about the Sun the ratio is 1, and 4 AU gives
    // 8 years.
    const double years = elements.major_axis * std::sqrt(elements.major_axis * kSolarGm / elements.gm);
    const double days = years * kDaysPerYear;
    // Below 9999 minutes the number still fits its eight characters: one day is written as
    // "P1440.000m/1.000d".
    if (elements.central_obj > 0 && years <= 1)
        return days * kMinutesPerDay < 9999 ? format_text("P%8.3fm/%5.3fd ", days * kMinutesPerDay, days)
                                            : format_text("P%9.4fd       ", days);
    if (years > 99999999)
        return "P!!!!!!! ";
    if (years > 9999)
        return format_text("P%7ld ", static_cast<long>(years));
    // A longer day count would outgrow its seven characters, so only the years are written.
    return days > 999.9 ? format_text("P%10.5f       ", years) : format_text("P%8.3f/%7.3fd", years, days);
}

std::string period_line(const Block& block) {
    const ElementsRecord& elements = block.elements;
    std::string line = period_field(elements);
    if (elements.abs_mag != 0 && elements.is_asteroid)
        append_format(line, " H%8.2f    G %6.2f", elements.abs_mag, elements.slope_param);
    else if (elements.abs_mag != 0)
        append_format(line, " M(%c)%5.1f    K %5.1f", block.comet_band(), elements.abs_mag,
                      elements.slope_param);
    // Needs an eccentricity below 1, which the is_elliptic test before the call guarantees. For q
    // = 1 and e = 0.5 this is 3.
    const double aphelion = elements.q * (1 + elements.ecc) / (1 - elements.ecc);
    line.append("   q ").append(trim(format_element_distance(block.style.precision, elements.q)));
    return line.append("  Q ").append(trim(format_element_distance(block.style.precision, aphelion)));
}

}  // namespace

double degrees_0_to_360(double radians) {
    return angle_0_to_2pi(radians) * kDegreesPerRadian;
}

std::string format_element_distance(int precision, double au) {
    constexpr double kMillionKmInAu = 0.006684580437681323;
    if (au < 0)
        return "-" + format_element_distance(precision, -au);
    // The negated test catches NaN as well as infinity.
    if (!(au <= 999999))
        return " <HUGE>";
    const bool in_km = au <= kMillionKmInAu;
    std::string text =
        in_km ? format_text("%23.16f", au * kKmPerAu) : format_text("%23.*f", au > 9999 ? 15 : 18, au);
    const size_t first = text.find_first_not_of(' ');
    const size_t point = text.find('.');
    // With room, precision + 4 digits are kept: at precision 5, 2.5 AU becomes 2.50000000 and
    // 12345 AU becomes 12345.0000. A whole part of more than precision + 3 digits is kept in full
    // and the text ends before the point.
    const bool has_room_for_decimals = point - first <= static_cast<size_t>(precision) + 3;
    text.resize(has_room_for_decimals ? std::min(text.size(), first + precision + 5) : point);
    return in_km ? text + "km" : text;
}

std::vector<std::string> format_element_block(const ElementsRecord& elements, std::string_view name,
                                              const ElementBlockStyle& style) {
    Block block{elements, style};
    block.style.precision = std::clamp(style.precision, 0, kMaxElementPrecision);

    std::vector<std::string> lines{std::string(name)};
    // A perihelion time outside this range, or NaN, gives no line, so the index of the later lines
    // is not fixed.
    if (elements.perih_time > 2 && elements.perih_time < 3000000)
        lines.push_back(perihelion_line(block));
    lines.push_back(epoch_line(elements.epoch));
    lines.push_back(anomaly_or_q_line(block));
    lines.push_back(motion_or_magnitude_field(block) +
                    angle_segment(block, "Peri.", degrees_0_to_360(elements.arg_per), kAxisX));
    lines.push_back(axis_field(block) +
                    angle_segment(block, "Node", degrees_0_to_360(elements.asc_node), kAxisY));
    lines.push_back(eccentricity_field(block) +
                    angle_segment(block, "Incl.", elements.incl * kDegreesPerRadian, kAxisZ));
    if (block.is_elliptic())
        lines.push_back(period_line(block));
    return lines;
}

}  // namespace zelvanor
