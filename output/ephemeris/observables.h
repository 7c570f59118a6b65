#pragma once
/// Ephemerides of observables and fake astrometry: their header, their lines and their closing texts.
/// Every line also goes, in a form for programs, to an alternate file, from which the JSON is made.

#include <optional>
#include <string>
#include <vector>

#include "lib/support/files.h"
#include "output/ephemeris/columns.h"

namespace zelvanor {

/// One run under way.
struct ObservablesRun {
    const EphemerisPlan& plan;
    ObservablesSetup setup{};
    std::vector<EphemerisColumn> columns{};
    std::string alt_name{};
    File alt_file{};  ///< null when it could not be created
    bool previous_was_visible = true;
    int lines_written = 0;
};

ObservablesRun start_observables(const EphemerisPlan& plan);

std::string observables_header(const ObservablesRun& run);

/// What a step adds to the ephemeris file: a line, a row of dots where a gap opens, or nothing.
std::string observables_step_text(ObservablesRun& run, const EphemerisStep& step);

/// The notice that no step reached was visible, or nothing.
std::string no_output_notice(const ObservablesRun& run);

/// The explanations of the columns when they were asked for, or nothing.
std::string observables_closing_text(const ObservablesRun& run);

/// Writes the JSON documents, with where the object met a body if it did, and closes the alternate file.
void finish_observables(ObservablesRun& run, const std::optional<SurfaceMeeting>& meeting);

}  // namespace zelvanor
