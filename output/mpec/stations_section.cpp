/*
 * Writes a paragraph for each station in the residual file, except those whose codes must stay
 * hidden. Names come from two lists of stations and a list of observers, which are loaded on each
 * call once a block of stations has been found. The first line of a paragraph is split into name,
 * coordinates and remainder, each with its own markup; continuation lines have just their
 * observers' names replaced. The list entries are HTML already and go in as they are, whereas text
 * from the residual file is escaped.
 */
#include "output/mpec/stations_section.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "output/mpec/page_links.h"

namespace zelvanor {
namespace {

constexpr size_t kCodeLength = 3;
constexpr size_t npos = std::string_view::npos;

/// Markup, by station code.
using StationNames = std::map<std::string, std::string>;

// The blank before the name keeps a key from matching in the middle of a word.
struct ObserverName {
    std::string key;  ///< with the blank before it, and escaped like the text that it is looked for in
    std::string markup;
};

// ---- The lists

std::vector<std::string> lines_or_complaint(std::string_view file_name) {
    std::optional<std::vector<std::string>> lines = load_text_lines(file_name);
    if (!lines)
        report_file_error(file_name);
    return lines.value_or(std::vector<std::string>());
}

/// From the first line with this start on.
std::span<const std::string> lines_from(std::span<const std::string> lines, std::string_view start) {
    // If no line matches, the span is empty. It points into the caller's lines, which must outlive
    // it.
    return {std::find_if(lines.begin(), lines.end(), [start](auto& line) { return line.starts_with(start); }),
            lines.end()};
}

void add_linked_names(StationNames& names) {
    // The offsets fit together: the 6 characters of the pattern before the code lead from 13 to
    // 19, and the 3 of the code and two blanks to the '<' at 24. Requiring this pattern skips
    // lines that are no station entries.
    constexpr size_t kPatternOffset = 13;
    constexpr size_t kCodeOffset = 19;
    constexpr size_t kNameOffset = 23;
    const std::vector<std::string> lines = lines_or_complaint("obslinks.htm");
    for (const std::string_view line : lines_from(lines, "<a name=\"0\">")) {
        const std::string code(slice(line, kCodeOffset, kCodeLength));
        const std::string_view name = slice(line, kNameOffset);
        // `emplace` keeps an entry that is already there, so the first name found for a code wins.
        if (slice(line, kPatternOffset).starts_with("></a> " + code + "  <"))
            names.emplace(code, trim(name.substr(0, name.find("<br>"))));
    }
}

void add_listed_names(StationNames& names) {
    constexpr size_t kNameOffset = 32;
    const std::vector<std::string> lines = lines_or_complaint("ObsCodesF.html");
    for (const std::string_view line : lines_from(lines, "<pre>"))
        if (line.size() > kNameOffset)
            names.emplace(line.substr(0, kCodeLength), trim(line.substr(kNameOffset)));
}

std::vector<ObserverName> load_observer_names() {
    constexpr size_t kKeyWidth = 41;
    // The version with links is preferred. Its absence is not reported, because the plain text
    // serves instead; only if that is missing too is there a complaint.
    const std::optional<std::vector<std::string>> linked = load_text_lines("observer.htm");
    std::vector<ObserverName> observers;
    for (const std::string& line : linked ? *linked : lines_or_complaint("observer.txt")) {
        const std::string_view key = trim_trailing_blanks(slice(line, 0, kKeyWidth));
        // Column 41 separates the key from the markup and is dropped, so at least one character
        // must follow it. Blank lines fail the first test, as trimming leaves them empty.
        if (key.starts_with(' ') && line.size() > kKeyWidth + 1)
            observers.push_back({escape_markup(key), line.substr(kKeyWidth + 1)});
    }
    return observers;
}

// ---- A station's paragraph

/// The text as markup.
std::string expand_observer_names(std::string_view text, std::span<const ObserverName> observers) {
    std::string markup = escape_markup(text);
    for (const ObserverName& observer : observers) {
        // One place at most is replaced for each observer: the first where the key occurs, and
        // only if the name ends there. The key " A. Smith" thus leaves "A. Smithson" alone.
        const size_t at = markup.find(observer.key);
        if (at == npos)
            continue;
        const size_t end = at + observer.key.size();
        if (end == markup.size() || contains(",. ", markup[end]))
            markup.replace(at, observer.key.size(), observer.markup);
    }
    return markup;
}

/// Reads "N19.8261" or " W155.4722" as signed degrees.
std::optional<double> take_coordinate(std::string_view& text) {
    // The view is the caller's and moves forward, so that a second call can read the longitude
    // where the latitude ended.
    text = trim(text);
    const char hemisphere = char_at(text, 0);
    text = slice(text, 1);
    const std::optional<double> degrees = take_double(text);
    return degrees && (hemisphere == 'S' || hemisphere == 'W') ? -*degrees : degrees;
}

std::string coordinates_markup(std::string_view coordinates) {
    std::string_view unread = coordinates;
    const std::optional<double> latitude = take_coordinate(unread);
    const std::optional<double> longitude = take_coordinate(unread);
    const std::string text = escape_markup(coordinates);
    if (!latitude || !longitude)
        return "  (" + text + ")";
    // The address gets signed degrees with five decimals, while the visible text keeps its own
    // form: "N19.826100 W155.472200" leads to "19.82610,+-155.47220". The '+' stands for a blank
    // in the query.
    return format_text("  (<a title=\"Click for map\" href=\"%s?q=%.5f,+%.5f\">%s</a>)", kMapAddress,
                       *latitude, *longitude, text.c_str());
}

/// The first line of a paragraph: "(568) Maunakea  (N19.826100 W155.472200).  Observer A. Smith."
struct StationLine {
    std::string_view code_and_name;
    std::string_view coordinates;  ///< without their parentheses
    std::string_view rest;
};

size_t coordinates_opening(std::string_view line) {
    // `npos` is the largest value, so the minimum is the opening that was found, or `npos` if
    // neither was.
    return std::min(line.find("  (N"), line.find("  (S"));
}

/// A long name pushes the second half of the coordinates onto the next line of the paragraph.
bool has_cut_coordinates(std::string_view line) {
    const size_t opening = coordinates_opening(line);
    return opening != npos && line.find(')', opening) == npos;
}

/// The line may hold a line break within the coordinates.
StationLine split_station_line(std::string_view line) {
    constexpr size_t kOpeningLength = 3;
    size_t split = coordinates_opening(line);
    // Searching from `npos` finds nothing, so a line without coordinates falls through to the
    // cases below.
    if (const size_t closing = line.find(')', split); closing != npos)
        return {line.substr(0, split), line.substr(0, closing).substr(split + kOpeningLength),
                line.substr(closing + 1)};
    // Without coordinates the name ends at the first full stop with a blank after it, or else at
    // the end of the line. The full stop goes to `rest`: "(568) Maunakea.  Observer A. Smith."
    // gives "(568) Maunakea" and ".  Observer A. Smith."
    if (split == npos)
        split = line.find(". ");
    if (split == npos)
        split = line.size() - (line.ends_with('.') ? 1 : 0);
    return {line.substr(0, split), "", line.substr(split)};
}

std::string first_line_markup(std::string_view line, const std::string& code, const StationNames& names,
                              std::span<const ObserverName> observers) {
    const StationLine parts = split_station_line(line);
    const auto listed = names.find(code);
    std::string markup = html_anchor(station_anchor_name(code));
    // A listed name replaces the one in the file, and the code is written anew because the list's
    // markup lacks it.
    markup += listed != names.end() ? "(" + escape_markup(code) + ") " + listed->second
                                    : escape_markup(parts.code_and_name);
    if (!parts.coordinates.empty())
        markup += coordinates_markup(parts.coordinates);
    return markup + expand_observer_names(parts.rest, observers);
}

}  // namespace

std::string stations_section(std::span<const std::string> residual_lines,
                             const std::set<std::string>& codes_to_omit) {
    const std::span<const std::string> block = lines_from(residual_lines, "Station");
    if (block.empty())
        return "";
    StationNames names;
    // The linked names must be added first, since the second list does not overwrite them.
    add_linked_names(names);
    add_listed_names(names);
    const std::vector<ObserverName> observers = load_observer_names();

    std::string section = html_anchor("stations") + '\n' + section_title("stns", block.front()) + '\n';
    const std::span<const std::string> lines = block.subspan(1);
    std::string code;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool continues = lines[i].starts_with(' ');
        // The code follows the opening parenthesis. It is kept for the continuation lines, so that
        // a hidden station loses its whole paragraph and not just the first line.
        if (!continues)
            code = slice(lines[i], 1, kCodeLength);
        if (codes_to_omit.contains(code))
            continue;
        if (continues) {
            section += expand_observer_names(lines[i], observers);
        } else {
            std::string first_line = lines[i];
            // The next line is joined only if it belongs to the same paragraph. Advancing `i` here
            // keeps it from being written a second time, and the line break between the two stays
            // in the text.
            if (has_cut_coordinates(first_line) && i + 1 < lines.size() && lines[i + 1].starts_with(' '))
                first_line.append("\n").append(lines[++i]);
            section += first_line_markup(first_line, code, names, observers);
        }
        section += '\n';
    }
    return section;
}

}  // namespace zelvanor
