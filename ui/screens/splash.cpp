/*
 * Fills a text template with the state of the program's data tables and draws it centred from top
 * to bottom. The template file holds blocks of different sizes, and the first that is smaller than
 * the screen wins, so a large block has to stand before a small one to be chosen. Placeholders are
 * replaced in the loaded copy, and each draw loads the file anew. The about screen repeats the
 * draw when the terminal is resized.
 */
#include "ui/screens/splash.h"

#include <span>

#include "lib/bodies/planet_source.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/version.h"
#include "lib/time/date_flags.h"
#include "lib/time/eop_table.h"
#include "lib/time/time_format.h"
#include "obs/weights/catalogue_bias.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"

namespace zelvanor {
namespace {

std::string debiasing_text() {
    const int year = bias_model_year();
    if (year <= 2000)
        return "No astrometric debiasing applied";
    return std::string("Astrometric debiasing version ") + (year == 2018   ? "EFCC18"
                                                            : year == 2014 ? "FCCT14"
                                                                           : "?unknown?");
}

/// Two lines.
std::string earth_orientation_text() {
    const std::optional<EopCoverage> coverage = eop_coverage();
    // draw_splash_screen takes two lines from this text, so the newline is needed even with
    // nothing behind it.
    if (!coverage)
        return "No EOPs available\n";
    const auto date = [](int mjd) {
        return format_time_text(mjd + kMjdOffset, kDateYearMonthDay | kDateFormDays);
    };
    return format_text("EOPs run from %s to %s\n(%s with extrapolation)", date(coverage->first_mjd).c_str(),
                       date(coverage->pole_offset_end_mjd).c_str(), date(coverage->end_mjd).c_str());
}

std::string ephemeris_text() {
    return get_ephemeris_span().version == 0 ? "No JPL DE ephemeris set up"
                                             : std::string(trim(describe_ephemeris()));
}

/// A block is a line with its height and width, and then that many lines.
std::span<std::string> first_block_that_fits(std::span<std::string> lines) {
    while (!lines.empty()) {
        // A view, so that reading numbers off it leaves the stored line as it was.
        std::string_view header = lines.front();
        lines = lines.subspan(1);
        const std::optional<int> height = take_int(header);
        const std::optional<int> width = take_int(header);
        // A line that is no header is skipped alone, and the next one is tried.
        if (!height || !width || *height < 0)
            continue;
        const size_t count = std::min<size_t>(*height, lines.size());
        // Both must be strictly smaller: a height of 24 does not fit a screen of 24 lines. The
        // width is the one that the header states, not measured from the text.
        if (*height < screen_lines() && *width < screen_columns())
            return lines.first(count);
        lines = lines.subspan(count);
    }
    return {};
}

}  // namespace

void draw_splash_screen() {
    std::optional<std::vector<std::string>> lines = load_text_lines("splash.txt");
    if (!lines)
        return;
    const std::string orientation = earth_orientation_text();
    const std::pair<std::string_view, std::string> fields[] = {
        {"$v", version_date().text},
        {"$d", debiasing_text()},
        {"$e1", std::string(split(orientation, '\n')[0])},
        {"$e2", std::string(split(orientation, '\n')[1])},
        {"$j", ephemeris_text()},
    };
    clear_screen();
    const std::span<std::string> block = first_block_that_fits(*lines);
    int line = (screen_lines() - static_cast<int>(block.size())) / 2;
    for (std::string& text : block) {
        for (const auto& [name, value] : fields)
            replace_all_in_string(text, name, value);
        draw_colored_text(text, line++, 0, kToEndOfLine, kColorNormal);
    }
    update_screen();
}

void show_about_screen() {
    const ScopedCursorShape cursor(CursorShape::kHidden);
    // Starting as if resized gives the first draw. Preliminary mouse events are passed over, and
    // another key or mouse event ends the loop.
    for (int key = kKeyResize; key == kKeyResize || (key == kKeyMouse && is_preliminary(get_mouse_event()));
         key = read_key())
        if (key == kKeyResize)
            draw_splash_screen();
}

}  // namespace zelvanor
