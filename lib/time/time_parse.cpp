/*
 * Reads a time from typed text by peeling pieces off it until a bare date is left. The text is
 * normalised first; then offsets, a lunar phase, an era mark, a keyword form, an am/pm mark and a
 * clock are tried in that order, and the cutting helpers shorten the shared string so that the
 * next step sees only the rest. A phase runs the whole parse again on the text before it. Times
 * travel as days from J2000.0 in long double, and a bare clock or an incomplete date is filled up
 * from the default time.
 */
#include "lib/time/time_parse.h"

#include <cmath>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/date_fields.h"
#include "lib/time/lunar_phases.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

constexpr size_t kMaxTextLength = 79;
// Normalising can add blanks, so the result has a limit of its own; what lies beyond it is cut off
// without an error.
constexpr size_t kMaxNormalisedLength = 78;
constexpr double kGpsEpochJd = 2444244.5;

struct OffsetUnit {
    char letter;
    long double days;
};

constexpr OffsetUnit kOffsetUnits[] = {
    {'s', 1.0L / kSecondsPerDay},
    {'m', 1.0L / kMinutesPerDay},
    {'h', 1.0L / kHoursPerDay},
    {'d', 1},
    {'w', 7},
    {'l', kLunationDays},
    {'y', kDaysPerYear},
    {'c', kDaysPerCentury},
};

/// In the order of LunarPhase.
constexpr std::string_view kPhaseSuffixes[] = {"nm", "1q", "fm", "3q"};

enum class Era { kUnmarked, kAnnoDomini, kBeforeChrist };
enum class HalfDay { kUnmarked, kMorning, kAfternoon };

/// Bytes outside ASCII belong to month names.
bool is_word_byte(char c) {
    return is_letter(c) || static_cast<unsigned char>(c) >= 0x80;
}

/// Lower case, with a blank between digits and letters ("1q" and "3q" stay whole).
std::string normalise(std::string_view text) {
    std::string result;
    char previous = ' ';
    for (const char c : lower_case(trim(text))) {
        // A blank goes in at each change between digit and letter, so "28jul2025" becomes "28 jul
        // 2025" and "3h" becomes "3 h", the spelling that later steps look for. Without the
        // exception for q, "1q" would no longer match its phase suffix.
        if ((is_digit(previous) && is_word_byte(c) && c != 'q') || (is_word_byte(previous) && is_digit(c)))
            result += ' ';
        result += c;
        previous = c;
    }
    return std::string(trim(slice(result, 0, kMaxNormalisedLength)));
}

/// Removes the first occurrence of `word`, or failing that of `dotted`.
bool remove_marker(std::string& text, std::string_view word, std::string_view dotted) {
    for (const std::string_view marker : {word, dotted}) {
        const size_t position = text.find(marker);
        if (position != text.npos) {
            text = std::string(trim(text.erase(position, marker.size())));
            return true;
        }
    }
    return false;
}

/// Cuts one offset such as "-3.5 h" off the end and returns it in days.
std::optional<long double> take_offset(std::string& text) {
    const size_t sign = text.find_last_of("+-");
    if (sign == text.npos)
        return std::nullopt;
    std::string_view rest = slice(text, sign);
    const std::optional<long double> amount = take_long_double(rest);
    const std::string_view letter = trim(rest);
    // In "2025-07-28" the last sign starts "-28", which no letter follows, so the date stays
    // whole. Exactly one letter must be left after the number.
    if (!amount || letter.size() != 1)
        return std::nullopt;
    for (const OffsetUnit& unit : kOffsetUnits) {
        if (unit.letter == letter[0]) {
            text = std::string(trim(slice(text, 0, sign)));
            return *amount * unit.days;
        }
    }
    return std::nullopt;
}

// Offsets come off from the right until one fails, and they add up: "+3 h -30 m" gives -30/1440,
// then 3/24, together 0.1041667 day or 2.5 hours.
long double take_offsets(std::string& text) {
    long double days = 0;
    while (const std::optional<long double> offset = take_offset(text))
        days += *offset;
    if (text == "+0")  // zero needs no unit
        text.clear();
    return days;
}

std::optional<LunarPhase> take_phase_suffix(std::string& text) {
    for (size_t phase = 0; phase < std::size(kPhaseSuffixes); ++phase) {
        if (text.ends_with(kPhaseSuffixes[phase])) {
            text.resize(text.size() - kPhaseSuffixes[phase].size());
            return static_cast<LunarPhase>(phase);
        }
    }
    return std::nullopt;
}

Era take_era(std::string& text) {
    // This runs before the BC test so that both marks leave the text; if both are there, BC wins.
    const bool anno_domini = remove_marker(text, "ad", "a.d.");
    if (remove_marker(text, "bc", "b.c."))
        return Era::kBeforeChrist;
    return anno_domini ? Era::kAnnoDomini : Era::kUnmarked;
}

HalfDay take_half_day(std::string& text) {
    // The leading blank keeps "am" inside a word from matching; normalise has put one before the
    // mark in "1:30pm".
    if (remove_marker(text, " am", " a.m."))
        return HalfDay::kMorning;
    return remove_marker(text, " pm", " p.m.") ? HalfDay::kAfternoon : HalfDay::kUnmarked;
}

// Nothing comes back when no number follows the keyword, which lets a month name such as "jul"
// pass the "j" form and reach the date reader.
std::optional<long double> number_after(std::string_view keyword, std::string_view text) {
    if (!text.starts_with(keyword))
        return std::nullopt;
    text.remove_prefix(keyword.size());
    return take_long_double(text);
}

/// "jd N", "mjd N", "y N", "gps WWWWD" and "unix N".
std::optional<ParsedTimeJ2000> read_keyword_form(std::string_view text) {
    if (const auto jd = number_after(text.starts_with("jd") ? "jd" : "j", text))
        return {{*jd - kJ2000, TimeTextStatus::kAbsolute}};
    if (const auto mjd = number_after("mjd", text))
        return {{*mjd + (kMjdOffset - kJ2000), TimeTextStatus::kAbsolute}};
    if (const auto year = number_after("y", text))
        return {{decimal_year_to_days(*year)}};
    if (const auto seconds = number_after("unix ", text))
        return {{*seconds / kSecondsPerDay + (kUnixEpochJd - kJ2000)}};
    const std::string_view week_and_day = slice(text, 4, 5);
    if (text.starts_with("gps ") && week_and_day.size() == 5 && is_all_digits(week_and_day)) {
        // "gps 23771" is week 2377, day 1: 7 x 2377 + 1 = 16640 days after the epoch, which is JD
        // 2460884.5.
        const int number = text_to_int(week_and_day);
        const int days = 7 * (number / 10) + number % 10;
        return {{kGpsEpochJd - kJ2000 + days}};
    }
    return std::nullopt;
}

/// "28.7.2025" becomes "28/7/2025".
void replace_date_dots(std::string& text) {
    // Two dots, each between digits, are required, so "2025.57" keeps its decimal point.
    constexpr std::string_view kDigits = "0123456789";
    const size_t first = text.find_first_not_of(kDigits);
    if (first == 0 || char_at(text, first) != '.')
        return;
    const size_t second = text.find_first_not_of(kDigits, first + 1);
    if (second > first + 1 && char_at(text, second) == '.' && is_digit(char_at(text, second + 1)))
        text[first] = text[second] = '/';
}

/// "2025-07-28 t 12:34", as it stands after `normalise`.
bool is_iso_form(std::string_view text) {
    return char_at(text, 4) == '-' && char_at(text, 7) == '-' && char_at(text, 11) == 't' &&
           char_at(text, 15) == ':';
}

/// Cuts out the last word that holds a colon; empty when there is none.
std::string take_clock_word(std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == text.npos)
        return "";
    // The word runs from the blank before the colon to the next blank, so "12:30:15" comes out
    // whole, and a date may follow the clock as well as precede it.
    const size_t blank = text.rfind(' ', colon);
    const size_t start = blank == text.npos ? 0 : blank + 1;
    std::string word = text.substr(start, text.find(' ', colon) - start);
    text = std::string(trim(text.erase(start, word.size())));
    return word;
}

/// The fraction of a day that "h:m:s" or ":m:s" stands for; nothing when the hour is no integer.
std::optional<long double> read_clock(std::string_view word, int default_hour, HalfDay half_day) {
    long double hour = take_int(word).value_or(default_hour);
    if (!word.starts_with(':'))
        return std::nullopt;
    // 12 am is hour 0 and 12 pm stays 12; "1:30 pm" becomes 13/24 + 30/1440 = 0.5625.
    if (half_day == HalfDay::kMorning && hour == 12)
        hour = 0;
    if (half_day == HalfDay::kAfternoon && hour < 12)
        hour += 12;

    long double days = hour / kHoursPerDay;
    for (const double units_per_day : {kMinutesPerDay, kSecondsPerDay}) {
        if (!word.starts_with(':'))
            break;
        word.remove_prefix(1);
        days += take_long_double(word).value_or(0) / units_per_day;
    }
    return days;
}

/// The year from 60 years back to 40 years ahead that ends in these two digits.
int expand_two_digit_year(int year) {
    constexpr int kYearsBack = 60;
    const int earliest = day_to_date_time(current_jd(), kGregorianCalendar).year - kYearsBack;
    // In 2025 the earliest year is 1965: 70 gives 1965 + 5 = 1970 and 44 gives 1965 + 79 = 2044.
    // The difference is negative here, and a plain % would turn 44 into 1944.
    return earliest + floor_mod(year - earliest, 100);
}

int astronomical_year(long double written_year, Era era, int flags) {
    // The written count has no year 0, so 1 BC is year 0 and 44 BC is year -43.
    if (era == Era::kBeforeChrist)
        return saturating_int(1 - std::trunc(written_year));
    const int year = saturating_int(written_year);
    if (era == Era::kUnmarked && (flags & kDateTwoDigitYear) && year >= 1 && year <= 99)
        return expand_two_digit_year(year);
    return year;
}

/// Days from J2000.0 of a date, with the fraction of its day; nothing when there is no such date.
std::optional<long double> days_of_date(const DateReading& date, Era era, int flags) {
    constexpr long double kMaxDay = 1e6;
    const Calendar calendar = calendar_of_date_flags(flags);
    const int year = astronomical_year(date.year, era, flags);
    const int month = saturating_int(date.month);
    // The day is not compared with the length of the month; its bounds keep the cast to int below
    // in range.
    if (days_in_month(month, year, calendar) == 0 || date.day < 0 || date.day > kMaxDay)
        return std::nullopt;
    const int day = static_cast<int>(date.day);
    // A day number belongs to noon, so half a day comes off to reach 0h: 2025 July 28 is day
    // 2460885, which gives 9339.5, and a written day of 28.25 gives 9339.75.
    return calendar_date_to_day(day, month, year, calendar) - kJ2000 - 0.5L + (date.day - day);
}

/// A calendar date, a time of day, or both.
ParsedTimeJ2000 read_date_and_clock(long double default_days, std::string text, Era era, int flags) {
    // An empty text keeps the default's time of day too, which the path below would replace by 0h.
    if (text.empty() && era == Era::kUnmarked)
        return {default_days};
    replace_date_dots(text);
    // The layout must be tested before the clock is cut out, since the test looks for its colon.
    const bool is_iso = is_iso_form(text);
    const DateTime defaults = day_to_date_time_ld(default_days, flags);
    const HalfDay half_day = take_half_day(text);
    const std::string clock_word = take_clock_word(text);
    // A date without a clock means 0h. A colon still in the text after one clock has been cut out
    // is an error.
    const std::optional<long double> clock =
        clock_word.empty() ? 0 : read_clock(clock_word, defaults.hour, half_day);
    if (!clock || contains(text, ':'))
        return {default_days, TimeTextStatus::kMisplacedSeparator};

    const DateReading date =
        is_iso ? read_iso_date(text)
               : read_date_fields(text, {defaults.day, defaults.month, defaults.year}, flags);
    if (date.instant)
        return {*date.instant, date.status};
    if (const std::optional<long double> days = days_of_date(date, era, flags))
        return {*days + *clock, date.status};
    return {default_days, date.status == TimeTextStatus::kOk ? TimeTextStatus::kNoSuchDate : date.status};
}

ParsedTimeJ2000 read_time_without_offsets(long double default_days, std::string text, int flags) {
    if (const std::optional<LunarPhase> phase = take_phase_suffix(text)) {
        ParsedTimeJ2000 near = {default_days};
        // A phase alone is sought near the default time; the recursive call would reject the empty
        // text with kBadLength.
        if (!is_blank(text))
            near = parse_time_text_j2000(default_days, text, flags);
        if (!near.ok())
            return near;
        return {nearest_lunar_phase(*phase, near.days), TimeTextStatus::kAbsolute};
    }
    const Era era = take_era(text);
    if (const std::optional<ParsedTimeJ2000> time = read_keyword_form(text))
        return *time;
    // "now" swaps the default for the current time: alone it is this instant, while "now 12:30" is
    // 12:30 on the current date.
    constexpr std::string_view kNow = "now";
    if (text.starts_with(kNow))
        return read_date_and_clock(current_jd() - kJ2000, std::string(trim(slice(text, kNow.size()))), era,
                                   flags);
    return read_date_and_clock(default_days, text, era, flags);
}

// After a bad field the others still make a date, so offsets apply to it; after other failures the
// caller gets the default back without them.
bool gives_a_time(TimeTextStatus status) {
    return status >= TimeTextStatus::kOk || status == TimeTextStatus::kBadFirstField ||
           status == TimeTextStatus::kBadSecondField || status == TimeTextStatus::kBadThirdField;
}

}  // namespace

ParsedTimeJ2000 parse_time_text_j2000(long double default_days, std::string_view text, int flags) {
    text = trim(text);
    if (text.empty() || text.size() > kMaxTextLength)
        return {default_days, TimeTextStatus::kBadLength};
    std::string normalised = normalise(text);
    // Offsets must go first because they stand behind the phase: in "jul 2025 fm +1d" the suffix
    // is at the end only once "+1 d" is gone.
    const long double offset = take_offsets(normalised);
    const ParsedTimeJ2000 time = read_time_without_offsets(default_days, normalised, flags);
    return {gives_a_time(time.status) ? time.days + offset : default_days, time.status};
}

ParsedTime parse_time_text(double default_jd, std::string_view text, int flags) {
    const ParsedTimeJ2000 time =
        parse_time_text_j2000(static_cast<long double>(default_jd) - kJ2000, text, flags);
    return {static_cast<double>(time.days + kJ2000), time.status};
}

}  // namespace zelvanor
