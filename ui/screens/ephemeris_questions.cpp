/*
 * Asks the questions behind the keys of the ephemeris menu, one function for each field. Each
 * writes to the choices only after a usable answer; a cancelled or rejected one leaves the old
 * value. Times and locations are checked here, while a step size is stored as typed and judged
 * later through `span_of`.
 */
#include "ui/screens/ephemeris_questions.h"

#include "lib/support/language.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"
#include "obs/stations/location_text.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/ephemeris_options.h"
#include "ui/screens/ephemeris_span.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr BoxStyle kQuestionStyle{kColorStatus};
constexpr size_t kShortestCode = 3;
constexpr size_t kLongestCode = 4;

// The start keeps the text as typed, so that "now" stays "now"; the end needs the parsed date.
struct TypedTime {
    std::string text;
    double jd = 0;
};

std::optional<TypedTime> ask_time(std::string_view question, double default_jd) {
    constexpr size_t kLongestTimeText = 80;
    const std::optional<std::string> answer =
        ask_text(question, {kColorStatus, "timehelp.txt"}, kLongestTimeText);
    if (!answer)
        return std::nullopt;
    const ParsedTime time = parse_time_text(default_jd, *answer, kTypedDateFlags);
    // A time that parses but lies outside the usable range gets the same message as one that does
    // not parse. A cancelled question gets none.
    if (time.ok() && is_usable_ephemeris_time(time.jd))
        return TypedTime{*answer, time.jd};
    prompt_box("Couldn't parse the time you entered!", kColorProgress);
    return std::nullopt;
}

std::optional<std::string> location_of_answer(const std::string& answer) {
    // Up to four characters pass as a code without a lookup; the menu objects to an unknown one
    // when the ephemeris is requested. "Ast" texts and roving locations are also kept as typed.
    if (answer.size() <= kLongestCode || answer.starts_with("Ast") || parse_roving_location(answer))
        return answer;
    // Longer answers are searched for in the station list, and only the code of the line found is
    // kept. If its fourth character is a blank the code has three characters, as in "568 Mauna
    // Kea", otherwise four.
    if (const std::optional<std::string> line = find_station_line(answer))
        return std::string(
            slice(*line, 0, char_at(*line, kShortestCode) == ' ' ? kShortestCode : kLongestCode));
    return std::nullopt;
}

}  // namespace

void ask_ephemeris_start(EphemerisChoices& choices) {
    if (const auto start = ask_time("Enter start of ephemeris (YYYY MM DD, or JD, or 'now'):", current_jd()))
        choices.start_text = start->text;
}

void ask_ephemeris_end(EphemerisChoices& choices) {
    const RequestedSpan span = span_of(choices);
    // Ensures that `set_ephemeris_end` gets a valid start and a fixed step other than zero.
    if (!span.has_start() || span.step.kind != StepKind::kFixed || span.step.days == 0) {
        prompt_box("To set the end, you need a valid start and a fixed step size!", kColorProgress);
        return;
    }
    // The present end is the default for the parser; if it is out of range, the current time takes
    // its place.
    const double default_jd = is_usable_ephemeris_time(span.end_jd) ? span.end_jd : current_jd();
    if (const auto end = ask_time("Enter end of ephemeris (YYYY MM DD, or JD, or 'now'):", default_jd))
        set_ephemeris_end(choices, span, end->jd);
}

void ask_ephemeris_step_count(EphemerisChoices& choices) {
    // Cancelling counts as 0, which the test for a positive count then ignores along with negative
    // numbers.
    if (const int count = saturating_int(ask_number("Number of steps:", kQuestionStyle).value_or(0));
        count > 0)
        choices.step_count = count;
}

void ask_ephemeris_step_size(EphemerisChoices& choices) {
    // Cancelling and a blank answer both end up empty here and so change nothing.
    const std::string answer(trim(ask_text("Enter step size in days: ", kQuestionStyle).value_or("")));
    // A lone "t" asks for a file and stores "t " with its path. Typing "t times.txt" stores that
    // text directly, without the chooser.
    if (answer == "t") {
        if (const std::optional<std::string> path = choose_file_to_open("Select ephemeris times file"))
            choices.step_text = "t " + *path;
    } else if (!answer.empty()) {
        choices.step_text = answer;
    }
}

void ask_ephemeris_location(EphemerisChoices& choices) {
    constexpr size_t kLongestLocation = 80;
    const std::optional<std::string> answer = ask_text("Enter MPC code: ", kQuestionStyle, kLongestLocation);
    if (!answer)
        return;
    // Trimmed before the length test, so blanks do not help a two-letter answer to pass.
    const std::string text(trim(*answer));
    if (text.size() < kShortestCode)
        prompt_box("MPC codes must be at least three characters long", kColorProgress);
    else if (const std::optional<std::string> location = location_of_answer(text))
        choices.location = *location;
    else
        prompt_box("Didn't understand that observatory code", kColorProgress);
}

void ask_ephemeris_type(EphemerisChoices& choices) {
    const std::optional<int> type =
        choose_menu_entry(get_text(kTextEphemerisTypeMenu), static_cast<int>(ephemeris_type(choices.options)),
                          static_cast<int>(EphemerisType::kUndefined), {.prompt_help_file = "eph_type.txt"});
    // The number of the chosen entry is taken as the value of the type, so the menu's numbering
    // must match the enumeration.
    if (type)
        choices.options = with_ephemeris_type(choices.options, static_cast<EphemerisType>(*type));
}

void ask_ephemeris_magnitude_limit(EphemerisChoices& choices) {
    // Zero stands for a cancelled question, so a limit of exactly 0 cannot be set here; negative
    // limits can.
    if (const double limit = ask_number("Mag limit for ephemerides: ", kQuestionStyle).value_or(0);
        limit != 0)
        choices.magnitude_limit = limit;
}

}  // namespace zelvanor
