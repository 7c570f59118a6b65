/*
 * Reads ADES XML a line at a time and keeps the open elements, the comment flag and the current
 * record in AdesXmlState between lines. ades_tokenize_line cuts a line into comments, tags and
 * text; tags open and close elements, and text becomes a record field or a header line according
 * to the two innermost open elements. A closing optical or radar tag sends the record to
 * ades_record_to_lines. Faults in nesting are logged and repaired by dropping elements from the
 * stack, so that reading goes on.
 */
#include "obs/formats/ades_xml.h"

#include <algorithm>

#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/time_field.h"

namespace zelvanor {

namespace {

constexpr AdesTag kRootTag = "ades";
constexpr std::size_t kMaxDepth = 19;
constexpr std::size_t kNotFound = std::string_view::npos;

bool is_record_tag(AdesTag tag) {
    return tag == "optical" || tag == "radar";
}

// A block or record tag will do as well as the root, which lets reading begin at a restart offset
// within a document.
bool begins_document(std::string_view line) {
    return contains(line, '<') && (contains(line, "<ades version") || contains(line, "<obsBlock>") ||
                                   contains(line, "<optical>") || contains(line, "<radar>"));
}

/// Directives and 80-column lines may stand between records, or follow a document that was cut short.
bool is_foreign_line(const AdesXmlState& xml, std::string_view line) {
    if (xml.in_comment || contains(line, '<'))
        return false;
    // With only the root open, a line without markup cannot be the content of a record. Deeper
    // down it may be, so there it must have a readable observation date to be passed over.
    return xml.open_tags.size() == 1 || extract_observation_jd(line) != 0;
}

void log_fault(const char* fault, std::string_view markup) {
    if (debug_level > 0)
        debug_log("ADES XML: %s: %.80s\n", fault, std::string(markup).c_str());
}

std::string decode_entities(std::string_view text) {
    constexpr std::string_view kEntities[][2] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                 {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string decoded(text);
    if (contains(text, '&'))
        for (const auto& entity : kEntities)
            replace_all_in_string(decoded, entity[0], entity[1]);
    return decoded;
}

// Text directly within the outermost element has no parent to name it and is ignored. A parent
// that is the root counts as no group for the header line.
void ades_translate_tag(AdesXmlState& xml, std::string_view text, AdesOutput& output) {
    const std::size_t depth = xml.open_tags.size();
    if (text.empty() || depth < 2)
        return;
    const AdesTag tag = xml.open_tags[depth - 1];
    const AdesTag parent = xml.open_tags[depth - 2];
    if (is_record_tag(parent))
        set_ades_field(xml.record, tag, decode_entities(text));
    else if (auto header = ades_header_line(parent == kRootTag ? "" : parent, tag, decode_entities(text)))
        output.lines.push_back(std::move(*header));
}

void open_element(AdesXmlState& xml, AdesTag tag) {
    std::vector<AdesTag>& open = xml.open_tags;
    if (is_record_tag(tag)) {
        // A record that is still open was cut short, so it is taken off the stack with whatever is
        // open inside it, and its fields are discarded. The block around it stays open for the new
        // record.
        open.erase(std::find_if(open.begin(), open.end(), is_record_tag), open.end());
        xml.record.clear();
    }
    // The root is supplied if the document was entered midway: a first tag of optical leaves ades
    // and optical open. A new root tag drops everything left from an earlier document.
    if (open.empty() || tag == kRootTag)
        open = {kRootTag};
    if (open.size() == kMaxDepth)
        log_fault("nested too deeply", tag);
    else if (tag != kRootTag)
        open.push_back(tag);
}

/// Also closes whatever was left open within the element.
void close_element(AdesXmlState& xml, AdesTag tag, AdesOutput& output) {
    if (xml.open_tags.empty() || xml.open_tags.back() != tag)
        log_fault("unmatched closing tag", tag);
    // Without this check the loop below would empty the stack and read past its end. If ra is
    // still open when optical closes, the loop drops ra first and the record is still delivered.
    if (!xml.is_open(tag))
        return;
    while (xml.open_tags.back() != tag)
        xml.open_tags.pop_back();
    xml.open_tags.pop_back();
    if (is_record_tag(tag))
        ades_record_to_lines(xml.record, output);
}

/// `markup` is what stands between '<' and '>'. Unknown and empty elements are skipped.
void handle_markup(AdesXmlState& xml, std::string_view markup, AdesOutput& output) {
    const bool closes = markup.starts_with('/');
    const std::string_view name = markup.substr(closes ? 1 : 0);
    // The name ends at the first blank, so attributes are ignored.
    const AdesTag tag = find_ades_tag({name.begin(), std::find_if(name.begin(), name.end(), is_space)});
    if (tag.empty() || markup.ends_with('/'))
        return;
    if (closes)
        close_element(xml, tag, output);
    else
        open_element(xml, tag);
}

/// Each of these takes one piece from the front of a line and returns the rest.
std::string_view take_comment(AdesXmlState& xml, std::string_view text) {
    constexpr std::string_view kEnd = "-->";
    const std::size_t end = text.find(kEnd);
    // The flag carries an unfinished comment over to the next line, which then starts here even
    // without an opening mark.
    xml.in_comment = end == kNotFound;
    return xml.in_comment ? "" : text.substr(end + kEnd.size());
}

std::string_view take_markup(AdesXmlState& xml, std::string_view text, AdesOutput& output) {
    const std::size_t end = text.find('>');
    // A tag must end on the line where it starts; otherwise the rest of that line is dropped.
    if (end == kNotFound) {
        log_fault("unfinished tag", text);
        return "";
    }
    handle_markup(xml, text.substr(1, end - 1), output);
    return text.substr(end + 1);
}

std::string_view take_text(AdesXmlState& xml, std::string_view text, AdesOutput& output) {
    const std::size_t end = text.find('<');
    ades_translate_tag(xml, trim(text.substr(0, end)), output);
    return slice(text, end);
}

}  // namespace

bool AdesXmlState::is_open(AdesTag tag) const {
    return std::find(open_tags.begin(), open_tags.end(), tag) != open_tags.end();
}

bool ades_tokenize_line(AdesXmlState& xml, std::string_view line, AdesOutput& output) {
    if (xml.open_tags.empty() ? !begins_document(line) : is_foreign_line(xml, line))
        return false;
    // Each piece taken removes at least one character, so the loop ends.
    while (!line.empty()) {
        if (xml.in_comment || line.starts_with("<!--"))
            line = take_comment(xml, line);
        else
            line = line.starts_with('<') ? take_markup(xml, line, output) : take_text(xml, line, output);
    }
    return true;
}

}  // namespace zelvanor
