#pragma once
/// Who observed at each station, who measured, and with what telescope.

#include <span>
#include <string>
#include <string_view>

#include "obs/observation.h"

namespace zelvanor {

/// Appends a paragraph for each station in the order of the codes, wrapped at 78 columns:
///
///     (568) Maunakea  (N19.826100 W155.472200).  Observers A. Smith, B. Jones.
///        Measurer C. Lee. 2.24-m reflector + CCD.
///
/// What the observations' own header lines leave open comes from "progcode.txt", "details.txt" and
/// "scopes.txt", in that order, unless SUPPRESS_DETAILS is set. A missing file is reported and passed over.
void write_station_details(std::string& text, std::span<const ObservationRecord> observations);

/// Adds those of the comma-separated `names` that the list lacks, as long as it stays under 300 bytes.
void add_names_to_list(std::string& list, std::string_view names);

}  // namespace zelvanor
