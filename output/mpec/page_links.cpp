/*
 * Builds the anchors and links that tie the parts of the page together. Names are composed here
 * for both ends of a link, so that they agree.
 */
#include "output/mpec/page_links.h"

#include "lib/support/escaping.h"
#include "lib/support/text.h"

namespace zelvanor {

std::string html_link(std::string_view address, std::string_view text) {
    return std::string("<a href=\"").append(address).append("\">").append(text).append("</a>");
}

std::string html_anchor(std::string_view name) {
    return std::string("<a name=\"").append(name).append("\"></a>");
}

std::string section_title(std::string_view topic, std::string_view title) {
    return html_link(std::string(kExplanationPage).append("#").append(topic),
                     "<b>" + escape_markup(title) + "</b>");
}

// `station_link` and the station paragraphs both take the name from here; a change reaches both
// ends.
std::string station_anchor_name(std::string_view code) {
    return "stn_" + escape_markup(code);
}

std::string station_link(std::string_view code) {
    return html_link('#' + station_anchor_name(code), escape_markup(code));
}

std::string cross_reference(EntryKind kind, std::string_view suffix, int number, std::string_view text) {
    // Observation 7 with suffix "_01" becomes the anchor "o_01007" and links to "#r_01007"; the
    // residual does the reverse.
    const EntryKind other = kind == EntryKind::kObservation ? EntryKind::kResidual : EntryKind::kObservation;
    const std::string ending = std::string(suffix) + format_text("%03d", number);
    // The inner parentheses make a string first; '#' plus a bare character would be integer
    // addition.
    return html_anchor(static_cast<char>(kind) + ending) +
           html_link('#' + (static_cast<char>(other) + ending), escape_markup(text));
}

}  // namespace zelvanor
