#pragma once
/// The <obsContext> of an ADES block, made from the header lines of an observation report.

#include <span>
#include <string>
#include <string_view>

#include "obs/observation.h"
#include "output/observations/details_file.h"

namespace zelvanor {

/// Appends a line with one element, at the depth of the elements that hold values. The value is escaped.
void append_ades_element(std::string& xml, std::string_view name, std::string_view value);

/// The part of note 1 that separates the blocks of a station: a program code, or the letter of the
/// instrument on a Sun-watching spacecraft. Otherwise a blank.
char ades_block_note(const ObservationRecord& obs);

/// The elements for one header line; empty when it has another shape than these:
///
///     OBS A. Smith, B. Jones                  also CON and MEA; a name starts with an initial
///     TEL 0.41-m f/3.0 reflector + CCD        the focal ratio and the detector are optional
std::string write_ades_detail_line(std::string_view line);

/// The elements for the lines with a tag ("CON ", "OBS ", "MEA ", or the first "TEL "), from the first of
/// these that gives any: the observation's own header, its station's block of `details`, and the block "Def"
/// when that follows the station's.
std::string write_ades_details(const ObservationRecord& obs, std::string_view tag,
                               std::span<const DetailsBlock> details);

/// The whole <obsContext> element for the block that starts with this observation.
std::string format_ades_context(const ObservationRecord& obs, std::span<const DetailsBlock> details);

}  // namespace zelvanor
