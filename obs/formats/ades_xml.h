#pragma once

#include <string_view>
#include <vector>

#include "obs/formats/ades_record.h"

// The XML form of ADES, line by line. Reading may begin in the middle of a document, and a damaged record
// costs no more than that record.

namespace zelvanor {

struct AdesXmlState {
    std::vector<AdesTag> open_tags;  ///< outermost first; empty outside a document
    bool in_comment = false;
    AdesRecord record;

    bool is_open(AdesTag tag) const;
    bool in_record() const { return is_open("optical") || is_open("radar"); }
};

/// Takes a line that belongs to a document, or begins one, and appends what it completes to `output`. False
/// for any other line.
bool ades_tokenize_line(AdesXmlState& xml, std::string_view line, AdesOutput& output);

}  // namespace zelvanor
