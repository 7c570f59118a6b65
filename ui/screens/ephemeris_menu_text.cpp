/*
 * Builds the menu as one text from three parts: a head with the span and main fields, the options
 * of the current ephemeris type, and a foot with the type and closing commands. Only the options
 * scroll, so head and foot stay visible. The first character of a line matters beyond its looks,
 * because the menu loop derives a click's key from it.
 */
#include "ui/screens/ephemeris_menu_text.h"

#include <algorithm>

#include "lib/support/language.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/ephemeris_options.h"
#include "ui/screens/ephemeris_questions.h"
#include "ui/screens/ephemeris_span.h"
#include "ui/screens/ephemeris_switches.h"
#include "ui/screens/ephemeris_vectors.h"
#include "ui/widgets/numbered_menu.h"

namespace zelvanor {
namespace {

// Two span lines and four fields. This and the foot's count must follow `head_lines` and
// `foot_lines`, or the scrolling reckons with the wrong room.
constexpr int kHeadLines = 6;
constexpr int kFootLines = 3;

std::string span_lines(const RequestedSpan& span) {
    constexpr int kFlags = kJulianGregorianCalendar | kDateWeekdayFirst;
    // One line instead of two, so the head is then a line shorter than `kHeadLines`.
    if (!span.has_start())
        return "(Ephemeris starting time isn't valid)\n";
    return format_text(" (Ephem start: JD %.5f = %s)\n", span.start_jd,
                       format_time_text(span.start_jd, kFlags).c_str()) +
           format_text(" (Ephem end:   JD %.5f = %s)\n", span.end_jd,
                       format_time_text(span.end_jd, kFlags).c_str());
}

std::string head_lines(const EphemerisChoices& choices) {
    std::string lines = span_lines(span_of(choices));
    append_format(lines, "T  Ephem start: %s\n", choices.start_text.c_str());
    append_format(lines, "N  Number steps: %d\n", choices.step_count);
    // The cut at 60 bytes is for display only; a step text can hold the path of a times file.
    append_format(lines, "S  Step size: %.60s\n", choices.step_text.c_str());
    append_format(lines, "L  Location: (%s) %s\n", choices.location.c_str(),
                  station_description(choices.location).text.c_str());
    return lines;
}

std::string option_lines(const EphemerisChoices& choices, bool show_advanced) {
    const EphemerisType type = ephemeris_type(choices.options);
    if (shows_vectors(type))
        return vector_menu_lines(type == EphemerisType::kStateVectors);
    return type == EphemerisType::kObservables ? switch_menu_lines(choices, show_advanced) : "";
}

std::string scrolled(const std::string& options, int& offset, int rows) {
    const std::vector<std::string> lines = split_lines(options);
    const int count = static_cast<int>(lines.size());
    // On 24 rows the room is 24 - 6 - 3 = 15. Sixteen options then show 14 at a time, with the
    // hint as the fifteenth line and an offset from 0 to 2. The minimum of 2 leaves one option and
    // the hint on a very low screen.
    const int room = std::max(rows - kHeadLines - kFootLines, 2);
    // The offset is left alone here, as nothing is scrolled.
    if (count <= room)
        return options;
    const int shown = room - 1;
    offset = std::clamp(offset, 0, count - shown);
    std::string text;
    for (int i = offset; i < offset + shown; ++i)
        text += lines[i] + '\n';
    return text.append(kEphemerisScrollHint) + '\n';
}

std::string foot_lines(EphemerisType type) {
    // The type's number is used to find its entry, so the menu text has to number its entries as
    // `EphemerisType` does.
    const std::string name = menu_entry_name(get_text(kTextEphemerisTypeMenu), static_cast<int>(type));
    return format_text("C  Ephemeris type : %s\n", name.empty() ? "Unknown" : name.c_str()) +
           "M  Make ephemeris\nQ  Return to main display";
}

}  // namespace

std::string ephemeris_menu_text(const EphemerisChoices& choices, EphemerisMenuView& view, int rows) {
    return head_lines(choices) +
           scrolled(option_lines(choices, view.show_advanced), view.scroll_offset, rows) +
           foot_lines(ephemeris_type(choices.options));
}

}  // namespace zelvanor
