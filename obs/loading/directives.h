// The '#' lines by which an observation file steers its own loading. "COM " may stand for the '#',
// which keeps a file acceptable to the Minor Planet Center.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "obs/loading/line_parser.h"
#include "obs/weights/observation_sigmas.h"

namespace zelvanor {

/// A spacecraft's velocity about the offset centre; AU/day, ecliptic J2000.
struct StatedVelocity {
    Vec3 value{};
    int statement = 0;  ///< which "#vel" line of the load gave it, counted from 1; 0 for none
};

/// What has been said about the next line with a time only. The reader hands all of it to that line: a
/// line that the load passes over or cannot take ends it, and a line that waits for its partner keeps
/// it for the pair. Only a velocity that an observation of the object has no use for goes on, while no
/// later one has been stated.
struct PendingValues {
    LineOverrides overrides;
    StatedSigmas sigmas;
    double unc_time = 0;  ///< days
    std::string ades_ids;
    /// For an observation of two lines.
    int offset_center = kEarthOffsetCenter;
    StatedVelocity observer_velocity;
};

/// What only the reader can do about a directive.
enum class ReaderRequest { kNothing, kSkipIgnoredLines, kDropRadarTakenSoFar };

/// What the directives of one load have said so far.
struct DirectiveState {
    PendingValues pending;
    StatedSigmas lasting_sigmas;
    int velocities_stated = 0;
    bool include_observations = true;
    ReaderRequest request = ReaderRequest::kNothing;  ///< the reader acts on it and clears it
};

/// The text after the '#' or "COM "; nothing for any other line.
std::optional<std::string_view> directive_text(std::string_view line);

/// Applies such a text to `state` or to the process-wide value that it names. An unknown directive
/// is a comment; an unusable value is logged and ignored.
void apply_directive(std::string_view text, DirectiveState& state);

}  // namespace zelvanor
