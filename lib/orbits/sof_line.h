#pragma once
/// Reading the lines of a stored-orbit table (SOF). The table's first line is its template: column
/// codes separated by '|'. A code's text is as wide as its field, and the characters after a '.'
/// in it count the field's decimals:
///
///     Name        |Tp      .ddddddd|q   .ddddddddd|e .dddddddd|...

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/orbits/elements.h"

namespace zelvanor {

/// What a column holds. A one-letter code must be followed by a blank.
enum class SofColumnCode {
    kUnknown,
    kName,                  ///< N...: packed designation
    kObservationCount,      ///< n_o
    kUsedCount,             ///< n_u
    kCentralBody,           ///< C
    kAbsMag,                ///< H
    kSlope,                 ///< G
    kPerihelionDistance,    ///< q, AU
    kEccentricity,          ///< e
    kInclination,           ///< i, degrees
    kMajorAxis,             ///< a, AU
    kAphelionDistance,      ///< Q, AU
    kArgumentOfPerihelion,  ///< om (or any other o...), degrees
    kAscendingNode,         ///< Om (or any other O...), degrees
    kMeanAnomaly,           ///< MA, degrees
    kNuclearMagnitude,      ///< MN
    kTotalMagnitude,        ///< MT
    kPerihelionTime,        ///< Tp
    kEpoch,                 ///< Te
    kFirstObservation,      ///< Tf
    kLastObservation,       ///< Tl
    kTimeWritten,           ///< Tw
    kRms,                   ///< r..., arcseconds; read back only when the code is "rms"
    kA1,
    kA2,
    kA3,
};

/// One field of a template.
struct SofColumn {
    SofColumnCode code = SofColumnCode::kUnknown;
    std::string_view text;  ///< the code as written (a view of the template); its size is the width
    std::size_t start = 0;  ///< offset of the field in every line
    int decimals = 0;       ///< characters after the '.', or the width less one without a '.'
};

/// The columns of a template, which ends at its first control character.
std::vector<SofColumn> parse_sof_template(std::string_view template_line);

/// What a line says about the fit behind its orbit; 0 where the table has no such column.
struct SofArcInfo {
    double first_observation_jd = 0;  ///< Tf
    double last_observation_jd = 0;   ///< Tl
    double written_jd = 0;            ///< Tw
    double rms = 0;                   ///< arcseconds
};

struct SofOrbit {
    ElementsRecord elements;  ///< equatorial J2000 about the Earth, else ecliptic J2000
    SofArcInfo arc;
};

/// Reads a data line. Gives nothing, and says why in the debug log, when the template is malformed
/// or lacks one of q, e, i, om, Om and Tp, when the line stops short of one of them, or when the
/// values describe no orbit. The epoch is not required: see `has_usable_sof_epoch`.
std::optional<SofOrbit> parse_sof_line(std::string_view line, std::string_view template_line);

/// `parse_sof_line` for the elements alone.
std::optional<ElementsRecord> parse_sof_line_simple(std::string_view line, std::string_view template_line);

/// Whether parsed elements came with an epoch (one after JD 2400000).
bool has_usable_sof_epoch(const ElementsRecord& elements);

/// The JD of a Gregorian date "YYYYMMDD" or "YYYYMMDD.ddd" at the very start of `field`. Any other
/// integer counts as 0, to which its fraction is added; a field without an integer gives 0.
double parse_sof_date(std::string_view field);

}  // namespace zelvanor
