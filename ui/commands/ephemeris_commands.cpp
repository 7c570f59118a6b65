/*
 * Runs the ephemeris menu, generates and shows the ephemeris that it describes, and writes the
 * observation file, the residual file and the pseudo-MPEC page that go with it. The choices live
 * in session.ephemeris: the menu gets them first, then the span, the type and the orbits are
 * derived from them. The observation file is written first, the residual file next and the page
 * last, and a failure early in that chain stops the later links. A second command makes the page
 * alone, after removing any ephemeris left on disk.
 */
#include "ui/commands/ephemeris_commands.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/fitting/uncertainty.h"
#include "engine/variants/sr_orbits.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "output/ephemeris/ephemeris.h"
#include "output/ephemeris/precovery.h"
#include "output/mpec/pseudo_mpec.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_file.h"
#include "ui/screens/ephemeris_menu.h"
#include "ui/screens/ephemeris_span.h"
#include "ui/terminal/colors.h"
#include "ui/terminal/input.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

/// At the session's epoch: the orbit alone, or what the positional sigmas need.
std::vector<OrbitVector> ephemeris_orbits(const Session& session) {
    const EphemerisOptions options = session.ephemeris.options;
    // Only an ephemeris of observables with the position sigma option on needs more than the
    // session's own orbit.
    if (ephemeris_type(options) != EphemerisType::kObservables || (options & kEphemPositionSigma) == 0)
        return {session.orbit};
    // The second orbit lies one sigma along the first eigenvector direction, so the spread between
    // the two gives the sigma. With no eigenvectors stored, the orbit goes alone.
    if (sigma_availability == kCovarianceSigmas && !eigenvects.empty())
        return {session.orbit, step_along_eigenvector(session.orbit, 1)};
    // The variants are returned as they come, without session.orbit being added. An empty set
    // falls through to the single orbit, so the result has at least one element.
    if (sigma_availability == kVariantSetSigmas)
        if (std::vector<OrbitVector> variants = sr_orbits_at(session.epoch); !variants.empty())
            return variants;
    return {session.orbit};
}

// The caller passes the start time, so that the ephemeris and the vector trailer begin at the same
// instant of one computed span.
EphemerisOutcome write_chosen_ephemeris(Session& session, const std::string& file_name, double start_jd) {
    const EphemerisChoices& choices = session.ephemeris;
    const std::vector<OrbitVector> orbits = ephemeris_orbits(session);
    return make_station_ephemeris({.file_name = file_name,
                                   .orbits = orbits,
                                   .epoch = session.epoch,
                                   .observations = session.observations,
                                   .start_jd = start_jd,
                                   .step_text = choices.step_text,
                                   .step_count = choices.step_count,
                                   .location = choices.location,
                                   .options = choices.options,
                                   .magnitude_limit = choices.magnitude_limit});
}

// Returns false when the file could not be written; callers then skip the residual file and the
// page.
bool write_session_observations(const Session& session) {
    return write_observation_file(session.observations, false, session.display.residual_format);
}

/// A list of survey images marks those that were measured.
EphemerisContent content_of(const EphemerisChoices& choices) {
    // Either condition is enough: steps that follow the observations, or the precovery code as the
    // location.
    return parse_step_size(choices.step_text).kind == StepKind::kObservations ||
                   choices.location == kPrecoveryCode
               ? EphemerisContent::kObservingTimes
               : EphemerisContent::kPredictions;
}

/// The observation file must be up to date. No page is made from the residuals of another orbit.
bool write_residuals_and_page(const Session& session, int residual_format, const std::string& page_name) {
    // The short circuit keeps the order: if the residual file cannot be written, the page is not
    // attempted. True means that both were made.
    return write_residual_file(make_process_file_name(kResidualFileName), session.observations,
                               residual_format) &&
           write_pseudo_mpec(page_name, session.object.display_name, content_of(session.ephemeris)) !=
               kMpecNotWritten;
}

}  // namespace

void append_vector_trailer(const std::string& file_name, const RequestedSpan& span,
                           const EphemerisOutcome& outcome) {
    // Stays empty when no step was reached, and the header writer is then given no span. Otherwise
    // an early end replaces the planned one: for a span of 2460000.5 to 2460010.5 with an early
    // end at 2460004.5, the trailer covers 2460000.5 to 2460004.5.
    std::optional<VectorSpan> written;
    if (!outcome.no_step_reached)
        written = VectorSpan{span.start_jd, outcome.early_end_jd.value_or(span.end_jd)};
    File file = open_program_file(file_name, "tca");
    if (file)
        write_vector_file_header(file.get(), written);
    // The test for a null file comes first, so only an open file is handed over for closing.
    // Closing is checked too, because buffered text may fail to reach the disk only then.
    if (!file || !close_written_file(std::move(file)))
        report_file_error(file_name);
}

CommandResult make_ephemeris(Session& session) {
    // A failure here does not stop the ephemeris; it only holds back the residual file and the
    // page further down.
    const bool have_observation_file = write_session_observations(session);
    if (!run_ephemeris_menu(session.ephemeris))
        return {};

    const std::string file_name = make_process_file_name(kEphemerisFileName);
    // Taken after the menu has returned, since the menu may have changed the start, the step or
    // the count.
    const RequestedSpan span = span_of(session.ephemeris);
    const EphemerisType type = ephemeris_type(session.ephemeris.options);
    // An ephemeris of elements leaves its last step in the file that the main display shows.
    const CommandResult result{.update_elements = shows_elements(type)};
    const EphemerisOutcome outcome = write_chosen_ephemeris(session, file_name, span.start_jd);
    // A failed run still returns the result built above, so that an ephemeris of elements brings
    // the main display up to date even when it was cut short.
    if (outcome.status != EphemerisStatus::kDone) {
        discard_typeahead();  // the key that interrupted the work would close the box
        prompt_box("Ephemeris generation failed!  Hit any key:", kColorStatus);
        return result;
    }
    show_text_file(file_name,
                   type == EphemerisType::kObservables ? ViewerMode::kFixedHeader : ViewerMode::kPlain);
    if (have_observation_file)
        write_residuals_and_page(session, residual_file_format(session.display.residual_format),
                                 make_process_file_name(kPseudoMpecFileName));
    // Appended after show_text_file has returned, so the text that the user was shown does not
    // include the trailer.
    if (shows_vectors(type))
        append_vector_trailer(file_name, span, outcome);
    return result;
}

CommandResult make_page_without_ephemeris(Session& session) {
    // Unlike make_ephemeris, this command has nothing to offer without the observation file, so it
    // gives up at once.
    if (!write_session_observations(session))
        return {};
    // An ephemeris from an earlier run must not remain, as this page is to have none. The result
    // is ignored because a file that does not exist is just as good.
    std::remove(program_file_path(make_process_file_name(kEphemerisFileName)).c_str());
    // The name comes from the first observation, so the session must hold at least one.
    const std::string page_name = designation_page_name(session.observations.front().packed_id);
    debug_log("Creating '%s'\n", page_name.c_str());
    if (!write_residuals_and_page(session, kResidualShortLine, page_name))
        return {};
    return {"Ephemeride-less pseudo-MPEC made"};
}

}  // namespace zelvanor
