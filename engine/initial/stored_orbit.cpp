/*
 * Finds an object's earlier orbit in a table of SOF lines and makes it the starting orbit.
 * `load_sof_orbit` turns the object's key into the prefix of its table lines, takes the first line
 * with a long enough arc, then applies the object's hints to the global force model and perturber
 * mask. Those globals and the undo stack are changed only once no reason to give up is left.
 * Separately, `mark_stored_orbits` looks objects up in a sorted list of saved designations, where
 * sort and search must share one ordering.
 */
#include "engine/initial/stored_orbit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/initial/orbit_hints.h"
#include "lib/bodies/element_table.h"
#include "lib/orbits/designation.h"
#include "lib/orbits/sof_line.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// The 12 columns with which the object's lines begin. Catalogues list numbered objects by number.
std::string table_key(std::string_view object_key) {
    constexpr int kHighestCometNumber = 999;
    const std::string_view text = slice(object_key, object_key.find_first_not_of(' '));
    // "(433) Eros" becomes 433, right-aligned in the 12 columns.
    if (text.starts_with('('))
        return format_text("%12d", text_to_int(slice(text, 1)));
    if (text.starts_with("P/")) {
        const int number = text_to_int(slice(text, 2));
        // Three digits, the P and eight blanks fill the 12 columns, so "P/12" gives " 12P" and the
        // blanks. A year, as in "P/2010 A2", is above the limit and goes on to the general case
        // below.
        if (number >= 0 && number <= kHighestCometNumber)
            return format_text("%3dP        ", number);
    }
    return fixed_width(text, kPackedDesignationLength);
}

std::optional<SofOrbit> find_long_enough_orbit(std::string_view table_name, std::string_view key,
                                               double arc_days) {
    const File table = open_program_file(table_name, "crb");
    if (!table)
        return std::nullopt;
    std::string template_line;
    // The header line is kept because it is the template by which each later line is parsed.
    if (!read_text_line(template_line, table.get())) {
        debug_log("Error in %s header\n", std::string(table_name).c_str());
        return std::nullopt;
    }
    for (std::string line; read_text_line(line, table.get());) {
        if (!line.starts_with(key))
            continue;
        const std::optional<SofOrbit> stored = parse_sof_line(line, template_line);
        // For `arc_days` of 30 the stored arc must exceed 15 days. A line that fails does not end
        // the search, so a later line of the same object can still serve.
        if (stored && has_usable_sof_epoch(stored->elements) &&
            stored->arc.last_observation_jd - stored->arc.first_observation_jd > arc_days / 2)
            return stored;
    }
    return std::nullopt;
}

/// The model that a hint names. A line typed without a usable one gets the comet model that has room for
/// its parameters.
ForceModel hinted_force_model(const OrbitHint& hint) {
    for (const ForceModel model : kForceModels)
        if (hint.model == model)
            return model;
    // Indexed by the number of extra parameters: 1 and 2 both give `kCometA1A2`, and 4 or more
    // give the last entry.
    constexpr ForceModel kByCount[] = {kGravityOnly, kCometA1A2, kCometA1A2, kCometA1A2A3, kCometA1A2A3Delay};
    return kByCount[std::min<size_t>(hint.n_extra_params, std::size(kByCount) - 1)];
}

void apply_hint(const OrbitHint& hint, OrbitVector& orbit) {
    perturber_mask = hint.perturbers.value_or(kPlanetsAndMoon);
    // Has to come before the loop, whose bound `n_orbit_params` follows from the model set here.
    set_force_model(hinted_force_model(hint));
    for (int i = kStateParams; i < n_orbit_params; ++i)
        orbit[i] = hint.extra_params[i - kStateParams];
}

bool starts_with_launch_designation(std::string_view line) {
    return is_all_digits(slice(line, 0, 4)) && char_at(line, 4) == '-' && is_all_digits(slice(line, 5, 3)) &&
           !is_digit(char_at(line, 8)) && char_at(line, 9) == ' ';
}

bool designation_precedes(std::string_view a, std::string_view b) {
    return compare_designation_lines(a, b, 0) < 0;
}

/// The designations in the table of saved orbits, as `compact_packed_id` gives them, sorted.
std::vector<std::string> saved_designations() {
    std::vector<std::string> names = load_text_lines(kSavedOrbitsFile).value_or(std::vector<std::string>());
    if (names.empty())
        return names;
    // The header's first bar gives the width of the designation column, so it is read before the
    // header is dropped.
    const size_t name_width = names.front().find('|');
    names.erase(names.begin());
    for (std::string& name : names)
        name = compact_packed_id(slice(name, 0, name_width));
    // Compacting can change the order, so the sort comes after it.
    std::sort(names.begin(), names.end(), designation_precedes);
    return names;
}

}  // namespace

StoredOrbit load_sof_orbit(std::string_view table_name, std::string_view object_key, double arc_days) {
    const std::string key = table_key(object_key);
    const std::optional<SofOrbit> stored = find_long_enough_orbit(table_name, key, arc_days);
    if (!stored)
        return {};
    const OrbitHint hint = find_orbit_hint(key);
    // An object hinted to be ignored counts as not found, even with a usable line in the table.
    if (hint.ignore)
        return {};

    const ElementsRecord& elements = stored->elements;
    OrbitVector orbit = make_orbit_vector(state_from_elements(elements, elements.epoch));
    apply_hint(hint, orbit);
    save_orbit_for_undo(elements.epoch, orbit);
    return {elements.ecc == 1 ? StoredOrbitStatus::kLoadedParabolic : StoredOrbitStatus::kLoaded, orbit,
            elements, stored->arc.rms};
}

StoredOrbit load_mpcorb_sof_orbit(std::string_view object_key, double arc_days) {
    const std::string table_name = get_setting("MPCORB_SOF_FILENAME");
    return table_name.empty() ? StoredOrbit() : load_sof_orbit(table_name, object_key, arc_days);
}

void mark_stored_orbits(std::span<ObjectId> objects) {
    const std::vector<std::string> saved = saved_designations();
    for (ObjectId& object : objects)
        object.deleted_or_stored = std::binary_search(
            saved.begin(), saved.end(), compact_packed_id(object.packed_desig), designation_precedes);
}

int compare_designation_lines(std::string_view a, std::string_view b, int column) {
    constexpr size_t kLaunchDesignationLength = 9;
    if (column != kByLaunchDesignation)
        return slice(a, column).compare(slice(b, column));
    // Only `a` is tested for the launch form, so swapping the arguments can change the result.
    const bool is_same_object =
        starts_with_launch_designation(a) && b.starts_with(a.substr(0, kLaunchDesignationLength));
    return is_same_object ? 0 : a.compare(b);
}

}  // namespace zelvanor
