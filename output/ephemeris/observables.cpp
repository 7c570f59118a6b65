/*
 * Turns the steps of an ephemeris into text, one line for each step worth showing, and leaves the
 * writing of that text to the caller. The calls share an `ObservablesRun`: it is started first,
 * then each step updates its visibility flag and line count, and the notice and the finish read
 * that count. A step is first computed as a row, then tested for visibility, then formatted. The
 * same formatting yields the line for the alternate file, which is turned into JSON only at the
 * end.
 */
#include "output/ephemeris/observables.h"

#include <utility>

#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/ephemeris/ephemeris_json.h"
#include "output/ephemeris/explanations.h"
#include "output/ephemeris/fake_astrometry.h"
#include "output/ephemeris/vector_lines.h"

namespace zelvanor {
namespace {

constexpr std::string_view kGapLine = "................\n";

bool is_fake_astrometry(const ObservablesRun& run) {
    return run.plan.type == EphemerisType::kFakeAstrometry;
}

ObservablesRow compute_row(const ObservablesRun& run, const EphemerisStep& step) {
    const ObservablesSetup& setup = run.setup;
    ObservablesRow row{setup, step, compute_lighting(step, setup.abs_mag)};
    // The circumstances are computed only when a switch or a radar needs them; otherwise
    // `row.site` keeps its initial value.
    if (run.plan.has(kEphemSiteSwitches | kEphemVisibility) || setup.radar)
        row.site = compute_circumstances(step, row.light, setup.scope, setup.sky);
    row.spread = compute_variant_spread(step.views);
    return row;
}

bool is_visible(const EphemerisPlan& plan, const ObservablesRow& row) {
    // An object exactly at the limit still counts as visible.
    if (row.light.magnitude > plan.request.magnitude_limit)
        return false;
    if (!plan.has(kEphemSuppressUnobservable))
        return true;
    // Nothing may block the object, and the Sun must be at or below the horizon unless a radar
    // observes or the location permits daytime work.
    return row.site.obstacle == ' ' && (row.site.places.sun.altitude <= 0 || row.setup.radar ||
                                        !daytime_obs_not_ok(plan.request.location));
}

void write_side_files(ObservablesRun& run, const ObservablesRow& row, const std::string& alt_line) {
    if (run.alt_file)
        std::fprintf(run.alt_file.get(), "%s\n", alt_line.c_str());
    // The offset list is written only for three or more views.
    if (!run.setup.offset_files.empty() && row.step.views.size() > 2)
        write_offset_list(run.setup.offset_files, run.plan, row.step, row.spread.sky);
}

}  // namespace

ObservablesRun start_observables(const EphemerisPlan& plan) {
    // The run keeps a reference to the plan, so the plan must outlive it.
    ObservablesRun run{plan, read_observables_setup(plan)};
    run.columns = select_columns(plan, run.setup);
    run.alt_name = get_setting("ALT_EPHEM_FILENAME");
    if (run.alt_name.empty())
        run.alt_name = make_process_file_name("alt_eph.txt");
    run.alt_file = open_program_file(run.alt_name, "cw+");
    // A failure here is reported but does not stop the run: the main text is still produced, and
    // the later steps skip the null file.
    if (!run.alt_file)
        report_file_error(run.alt_name);
    return run;
}

std::string observables_header(const ObservablesRun& run) {
    std::string text = '#' + run.plan.note + '\n';
    if (!run.setup.computer_friendly) {
        if (run.setup.radar)
            text += radar_assumptions_text(*run.setup.radar, run.setup.abs_mag);
        text += column_header_text(run.columns);
    }
    return is_fake_astrometry(run) ? text + format_psv_header(run.plan) : text;
}

std::string observables_step_text(ObservablesRun& run, const EphemerisStep& step) {
    const ObservablesRow row = compute_row(run, step);
    const bool visible = is_visible(run.plan, row);
    // The flag starts as true, so a run that opens with invisible steps begins with a row of dots.
    // The sequence visible, hidden, hidden, visible gives a line, dots, nothing, a line.
    const bool previous_was_visible = std::exchange(run.previous_was_visible, visible);
    if (!visible)
        return std::string(previous_was_visible && !is_fake_astrometry(run) ? kGapLine : "");
    // Fake astrometry needs this row too, because its alternate line goes to the side file even
    // though `line.main` is not used.
    const ColumnCell line = format_row(run.columns, row);
    write_side_files(run, row, line.alt);
    ++run.lines_written;
    if (!is_fake_astrometry(run))
        return line.main + '\n';
    const std::string moids = run.plan.has(kEphemMoids) ? planet_moid_fields(step) : "";
    return format_psv_record(run.plan, row) + moids + '\n';
}

std::string no_output_notice(const ObservablesRun& run) {
    if (run.lines_written != 0)
        return "";
    return "No ephemeris output.  Object was too faint,  or in daylight,\n"
           "or below horizon for the specified times.  Check ephem options.\n";
}

std::string observables_closing_text(const ObservablesRun& run) {
    return run.plan.has(kEphemExplanations) ? explanation_text(run.plan.options, run.setup.scope) : "";
}

void finish_observables(ObservablesRun& run, const std::optional<SurfaceMeeting>& meeting) {
    // Taking the file out of the run lets it close on every return path.
    const File alt_file = std::move(run.alt_file);
    if (!alt_file)
        return;
    // Flushing brings delayed write errors to light before the JSON is made, and C requires it
    // between writing to and reading from the same stream.
    if (std::fflush(alt_file.get()) != 0 || std::ferror(alt_file.get()))
        report_file_error(run.alt_name);
    else
        write_ephemeris_json(run.plan, column_keys(run.columns), alt_file.get(), run.lines_written, meeting);
}

}  // namespace zelvanor
