// The '#' lines by which an observation file steers its own loading. "COM " may stand for the '#',
// which keeps a file acceptable to the Minor Planet Center.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "obs/loading/line_parser.h"
#include "obs/weights/observation_sigmas.h"

namespace zelvanor {

/// What has been said about the next observation only. Each value ends in its own way, so that
/// lines of other objects, and the first line of a pair, leave what they do not use for the
/// observation it was meant for.
struct PendingValues {
    LineOverrides overrides;  ///< for the next line with a time, whatever it is
    // Each value below also ends at a line that the load passes over (another object's, or one outside
    // the date window) while no line of the object waits for its partner.
    /// Until the next line in the date window, unless that line waits for its partner.
    StatedSigmas sigmas;
    double unc_time = 0;   ///< days; ends with `sigmas`
    std::string ades_ids;  ///< until an observation is taken
    /// For the next observation of two lines; back to the Earth once any observation is taken.
    int offset_center = kEarthOffsetCenter;
    /// Of the next spacecraft about the offset centre; AU/day, ecliptic J2000.
    Vec3 observer_velocity{};
};

/// What only the reader can do about a directive.
enum class ReaderRequest { kNothing, kSkipIgnoredLines, kDropRadarTakenSoFar };

/// What the directives of one load have said so far.
struct DirectiveState {
    PendingValues pending;
    StatedSigmas lasting_sigmas;
    bool include_observations = true;
    ReaderRequest request = ReaderRequest::kNothing;  ///< the reader acts on it and clears it
};

/// The text after the '#' or "COM "; nothing for any other line.
std::optional<std::string_view> directive_text(std::string_view line);

/// Applies such a text to `state` or to the process-wide value that it names. An unknown directive
/// is a comment; an unusable value is logged and ignored.
void apply_directive(std::string_view text, DirectiveState& state);

}  // namespace zelvanor
