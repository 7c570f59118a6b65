/*
 * Finds the orbital elements nearest to a date in a stored-orbit table and turns them into a
 * heliocentric state. The first line of the table is a template that tells where the columns lie;
 * it gives the epoch column by which the later lines are compared, and only the chosen line is
 * parsed in full. The text of the last problem lasts between calls, and a successful lookup clears
 * it.
 */
#include "lib/bodies/element_table.h"

#include <string>
#include <utility>

#include "lib/bodies/body_masses.h"
#include "lib/bodies/body_numbers.h"
#include "lib/bodies/body_state.h"
#include "lib/frames/ecliptic.h"
#include "lib/orbits/sof_line.h"
#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

std::string last_problem;

/// An ephemeris asks at every step, and one message is enough.
void report_once(const std::string& problem) {
    // The exchange stores the new problem and hands back the old one, so a repeat stays silent,
    // while two problems that alternate are told every time.
    if (std::exchange(last_problem, problem) != problem)
        show_and_log_error(problem);
}

std::optional<SofColumn> find_epoch_column(std::string_view template_line) {
    for (const SofColumn& column : parse_sof_template(template_line))
        if (column.code == SofColumnCode::kEpoch)
            return column;
    return std::nullopt;
}

/// Reads only as far as the first epoch after `jd`. Empty when no line has an epoch.
std::string nearest_line(FILE* table, const SofColumn& epoch_column, double jd) {
    std::string nearest;
    double nearest_epoch = 0;
    for (std::string line; read_text_line(line, table);) {
        const double epoch = parse_sof_date(slice(line, epoch_column.start, epoch_column.text.size()));
        if (epoch < 1)
            continue;
        // The first dated line is taken even when `jd` lies before it. After that a line wins from
        // the midpoint on: with epochs 100 and 200, `jd` 149 keeps the first and 150 takes the
        // second.
        if (nearest.empty() || jd >= (nearest_epoch + epoch) / 2) {
            nearest = line;
            nearest_epoch = epoch;
        }
        // The epochs ascend, so later lines can only be farther away.
        if (epoch > jd)
            break;
    }
    return nearest;
}

std::optional<ElementsRecord> nearest_elements(FILE* table, double jd) {
    std::string template_line;
    if (!read_text_line(template_line, table))
        return std::nullopt;
    const std::optional<SofColumn> epoch_column = find_epoch_column(template_line);
    if (!epoch_column)
        return std::nullopt;
    return parse_sof_line_simple(nearest_line(table, *epoch_column, jd), template_line);
}

}  // namespace

StateVector state_from_elements(const ElementsRecord& elements, double jd) {
    ElementsRecord orbit = elements;
    // Works on a copy, because this step completes the elements in place, using the GM of their
    // central body.
    finish_orbit_elements(orbit, body_gm(orbit.central_obj));
    const StateVector relative = elements_to_state_at_time(orbit, jd);
    return get_body_position_velocity(jd, orbit.central_obj) +
           (orbit.central_obj == kEarth ? equatorial_to_ecliptic_j2000(relative) : relative);
}

std::optional<StateVector> state_from_eph_file(std::string_view name, double jd) {
    const std::string file_name = "eph_" + safe_path_piece(name) + ".txt";
    const File table = open_program_file(file_name, "crb");
    if (!table) {
        report_once(open_error_text(file_name));
        return std::nullopt;
    }
    const std::optional<ElementsRecord> elements = nearest_elements(table.get(), jd);
    if (!elements || !has_usable_sof_epoch(*elements)) {
        report_once("No usable elements in " + file_name);
        return std::nullopt;
    }
    last_problem.clear();
    return state_from_elements(*elements, jd);
}

void release_element_table_report() {
    last_problem.clear();
}

}  // namespace zelvanor
