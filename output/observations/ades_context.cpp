/*
 * Turns tagged header lines into the elements of an <obsContext>. For one tag at a time,
 * format_ades_context asks write_ades_details, which tries the observation's own lines, then the
 * station's block, then the defaults, and stops at the first source that yields text. A line that
 * cannot be parsed gives an empty string, and this emptiness drives both the fallback and the
 * omission of a group. Nothing is kept between calls.
 */
#include "output/observations/ades_context.h"

#include <algorithm>
#include <optional>

#include "lib/support/escaping.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

constexpr std::string_view kTelescopeTag = "TEL ";
constexpr std::string_view kSungrazerSubmitter = "R. Vantiel";
constexpr std::string_view kCoronagraph = "coronagraph";

struct Telescope {
    std::string_view aperture;  ///< metres
    std::string_view focal_ratio;
    std::string_view design;
    // Stays "UNK" when the text after the plus sign names no known detector.
    std::string_view detector = "UNK";
};

/// Takes a plain decimal number and the `ending` after it, and returns the number; or takes nothing.
std::optional<std::string_view> take_number_before(std::string_view& text, std::string_view ending) {
    constexpr size_t kLongestNumber = 6;  // that ADES allows
    const std::string_view number = text.substr(0, text.find_first_not_of("0123456789."));
    // Needs at least one digit and at most one point, so "." and "1.2.3" are refused. On refusal
    // `text` is left untouched, and the caller can try another reading of it.
    const bool is_number =
        number.find_first_not_of('.') != std::string_view::npos && number.find('.') == number.rfind('.');
    if (!is_number || !text.substr(number.size()).starts_with(ending))
        return std::nullopt;
    // The whole number is removed even if the result is cut: "0.406412-m " gives "0.4064" and
    // leaves nothing of the number behind.
    text.remove_prefix(number.size() + ending.size());
    return number.substr(0, kLongestNumber);
}

// For "0.41-m f/3.0 reflector + CCD" this gives aperture "0.41", ratio "3.0", design "reflector"
// and detector "CCD". A missing ratio or "f/? " leaves the ratio empty, but "f/" before anything
// other than a number and a blank rejects the whole line. The views point into the caller's line,
// which must outlive the result.
std::optional<Telescope> parse_telescope(std::string_view text) {
    constexpr std::string_view kUnknownRatio = "f/? ", kRatioStart = "f/";
    const std::optional<std::string_view> aperture = take_number_before(text, "-m ");
    std::optional<std::string_view> ratio = "";
    if (text.starts_with(kUnknownRatio)) {
        text.remove_prefix(kUnknownRatio.size());
    } else if (text.starts_with(kRatioStart)) {
        text.remove_prefix(kRatioStart.size());
        ratio = take_number_before(text, " ");
    }
    if (!aperture || !ratio)
        return std::nullopt;
    const size_t plus = text.find('+');
    Telescope telescope{*aperture, *ratio, trim(text.substr(0, plus))};
    // The last match wins, so a text with both names gives "CCD".
    for (const std::string_view detector : {"CMO", "CCD"})
        if (contains(slice(text, plus), detector))
            telescope.detector = detector;
    return telescope;
}

// Takes a copy because the design is shortened on the way: "coronagraph X" becomes the name "X"
// and the design "coronagraph".
std::string telescope_elements(Telescope telescope) {
    std::string xml;
    append_ades_element(xml, "aperture", telescope.aperture);
    if (!telescope.focal_ratio.empty())
        append_ades_element(xml, "fRatio", telescope.focal_ratio);
    append_ades_element(xml, "detector", telescope.detector);
    if (telescope.design.starts_with(kCoronagraph)) {
        append_ades_element(xml, "name", slice(telescope.design, kCoronagraph.size() + 1));
        telescope.design = kCoronagraph;
    }
    append_ades_element(xml, "design", telescope.design);
    return xml;
}

std::string name_elements(std::string_view names) {
    constexpr size_t kInitialLength = 3;  // "A. "
    std::string xml;
    for (const std::string_view item : split(names, ',')) {
        const std::string_view name = trim(item);
        // The length test comes first, since it makes the two index accesses valid. An item
        // without a leading initial is dropped, so a line with no personal names yields nothing
        // and the next source is tried.
        if (name.size() > kInitialLength && name[1] == '.' && name[2] == ' ')
            append_ades_element(xml, "name", name);
    }
    return xml;
}

template <typename Lines>
std::string elements_of_lines(const Lines& lines, std::string_view tag) {
    std::string xml;
    for (const auto& line : lines) {
        if (!line.starts_with(tag))
            continue;
        xml += write_ades_detail_line(line);
        // One telescope for each context: the search ends at the first such line, even if that
        // gave no elements.
        if (tag == kTelescopeTag)
            break;
    }
    return xml;
}

/// A heading such as "C49 A" is for the observations with that note only.
bool is_block_of(const DetailsBlock& block, const ObservationRecord& obs) {
    // After trimming, "C49" leaves nothing and suits every note, while "C49 A" leaves " A", whose
    // second character must equal the note.
    const std::string_view rest = trim_trailing_blanks(slice(block.heading, kStationCodeLength));
    return block.heading.starts_with(obs.mpc_code) &&
           (!rest.starts_with(' ') || char_at(rest, 1) == ades_block_note(obs));
}

/// Leaves out a group that would be empty.
void append_group(std::string& xml, const char* name, const std::string& elements) {
    if (!elements.empty())
        append_format(xml, "      <%s>\n%s      </%s>\n", name, elements.c_str(), name);
}

}  // namespace

void append_ades_element(std::string& xml, std::string_view name, std::string_view value) {
    xml.append("        <").append(name).append(">").append(escape_markup(value));
    xml.append("</").append(name).append(">\n");
}

// Also serves as part of the grouping key in the ADES writer, so the blocks of the document and
// the headings of the details file are told apart by the same rule. At ordinary stations a letter
// becomes a blank, and observations that differ only in such a letter share a block.
char ades_block_note(const ObservationRecord& obs) {
    const bool names_instrument = is_from_sungrazer_site(obs) && contains("ABGHOP", obs.note1);
    return names_instrument || !is_letter(obs.note1) ? obs.note1 : ' ';
}

std::string write_ades_detail_line(std::string_view line) {
    const std::string_view text = slice(line, kHeaderTagLength);
    if (line.starts_with("CON ") || line.starts_with("OBS ") || line.starts_with("MEA "))
        return name_elements(text);
    const std::optional<Telescope> telescope =
        line.starts_with(kTelescopeTag) ? parse_telescope(text) : std::nullopt;
    return telescope ? telescope_elements(*telescope) : "";
}

std::string write_ades_details(const ObservationRecord& obs, std::string_view tag,
                               std::span<const DetailsBlock> details) {
    if (std::string xml = elements_of_lines(obs.obs_details, tag); !xml.empty())
        return xml;
    // The first match wins. A plain "C49" heading also suits observations with a note, so "C49 A"
    // takes effect only if it stands before it.
    const auto own = std::find_if(details.begin(), details.end(),
                                  [&](const DetailsBlock& block) { return is_block_of(block, obs); });
    if (own == details.end())
        return "";
    if (std::string xml = elements_of_lines(own->lines, tag); !xml.empty())
        return xml;
    // The search begins after the station's block, so a "Def" block serves only the stations
    // listed above it.
    const auto defaults = std::find_if(
        own + 1, details.end(), [](const DetailsBlock& block) { return block.heading.starts_with("Def"); });
    return defaults == details.end() ? "" : elements_of_lines(defaults->lines, tag);
}

std::string format_ades_context(const ObservationRecord& obs, std::span<const DetailsBlock> details) {
    std::string observatory;
    append_ades_element(observatory, "mpcCode", obs.mpc_code);
    std::string submitter = write_ades_details(obs, "CON ", details);
    // Only these stations have a fallback submitter; for others the group is left out when no
    // source names one.
    if (submitter.empty() && is_from_sungrazer_site(obs))
        append_ades_element(submitter, "name", kSungrazerSubmitter);

    std::string xml = "    <obsContext>\n";
    append_group(xml, "observatory", observatory);
    append_group(xml, "submitter", submitter);
    append_group(xml, "observers", write_ades_details(obs, "OBS ", details));
    append_group(xml, "measurers", write_ades_details(obs, "MEA ", details));
    append_group(xml, "telescope", write_ades_details(obs, kTelescopeTag, details));
    return xml + "    </obsContext>\n";
}

}  // namespace zelvanor
