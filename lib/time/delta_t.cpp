/*
 * Finds TT minus UT1 for a date by trying the installed segments, then the table, then the early
 * polynomials. One parser and one evaluator serve the installed, the built-in and the one-off
 * specs. The installed segments are shared state that set_delta_t_spec replaces and delta_t_model
 * consults on each call. delta_t_seconds starts from the Earth orientation table instead, and that
 * lookup comes back to delta_t_model when the table has no value.
 */
#include "lib/time/delta_t.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/eop_table.h"

namespace zelvanor {
namespace {

// Espenak and Meeus 2006, Five Millennium Canon of Solar Eclipses (NASA/TP-2006-214141).
constexpr std::string_view kEarlySpec =
    "-1e+308,-500:o1820,-20,0,32;"
    "-500,500:o0,10583.6,-1014.41,33.78311,-5.952053,-.1798452,.022174192,.0090316521;"
    "500,1600:o1000,1574.2,-556.01,71.23472,.319781,-.8503463,-.005050998,.0083572073;"
    "1600,1620:o1600,120,-98.08,-153.2,140.272";

// Entry i of the table belongs to year 1620 + 2i, so the 203 entries end at 2024. These two
// constants have to change together with the table.
constexpr double kFirstTableYear = 1620;
constexpr double kYearsPerEntry = 2;

// Hundredths of a second (The Astronomical Almanac, section K).
// clang-format off
constexpr std::int16_t kDeltaTTable[] = {
    12400, 11500, 10600,  9800,  9100,  8500,  7900,  7400,  7000,  6500,  // 1620
     6200,  5800,  5500,  5300,  5000,  4800,  4600,  4400,  4200,  4000,  // 1640
     3700,  3500,  3300,  3100,  2800,  2600,  2400,  2200,  2000,  1800,  // 1660
     1600,  1400,  1300,  1200,  1100,  1000,   900,   900,   900,   900,  // 1680
      900,   900,   900,   900,  1000,  1000,  1000,  1000,  1000,  1100,  // 1700
     1100,  1100,  1100,  1100,  1100,  1100,  1100,  1200,  1200,  1200,  // 1720
     1200,  1200,  1300,  1300,  1300,  1300,  1400,  1400,  1400,  1500,  // 1740
     1500,  1500,  1500,  1600,  1600,  1600,  1600,  1600,  1700,  1700,  // 1760
     1700,  1700,  1700,  1700,  1700,  1700,  1600,  1600,  1500,  1400,  // 1780
     1370,  1310,  1270,  1250,  1250,  1250,  1250,  1250,  1250,  1230,  // 1800
     1200,  1140,  1060,   960,   860,   750,   660,   600,   570,   560,  // 1820
      570,   590,   620,   650,   680,   710,   730,   750,   770,   780,  // 1840
      790,   750,   640,   540,   290,   160,  -100,  -270,  -360,  -470,  // 1860
     -540,  -520,  -550,  -560,  -580,  -590,  -620,  -640,  -610,  -470,  // 1880
     -270,     0,   260,   540,   770,  1050,  1340,  1600,  1820,  2020,  // 1900
     2120,  2240,  2350,  2390,  2430,  2400,  2390,  2390,  2370,  2400,  // 1920
     2430,  2530,  2620,  2730,  2820,  2910,  3000,  3070,  3140,  3220,  // 1940
     3310,  3400,  3500,  3650,  3830,  4020,  4220,  4450,  4650,  4850,  // 1960
     5050,  5220,  5380,  5490,  5580,  5686,  5831,  5998,  6163,  6297,  // 1980
     6383,  6430,  6457,  6485,  6546,  6607,  6660,  6728,  6810,  6897,  // 2000
     6936,  6929,  6918,                                                   // 2020
};
// clang-format on

/// The tidal slowing of the Earth's rotation, in seconds per century squared.
constexpr double kSecularGrowth = 32.5;

// Covers first_year up to but not including end_year, so adjoining segments can share a boundary
// without both claiming it.
struct Segment {
    double first_year = 0;
    double end_year = 0;
    double origin = 2000;
    std::vector<double> coefficients;
};

std::vector<Segment> installed_segments;

// Consumes the text from the front. Only the two bounds and their separators are mandatory;
// without them there is no segment.
std::optional<Segment> parse_segment(std::string_view text) {
    const std::optional<double> first_year = take_double(text);
    if (!first_year || !take_prefix(text, ","))
        return std::nullopt;
    const std::optional<double> end_year = take_double(text);
    if (!end_year || !take_prefix(text, ":"))
        return std::nullopt;

    Segment segment;
    segment.first_year = *first_year;
    segment.end_year = *end_year;
    if (take_prefix(text, "o")) {
        // An "o" with no readable number after it leaves the origin at 2000.
        segment.origin = take_double(text).value_or(segment.origin);
        take_prefix(text, ",");
    }
    // Reading stops at the first item that is not a number or has no comma after it. Whatever
    // follows is ignored, and the segment keeps the coefficients read so far.
    while (const std::optional<double> coefficient = take_double(text)) {
        segment.coefficients.push_back(*coefficient);
        if (!take_prefix(text, ","))
            break;
    }
    return segment;
}

std::vector<Segment> parse_segments(std::string_view spec) {
    std::vector<Segment> segments;
    // A piece whose bounds can't be read is dropped without an error, and the other pieces still
    // count.
    for (const std::string_view text : split(spec, ';'))
        if (std::optional<Segment> segment = parse_segment(text))
            segments.push_back(std::move(*segment));
    return segments;
}

// The first match wins, so the order of overlapping segments matters. For 1610 the last early
// segment has t = 0.1 and gives 120 - 9.808 - 1.532 + 0.140 = 108.80 s.
std::optional<double> evaluate(const std::vector<Segment>& segments, double year) {
    for (const Segment& segment : segments)
        if (year >= segment.first_year && year < segment.end_year)
            return polynomial_value(segment.coefficients, (year - segment.origin) / 100);
    return std::nullopt;
}

/// Past the end of the table its last slope continues, and the secular growth is added.
double tabulated_delta_t(double year) {
    // Interval i needs entries i and i + 1, so the last usable one starts at the entry before the
    // last.
    constexpr int kLastInterval = static_cast<int>(std::size(kDeltaTTable)) - 2;
    const double position = (year - kFirstTableYear) / kYearsPerEntry;
    // Only the index is clamped, not the fraction, which therefore exceeds 1 after 2024 and
    // extends the last slope. For 2030 the position is 205, the index 201 and the fraction 4:
    // (6929 - 4 * 11) / 100 = 68.85 s, plus 32.5 * 0.06 squared = 0.117 s.
    const int index = std::clamp(saturating_int(position), 0, kLastInterval);
    const double fraction = position - index;
    const double change = kDeltaTTable[index + 1] - kDeltaTTable[index];
    // Zero inside the table, so the quadratic term starts smoothly at its last entry.
    const double centuries_past_table = std::max(fraction - 1, 0.0) * kYearsPerEntry / 100;
    return (kDeltaTTable[index] + fraction * change) / 100 + kSecularGrowth * square(centuries_past_table);
}

}  // namespace

// Parses the spec anew on each call and leaves the installed segments alone.
std::optional<double> eval_piecewise_polynomial(std::string_view spec, double year) {
    return evaluate(parse_segments(spec), year);
}

void set_delta_t_spec(std::string_view spec) {
    // The whole list is replaced, so nothing of an earlier spec survives.
    installed_segments = parse_segments(spec);
}

double delta_t_model(double jd) {
    const double year = jd_to_year(jd);
    if (const std::optional<double> seconds = evaluate(installed_segments, year))
        return *seconds;
    if (year >= kFirstTableYear)
        return tabulated_delta_t(year);
    // Parsed once, on the first date before 1620 that the installed segments don't cover.
    static const std::vector<Segment> early_segments = parse_segments(kEarlySpec);
    // The early segments join without gaps up to 1620. The 0 is for a year that matches none of
    // them, such as a NaN, which fails each comparison.
    return evaluate(early_segments, year).value_or(0);
}

double delta_t_seconds(double jd) {
    return get_eop_values(jd, kEopDeltaT).delta_t;
}

}  // namespace zelvanor
