#pragma once
/// The head of a pseudo-MPEC. "header.htm" explains the directives and tokens to its readers.

#include <span>
#include <string>
#include <string_view>

namespace zelvanor {

struct PageSubject {
    std::string_view name;
    std::string suffix;                     ///< of the anchors: "_07", or empty
    std::span<const std::string> elements;  ///< the lines of the elements file
    bool is_heliocentric = false;
    bool is_neocp = false;  ///< an object of the NEO Confirmation Page
};

/// The template in the user's language, or else "header.htm", filled in. It ends inside a <pre> element.
std::string page_header(const PageSubject& subject);

}  // namespace zelvanor
