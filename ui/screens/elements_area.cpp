/*
 * Draws the elements text line by line and makes parts of it clickable. `draw_elements_area` sends
 * each line either to the element drawing or to one of two comment drawings, depending on the
 * view. An `Area` goes along with them and holds the running state: the lines used, the side
 * comments placed and the column where those start. Element lines have to come first for side
 * comments to find room, because a comment is placed beside lines already drawn.
 */
#include "ui/screens/elements_area.h"

#include <algorithm>

#include "lib/support/text.h"
#include "output/elements/element_lines.h"
#include "output/elements/observation_summary.h"
#include "output/elements/write_elements.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

constexpr int kMostLines = 20;
constexpr int kGapBeforeComments = 4;
constexpr int kResidualColumns = 5;
constexpr size_t kCommentPrefix = 2;  // "# "

// `side_column` lies one gap beyond the widest element line so far and only grows. `side_comments`
// never exceeds `lines_drawn`.
struct Area {
    MainScreen& screen;
    int color;
    int lines_drawn = 0;
    int side_comments = 0;
    int side_column = 0;

    int next_line() const { return screen.elements_line + lines_drawn; }
};

/// The screen column at which `part` starts in a line; nothing when it is not there.
std::optional<int> column_of(std::string_view part, std::string_view line) {
    // `find` counts bytes but the screen counts columns, and the two differ once a character such
    // as "±" stands before the part.
    const size_t at = line.find(part);
    return at == std::string::npos ? std::nullopt : std::optional(utf8_column_count(line.substr(0, at)));
}

void add_element_spots(std::string_view text, int line, HotSpotList& spots) {
    const std::string reference = elements_reference();
    // The spot reaches three columns beyond the reference on both sides: it starts 3 earlier and
    // is 6 wider, so 9 columns of text give a spot of 15.
    if (const auto column = column_of(reference, text))
        add_hotspot(spots, alt_key('R'), line, *column - 3, utf8_column_count(reference) + 6);
    if (text.starts_with("Epoch"))
        add_hotspot(spots, 'e', line, 0, 5);
    if (slice(text, 3).starts_with("Peri") || slice(text, 1).starts_with("Peri"))
        add_hotspot(spots, '+', line, 3, 12);
    // An empty label would be found in every line, so it is ruled out first. `contains` ensures
    // that `column_of` has a value here.
    if (const std::string label = mean_residual_label(); !label.empty() && contains(text, label))
        add_hotspot(spots, 't', line, *column_of(label, text), utf8_column_count(label) + kResidualColumns);
    if (const auto column = column_of("(J2000 ", text))
        add_hotspot(spots, alt_key('N'), line, *column - 3, 20);
    // Both labels must be in the line. In "H 18.2  G 0.15" the slope's spot starts at column 7,
    // one before the "G", and the magnitude's at column 0.
    if (const auto slope = column_of("G ", text), magnitude = column_of("H ", text); slope && magnitude) {
        add_hotspot(spots, ctrl_key('G'), line, *slope - 1, 9);
        add_hotspot(spots, kSizeHintSpot, line, *magnitude, 9);
    }
}

/// Draws attention to a close approach to the Earth's orbit, or to an implausible area-to-mass ratio.
void mark_alarming_value(std::string_view text, int line) {
    constexpr double kCloseMoid = 0.01, kLargestAreaToMass = 90;
    constexpr int kMarkedColumns = 20;
    // The MOID goes first, so a line that has both labels is judged by its MOID alone.
    const bool has_moid = contains(text, "Earth MOID:");
    const std::string_view label = has_moid ? "Earth MOID:" : "AMR ";
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return;
    const double value = text_to_double(slice(text, at + label.size()));
    // A MOID of 0.009 is marked and one of 0.01 is not; an AMR is marked below 0 or above 90. The
    // warning is drawn over the line from the label on, so the line itself must already be on the
    // screen.
    if (has_moid ? value < kCloseMoid : value < 0 || value > kLargestAreaToMass)
        draw_colored_text(text.substr(at), line, *column_of(label, text), kMarkedColumns, kColorWarning);
}

void draw_element_line(Area& area, std::string text, bool use_unicode_text) {
    // "Epoch 2024 Jan 1.0 TT" leaves "2024 Jan 1.0" in `epoch_text`. Without " TT" the rest of the
    // line is kept.
    if (text.starts_with("Epoch "))
        area.screen.epoch_text =
            trim(slice(text.substr(0, text.find(" TT")), std::string_view("Epoch").size()));
    // The replacements come before the spots are placed, because " ± " is two columns narrower
    // than " +/- " and would shift whatever follows it.
    if (use_unicode_text) {
        replace_all_in_string(text, " +/- ", " ± ");
        replace_all_in_string(text, "^2", "²");
    }
    add_element_spots(text, area.next_line(), area.screen.spots);
    draw_colored_text(text, area.next_line(), 0, kToEndOfLine, area.color);
    mark_alarming_value(text, area.next_line());
    area.side_column = std::max(area.side_column, utf8_column_count(text) + kGapBeforeComments);
    ++area.lines_drawn;
}

bool belongs_beside_elements(std::string_view comment) {
    constexpr std::string_view kStarts[] = {"Zelv", "Eart", "Barbee", "Perihe", "Score", "Diame", "MOID"};
    constexpr size_t kTisserandOffset = 30;
    constexpr double kLargestTellingTisserand = 5;
    // The number is read from offset 30 of the comment; a value of 5 or more keeps the comment off
    // the screen.
    if (comment.starts_with("Tiss"))
        return text_to_double(slice(comment, kTisserandOffset)) < kLargestTellingTisserand;
    return std::any_of(std::begin(kStarts), std::end(kStarts),
                       [comment](std::string_view start) { return comment.starts_with(start); });
}

void draw_side_comment(Area& area, std::string_view comment) {
    // A comment that does not fit is dropped, not cut or kept for later. With `side_column` at 60
    // on an 80-column screen, 20 columns fit and 21 do not.
    if (belongs_beside_elements(comment) && area.side_comments < area.lines_drawn &&
        area.side_column + utf8_column_count(comment) <= screen_columns())
        draw_colored_text(comment, area.screen.elements_line + area.side_comments++, area.side_column,
                          kToEndOfLine, area.color);
}

void draw_comment_line(Area& area, std::string_view comment) {
    // The prefix is already gone, so index 1 is the fourth character of the line in the file.
    // Skipped comments use up no screen line.
    if (char_at(comment, 1) == '$' || comment.starts_with("Zelv") || comment.starts_with("Scor"))
        return;
    draw_colored_text(comment, area.next_line(), 0, kToEndOfLine, area.color);
    ++area.lines_drawn;
}

}  // namespace

int draw_elements_area(const DisplayOptions& display, MainScreen& screen) {
    Area area{screen, screen.elements_result == 0 ? kColorElements : kColorInfo | kColorBlink};
    for (const std::string& text : split_lines(read_elements_text())) {
        // The limit counts lines drawn, not lines read, so skipped lines and side comments do not
        // use it up.
        if (area.lines_drawn >= kMostLines)
            break;
        // The color stays changed for the rest of the area, side comments included.
        if (text.starts_with("IMPACT"))
            area.color = kColorWarning | kColorBlink;
        if (text.starts_with('#'))
            (display.comment_view ? draw_comment_line : draw_side_comment)(area, slice(text, kCommentPrefix));
        else if (!display.comment_view)
            draw_element_line(area, text, display.use_unicode_text);
    }
    return area.next_line();
}

}  // namespace zelvanor
