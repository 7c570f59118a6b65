#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "obs/formats/ades_tags.h"

// ADES observations and header items, whether from XML or PSV, as lines of an 80-column file.

namespace zelvanor {

using LineQueue = std::deque<std::string>;

struct AdesOutput {
    LineQueue lines;              ///< made, but not yet handed out
    bool ignore_art_sat = false;  ///< a record's artSat does not serve as its designation
};

struct AdesField {
    AdesTag tag;
    std::string value;
};

/// The fields of one observation, in any order.
using AdesRecord = std::vector<AdesField>;

/// An empty value, and one too long to be a number or a name, is left out.
void set_ades_field(AdesRecord& record, AdesTag tag, std::string_view value);

/// Empty when the record lacks the field.
std::string_view ades_field(const AdesRecord& record, AdesTag tag);

/// The "COM Sigmas" line of a record that has rmsRA.
std::string ades_sigma_comment(const AdesRecord& record);

/// Appends the "COM" lines for what 80 columns cannot hold, the observation line, and its second line if
/// it has one.
void ades_record_to_lines(const AdesRecord& record, AdesOutput& output);

/// The header line ("COD", "OBS", ...) for the value of `tag` within the element `group`; nothing for a
/// tag that has none.
std::optional<std::string> ades_header_line(AdesTag group, AdesTag tag, std::string_view value);

}  // namespace zelvanor
