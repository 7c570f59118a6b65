#pragma once
/// An ephemeris of observables as JSON.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output/ephemeris/ephemeris_step.h"

namespace zelvanor {

/// Writes "ephemeri.json" from the `line_count` lines of the alternate file, whose words `keys` names, with
/// a member "end" when the ephemeris ended where the object met a body; then "combined.json", which is
/// "elements.json" with the ephemeris as one more member of its object. Either can be renamed or switched
/// off (configured_output.h); without both of its parts the second is not written.
void write_ephemeris_json(const EphemerisPlan& plan, std::span<const std::string_view> keys, FILE* alt_file,
                          int line_count, const std::optional<SurfaceMeeting>& meeting = std::nullopt);

/// The JSON for a word of an alternate line: a string for the keys that name texts, else a number without
/// its padding. A word that is no number, such as "n/a" or "12k", becomes a string; "nan" becomes null.
std::string ephemeris_json_value(std::string_view key, std::string_view word);

}  // namespace zelvanor
