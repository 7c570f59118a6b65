/*
 * Turns the text of a date into year, month and day, starting from default values. Text with a
 * separator is cut into two or three fields, which are read as numbers or month names and then
 * given roles; other text is a month name, a weekday name or a lone number. Roles follow from what
 * the fields themselves show, such as a value too large for a day, a name or a fraction, and the
 * flag word settles only what is left open. An error is reported in the status while other members
 * may already be changed, so check the status first.
 */
#include "lib/time/date_fields.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/month_names.h"

namespace zelvanor {
namespace {

constexpr std::string_view kSeparators = " -/";
// An exclusive limit, so that a day with a fraction, such as 31.9, stays below it.
constexpr long double kAboveAnyDay = 32;
constexpr int kNoField = -1;

struct Field {
    long double value = 0;
    bool is_month_name = false;
    bool has_fraction = false;
    bool readable = true;
};
using Fields = std::vector<Field>;

/// Indices into the fields.
struct Roles {
    int year;
    int month;
    int day;
};

Field read_field(std::string_view text) {
    // The reader shortens `rest` by what it took, so the point is looked for in the number alone.
    // Text after the number within the piece is ignored.
    std::string_view rest = text;
    if (const std::optional<long double> number = take_long_double(rest))
        return {.value = *number, .has_fraction = contains(slice(text, 0, text.size() - rest.size()), '.')};
    if (const int month = month_from_name(text))
        return {.value = static_cast<long double>(month), .is_month_name = true};
    return {.readable = false};
}

template <typename Test>
int first_field(const Fields& fields, Test test) {
    const auto found = std::find_if(fields.begin(), fields.end(), test);
    return found == fields.end() ? kNoField : static_cast<int>(found - fields.begin());
}

int month_by_name(const Fields& fields) {
    return first_field(fields, [](const Field& field) { return field.is_month_name; });
}

/// The first negative field, else the largest if it is too large for a day.
int year_by_value(const Fields& fields) {
    // The sign outweighs size: in "-44 3 100" the year is -44, not 100.
    const int negative = first_field(fields, [](const Field& field) { return field.value < 0; });
    if (negative != kNoField)
        return negative;
    // The result is dereferenced below, so there must be at least one field.
    const auto largest = std::max_element(fields.begin(), fields.end(),
                                          [](const Field& a, const Field& b) { return a.value < b.value; });
    return largest->value > kAboveAnyDay ? static_cast<int>(largest - fields.begin()) : kNoField;
}

/// Which of two fields that are the month and the day is the day.
int day_of_pair(const Fields& fields, int first, int second, int flags) {
    const Calendar calendar = calendar_of_date_flags(flags);
    // In these calendars 13 can be a month, so it does not prove that a field is the day.
    const bool thirteen_months = calendar == kHebrewCalendar || calendar == kChineseCalendar;
    const auto too_large_for_month = [&](int index) {
        const long double value = fields[index].value;
        return value > (thirteen_months ? 13 : 12) && value < kAboveAnyDay;
    };
    if (fields[first].is_month_name || fields[second].is_month_name)
        return fields[first].is_month_name ? second : first;
    // In "25 7" the first field is the day whatever the flags say. When both are too large, the
    // second is taken.
    if (too_large_for_month(first) || too_large_for_month(second))
        return too_large_for_month(second) ? second : first;
    if (fields[first].has_fraction || fields[second].has_fraction)
        return fields[second].has_fraction ? second : first;
    return flags & kDateMonthBeforeDay ? second : first;
}

/// For three fields none of which can only be a year.
Roles roles_by_position(const Fields& fields, int flags) {
    // The members are year, month, day, so {2, 1, 0} takes the year from the last field.
    constexpr Roles kYearMonthDay = {0, 1, 2};
    constexpr Roles kYearDayMonth = {0, 2, 1};
    constexpr Roles kDayMonthYear = {2, 1, 0};
    constexpr Roles kMonthDayYear = {2, 0, 1};

    // A month name at either end puts the day in the middle and the year at the far end.
    const int named = month_by_name(fields);
    if (named == 0)
        return kMonthDayYear;
    if (named == 2)
        return kYearDayMonth;
    // Only the day may carry a fraction, so at one end it puts the year at the other.
    if (fields[0].has_fraction)
        return kDayMonthYear;
    if (fields[2].has_fraction)
        return kYearMonthDay;
    // "25 jul 8" is 8 July 25 with kDateYearFirst, otherwise 25 July 8.
    if (named == 1)
        return flags & kDateYearFirst ? kYearMonthDay : kDayMonthYear;
    if (flags & kDateYearFirst)
        return flags & kDateMonthBeforeDay ? kYearMonthDay : kYearDayMonth;
    // "10 11 12" is day 10, month 11, year 12 with kFileDateFlags, but year 10, month 11, day 12
    // with kTypedDateFlags.
    return flags & kDateMonthBeforeDay ? kMonthDayYear : kDayMonthYear;
}

Roles roles_of_three(const Fields& fields, int flags) {
    const int year = year_by_value(fields);
    if (year == kNoField)
        return roles_by_position(fields, flags);
    // The two indices that are not the year, in text order, which day_of_pair needs when the flags
    // decide. "2025 25 7" gives 1 and 2; the day is field 1, which leaves field 2 as the month.
    const int first = year == 0 ? 1 : 0;
    const int second = year == 2 ? 1 : 2;
    const int day = day_of_pair(fields, first, second, flags);
    return {year, day == first ? second : first, day};
}

void assign_three(DateReading& date, const Fields& fields, int flags) {
    const Roles roles = roles_of_three(fields, flags);
    date.year = fields[roles.year].value;
    date.month = fields[roles.month].value;
    date.day = fields[roles.day].value;
}

void assign_two(DateReading& date, const Fields& fields, int flags) {
    const int named = month_by_name(fields);
    const int year = year_by_value(fields);
    if (named != kNoField) {
        // With two fields, 1 - named is the other one. In "jul 8" it is a day and in "jul 2025" a
        // year; the one not given keeps its default. The limit of 0.999 still takes a number a
        // hair under 1 as a day.
        const long double number = fields[1 - named].value;
        date.month = fields[named].value;
        (number > 0.999L && number < kAboveAnyDay ? date.day : date.year) = number;
    } else if (year != kNoField) {
        // The other number is a day of the year: "2025 200" becomes day 200 of January, which runs
        // on into July when converted.
        date.year = fields[year].value;
        date.month = 1;
        date.day = fields[1 - year].value;
    } else {
        const int day = day_of_pair(fields, 0, 1, flags);
        date.day = fields[day].value;
        date.month = fields[1 - day].value;
    }
}

/// At most three pieces. A separator that starts a piece is its sign; after the third piece the
/// text is not split any further.
std::vector<std::string_view> split_fields(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Searching from 1 leaves a leading minus with its number, so "-5-3-8" gives -5, 3 and 8.
    // Trimming the rest makes a run of blanks count as one separator.
    for (size_t end; pieces.size() < 2 && (end = text.find(separator, 1)) != text.npos;) {
        pieces.push_back(trim(text.substr(0, end)));
        text = trim(text.substr(end + 1));
    }
    pieces.push_back(text);
    return pieces;
}

/// For up to three pieces. The first that cannot be read sets `status`.
Fields read_fields(const std::vector<std::string_view>& pieces, TimeTextStatus& status) {
    constexpr TimeTextStatus kBadField[] = {TimeTextStatus::kBadFirstField, TimeTextStatus::kBadSecondField,
                                            TimeTextStatus::kBadThirdField};
    Fields fields;
    for (const std::string_view piece : pieces)
        fields.push_back(read_field(piece));
    // An unreadable field stays in the list as 0, so indices still match the pieces and roles can
    // be given out.
    const int bad = first_field(fields, [](const Field& field) { return !field.readable; });
    if (bad != kNoField)
        status = kBadField[bad];
    return fields;
}

void read_several_fields(DateReading& date, std::string_view text, char separator, int flags) {
    const std::vector<std::string_view> pieces = split_fields(text, separator);
    // There are at least two pieces, because the caller found a separator after the first
    // character. "2025-7-" ends in an empty piece and "2025-7/8" leaves a separator in the second;
    // both keep the default date.
    if (pieces.back().empty() || pieces[1].find_first_of(kSeparators, 1) != text.npos) {
        date.status = TimeTextStatus::kMisplacedSeparator;
        return;
    }
    const Fields fields = read_fields(pieces, date.status);
    if (fields.size() == 3)
        assign_three(date, fields, flags);
    else
        assign_two(date, fields, flags);
}

/// YYYYMMDD or YYMMDD, with a fraction of a day.
void assign_run_together(DateReading& date, long double number) {
    // 20250708.5 gives 202507, which splits into 2025 and 7; the day is the rest, 8.5.
    const long double year_and_month = std::floor(number / 100);
    date.year = std::floor(year_and_month / 100);
    date.month = year_and_month - 100 * date.year;
    date.day = number - 100 * year_and_month;
}

/// The meaning of a lone number follows from how many digits stand before its point.
void read_lone_number(DateReading& date, std::string_view word) {
    constexpr int kLastShortYearAfter2000 = 39;
    // Counted before the number is taken off the word. A leading sign or point gives 0 digits and
    // so an unknown word.
    const size_t digits = std::min(word.find_first_not_of("0123456789"), word.size());
    const long double number = take_long_double(word).value_or(0);
    if (digits == 0 || digits > 8 || !word.empty()) {
        date.status = TimeTextStatus::kUnknownWord;
    } else if (digits <= 2) {
        date.day = number;
    } else if (digits == 3) {
        date.month = 1;
        date.day = number;
    } else if (digits <= 5 && number == std::floor(number)) {
        // "2025" means January 1, while "2025.57" is an instant within the year.
        date = {.year = number, .month = 1, .day = 1};
    } else if (digits <= 5) {
        date.instant = decimal_year_to_days(number);
    } else if (digits == 7) {
        // 2460884.5 becomes 9339.5. The year, month and day still hold the defaults here, so a
        // caller must look at `instant` first.
        date.instant = number - kJ2000;
        date.status = TimeTextStatus::kAbsolute;
    } else {
        assign_run_together(date, number);
        // Two-digit years run from 1940 to 2039: 250708 is in 2025 and 990101 in 1999.
        if (digits == 6)
            date.year += date.year <= kLastShortYearAfter2000 ? 2000 : 1900;
    }
}

CalendarDate nearest_weekday(const CalendarDate& date, int weekday, Calendar calendar) {
    const int day_number = calendar_date_to_day(date.day, date.month, date.year, calendar);
    // The shift is -3 to 3 days, with Sunday as weekday 0. From Saturday, day 2451545, to Monday
    // (1) the remainder is 5, so the shift is 2.
    const int shift = floor_mod(weekday - (day_number + 1) + 3, 7) - 3;
    return day_to_calendar_date(day_number + shift, calendar);
}

DateReading reading_of(const CalendarDate& date) {
    DateReading reading;
    reading.year = date.year;
    reading.month = date.month;
    reading.day = date.day;
    return reading;
}

}  // namespace

long double decimal_year_to_days(long double year) {
    // J2000.0 is a noon but the year starts at midnight, so 2000.0 gives -0.5.
    return (year - 2000) * kDaysPerYear - 0.5L;
}

DateReading read_iso_date(std::string_view text) {
    DateReading date;
    // Fields are taken by position; the characters between them are not checked.
    const Fields fields = read_fields({slice(text, 0, 4), slice(text, 5, 2), slice(text, 8, 2)}, date.status);
    date.year = fields[0].value;
    date.month = fields[1].value;
    date.day = fields[2].value;
    return date;
}

DateReading read_date_fields(std::string_view text, const CalendarDate& defaults, int flags) {
    DateReading date = reading_of(defaults);
    if (text.empty())
        return date;
    // Separators are looked for first, so names are matched only against a whole text. A month
    // name changes just the month, but a weekday replaces the whole date, since the nearest one
    // may lie in another month or year.
    if (const size_t separator = text.find_first_of(kSeparators, 1); separator != text.npos)
        read_several_fields(date, text, text[separator], flags);
    else if (const int month = month_from_name(text))
        date.month = month;
    else if (const int weekday = weekday_from_name(text); weekday >= 0)
        date = reading_of(nearest_weekday(defaults, weekday, calendar_of_date_flags(flags)));
    else
        read_lone_number(date, text);
    return date;
}

}  // namespace zelvanor
