/*
 * Turns a row of an RWO file into an 80-column observation line, or into a pair of lines for
 * radar. rwo_to_mpc checks the general shape, lines up rows that have the wider name field, starts
 * a new line from the packed name and hands both to convert_row, which picks a converter by row
 * length and by fixed points, colons and letters. The converters fill the new line column by
 * column. The caller's line is replaced only when one succeeds, so a row that fails halfway leaves
 * it untouched. Biases and sigmas, which have no columns in the new line, are returned beside it.
 */
#include "obs/formats/rwo.h"

#include <algorithm>
#include <cmath>

#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/satellite_offset.h"

// In this file `row` is an input line, whose columns are given as bare numbers next to what they
// hold, and `line` is the 80-column line made from it.

namespace zelvanor {
namespace {

constexpr std::size_t kRovingRowLength = 68;  // the shortest row
constexpr std::size_t kShortestOpticalRow = 193;
constexpr std::size_t kRowLengthWithReference = 203;
// Used for a right ascension or declination sigma that the row leaves out or gives out of range. A
// magnitude sigma falls back to 0 instead.
constexpr double kUnstatedSigma = 1.2;  // arcsec

/// Recent files have a name field that is wider by this much, and are otherwise the same.
constexpr std::size_t kWideNameExtra = 3;

double number_at(std::string_view row, std::size_t column) {
    return text_to_double(from_column(row, column));
}

bool has_points_at(std::string_view row, std::initializer_list<std::size_t> columns) {
    return std::all_of(columns.begin(), columns.end(),
                       [&](std::size_t column) { return column_char(row, column) == '.'; });
}

/// True when "YYYY " starts in column 18 and the kind of observation stands in column 12.
bool has_row_shape(std::string_view row) {
    return is_upper(column_char(row, 12)) && column_char(row, 13) == ' ' && column_char(row, 17) == ' ' &&
           leading_digits(from_column(row, 18)).count == 4 && column_char(row, 22) == ' ';
}

/// The name stands without blanks: "433" or "2020BX12".
std::string packed_designation_of(std::string_view name) {
    // An all-digit name is a number and goes to pack_designation in parentheses, "433" as "(433)".
    // This test must come first, since a four-digit number would otherwise pass for a year below.
    if (is_all_digits(name))
        return pack_designation("(" + std::string(name) + ")").field;
    // A provisional name gets back the blank after its year: "2020BX12" becomes "2020 BX12". Names
    // that do not start with exactly four digits are passed on unchanged.
    std::string text(name);
    if (leading_digits(name).count == 4)
        text.insert(4, " ");
    return pack_designation(text).field;
}

/// The date as a century letter and YYMMDD.
std::string packed_date(std::string_view row) {
    // The first two digits of the year become one base-62 digit, 20 being 'K', so 2020 03 14 gives
    // "K200314".
    std::string date(1, base62_char(text_to_int(column_text(row, {18, 19}))));
    for (const Columns part : {Columns{20, 21}, Columns{23, 24}, Columns{26, 27}})
        date += column_text(row, part);
    return date;
}

/// A day fraction of more than six digits only fits after a packed date.
void copy_day_fraction_time(std::string_view row, std::string& line) {
    // The decimals start in column 29, so column 35 would hold the seventh. Column 34 is tested as
    // well because offset and roving rows start their next field in column 35, and that must not
    // pass for a decimal. Both branches give 17 characters: the full date with six decimals, or
    // seven for the packed date, the point and nine decimals.
    if (column_char(row, 34) == ' ' || column_char(row, 35) == ' ')
        put_columns(line, kTimeColumns, column_text(row, {18, 34}));
    else
        put_columns(line, kTimeColumns, packed_date(row).append(column_text(row, {28, 37})));
}

std::string_view closing_station_code(std::string_view row) {
    return row.substr(row.size() - kStationCodeLength);
}

// ---- Optical rows

bool is_optical_row(std::string_view row) {
    // Column 132 is the point of the declination sigma and column 123 the 'E' of the declination
    // accuracy. One of them is enough, so a row without a stated sigma is still recognised.
    return row.size() >= kShortestOpticalRow && has_points_at(row, {28, 59}) &&
           (column_char(row, 132) == '.' || column_char(row, 123) == 'E');
}

/// Rows pad every angle to the full width. An accuracy of `mantissa` times a power of ten tells how
/// many of the digits were never measured: none at 10^-2, and one more for each higher power.
int padding_digits(std::string_view accuracy, std::string_view mantissa, int most) {
    if (!accuracy.starts_with(mantissa))
        return 0;
    // "1.500E-01" leaves -1, and -1 + 2 gives one padding digit. A count outside 0 to `most` gives
    // 0, so that an odd accuracy costs no digits.
    const int count = text_to_int(accuracy.substr(mantissa.size())) + 2;
    return count >= 0 && count <= most ? count : 0;
}

// Digits are cut only when everything to be cut is zeros or the point. With a padding of 2, "12 34
// 56.700" becomes "12 34 56.7", but "12 34 56.780" is kept whole because the '8' was evidently
// measured. `padding` must not exceed the length of the angle, or the subtraction wraps around.
void copy_angle(std::string_view angle, int padding, Columns columns, std::string& line) {
    const std::size_t kept = angle.size() - padding;
    const bool only_zeros = angle.find_first_not_of("0.", kept) == std::string_view::npos;
    put_columns(line, columns, only_zeros ? angle.substr(0, kept) : angle);
}

void copy_position(std::string_view row, std::string& line) {
    // A second of right ascension is 15 arcseconds, hence the mantissa 1.5: an accuracy of
    // 1.500E-01 is 0.01 s, which leaves two of the three decimals. Declination is in arcseconds
    // with two decimals, so its mantissa is 1 and at most two digits go.
    const int ra_padding = padding_digits(column_text(row, {65, 73}), "1.500E", 3);
    const int dec_padding = padding_digits(column_text(row, {118, 126}), "1.000E", 2);
    // With all three decimals of the second, the point goes too.
    copy_angle(column_text(row, {51, 62}), ra_padding == 3 ? 4 : ra_padding, kRaColumns, line);
    copy_angle(column_text(row, {104, 115}), dec_padding, kDecColumns, line);
}

/// Older rows have no catalogue letter, and their last fields stand four columns earlier.
void copy_trailing_fields(std::string_view row, std::string& line) {
    // In an older row column 177 already holds the first character of the station code, so a blank
    // there shows the newer layout. Every later column in this function depends on this choice.
    const bool has_catalogue = column_char(row, 177) == ' ';
    if (has_catalogue)
        put_column(line, kCatalogueColumn, column_char(row, 179));
    put_columns(line, kStationColumns, from_column(row, has_catalogue ? 181 : 177));
    if (column_char(row, has_catalogue ? 195 : 191) == '0')
        put_column(line, kExclusionColumn, 'x');

    const bool has_reference = row.size() >= kRowLengthWithReference;
    put_columns(line, kReferenceColumns, has_reference ? from_column(row, 199) : kRwoReference);
    // A row with a reference of its own does not get kRwoReference, so columns 59 to 62 carry the
    // mark of its origin instead.
    if (has_reference)
        put_columns(line, {59, 62}, " rwo");
}

/// The sigma whose field has its point in `point_column`, or `unstated` when the field holds none that a
/// measurement could have.
double stated_sigma(std::string_view row, std::size_t point_column, std::size_t column, double unstated) {
    constexpr double kLargestSigma = 1e9;  // arcseconds or magnitudes
    const double sigma = has_points_at(row, {point_column}) ? number_at(row, column) : unstated;
    // Zero, negative and huge values count as unstated, and so does a NaN, for which both
    // comparisons are false. A caller may therefore divide by a position sigma without a further
    // test.
    return sigma > 0 && sigma < kLargestSigma ? sigma : unstated;
}

RwoWeights read_weights(std::string_view row) {
    return {.ra_bias = number_at(row, 87),
            .dec_bias = number_at(row, 140),
            .ra_sigma = stated_sigma(row, 79, 75, kUnstatedSigma),
            .dec_sigma = stated_sigma(row, 132, 128, kUnstatedSigma),
            .mag_sigma = stated_sigma(row, 166, 165, 0)};
}

// Nothing here rejects a row that is_optical_row has accepted. The two notes change places on the
// way: column 14 of the row is the second note and column 16 the first.
RwoConversion convert_optical_row(std::string_view row, std::string& line) {
    put_column(line, kNote1Column, column_char(row, 16));
    put_column(line, kNote2Column, column_char(row, 14));
    copy_day_fraction_time(row, line);
    copy_position(row, line);
    put_columns(line, kMagnitudeColumns, aligned_magnitude(column_text(row, {157, 161})));
    put_column(line, kBandColumn, column_char(row, 162));
    copy_trailing_fields(row, line);
    return {read_weights(row), ""};
}

// ---- The second rows of spacecraft and roving observers

/// The columns of the three decimal points; nothing when this is not a spacecraft's offset.
std::optional<std::array<std::size_t, 3>> offset_point_columns(std::string_view row) {
    // The two layouts differ in the spacing of the components, 12 columns in the short row and 24
    // in the long one. The exact length is tested along with the points, because the station code
    // is later taken from the end of the row.
    if (column_text(row, {12, 14}) != "S s" || !has_points_at(row, {28}))
        return std::nullopt;
    if (row.size() == 75 && has_points_at(row, {43, 55, 67}))
        return {{43, 55, 67}};
    if (row.size() == 111 && has_points_at(row, {47, 71, 95}))
        return {{47, 71, 95}};
    return std::nullopt;
}

// Builds one component as a sign, padding and the number, by walking back from the decimal point
// to the first digit. "-1234.5" in kilometres becomes "- 1234.5": the padding to five whole digits
// puts the point six places after the sign, the nearest that parse_satellite_offset_line accepts.
// Any character but '-' or a blank before the digits gives nothing, and the whole row is then
// refused.
std::optional<std::string> offset_component_field(std::string_view row, std::size_t point_column,
                                                  bool in_kilometres) {
    constexpr std::size_t kKilometreDigits = 5;
    std::size_t start = point_column;
    while (is_digit(column_char(row, start - 1)))
        --start;
    const char sign = column_char(row, start - 1);
    if (sign != '-' && sign != ' ')
        return std::nullopt;

    std::string field(1, sign == '-' ? '-' : '+');
    const std::size_t whole_digits = point_column - start;
    if (in_kilometres && whole_digits < kKilometreDigits)
        field.append(kKilometreDigits - whole_digits, ' ');
    // The number runs to the next blank, or to the end of the row when there is none.
    const std::string_view number = from_column(row, start);
    return field.append(number.substr(0, number.find(' ')));
}

// A bad component leaves `line` partly filled, which does no harm because rwo_to_mpc then drops
// it. Units other than '1' are copied as they stand and get no padding.
std::optional<RwoConversion> convert_offset_row(std::string_view row,
                                                const std::array<std::size_t, 3>& points, std::string& line) {
    if (debug_level > 2)
        debug_log("Input: '%s'\n", std::string(row).c_str());
    const char units = column_char(row, 35);
    put_column(line, kNote2Column, 's');
    copy_day_fraction_time(row, line);
    put_column(line, kOffsetUnitsColumn, units);
    for (std::size_t axis = 0; axis < points.size(); ++axis) {
        const std::optional<std::string> field = offset_component_field(row, points[axis], units == '1');
        if (!field)
            return std::nullopt;
        put_columns(line, kOffsetComponentColumns[axis], *field);
    }
    put_columns(line, kStationColumns, closing_station_code(row));
    if (debug_level > 2)
        debug_log("Output: '%s'\n", line.c_str());
    return RwoConversion{};
}

bool is_roving_row(std::string_view row) {
    return row.size() == kRovingRowLength && column_char(row, 14) == 'v' && has_points_at(row, {28, 38, 49});
}

RwoConversion convert_roving_row(std::string_view row, std::string& line) {
    put_column(line, kNote2Column, 'v');
    copy_day_fraction_time(row, line);
    // Longitude, latitude and altitude. The widths add up to 2 + 10 + 1 + 10 + 1 + 5 = 29
    // characters, exactly columns 33 to 61, so a change to the format must keep that sum.
    put_columns(
        line, {33, 61},
        format_text("1 %10.6f %+10.6f %5.0f", number_at(row, 35), number_at(row, 46), number_at(row, 56)));
    put_columns(line, kStationColumns, closing_station_code(row));
    return {};
}

// ---- Radar rows

struct RadarSite {
    int number;
    std::string_view code;
};

/// JPL's numbers for the radar antennas.
constexpr RadarSite kRadarSites[] = {{-1, "251"},  {-2, "254"},  {-9, "256"},  {-13, "252"},
                                     {-14, "253"}, {-25, "257"}, {-35, "d35"}, {-36, "d36"},
                                     {-38, "255"}, {-43, "d43"}, {-47, "d47"}, {-73, "273"}};

// The colons are those of a clock time in columns 29 to 36, which optical rows do not have. 'R' is
// a range and 'V' a range rate.
bool is_radar_row(std::string_view row) {
    const char kind = column_char(row, 12);
    return (row.size() == 118 || row.size() == 125) && (kind == 'R' || kind == 'V') &&
           column_char(row, 31) == ':' && column_char(row, 34) == ':';
}

/// Rows of 118 characters give an observatory code, the longer ones an antenna number. Empty for
/// an unknown antenna.
std::string_view radar_site_code(std::string_view row, Columns code_columns, std::size_t number_column) {
    if (row.size() == 118)
        return column_text(row, code_columns);
    const int number = text_to_int(from_column(row, number_column));
    for (const RadarSite& site : kRadarSites)
        if (site.number == number)
            return site.code;
    return "";
}

/// In MHz. The row gives a range rate, which is turned into a Doppler shift and later back with the
/// same frequency, so for an unlisted transmitter any value serves.
double transmitter_frequency(std::string_view code, int year) {
    constexpr double kUnlistedFrequency = 5000;
    if (code == "251")
        return year == 1975 ? 430 : 2380;
    if (code == "252" || code == "253" || code == "255" || code == "257")
        return year > 1998 ? 8560 : year > 1990 ? 8510 : year > 1974 ? 8495 : 2388;
    if (code == "254")
        return 7840;
    if (code == "272")
        return 929;
    // The one frequency here with a second decimal, and so the one for which put_frequency writes
    // to the second line.
    return code == "d47" ? 7159.45 : kUnlistedFrequency;
}

/// The first line takes the frequency to one decimal, the second line the next decimal.
void put_frequency(double megahertz, std::string& first, std::string& second) {
    // Works in hundredths of a megahertz, padded to seven digits. 2380 gives "0238000", is cut to
    // "02380" and ends as " 2380" on the first line alone. 7159.45 gives "0715945", of which "
    // 71594" goes to the first line and "5" to the second. The frequency must not be zero, since
    // blanking the leading zeros needs a digit to stop at.
    std::string digits = format_text("%07.0f", megahertz * 100);
    if (digits.ends_with("00"))
        digits.resize(5);
    std::fill_n(digits.begin(), digits.find_first_not_of('0'), ' ');
    put_columns(first, kRadarFrequencyColumns, digits);
    put_columns(second, kRadarFrequencyColumns, slice(digits, kRadarFrequencyColumns.width()));
}

struct RadarMeasurement {
    double value;
    double sigma;
};

// A range of 1000000 km is a round trip of 6.6712819 s. The value is written in units of 10 ns,
// here 667128190, and the sigma in ns. The sigma ends one column further right, so both have their
// unwritten microsecond point after column 43.
void put_delay(RadarMeasurement range_km, std::string& first, std::string& second) {
    constexpr double kRoundTripSecondsPerKm = 2 / kSpeedOfLightKmPerSecond;
    const double delay = range_km.value * kRoundTripSecondsPerKm;
    const double sigma = range_km.sigma * kRoundTripSecondsPerKm;
    if (debug_level > 2)
        debug_log("%s: round trip %f +/- %f microseconds\n", first.c_str(), delay * 1e6, sigma * 1e6);
    put_columns(first, {33, 45}, format_text("%13.0f", delay * 1e8));
    put_columns(second, {35, 46}, format_text("%12.0f", sigma * 1e9));
}

// The factor of 2 is for the way out and back. A growing range lowers the frequency, hence the
// minus sign. At 2380 MHz, 1000 km per day gives -183.769 Hz, written in millihertz as '-' in
// column 48 and 183769 at the right end of columns 49 to 61.
void put_doppler(RadarMeasurement km_per_day, double megahertz, std::string& first, std::string& second) {
    const double hertz_per_unit = 2 * megahertz * 1e6 / (kSpeedOfLightKmPerSecond * kSecondsPerDay);
    const double shift = -km_per_day.value * hertz_per_unit;
    const double sigma = km_per_day.sigma * hertz_per_unit;
    if (debug_level > 2)
        debug_log("%s: Doppler %f +/- %f Hz\n", first.c_str(), shift, sigma);
    put_columns(first, {48, 61}, format_text("%c%13.0f", shift < 0 ? '-' : '+', std::fabs(shift) * 1e3));
    put_columns(second, {49, 61}, format_text("%13.0f", sigma * 1e3));
}

// Gives "K200314:123456" for 12:34:56. The colon after the packed date is what makes
// read_time_field choose the clock form.
std::string clock_time(std::string_view row) {
    std::string time = packed_date(row) + ':';
    for (const Columns part : {Columns{29, 30}, Columns{32, 33}, Columns{35, 36}})
        time += column_text(row, part);
    return time;
}

std::optional<RwoConversion> convert_radar_row(std::string_view row, std::string& line) {
    // take_double moves `numbers` past what it reads, so the value must be taken before the sigma.
    // Everything that can fail is settled before the line is written to.
    std::string_view numbers = from_column(row, 37);
    const std::optional<double> value = take_double(numbers);
    const std::optional<double> sigma = take_double(numbers);
    const std::string_view transmitter = radar_site_code(row, {100, 102}, 103);
    const std::string_view receiver = radar_site_code(row, {104, 106}, 108);
    if (!value || !sigma || transmitter.empty() || receiver.empty())
        return std::nullopt;

    put_columns(line, kTimeColumns, clock_time(row));
    put_columns(line, kRadarTransmitterColumns, transmitter);
    if (receiver == "251" || receiver == "253")
        put_columns(line, kReferenceColumns, "JPLRS");
    put_columns(line, kStationColumns, receiver);
    // The copy is made once the name, time, stations and reference are in place, so that both
    // lines of the pair share them, and before the notes, in which they differ.
    std::string second = line;
    put_column(line, kNote2Column, 'R');
    put_column(second, kNote2Column, 'r');
    const bool from_surface = column_char(row, 14) == 's';
    put_column(second, kRadarBouncePointColumn, from_surface ? 'S' : 'C');

    const double frequency = transmitter_frequency(transmitter, text_to_int(column_text(row, {18, 21})));
    put_frequency(frequency, line, second);
    if (column_char(row, 12) == 'R')
        put_delay({*value, *sigma}, line, second);
    else
        put_doppler({*value, *sigma}, frequency, line, second);
    return RwoConversion{std::nullopt, second};
}

// The row lengths of the four kinds do not overlap, so a row passes at most one of these tests.
// Nothing is returned both for an unknown kind and for a row that its converter refuses.
std::optional<RwoConversion> convert_row(std::string_view row, std::string& line) {
    if (is_optical_row(row))
        return convert_optical_row(row, line);
    if (const auto points = offset_point_columns(row))
        return convert_offset_row(row, *points, line);
    if (is_roving_row(row))
        return convert_roving_row(row, line);
    if (is_radar_row(row))
        return convert_radar_row(row, line);
    return std::nullopt;
}

}  // namespace

// The first test turns away most foreign lines before any parsing, including those that already
// have 80 columns. It also guarantees enough characters for the substr and remove_prefix calls
// below.
std::optional<RwoConversion> rwo_to_mpc(std::string& line) {
    if (line.size() < kRovingRowLength || line.size() == kObsLineLength || line[0] != ' ')
        return std::nullopt;
    std::string_view row = line;
    // `name` and `row` are views into `line`, so `line` must not change until the conversion is
    // done. The name is taken before the shift below, which would cut off its start.
    const std::string_view name = row.substr(1, row.find(' ', 1) - 1);
    // A row that does not fit as it stands gets a second try with the extra name columns removed.
    // After that the column numbers hold for both layouts.
    if (!has_row_shape(row))
        row.remove_prefix(kWideNameExtra);
    if (name.empty() || !has_row_shape(row))
        return std::nullopt;
    if (debug_level > 2)
        debug_log("rwo_to_mpc: Input: '%s'\n", line.c_str());

    std::string converted = fixed_width(packed_designation_of(name), kObsLineLength);
    std::optional<RwoConversion> conversion = convert_row(row, converted);
    if (conversion)
        line = converted;
    else
        debug_log("Skipped an unreadable RWO line:\n%s\n", line.c_str());
    return conversion;
}

// Only the start of the line is compared, with its blanks exactly as written here.
bool declares_rwo_error_model(std::string_view line) {
    return line.starts_with("errmod  = 'fcct14'") || line.starts_with("errmod  = 'vfcc17'");
}

}  // namespace zelvanor
