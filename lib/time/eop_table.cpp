/*
 * Parses fixed-width lines into one series per quantity and interpolates those series at a given
 * JD. Loading checks the lines, appends them row by row and keeps the result as the single table
 * that the lookups share. Position i in a series stands for the day first_mjd + i, and the dates
 * of later lines are not compared with it, so the rows must be consecutive days. Where the table
 * can't supply Delta-T, the lookup takes it from the model.
 */
#include "lib/time/eop_table.h"

#include <cmath>
#include <string>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/interpolation.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

// The layout of a line (IERS, readme.finals), as zero-based offsets.
constexpr size_t kLineBytes = 188;  // with its line feed

struct Column {
    size_t offset;
    size_t width;
};
constexpr Column kMjdColumn = {7, 8};
constexpr Column kPoleXColumn = {18, 9};
constexpr Column kPoleYColumn = {37, 9};
constexpr Column kUt1MinusUtcColumn = {58, 10};
constexpr Column kOffsetXColumn = {97, 9};
constexpr Column kOffsetYColumn = {116, 9};
// These are the last three characters of the MJD column, which starts at 7 and is 8 wide.
constexpr size_t kMjdFractionOffset = 12;
constexpr size_t kPoleFlagOffset = 16;
constexpr size_t kPoleXPointOffset = 20;
constexpr size_t kNutationFlagOffset = 95;
constexpr char kMeasuredFlag = 'I';

/// One entry a day. The pole offsets may end before the other series.
struct EopTable {
    int first_mjd = 0;
    int last_final_mjd = 0;
    std::vector<double> x, y, delta_t, dx, dy;
};

// Empty until a load succeeds and again after a release or a failed load.
std::optional<EopTable> loaded_table;

double value_in(std::string_view line, Column column) {
    return text_to_double(slice(line, column.offset, column.width));
}

bool is_data_line(std::string_view line) {
    // The length test must come first, because the direct indexing further on relies on it. The
    // line feed must also be the first one in the slice, which rejects shorter lines that run
    // together. A blank pole flag ends the data.
    return line.size() == kLineBytes && line.find('\n') == kLineBytes - 1 &&
           slice(line, kMjdFractionOffset, 3) == ".00" && line[kPoleFlagOffset] != ' ' &&
           line[kPoleXPointOffset] == '.' && line[kPoleXColumn.offset + kPoleXColumn.width] == ' ';
}

void append_row(EopTable& table, std::string_view line, double first_tt_minus_utc) {
    // Must run before the pushes below, while the size of x is still this row's index.
    if (line[kPoleFlagOffset] == kMeasuredFlag)
        table.last_final_mjd = table.first_mjd + static_cast<int>(table.x.size());
    table.x.push_back(value_in(line, kPoleXColumn) * kRadiansPerArcsec);
    table.y.push_back(value_in(line, kPoleYColumn) * kRadiansPerArcsec);

    // UT1 - UTC jumps at each leap second; TT - UT1 does not, which tells how many have passed.
    double delta_t = first_tt_minus_utc - value_in(line, kUt1MinusUtcColumn);
    // With a first TT - UTC of 44.184, a UT1 - UTC of -0.7 gives 44.884. If a leap second then
    // lifts it to 0.3, the raw value is 43.884, the rounded difference is 1 and the sum is 44.884
    // again. The first row has no predecessor and stands as it is.
    if (!table.delta_t.empty())
        delta_t += std::round(table.delta_t.back() - delta_t);
    table.delta_t.push_back(delta_t);

    // dx and dy are indexed by day like x, so the rows with this flag must form one run from the
    // first row on.
    if (line[kNutationFlagOffset] != ' ') {
        constexpr double kRadiansPerMilliarcsec = kRadiansPerArcsec / 1000;
        table.dx.push_back(value_in(line, kOffsetXColumn) * kRadiansPerMilliarcsec);
        table.dy.push_back(value_in(line, kOffsetYColumn) * kRadiansPerMilliarcsec);
    }
}

std::optional<EopTable> parse_finals(std::string_view text) {
    // The first row must hold measured values; text that fails this is not taken for a finals
    // file.
    if (char_at(text, kPoleFlagOffset) != kMeasuredFlag)
        return std::nullopt;
    EopTable table;
    table.first_mjd = text_to_int(slice(text, kMjdColumn.offset, kMjdColumn.width));
    // A tenth of a day past midnight keeps the lookup clear of the boundary at which a leap second
    // takes effect.
    const double first_tt_minus_utc = tt_utc_difference(table.first_mjd + kMjdOffset + 0.1);
    for (size_t offset = 0; is_data_line(slice(text, offset, kLineBytes)); offset += kLineBytes)
        append_row(table, slice(text, offset, kLineBytes), first_tt_minus_utc);
    return table;
}

EopValues interpolate(const EopTable& table, double jd, int items) {
    const double day = jd - (table.first_mjd + kMjdOffset);
    EopValues values;
    const auto fill = [&](EopItem item, const std::vector<double>& series, double& value) {
        if (!(items & item))
            return;
        const CubicValue cubic = cubic_table_interpolate(series, day);
        // Outside the interior of its series an item keeps the value 0 and has its bit set in the
        // missing mask. Pole offsets can thus be missing on a day when polar motion is present.
        if (cubic.place == TablePlace::kInterior)
            value = cubic.value;
        else
            values.missing |= item;
    };
    fill(kEopPoleX, table.x, values.x);
    fill(kEopPoleY, table.y, values.y);
    fill(kEopDeltaT, table.delta_t, values.delta_t);
    fill(kEopOffsetX, table.dx, values.dx);
    fill(kEopOffsetY, table.dy, values.dy);
    return values;
}

}  // namespace

int load_eop_file(std::string_view path, size_t minimum_rows) {
    // Released before reading, so that each failure return leaves no table behind.
    release_eop_table();
    const std::string text = read_program_file(path, "rb").value_or("");
    if (text.empty())
        return kEopFileUnreadable;
    std::optional<EopTable> table = parse_finals(text);
    if (!table || table->x.size() < minimum_rows)
        return kEopFileInvalid;
    loaded_table = std::move(table);
    // The line that ended the data has been read too, unless the file ended first.
    const size_t rows = loaded_table->x.size();
    // With 2 rows and at least 3 lines' worth of bytes, lines_read is 3 and the result is
    // first_mjd + 1, the day of the last row. If the text ends right after the rows, the result is
    // one day less.
    const size_t lines_read = text.size() >= (rows + 1) * kLineBytes ? rows + 1 : rows;
    const int last_line_mjd = loaded_table->first_mjd + static_cast<int>(lines_read) - 1;
    return last_line_mjd - 1;
}

void release_eop_table() {
    loaded_table.reset();
}

std::optional<EopCoverage> eop_coverage() {
    if (!loaded_table)
        return std::nullopt;
    const EopTable& table = *loaded_table;
    return EopCoverage{
        .first_mjd = table.first_mjd,
        .end_mjd = table.first_mjd + static_cast<int>(table.x.size()),
        .pole_offset_end_mjd = table.first_mjd + static_cast<int>(table.dx.size()),
        .last_final_mjd = table.last_final_mjd,
    };
}

EopValues get_eop_values(double jd, int items) {
    // kNoEopTable is -1, which has each bit set, so the Delta-T test below also holds when no
    // table is loaded.
    EopValues values =
        loaded_table ? interpolate(*loaded_table, jd, items) : EopValues{.missing = kNoEopTable};
    if (items & values.missing & kEopDeltaT)
        values.delta_t = delta_t_model(jd);
    return values;
}

}  // namespace zelvanor
