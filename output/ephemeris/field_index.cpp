/*
 * Decodes a packed index of survey pointings from bytes in memory. `parse_field_index` decodes the
 * groups at once but keeps the fields as raw bytes, which `FieldIndex::field` decodes one at a
 * time, using the group for the time. The bytes must therefore outlive the index, and the index's
 * group list must stay in place while a `SurveyField` points into it.
 */
#include "output/ephemeris/field_index.h"

#include <bit>
#include <cstdint>

#include "lib/support/mapped_file.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

// Numbers are read as they lie in the file, with no swapping of bytes.
static_assert(std::endian::native == std::endian::little);

constexpr size_t kLongestCountLine = 99;
constexpr size_t kGroupBytes = 37;
constexpr size_t kFieldBytes = 18;
constexpr size_t kCodeBytes = 4;
constexpr double kFullScale = 2e9;

bool is_plausible_jd(double jd) {
    return jd > 2e6 && jd < 3e6;
}

bool is_plausible_size(double radians) {
    return radians >= 0 && radians <= kTwoPi;
}

// Shortens `record` by what it read, so the order of the calls is the layout of the record.
template <typename T>
T take_value(std::string_view& record) {
    const T value = value_at_offset<T>(record, 0).value_or(0);
    record = slice(record, sizeof(T));
    return value;
}

FieldGroup decode_group(std::string_view record) {
    FieldGroup group;
    group.height = take_value<double>(record);
    group.width = take_value<double>(record);
    group.first_jd = take_value<double>(record);
    group.last_jd = take_value<double>(record);
    const std::string_view code = slice(record, 0, kCodeBytes);
    // Without a NUL all four characters stay, and `is_usable` checks the length later.
    group.obscode = code.substr(0, code.find('\0'));
    record = slice(record, kCodeBytes);
    group.file_number = take_value<std::int8_t>(record);
    return group;
}

}  // namespace

bool FieldGroup::is_usable() const {
    return obscode.size() == kStationColumns.width() && is_valid_station_code(obscode) &&
           is_plausible_size(height) && is_plausible_size(width) && is_plausible_jd(first_jd) &&
           is_plausible_jd(last_jd);
}

size_t FieldIndex::field_count() const {
    // Rounds up: 37 bytes count as 3 records, though `field` returns nothing for the last.
    return (records.size() + kFieldBytes - 1) / kFieldBytes;
}

std::optional<SurveyField> FieldIndex::field(size_t number) const {
    std::string_view record = slice(records, number * kFieldBytes, kFieldBytes);
    if (record.size() < kFieldBytes)
        return std::nullopt;
    const double ra = take_value<std::int32_t>(record) * kTwoPi / kFullScale;
    const double dec = take_value<std::int32_t>(record) * kPi / kFullScale;
    const double time_fraction = take_value<std::int32_t>(record) / kFullScale;
    const long name_offset = take_value<std::int32_t>(record);
    const int group_number = take_value<std::int8_t>(record);
    // The group number is a signed byte, so it can be negative; it has to be checked before it
    // indexes `groups`.
    if (group_number < 0 || group_number >= std::ssize(groups) || std::fabs(dec) > kHalfPi)
        return std::nullopt;

    const FieldGroup& group = groups[group_number];
    // A raw time of 1e9 is a fraction of 0.5, halfway through the group's span. The integer can
    // also be negative or exceed 2e9, hence the check of the resulting date.
    const double jd = group.first_jd + (group.last_jd - group.first_jd) * time_fraction;
    if (!group.is_usable() || !is_plausible_jd(jd))
        return std::nullopt;
    return SurveyField{{ra, dec}, jd, name_offset, &group};
}

std::optional<FieldIndex> parse_field_index(std::string_view bytes) {
    const size_t line_end = slice(bytes, 0, kLongestCountLine).find('\n');
    if (line_end == std::string_view::npos)
        return std::nullopt;
    const int n_groups = text_to_int(bytes.substr(0, line_end));
    bytes.remove_prefix(line_end + 1);
    // Dividing the size, rather than multiplying the count, cannot overflow. The test for a count
    // below 1 comes first, so no negative number reaches the cast.
    if (n_groups < 1 || bytes.size() / kGroupBytes < static_cast<size_t>(n_groups))
        return std::nullopt;

    FieldIndex index;
    for (int i = 0; i < n_groups; ++i, bytes.remove_prefix(kGroupBytes))
        index.groups.push_back(decode_group(bytes.substr(0, kGroupBytes)));
    index.records = bytes;
    return index;
}

}  // namespace zelvanor
