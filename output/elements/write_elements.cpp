/*
 * Prepares an orbit once and writes the elements file and its companions from that single result.
 * Ordinary orbits and the members of a variant set take the same path; for a set, the file name
 * and the append flag are overridden during each call, and the lower functions read those globals.
 * When no orbit can be prepared, only a notice goes into the elements file. Text that could not be
 * written is held in memory, so that a reader gets the current orbit and not an older one. The
 * composing function builds the same texts but writes nothing.
 */
#include "output/elements/write_elements.h"

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/variant_output.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/object_nature.h"
#include "output/elements/comment_lines.h"
#include "output/elements/element_lines.h"
#include "output/elements/element_records.h"
#include "output/elements/elements_json.h"
#include "output/elements/linkage.h"
#include "output/elements/observation_summary.h"
#include "output/elements/orbit_tables.h"
#include "output/elements/output_files.h"
#include "output/elements/prepared_orbit.h"
#include "output/elements/variant_counts.h"
#include "output/elements/variant_files.h"

namespace zelvanor {
namespace {

constexpr int kHeadingText = 99174;

/// What the elements file should hold, while it cannot be written.
std::optional<std::string> unwritten_elements;

// With sigmas the heading stays open, and the text that follows continues on the same line.
std::string heading(const ElementsRequest& request) {
    return get_text(kHeadingText) + (request.has(kElementsWithSigmas) ? "  " : " \n");
}

std::string summary_line(const ElementsRequest& request) {
    return format_used_text(request.observations, request.format) + "\n";
}

// An empty span has no front element, so the name must be left blank when there are no
// observations.
std::string no_elements_text(const ElementsRequest& request) {
    const std::string name =
        request.observations.empty() ? "" : designation_display_name(request.observations.front().packed_id);
    return heading(request) + name + "\nNo elements available\n" + summary_line(request);
}

/// The elements file up to its closing comments: as much as "state.txt" keeps of a variant.
std::string orbit_text(const PreparedOrbit& prepared) {
    return heading(prepared) + format_element_lines(prepared) + summary_line(prepared) +
           format_state_comments(prepared);
}

// Empty text means that the orbit has no such line; `write_mpcorb_file` tests for that.
std::string mpcorb_text(const PreparedOrbit& prepared) {
    const auto line =
        make_mpcorb_line(prepared.packed_id, prepared.name, prepared.heliocentric, prepared.observations);
    return line ? *line + "\n" : "";
}

// The elements file and the MPCORB file both ask here, so they are replaced or extended together.
WriteMode elements_file_mode() {
    return append_to_elements_file ? WriteMode::kAppend : WriteMode::kReplace;
}

// The current file name is the only sign of a variant set, so this holds only while
// `write_variant_elements` has its override in place.
bool is_writing_variant_set() {
    return elements_file_name == kVariantElementsFile;
}

// A successful write drops the text kept from an earlier failure. A variant set leaves the kept
// text alone, because that text belongs to the ordinary elements file, which `read_elements_text`
// serves.
void write_elements_file(const std::string& text) {
    const bool written = write_process_file(elements_file_name, text, elements_file_mode());
    if (!is_writing_variant_set())
        unwritten_elements = written ? std::nullopt : std::optional(text);
}

// For a later orbit of a set that has no line, the empty text is appended and changes nothing.
void write_mpcorb_file(const PreparedOrbit& prepared) {
    const bool is_variant_set = is_writing_variant_set();
    const std::string text = mpcorb_text(prepared);
    // A set starts its file afresh even when its first orbit has no line.
    if (!text.empty() || is_variant_set)
        write_process_file(is_variant_set ? "mpc_sr.txt" : "mpc_fmt.txt", text, elements_file_mode());
}

/// The elements with the keywords that JPL's Horizons system accepts for an object of the user's own.
void write_horizons_elements(const PreparedOrbit& prepared) {
    const std::string path = get_setting("HORIZONS_ELEMS");
    if (path.empty())
        return;
    // The heliocentric elements are used whatever body the displayed elements refer to.
    const ElementsRecord& elements = prepared.heliocentric;
    std::string text = "Object: From_Zelvanor\n";
    append_format(text, "H= %.3f    G= %.2f\n", elements.abs_mag, elements.slope_param);
    append_format(text, "EPOCH= %.3f\n", elements.epoch);
    append_format(text, "EC= %.11f     QR= %.11f   TP= %.8f\n", elements.ecc, elements.q,
                  elements.perih_time);
    append_format(text, "OM= %.7f     W= %.7f    IN= %.7f\n", elements.asc_node * kDegreesPerRadian,
                  elements.arg_per * kDegreesPerRadian, elements.incl * kDegreesPerRadian);
    // The extra parameters follow the state in the orbit vector, so the one at index
    // `kStateParams` is written as A1, the next as A2. A purely gravitational orbit with no extra
    // parameters adds nothing.
    for (int i = kStateParams; i < n_orbit_params; ++i)
        append_format(text, "A%d= %.6e    ", i - kStateParams + 1, prepared.orbit[i]);
    note_write_outcome(path, write_program_file(path, "wb", text));
}

/// The files that hold only the latest orbit.
void write_latest_orbit_files(const PreparedOrbit& prepared) {
    write_horizons_elements(prepared);
    if (const auto record = make_one_line_elements(prepared.elements, prepared.name, prepared.observations))
        write_process_file("pavrek.txt", *record + format_crossing_suffix(prepared) + "\n");
    write_json_elements(prepared);
    write_linkage_document(prepared);
}

// The bits combine: e = 1.3 with q = 95 gives 1 | 2 = 3. Both limits are strict, and a known
// interstellar object can still get the distance bit.
int warning_bits(const ElementsRecord& heliocentric) {
    const bool is_too_hyperbolic = heliocentric.ecc > 1.2 && !object_nature.is_interstellar;
    return (is_too_hyperbolic ? kElementsTooHyperbolic : 0) | (heliocentric.q > 90 ? kElementsTooDistant : 0);
}

/// When `more_follow`, the files that the next orbit would overwrite are left to it.
int write_orbit(const ElementsRequest& request, bool more_follow) {
    const ScopedValue kept_availability(sigma_availability);
    const std::optional<PreparedOrbit> found = prepare_orbit(request);
    // This comes before the early return, so that a request for an orbit that could not be
    // prepared still gets an outcome.
    if (save_orbit_requested)
        save_orbit_outcome = found ? save_orbit_for_reuse(*found) : SaveOutcome::kNoCovariance;
    // Returning here leaves the page state, the tables and the other companion files as they were.
    if (!found) {
        write_elements_file(no_elements_text(request));
        return kNoElements;
    }
    const PreparedOrbit& prepared = *found;
    saved_page_state = {prepared.heliocentric_state, prepared.elements.abs_mag, prepared.elements.slope_param,
                        prepared.output_epoch};

    // Kept apart from the closing comments because `collect_variant` takes the text without them.
    const std::string text = orbit_text(prepared);
    write_elements_file(text + format_closing_comments(prepared));
    write_mpcorb_file(prepared);
    if (request.is_variant)
        collect_variant(prepared, text);
    // In an unnumbered process only the last orbit of a set reaches the tables.
    if (!more_follow || process_count != 0)  // the tables of a numbered process keep every line
        update_running_tables(prepared);
    if (!more_follow)
        write_latest_orbit_files(prepared);
    return warning_bits(prepared.heliocentric);
}

// In a set of three, the first orbit replaces the files and the other two are appended. Only the
// third has `more_follow` false and so writes the files of the latest orbit. The set has no
// constraint text, and the result code is not passed on.
void write_variant_elements(const VariantElements& variant) {
    const ScopedValue name(elements_file_name, kVariantElementsFile);
    const ScopedValue append(append_to_elements_file, !variant.is_first);
    write_orbit({variant.orbit, variant.epoch, variant.elements_epoch, variant.observations, "",
                 variant.precision, true, variant.element_format},
                !variant.is_last);
}

}  // namespace

// A single orbit has no successor, so `more_follow` is false and the companion files are brought
// up to date at once.
int write_elements(const OrbitVector& orbit, double epoch, double output_epoch,
                   std::span<ObservationRecord> observations, std::string_view constraint, int precision,
                   bool is_variant, int element_format) {
    return write_orbit(
        {orbit, epoch, output_epoch, observations, constraint, precision, is_variant, element_format}, false);
}

// Text kept from a failed write takes precedence over the file, which may still hold an earlier
// orbit. A file that cannot be read gives an empty string.
std::string read_elements_text() {
    return unwritten_elements ? *unwritten_elements
                              : read_program_file(make_process_file_name(elements_file_name)).value_or("");
}

std::optional<ElementTexts> compose_element_texts(const OrbitVector& orbit, double epoch,
                                                  std::span<ObservationRecord> observations, int precision,
                                                  int element_format) {
    const ScopedValue kept_availability(sigma_availability);
    // The same epoch is passed twice, so the elements are for the moment of the state itself. The
    // request is not marked as a variant.
    const auto prepared =
        prepare_orbit({orbit, epoch, epoch, observations, "", precision, false, element_format});
    if (!prepared)
        return std::nullopt;
    return ElementTexts{orbit_text(*prepared) + format_closing_comments(*prepared), mpcorb_text(*prepared)};
}

void install_elements_writer() {
    variant_output.write_variant_elements = write_variant_elements;
    // Passing the current mode back keeps it unchanged, so only the counters are cleared.
    variant_output.clear_variant_counts = [] { reset_variant_counts(variant_mode); };
}

// From then on `read_elements_text` goes back to the file.
void release_unwritten_elements() {
    unwritten_elements.reset();
}

}  // namespace zelvanor
