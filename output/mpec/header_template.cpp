/*
 * Fills in a template line by line to make the head of a page. Lines that start with '#' switch
 * output off and on and are not printed themselves. Other lines get the anchor suffix and then
 * their tokens, and a line with a token that has no value is dropped whole. Values are escaped
 * where they are inserted, by rules that depend on whether they stand in an address.
 */
#include "output/mpec/header_template.h"

#include <algorithm>
#include <optional>

#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "output/elements/write_elements.h"

namespace zelvanor {
namespace {

constexpr std::string_view kTemplateName = "header.htm";
// A longer name between two '$' has no value, so its line is left out.
constexpr size_t kLongestTokenName = 18;
constexpr size_t npos = std::string_view::npos;

std::string_view up_to_white_space(std::string_view text) {
    // The unsigned type keeps bytes of 128 and above, as in UTF-8 letters, from comparing as
    // negative and ending the text early.
    const auto end = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
    return text.substr(0, end - text.begin());
}

// ---- The warning

std::string with_addresses_linked(std::string_view text) {
    // The text is escaped piece by piece, since escaping it after the links are in would spoil
    // their tags. An address runs to white space or '<'. It holds at least "http", so each pass
    // shortens the text.
    std::string markup;
    for (size_t start; (start = text.find("http")) != npos;) {
        std::string_view address = up_to_white_space(text.substr(start));
        address = address.substr(0, address.find('<'));
        const std::string escaped = escape_markup(address);
        markup += escape_markup(text.substr(0, start)) + "<a href='" + escaped + "'>" + escaped + "</A>";
        text.remove_prefix(start + address.size());
    }
    return markup + escape_markup(text);
}

std::string warning_paragraph() {
    return first_warning_text.empty() ? ""
                                      : "<p> <b>" + with_addresses_linked(first_warning_text) + "</b> </p>\n";
}

// ---- Tokens

/// The query that orbit simulators on the web take: metres and seconds, then how the object is to be drawn.
std::string state_vector_query(std::string_view name) {
    constexpr double kUsualSlope = 0.15;
    // The numbers come from the shared saved state and just the name from the caller, so that
    // state must belong to the same object.
    const SavedPageState& saved = saved_page_state;
    std::string query = percent_encode(name) + format_text(",%.2f", saved.epoch);
    for (const Vec3& v :
         {saved.state.position * kMetresPerAu, saved.state.velocity * (kMetresPerAu / kSecondsPerDay)})
        append_format(query, ",%f,%f,%f", v.x, v.y, v.z);
    query += ",0,0,00FF00,90,65,,16000,0,12,1,0";
    // The magnitude and slope are added for this one slope; with another, the query ends at the
    // drawing fields.
    if (saved.slope == kUsualSlope)
        append_format(query, ",%f,%f", saved.abs_mag, saved.slope);
    return query;
}

std::optional<std::string> plain_token_value(std::string_view token, const PageSubject& subject) {
    if (token == "Tg")
        return format_time_text(current_jd(), kDateYearMonthDay);
    if (token == "Name")
        return std::string(subject.name);
    // The '$' and '=' around the name make it match as a whole: "e" looks for "$e=" and passes
    // over "$Ve=". The first line that has the key decides, and its value ends at white space.
    const std::string key = std::string("$").append(token).append("=");
    for (const std::string_view line : subject.elements)
        if (const size_t at = line.find(key); at != npos)
            return std::string(up_to_white_space(line.substr(at + key.size())));
    return std::nullopt;
}

/// Whether the markup ends within the quoted value of an "href" or "src" attribute.
bool ends_inside_address(std::string_view markup) {
    // The last quote tells whether a value is still open. After `<a href="x?` it follows "href=",
    // so the answer is yes; after `<a href="x">` it is the closing quote, so the answer is no.
    const size_t quote = markup.find_last_of("\"'");
    const std::string before = lower_case(markup.substr(0, quote));
    return quote != npos && (before.ends_with("href=") || before.ends_with("src="));
}

std::optional<std::string> token_markup(std::string_view token, const PageSubject& subject, bool in_address) {
    if (token.size() > kLongestTokenName || subject.elements.empty())
        return std::nullopt;
    // The query encodes the name itself, so it is returned without the escaping below, which would
    // encode it twice.
    if (token == "SV")
        return state_vector_query(subject.name);
    const std::optional<std::string> value = plain_token_value(token, subject);
    if (!value)
        return std::nullopt;
    return in_address ? percent_encode(*value) : escape_markup(*value);
}

/// With its line end; empty for a line that is to be left out. A value is never searched for tokens.
std::string with_tokens_filled(std::string_view line, const PageSubject& subject) {
    std::string filled;
    for (size_t opening; (opening = line.find('$')) != npos;) {
        const size_t closing = line.find('$', opening + 1);
        // A '$' without a partner drops the line, so a template can't print a lone dollar sign.
        if (closing == npos)
            return "";
        filled += line.substr(0, opening);
        // The markup filled so far shows where the token stands. In `<a
        // href="x?$Name$">$Name$</a>` the first value is percent-encoded and the second is escaped
        // as markup.
        const std::optional<std::string> value = token_markup(line.substr(opening + 1, closing - opening - 1),
                                                              subject, ends_inside_address(filled));
        if (!value)
            return "";
        filled += *value;
        line.remove_prefix(closing + 1);
    }
    return filled.append(line) + '\n';
}

// ---- Lines

std::string filled_line(std::string line, const PageSubject& subject) {
    constexpr std::string_view kSuffixMark = "_xx";
    // Tested before tokens are filled, where a lone "$Error" would drop the line. Without a
    // warning the line yields nothing.
    if (line.starts_with("$Error"))
        return warning_paragraph();
    // One mark a line is replaced, and before the tokens, so a "_xx" within a value stays as it
    // is.
    if (const size_t at = line.find(kSuffixMark); at != npos)
        line.replace(at, kSuffixMark.size(), subject.suffix);
    return with_tokens_filled(line, subject);
}

/// Whether the lines after a '#' line are to be left out; nothing when it has no say on this page.
std::optional<bool> suppression_by(std::string_view line, const PageSubject& subject) {
    // Both directives are 12 characters long, so after a blank the digit is at offset 13. '1'
    // starts leaving lines out and anything else ends it.
    constexpr size_t kSwitchOffset = 13;
    if ((line.starts_with("# helio_only") && !subject.is_heliocentric) ||
        (line.starts_with("# neocp_only") && !subject.is_neocp))
        return char_at(line, kSwitchOffset) == '1';
    return std::nullopt;
}

std::vector<std::string> template_lines() {
    if (auto lines = load_text_lines(language_letter + std::string(kTemplateName)))
        return *lines;
    if (auto lines = load_text_lines(kTemplateName))
        return *lines;
    report_file_error(kTemplateName);
    // The fallback opens a <pre> element too, because what follows the header relies on being
    // inside one.
    return {"<!DOCTYPE html>", "<html><head><meta charset=\"utf-8\"></head><body><pre>"};
}

}  // namespace

std::string page_header(const PageSubject& subject) {
    std::string header;
    bool suppressed = false;
    for (const std::string& line : template_lines()) {
        // Directives are read even while lines are being left out, or nothing could end the gap.
        // One without a say keeps the current state.
        if (line.starts_with('#'))
            suppressed = suppression_by(line, subject).value_or(suppressed);
        else if (!suppressed)
            header += filled_line(line, subject);
    }
    return header;
}

}  // namespace zelvanor
