/*
 * Builds the notes from telescope values and from passages picked out of a text file. The
 * assumptions about the telescope come first, and only when a signal-to-noise or exposure time
 * column is among the options. A passage is copied when its selector line matches them.
 */
#include "output/ephemeris/explanations.h"

#include <optional>
#include <vector>

#include "lib/support/bit_list.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kExplanationFile = "eph_expl.txt";

// With '!' as the second character, one listed option that is off is enough; the others may be on.
bool selector_applies(std::string_view selector, EphemerisOptions options) {
    const EphemerisOptions listed = parse_bit_list(slice(selector, 2));
    return (listed & (char_at(selector, 1) == '!' ? ~options : options)) != 0;
}

// `shown` lasts from one selector to the next, so text ahead of the first is dropped.
std::string selected_passages(const std::vector<std::string>& lines, EphemerisOptions options) {
    std::string text;
    bool shown = false;
    for (const std::string& line : lines) {
        // Must come before the test for '#', or a "# Type" line would be parsed as a selector.
        if (line.starts_with("# Type") || line.starts_with(';'))
            continue;
        if (line.starts_with('#'))
            shown = selector_applies(line, options);
        else if (shown)
            text += line + '\n';
    }
    return text;
}

}  // namespace

std::string explanation_text(EphemerisOptions options, const ScopeDetails& scope) {
    std::string text;
    if ((options & (kEphemSnr | kEphemExposureTime)) != 0) {
        append_format(text, "Telescope primary diameter assumed to be %.1f cm\n", scope.primary_diam);
        append_format(text, "Sky brightness at zenith assumed to be %.2f mag/arcsec^2\n",
                      scope.zenith_sky_brightness);
    }
    if (const std::optional<std::vector<std::string>> lines = load_text_lines(kExplanationFile))
        text += selected_passages(*lines, options);
    else
        report_file_error(kExplanationFile);
    return text;
}

}  // namespace zelvanor
