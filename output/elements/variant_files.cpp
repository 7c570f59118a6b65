/*
 * Sorts the variants of a run as they arrive and keeps the good ones in files. Each call raises
 * the shared counters first, because the names and numbers in the records are read from them. The
 * first variant after a reset also clears the good count and the flags that tell which files have
 * been started. A variant that is not good leaves no trace but its place in the total.
 */
#include "output/elements/variant_files.h"

#include <string>

#include "engine/fitting/residuals.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/elements/comment_lines.h"
#include "output/elements/element_records.h"
#include "output/elements/output_files.h"
#include "output/elements/variant_counts.h"

namespace zelvanor {
namespace {

/// Which files this run has written to. Each is started afresh by its own first line, so that it never
/// mixes two runs.
struct StartedFiles {
    bool states = false;
    bool one_line_records = false;
    bool mpcorb_lines = false;
};
StartedFiles started;

// `is_started` must be the flag that belongs to `name`. It is set whatever becomes of the write,
// so later text is appended.
void add_to_run_file(std::string_view name, std::string_view text, bool& is_started) {
    write_process_file(name, text, is_started ? WriteMode::kAppend : WriteMode::kReplace);
    is_started = true;
}

// Keeps the designation up to its first blank and adds the number of the variant: the third
// variant of "K23A01B" is "K23A01B [3]".
std::string variant_name(std::string_view packed_id) {
    const std::string_view text = trim(packed_id);
    return std::string(text.substr(0, text.find(' '))) + format_text(" [%d]", variant_count);
}

void add_variant_records(const PreparedOrbit& prepared) {
    const std::string name = variant_name(prepared.packed_id);
    const std::string line_end = format_crossing_suffix(prepared) + "\n";
    // This record uses the elements about the orbit's own centre and the MPCORB line below the
    // heliocentric ones, so one variant can appear in both files.
    if (prepared.center != kSun || prepared.elements.ecc > kMaxMpcorbEccentricity)
        if (const auto record = make_one_line_elements(prepared.elements, name, prepared.observations))
            add_to_run_file("virtual.txt", *record + line_end, started.one_line_records);

    // Counts good variants only, so these numbers run without gaps while those in the names may
    // skip.
    const std::string id = format_text("%05d", good_variant_count);
    if (const auto line = make_mpcorb_line(id, name, prepared.heliocentric, prepared.observations)) {
        const std::string& file_name = get_setting("MONTE_CARLO");
        add_to_run_file(file_name.empty() ? "mpcorb.dat" : file_name, *line + line_end, started.mpcorb_lines);
    }
}

}  // namespace

void collect_variant(const PreparedOrbit& prepared, std::string_view elements_text) {
    if (variant_count++ == 0) {
        good_variant_count = 0;
        started = {};
    }
    // With a level of 0.5 an RMS of 0.4 is good and one of 0.5 is not. A level of 0 makes no
    // variant good.
    const bool is_good = mc_noise_level > 0 && mc_noise_level > rms_of_residuals(prepared.observations);
    if (!is_good)
        return;
    ++good_variant_count;
    if (prepared.crossing)
        ++impact_variant_count;
    add_to_run_file("state.txt", elements_text, started.states);
    add_variant_records(prepared);
}

}  // namespace zelvanor
