/*
 * Assembles the page from files that are already on disk and writes it out. The sources are read
 * first, then the observations are classified, since the redaction found there decides which
 * stations are named and whether the ephemeris appears. The sections are joined in a fixed order
 * in which each relies on the preformatted block that the one before leaves open or closed.
 * Missing sources shorten the page instead of stopping it, and are told to the caller as bits of
 * the result.
 */
#include "output/mpec/pseudo_mpec.h"

#include <algorithm>
#include <vector>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/elements/write_elements.h"
#include "output/ephemeris/ephemeris.h"
#include "output/mpec/header_template.h"
#include "output/mpec/observations_section.h"
#include "output/mpec/orbit_sections.h"
#include "output/mpec/page_links.h"
#include "output/mpec/stations_section.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_file.h"

namespace zelvanor {
namespace {

using Lines = std::vector<std::string>;

/// The lines of the other writers' files; none for a file that is missing.
struct PageSources {
    Lines elements;
    Lines observations;
    Lines residuals;
    Lines ephemeris;
    EphemerisContent ephemeris_content;
};

// A missing file yields no lines, just as an empty one does; `is_expected` decides only whether
// the user hears of it.
Lines lines_of_report(std::string_view name, bool is_expected = true) {
    const std::string file_name = make_process_file_name(name);
    std::optional<Lines> lines = load_text_lines(file_name);
    if (!lines && is_expected)
        report_file_error(file_name);
    return std::move(lines).value_or(Lines());
}

Lines lines_of_elements() {
    const std::string text = read_elements_text();
    if (text.empty())
        report_file_error(make_process_file_name(elements_file_name));
    return split_lines(text);
}

/// When in doubt it is not, which redacts more.
bool is_heliocentric(std::span<const std::string> elements) {
    // The search stops after ten lines, or sooner if there are fewer, as `first` must not be asked
    // for more than the span holds. Without elements the answer is false, so rules with a '*'
    // redact.
    constexpr size_t kLinesOfBlock = 10;
    const auto block = elements.first(std::min(elements.size(), kLinesOfBlock));
    return std::any_of(block.begin(), block.end(), [](auto& line) { return line.starts_with("   Perihel"); });
}

/// "_01" to "_ff" in turn, unless the setting MPEC is 0.
std::string take_anchor_suffix() {
    constexpr int kLastNumber = 0xff;
    const int number = setting_as_int("MPEC");
    if (number == 0)
        return "";
    // The setting moves on to the number for the next page: 1 gives "_01" and stores 2, while 255
    // gives "_ff" and stores 1. The stored value is never 0, which would switch the suffixes off.
    set_setting("MPEC", std::to_string(floor_mod(number, kLastNumber) + 1));
    return format_text("_%02x", number & kLastNumber);
}

std::string compose_page(const PageSources& sources, std::string_view object_name) {
    constexpr size_t kLongestNeocpName = 7;
    const bool heliocentric = is_heliocentric(sources.elements);
    const auto observations = classify_observation_lines(sources.observations, heliocentric);
    const bool is_neocp = object_name.size() <= kLongestNeocpName && has_neocp_line(observations);
    // Taken once and handed to the sections, because a second call would advance the setting and
    // the cross references would no longer meet.
    const std::string suffix = take_anchor_suffix();

    std::string page = page_header({object_name, suffix, sources.elements, heliocentric, is_neocp});
    page += observations_section(observations, suffix);
    page += stations_section(sources.residuals, hidden_stations(observations));
    // Either branch leaves the preformatted block closed, and either branch of the next statement
    // opens one again. The closing tag at the end of the page relies on that.
    page += sources.elements.empty() ? "</pre>\n" : elements_section(sources.elements, suffix);
    // The check for no observations guards `back()`. The number of the last line, not the count of
    // lines, is the number of observations, as a second line repeats the number of its first.
    page += sources.residuals.empty() || observations.empty()
                ? "<pre>"
                : residuals_section(sources.residuals, observations.back().number, suffix);
    if (!sources.ephemeris.empty())
        page +=
            sources.ephemeris_content == EphemerisContent::kObservingTimes && has_redacted_line(observations)
                ? withheld_ephemeris_section(suffix)
                : ephemeris_section(sources.ephemeris, suffix);
    return page + "</pre></body></html>\n";
}

/// Pages that are already there are kept.
void copy_own_pages_beside(std::string_view page_path) {
    const std::string directory(page_path.substr(0, page_path.rfind('/') + 1));
    // An existing page is left alone, and one that cannot be read from the program's files is
    // skipped without a message.
    for (const char* name : kOwnPages)
        if (!open_program_file(directory + name, "rb"))
            if (const std::optional<std::string> text = read_program_file(name))
                write_or_report(directory + name, "wb", *text);
}

// Besides the listed names, "header.htm" with any one character before it counts as the program's
// own.
bool is_program_page(std::string_view name) {
    constexpr std::string_view kInputs[] = {"header.htm", "obslinks.htm", "observer.htm", "ObsCodes.htm"};
    return std::count(std::begin(kInputs), std::end(kInputs), name) > 0 ||
           std::count(std::begin(kOwnPages), std::end(kOwnPages), name) > 0 || slice(name, 1) == kInputs[0];
}

}  // namespace

int write_pseudo_mpec(std::string_view file_name, std::string_view object_name, EphemerisContent ephemeris) {
    const PageSources sources{lines_of_elements(), lines_of_report(observation_file_name),
                              lines_of_report(kResidualFileName), lines_of_report(kEphemerisFileName, false),
                              ephemeris};
    // When writing fails, this bit is returned alone and nothing is copied. Otherwise the
    // omissions are combined: no residuals and no ephemeris give 2 | 8 = 10.
    if (!write_or_report(file_name, "tcwb", compose_page(sources, object_name)))
        return kMpecNotWritten;
    if (contains(file_name, '/'))
        copy_own_pages_beside(file_name);
    return (sources.residuals.empty() ? kMpecWithoutResiduals : 0) |
           (sources.elements.empty() ? kMpecWithoutElements : 0) |
           (sources.ephemeris.empty() ? kMpecWithoutEphemeris : 0);
}

std::string designation_page_name(std::string_view packed_designation) {
    constexpr const char* kExtension = ".htm";
    std::string stem = get_setting("SOHO_MPEC");
    // A '/' or '.' in the designation becomes '_'. Blanks pass here so that they vanish below:
    // with an empty setting, "C/2020 F3" gives "C_2020F3.htm". The setting itself is not filtered
    // and may hold a directory.
    for (const char c : packed_designation)
        stem += is_letter(c) || is_digit(c) || contains(" ~+-", c) ? c : '_';
    std::erase(stem, ' ');
    // Compared without the directory and after the blanks are gone, since that is the final name.
    // "redacted" would give the explanation page's name and so becomes "redacted_.htm".
    if (is_program_page(stem.substr(stem.rfind('/') + 1) + kExtension))
        stem += '_';
    return stem + kExtension;
}

}  // namespace zelvanor
