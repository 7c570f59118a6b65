/*
 * Turns the lines of the elements, residual and ephemeris files into sections of the page, with
 * anchors, links and tooltips. Text from the files is escaped before tags are put into it, so the
 * order of those two steps matters throughout. The sections also depend on each other's
 * preformatted blocks: the elements end the block that is open when they start, the residuals open
 * a new one, and the ephemeris is written into an open block without closing it.
 */
#include "output/mpec/orbit_sections.h"

#include <optional>

#include "lib/support/escaping.h"
#include "lib/support/rgb_escape.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "output/elements/size_estimate.h"
#include "output/mpec/page_links.h"

namespace zelvanor {
namespace {

// ---- Elements

std::string html_comment(std::string_view text) {
    std::string markup = escape_markup(text);
    // A double hyphen is not allowed within an HTML comment and could end it early. The
    // replacement follows the escaping, which would otherwise escape the '&' of these entities
    // too.
    replace_all_in_string(markup, "--", "&#45;&#45;");
    return "<!-- " + markup + " -->";
}

/// The offset of the 'H' on the line of the period.
std::optional<size_t> absolute_magnitude_offset(std::string_view line) {
    // The 'H' is looked for in column 27 first and then in 19, counted from 0; a line that does
    // not start with 'P' never matches.
    constexpr size_t kOffsets[] = {27, 19};
    for (const size_t offset : kOffsets)
        if (line.starts_with('P') && char_at(line, offset) == 'H')
            return offset;
    return std::nullopt;
}

std::string element_line_markup(std::string_view line) {
    if (const std::optional<size_t> offset = absolute_magnitude_offset(line)) {
        // The number after the 'H' feeds the size estimate in the tooltip. The raw line is cut
        // before its parts are escaped, because the offset counts raw characters.
        const std::string_view rest = line.substr(*offset + 1);
        return format_text(
            "%s<a title=\"%s\"\nhref=\"%s\">H</a>%s", escape_markup(line.substr(0, *offset)).c_str(),
            size_estimate_text(text_to_double(rest)).c_str(), kSizeTableAddress, escape_markup(rest).c_str());
    }
    std::string markup = escape_markup(line);
    replace_all_in_string(markup, "m^2", "m<sup>2</sup>");
    replace_all_in_string(markup, "   Zelvanor", "   " + html_link(kProgramPage, "Zelvanor"));
    return markup;
}

// ---- Residuals

constexpr int kCellsPerRow = 3;
constexpr size_t kCellPitch = 26;
constexpr Columns kCellDateColumns{1, 6};
constexpr Columns kCellStationColumns{8, 10};
constexpr Columns kCellValueColumns{11, 23};

std::string with_micro_signs(std::string_view text) {
    std::string markup;
    // Each character is escaped on its own. Replacing 'u' in finished markup could also hit a
    // letter in the name of an entity.
    for (const char c : text)
        markup += c == 'u' ? "&#xb5;" : escape_markup({&c, 1});
    return markup;
}

std::string residual_cell_markup(std::string_view cell, int number, std::string_view suffix) {
    // A fully redacted observation has neither a line nor a station to lead to.
    if (cell.starts_with("------"))
        return escape_markup(slice(cell, 0, kCellValueColumns.last));
    return cross_reference(EntryKind::kResidual, suffix, number, column_text(cell, kCellDateColumns)) + ' ' +
           station_link(column_text(cell, kCellStationColumns)) +
           with_micro_signs(column_text(cell, kCellValueColumns));
}

// ---- Ephemeris

std::string ephemeris_anchor(std::string_view suffix) {
    return '\n' + html_anchor("eph" + std::string(suffix));
}

std::string ephemeris_title(std::string_view first_line) {
    if (!first_line.starts_with('#'))
        return "Ephemerides:";
    if (slice(first_line, 2).starts_with("500"))
        return "Ephemerides (geocentric):";
    return "Ephemerides for " + std::string(first_line.substr(1)) + ":";
}

bool is_dark(int rgb) {
    // The three channels are summed without weights against 384: 0x0000ff gives 255 and is dark,
    // 0xffff00 gives 510 and is not.
    constexpr int kMiddleGrey = 3 * 0x80;
    return (rgb >> 16) + (rgb >> 8 & 0xff) + (rgb & 0xff) < kMiddleGrey;
}

std::string ephemeris_line_markup(std::string line) {
    constexpr size_t kColoredCells = 3;
    // The offset is applied to `line` as it stands after this call, so the slices must come later.
    // The three characters from there on get the background, and a dark one also gets the class
    // for white text.
    const std::optional<RgbEscape> color = extract_rgb_escape(line);
    if (!color)
        return escape_markup(line);
    return escape_markup(slice(line, 0, color->offset)) +
           format_text("<a %sstyle=\"background-color:#%06x;\">",
                       is_dark(color->rgb) ? "class=\"whtext\" " : "", color->rgb) +
           escape_markup(slice(line, color->offset, kColoredCells)) + "</a>" +
           escape_markup(slice(line, color->offset + kColoredCells));
}

}  // namespace

std::string elements_section(std::span<const std::string> lines, std::string_view suffix) {
    std::string section = html_anchor("elements" + std::string(suffix)) + '\n';
    bool had_title = false;
    bool had_comment = false;
    for (const std::string& line : lines) {
        if (line.starts_with('#')) {
            section += (had_comment ? "" : "</pre> ") + html_comment(slice(line, 2));
            had_comment = true;
        } else {
            section += had_title ? element_line_markup(line) : section_title("elems", line);
            had_title = true;
        }
        section += '\n';
    }
    // The block that was open at the start must be closed exactly once: by the first comment line,
    // or here if there was none.
    return had_comment ? section : section + "</pre>\n";
}

std::string residuals_section(std::span<const std::string> lines, int n_observations,
                              std::string_view suffix) {
    std::string section = "<pre><b>" + html_anchor("residuals" + std::string(suffix)) +
                          html_link(std::string(kExplanationPage) + "#resids", "Residuals in arcseconds:") +
                          " </b>\n";
    // Rounded up, so that a last, partly filled column still counts. The numbers below are derived
    // from this and must match the layout of the residual file.
    const int rows = (n_observations + kCellsPerRow - 1) / kCellsPerRow;
    for (int row = 0; row < std::ssize(lines) && char_at(lines[row], 0) > ' '; ++row) {
        // Numbers run down the columns, not along the rows. With 7 observations there are 3 rows:
        // the first holds 1, 4 and 7, the second 2 and 5, since 8 is beyond the last observation.
        for (int column = 0; column < kCellsPerRow; ++column)
            if (const int number = column * rows + row + 1; number <= n_observations)
                section +=
                    residual_cell_markup(slice(lines[row], column * kCellPitch), number, suffix) + "   ";
        section += '\n';
    }
    return section;
}

std::string ephemeris_section(std::span<const std::string> lines, std::string_view suffix) {
    std::string section =
        ephemeris_anchor(suffix) + section_title("ephems", ephemeris_title(lines.front())) + '\n';
    for (const std::string& line : lines.subspan(1))
        section += ephemeris_line_markup(line) + '\n';
    return section;
}

std::string withheld_ephemeris_section(std::string_view suffix) {
    return ephemeris_anchor(suffix) + "The ephemeris is left out: it would give " +
           html_link(kRedactionPage, "redacted astrometry") + " away.\n";
}

}  // namespace zelvanor
