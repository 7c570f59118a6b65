/*
 * Finds what lies under the pointer and shows a short text about it. Hot spots are looked up
 * first, then the rows of the observation list, then the station legend, and the first that
 * matches decides, even if its text is empty. Each hint carries the columns it belongs to, and
 * these, on the pointer's line, become the area handed to the tooltip. Places without a hint give
 * an empty text, for which nothing is drawn.
 */
#include "ui/screens/hover_hints.h"

#include "engine/fitting/absolute_magnitude.h"
#include "lib/support/constants.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "output/elements/observation_summary.h"
#include "output/elements/size_estimate.h"
#include "ui/screens/observation_area.h"
#include "ui/screens/observation_rows.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

struct Hint {
    std::string text;
    ColumnSpan columns{};
};

std::string time_hint(const ObservationRecord& obs) {
    constexpr double kDaysPerWeek = 7;
    const auto utc = static_cast<double>(tt_to_utc_jd(obs.jd));
    std::string text = format_time_text(utc, kPaddedDateFlags | kDateFormDays | date_decimals(6)) + " = " +
                       format_time_text(utc, kDateTimeOnly);
    // Both times are in UTC here. An age of 0.5 reads "12.00 hours ago" and one of 3 reads "3.00
    // days ago"; from a week on the line is left out. A time in the future gives negative hours.
    const double age = current_jd() - utc;
    if (age < 1)
        append_format(text, "\n%.2f hours ago", age * kHoursPerDay);
    else if (age < kDaysPerWeek)
        append_format(text, "\n%.2f days ago", age);
    // Times before the first half day of the MJD count has passed are given as JD, so a negative
    // MJD is not shown.
    return text + (utc > kMjdOffset + 0.5 ? format_text("\nMJD %.6f", utc - kMjdOffset)
                                          : format_text("\nJD %.6f", utc));
}

// Formats a whole row and cuts the position out of it, so the hint agrees with the list in digits
// and layout.
std::string position_text(const ObservationRecord& obs, ResidualRaDecForm form) {
    return std::string(slice(format_observation_row(obs, form), kRowPosition.first, kRowPosition.width));
}

Hint observation_hint(const ObservationRecord& obs, int column) {
    if (kRowTime.holds(column))
        return {time_hint(obs), kRowTime};
    if (kRowPosition.holds(column))
        return {position_text(obs, kRaDecSexagesimal) + "\n" + position_text(obs, kRaDecInDegrees),
                kRowPosition};
    // Both 0 and kNoMagnitude mean that there is no computed magnitude to show.
    if (kRowMagnitude.holds(column) && obs.computed_mag != 0 && obs.computed_mag != kNoMagnitude)
        return {format_text("computed mag %.2f", obs.computed_mag), kRowMagnitude};
    return {};
}

Hint hint_at(Session& session, const MainScreen& screen, ScreenPoint pointer) {
    constexpr ColumnSpan kLegendCodeColumns{0, 5};
    // A spot's end column is exclusive, so the difference is its width; show_hover_hint adds it to
    // the first column again.
    if (const std::optional<HotSpot> spot = find_hotspot(screen.spots, pointer.line, pointer.column))
        return {spot->key == kSizeHintSpot
                    ? size_estimate_text(absolute_magnitude_or_default(session.observations))
                    : hover_hint_for_key(command_file(), spot->key),
                {spot->first_column, spot->end_column - spot->first_column}};
    if (screen.is_list_row(pointer.line))
        return observation_hint(session.observations[observation_on_line(session, screen, pointer.line)],
                                pointer.column);
    if (screen.is_legend_row(pointer.line))
        return {
            station_obs_summary(session.observations, screen.legend_codes[pointer.line - screen.legend_line]),
            kLegendCodeColumns};
    return {};
}

}  // namespace

void show_hover_hint(Session& session, const MainScreen& screen, ScreenPoint pointer) {
    const Hint hint = hint_at(session, screen, pointer);
    if (!hint.text.empty())
        show_tooltip(pointer,
                     {kKeyNone, pointer.line, hint.columns.first, hint.columns.first + hint.columns.width},
                     hint.text);
}

}  // namespace zelvanor
