// From one 80-column line to an ObservationRecord.
#pragma once

#include <optional>
#include <string_view>

#include "obs/observation.h"

namespace zelvanor {

/// Values from directives that replace the fields of one line, usually to carry more digits.
struct LineOverrides {
    std::optional<double> override_time;  ///< UTC Julian Day
    std::optional<double> override_ra;    ///< degrees
    std::optional<double> override_dec;   ///< degrees
    std::optional<double> override_mag;

    bool operator==(const LineOverrides&) const = default;
};

/// Values of `coord_epoch` that are not the year of an equinox.
inline constexpr double kApparentPlaceEpoch = -1;
inline constexpr double kMeanOfDateEpoch = 0;

/// How every line is to be understood, as directives have said.
struct LineConventions {
    double time_offset = 0;     ///< days added to each time; outlives the load
    double coord_epoch = 2000;  ///< equinox of positions without a frame word; reset by each load
};

inline LineConventions line_conventions;

/// Fills `obs` from a line: the time in TT, the position reduced to J2000, sigmas equal to the
/// resolution of the fields, the catalogue bias (not yet subtracted) and the observer's position.
/// `offset_center`, `ra_bias` and `dec_bias` may be preset; everything else is replaced.
///
/// Returns 0, or -1 for an unreadable time or right ascension, -2 for an unreadable declination
/// and -3 for both angles; the record is then unchanged.
int parse_observation_line(ObservationRecord& obs, std::string_view line,
                           const LineOverrides& overrides = {});

/// True when these nine columns say in which frame the line gives its position.
bool is_frame_word(std::string_view columns_57_65);

/// Lets the warnings that the parser gives once in a run, of an odd designation and of a missing bias table,
/// be given again.
void release_parser_warnings();

}  // namespace zelvanor
