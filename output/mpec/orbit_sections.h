#pragma once
/// The elements, the residuals and the ephemeris of a pseudo-MPEC, each from the lines of its file.

#include <span>
#include <string>
#include <string_view>

namespace zelvanor {

/// Closes the page's <pre> element before the file's comment lines, which become HTML comments.
std::string elements_section(std::span<const std::string> lines, std::string_view suffix);

/// Opens a <pre> element.
std::string residuals_section(std::span<const std::string> lines, int n_observations,
                              std::string_view suffix);

/// There must be at least one line.
std::string ephemeris_section(std::span<const std::string> lines, std::string_view suffix);

/// Says why there is no ephemeris, in place of one that would give redacted observations away.
std::string withheld_ephemeris_section(std::string_view suffix);

}  // namespace zelvanor
