/*
 * Finds a station's telescope by trying three scope files in order and keeping the first in which
 * load_scope_json meets a usable section. If the default section was read last, the mirror size is
 * then replaced by the one listed for the station, where there is one.
 */
#include "output/ephemeris/site_scope.h"

#include <string>

#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/elements/configured_output.h"

namespace zelvanor {
namespace {

/// The number that starts the station's first "TEL" line, or 0.
double listed_aperture_metres(std::string_view code) {
    constexpr size_t kTagLength = 4;
    const File file = open_program_file("details.txt", "crb");
    bool in_station = false;
    for (std::string line; file && read_text_line(line, file.get());) {
        const std::string_view rest = trim(slice(line, kTagLength));
        // Each "COD " line switches the station on or off, so a "TEL " line counts just between
        // the wanted code and the next one.
        if (line.starts_with("COD "))
            in_station = rest == code;
        else if (in_station && line.starts_with("TEL "))
            return text_to_double(rest);
    }
    return 0;
}

void apply_listed_aperture(std::string_view code, ScopeDetails& scope) {
    constexpr double kCmPerMetre = 100, kUsualObstruction = 0.25;
    // For 1.5 metres this sets 150 cm and an obstruction of 37.5 cm. With 0, the default section's
    // sizes stay.
    if (const double metres = listed_aperture_metres(code); metres > 0) {
        scope.primary_diam = metres * kCmPerMetre;
        scope.obstruction_diam = scope.primary_diam * kUsualObstruction;
    }
}

}  // namespace

std::optional<ScopeDetails> load_site_scope(std::string_view code) {
    const std::string names[] = {
        "site_" + safe_path_piece(slice(code, 0, 3)) + ".txt",
        expand_path_template(get_setting("SCOPE_JSON_FILE"), {{'c', std::string(code)}}), "scope.json"};
    for (const std::string& name : names) {
        const std::optional<std::string> text = read_program_file(name, "clrb");
        // Fresh for each file, so nothing read from a file that is passed over reaches the next.
        ScopeDetails scope;
        const ScopeSource source = text ? load_scope_json(code, *text, scope) : ScopeSource::kNoConfigFound;
        if (source == ScopeSource::kDefaultSection)
            apply_listed_aperture(code, scope);
        if (source != ScopeSource::kNoConfigFound)
            return scope;
    }
    return std::nullopt;
}

}  // namespace zelvanor
