/*
 * Opens a binary ephemeris file and hands out its constants and its records of coefficients.
 * Opening maps the file, settles the byte order from one count in the header, reads the numbers at
 * fixed offsets and refuses the file unless its items fit within a record. The later calls compute
 * their offsets from the stored header, so it must stay as it was read. The steps of `read_header`
 * depend on their order: the record size needs the item pointers, and the search for undeclared
 * names needs the record size.
 */
#include "lib/bodies/jpl_file.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Byte offsets and sizes in the header record.
constexpr size_t kTitleBytes = 84;
// Three title lines of 84 bytes come first. The first block of 400 names, 6 bytes each, ends at
// 2652, where the dates begin.
constexpr size_t kNamesOffset = 252;
constexpr size_t kFirstJdOffset = 2652;
constexpr size_t kLastJdOffset = 2660;
constexpr size_t kStepOffset = 2668;
constexpr size_t kConstantCountOffset = 2676;
constexpr size_t kAuOffset = 2680;
constexpr size_t kMassRatioOffset = 2688;
constexpr size_t kPointersOffset = 2696;
// The twelve pointers before it end at 2840, and four other bytes lie in between, so this one
// cannot be read in the same loop.
constexpr size_t kLibrationPointerOffset = 2844;
constexpr size_t kLaterNamesOffset = 2856;
constexpr size_t kNameBytes = 6;
constexpr size_t kPointerBytes = 12;

constexpr int kNamesInFirstBlock = 400;
constexpr std::uint32_t kMaxConstants = 65536;
constexpr int kFirstVersionWithLaterItems = 430;
constexpr long kDatesPerRecord = 2;
constexpr int kMaxIntervals = 1024;
constexpr size_t kRecordsBeforeData = 2;

// Every published ephemeris has its Earth/Moon mass ratio in this range.
constexpr double kLowestMassRatio = 81.30055;
constexpr double kHighestMassRatio = 81.3008;

/// The numbers of a file; those past its end read 0.
struct NumberReader {
    std::string_view bytes;
    bool swap;

    template <typename T>
    T at(size_t offset) const {
        using Bytes = std::array<char, sizeof(T)>;
        Bytes value = value_at_offset<Bytes>(bytes, offset).value_or(Bytes{});
        if (swap)
            std::reverse(value.begin(), value.end());
        return std::bit_cast<T>(value);
    }

    JplItemPointer pointer_at(size_t offset) const {
        return {at<std::int32_t>(offset), at<std::int32_t>(offset + 4), at<std::int32_t>(offset + 8)};
    }
};

std::string first_word(std::string_view text) {
    const std::vector<std::string_view> words = split_words(trim_trailing_blanks(text));
    return std::string(words.empty() ? "" : words.front());
}

/// "INPOP10b" or "JPL Planetary Ephemeris DE405/LE405".
void read_title(JplHeader& header, std::string_view title) {
    constexpr std::string_view kInpop = "INPOP";
    constexpr std::string_view kJplLeadIn = "JPL Planetary Ephemeris ";
    constexpr size_t kMaxNameLength = 30;
    const bool inpop = title.starts_with(kInpop);
    const std::string_view name = slice(title, inpop ? 0 : kJplLeadIn.size(), kMaxNameLength);
    header.name = first_word(name);
    // For "DE405/LE405" the number is read from "405" on, for "INPOP10b" from "10b" on.
    header.version = text_to_int(slice(name, inpop ? kInpop.size() : std::string_view("DE").size()));
}

void read_numbers(JplHeader& header, const NumberReader& numbers) {
    header.swap_bytes = numbers.swap;
    header.first_jd = numbers.at<double>(kFirstJdOffset);
    header.last_jd = numbers.at<double>(kLastJdOffset);
    header.days_per_record = numbers.at<double>(kStepOffset);
    header.n_constants = numbers.at<std::int32_t>(kConstantCountOffset);
    header.km_per_au = numbers.at<double>(kAuOffset);
    header.earth_moon_mass_ratio = numbers.at<double>(kMassRatioOffset);
    for (int item = 0; item < kJplItemLibrations; ++item)
        header.items[item] = numbers.pointer_at(kPointersOffset + item * kPointerBytes);
    header.items[kJplItemLibrations] = numbers.pointer_at(kLibrationPointerOffset);
}

// Index 399 gives 252 + 399 x 6 = 2646; index 400 jumps to 2856, behind the dates and pointers.
size_t name_offset(int index) {
    return index < kNamesInFirstBlock ? kNamesOffset + index * kNameBytes
                                      : kLaterNamesOffset + (index - kNamesInFirstBlock) * kNameBytes;
}

// No coefficients means that the item is absent, and its intervals then do not matter. The limits
// keep an item to 18 x 1024 x 3 = 55296 doubles, so the products and sums built from the counts
// cannot overflow.
bool has_sound_counts(const JplItemPointer& pointer) {
    return pointer.n_coefficients == 0 ||
           (pointer.n_coefficients > 0 && pointer.n_coefficients <= kMaxChebyshevCoefficients &&
            pointer.n_intervals > 0 && pointer.n_intervals <= kMaxIntervals);
}

/// 0 for an item with unsound counts.
long doubles_of_item(const JplHeader& header, int item) {
    const JplItemPointer& pointer = header.items[item];
    if (!has_sound_counts(pointer))
        return 0;
    return static_cast<long>(pointer.n_coefficients) * pointer.n_intervals * jpl_item_components(item);
}

/// The last two items have their pointers behind the names. Not every file that could have them
/// does, so they count only when each starts where the item before it ends.
bool read_later_pointers(JplHeader& header, const NumberReader& numbers) {
    // The result is true here because the file simply counts as lacking the two items. A declared
    // count of 400 may be too low, so it does not tell where the names end.
    if (header.version < kFirstVersionWithLaterItems || header.n_constants == kNamesInFirstBlock)
        return true;
    // The first block keeps its full size even when it holds fewer names, hence at least 400. With
    // 572 constants the pointers start at 2856 + 172 x 6 = 3888.
    const size_t offset = name_offset(std::max(header.n_constants, kNamesInFirstBlock));
    if (numbers.bytes.size() < offset + 2 * kPointerBytes)
        return false;
    header.items[kJplItemLunarMantle] = numbers.pointer_at(offset);
    header.items[kJplItemTtMinusTdb] = numbers.pointer_at(offset + kPointerBytes);
    const auto follows_on = [&header](int item) {
        return header.items[item].first == header.items[item - 1].first + doubles_of_item(header, item - 1);
    };
    // Both are cleared if either does not fit, which leaves the file usable without them.
    if (!follows_on(kJplItemLunarMantle) || !follows_on(kJplItemTtMinusTdb))
        header.items[kJplItemLunarMantle] = header.items[kJplItemTtMinusTdb] = {};
    return true;
}

/// Some files declare exactly 400 constants and name more.
void count_undeclared_constants(JplHeader& header, std::string_view bytes) {
    if (header.n_constants != kNamesInFirstBlock)
        return;
    // Needs `doubles_per_record` to be set. The end of the header record bounds the search, which
    // stops at the first name that is cut off or holds a zero byte.
    const std::string_view header_record = slice(bytes, 0, header.record_bytes());
    for (;; ++header.n_constants) {
        const std::string_view name = slice(header_record, name_offset(header.n_constants), kNameBytes);
        if (name.size() < kNameBytes || contains(name, '\0'))
            return;
    }
}

size_t count_doubles_per_record(const JplHeader& header) {
    long count = kDatesPerRecord;
    for (int item = 0; item < kJplItemCount; ++item)
        count += doubles_of_item(header, item);
    return static_cast<size_t>(count);
}

bool is_sound_item(const JplHeader& header, int item) {
    const JplItemPointer& pointer = header.items[item];
    if (pointer.n_coefficients == 0)
        return item > kJplItemSun;  // only the bodies must be there
    // `first` counts from 1 and the two dates come before the items. An item of 168 doubles that
    // starts at 3 ends at 3 - 1 + 168 = 170, which must not pass the end of the record.
    return has_sound_counts(pointer) && pointer.first > kDatesPerRecord &&
           pointer.first - 1 + doubles_of_item(header, item) <= static_cast<long>(header.doubles_per_record);
}

bool has_sound_layout(const JplHeader& header) {
    constexpr double kMaxRecords = 1e9;
    for (int item = 0; item < kJplItemCount; ++item)
        if (!is_sound_item(header, item))
            return false;
    // A step of zero or a NaN makes this infinite or NaN, and the comparisons below then fail.
    const double n_records = (header.last_jd - header.first_jd) / header.days_per_record;
    // The cast turns a negative count of constants into a huge one, so a single comparison rejects
    // both.
    return header.days_per_record > 0 && n_records > 0 && n_records < kMaxRecords &&
           std::isnormal(header.km_per_au) && header.km_per_au > 0 &&
           static_cast<std::uint32_t>(header.n_constants) <= kMaxConstants;
}

JplOpenStatus read_header(JplHeader& header, std::string_view bytes) {
    if (bytes.size() < kTitleBytes)
        return JplOpenStatus::kNoTitle;
    if (bytes.size() < kLaterNamesOffset)
        return JplOpenStatus::kNoHeaderNumbers;
    read_title(header, bytes.substr(0, kTitleBytes));
    NumberReader numbers = {bytes, false};
    // In the wrong byte order a small count reads as a huge one: 572 becomes 1006764032. This has
    // to be settled before the other numbers are read.
    numbers.swap = numbers.at<std::uint32_t>(kConstantCountOffset) > kMaxConstants;
    read_numbers(header, numbers);
    if (!read_later_pointers(header, numbers))
        return JplOpenStatus::kNoLaterPointers;
    // Written as a negated range so that NaN fails too.
    if (!(header.earth_moon_mass_ratio >= kLowestMassRatio &&
          header.earth_moon_mass_ratio <= kHighestMassRatio))
        return JplOpenStatus::kBadMassRatio;
    header.doubles_per_record = count_doubles_per_record(header);
    count_undeclared_constants(header, bytes);
    return has_sound_layout(header) ? JplOpenStatus::kOk : JplOpenStatus::kBadLayout;
}

JplOpenStatus check_constants(const JplHeader& header, size_t file_size) {
    if (file_size < header.record_bytes() + header.n_constants * sizeof(double))
        return JplOpenStatus::kNoConstantValues;
    if (file_size < name_offset(header.n_constants))
        return JplOpenStatus::kNoConstantNames;
    return JplOpenStatus::kOk;
}

}  // namespace

JplOpenResult jpl_open_file(std::string_view path) {
    std::optional<MappedFile> contents = map_program_file(path, "rb");
    if (!contents)
        return {JplOpenStatus::kCannotOpen};
    JplHeader header;
    if (const JplOpenStatus status = read_header(header, contents->bytes()); status != JplOpenStatus::kOk)
        return {status};
    const JplOpenStatus status = check_constants(header, contents->bytes().size());
    // The coefficients can be read without the constants, so the file is handed over even when
    // this status is not `kOk`.
    return {status, JplFile{header, std::move(*contents)}};
}

std::optional<JplConstant> jpl_constant_by_index(const JplFile& file, int index) {
    const std::string_view bytes = file.contents.bytes();
    // Checked again because a file may be open although its constants are out of reach.
    if (index < 0 || index >= file.header.n_constants ||
        check_constants(file.header, bytes.size()) != JplOpenStatus::kOk)
        return std::nullopt;
    const NumberReader numbers = {bytes, file.header.swap_bytes};
    return JplConstant{first_word(slice(bytes, name_offset(index), kNameBytes)),
                       numbers.at<double>(file.header.record_bytes() + index * sizeof(double))};
}

std::span<const double> jpl_data_record(const JplFile& file, size_t index, std::vector<double>& buffer) {
    const JplHeader& header = file.header;
    // Records of 1018 doubles take 8144 bytes each, so data record 0 would start behind two of
    // them, at 16288.
    const std::string_view bytes = slice(
        file.contents.bytes(), (index + kRecordsBeforeData) * header.record_bytes(), header.record_bytes());
    if (bytes.size() < header.record_bytes())
        return {};
    // Nothing is copied: the span points into the mapping and must not outlive it.
    if (!header.swap_bytes)
        return {reinterpret_cast<const double*>(bytes.data()), header.doubles_per_record};
    const NumberReader numbers = {bytes, true};
    // Another swapped read into the same `buffer` overwrites the record returned before.
    buffer.resize(header.doubles_per_record);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = numbers.at<double>(i * sizeof(double));
    return buffer;
}

}  // namespace zelvanor
