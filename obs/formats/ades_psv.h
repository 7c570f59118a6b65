#pragma once

#include <string_view>
#include <vector>

#include "obs/formats/ades_record.h"

// The pipe-separated form of ADES: header blocks of "# group" and "! tag value" lines, then a row of column
// names and the rows of data.

namespace zelvanor {

struct AdesPsvState {
    std::vector<AdesTag> columns;  ///< empty outside a table; an unknown column has an empty tag
    AdesTag group;
};

/// Takes a row of column names, or a data row, whose lines it appends. Any other line ends the table and
/// gives false.
bool read_psv_table_line(AdesPsvState& psv, std::string_view line, AdesOutput& output);

/// Takes a line of a header block, if it is a group or makes a header line.
bool read_psv_header_line(AdesPsvState& psv, std::string_view line, AdesOutput& output);

}  // namespace zelvanor
