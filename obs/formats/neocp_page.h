// Ephemeris pages of the NEO Confirmation Page, whose rows serve as rough observations.
#pragma once

#include <string>

namespace zelvanor {

/// What earlier lines of a file said about the rows that follow. Start each file with a new one.
struct NeocpPage {
    std::string designation;
    std::string station_code = "500";
    bool has_marked_names = false;  ///< once names come marked up, a bare short line is not a name
};

/// Rewrites an ephemeris row in place as an 80-column line with the reference "neocp", and returns
/// true. Other lines stay as they are; those that name an object or a station update `page`.
bool get_neocp_data(std::string& line, NeocpPage& page);

/// Removes every "<...>" from a line that begins with '<'.
void strip_markup_tags(std::string& line);

/// Lets the warning about a page for the geocentre, which is given once in a run, be given again.
void release_neocp_warning();

}  // namespace zelvanor
