#pragma once
/// What a pseudo-MPEC links to, and how.

#include <string>
#include <string_view>

namespace zelvanor {

// The program's own pages lie beside the pseudo-MPEC, so that the links work on disk as on a web site.
inline constexpr const char* kExplanationPage = "mpec_xpl.htm";
inline constexpr const char* kProgramPage = "zelvanor.htm";
inline constexpr const char* kRedactionPage = "redacted.htm";
inline constexpr const char* kOwnPages[] = {kExplanationPage, kProgramPage, kRedactionPage};

inline constexpr const char* kSizeTableAddress = "https://www.minorplanetcenter.net/iau/lists/Sizes.html";
inline constexpr const char* kMapAddress = "https://nominatim.openstreetmap.org/ui/search.html";
inline constexpr const char* kRadarAddress = "https://ssd.jpl.nasa.gov/?radar";

/// Both texts are markup already.
std::string html_link(std::string_view address, std::string_view text);

/// A place that "#NAME" leads to.
std::string html_anchor(std::string_view name);

/// A title in bold that leads to a topic of the explanation page.
std::string section_title(std::string_view topic, std::string_view title);

/// The name of the anchor at a station's paragraph.
std::string station_anchor_name(std::string_view code);

/// A station code that leads to that paragraph.
std::string station_link(std::string_view code);

enum class EntryKind : char { kObservation = 'o', kResidual = 'r' };

/// The text as the anchor of a numbered observation or residual, and as a link to the other of the two.
/// The suffix keeps the anchors of several pages apart when they are pasted into one.
std::string cross_reference(EntryKind kind, std::string_view suffix, int number, std::string_view text);

}  // namespace zelvanor
