#pragma once
/// Packed designations: the 12 columns that identify an object at the start of an 80-column
/// observation line, and their readable forms.
///
///   "00433       "  (433)          "     J95X00A"  1995 XA       "     PLS2040"  2040 P-L
///   "~0000       "  (620000)       "     _JA0001"  2019 AB620    "    CJ95O010"  C/1995 O1
///   "0073P      b"  73P-B          "J014S       "  Jupiter XIV   "    SK19J120"  S/2019 J 12
///   "1998-067A   "  1998-067A      "     name   "  name          "$longer name"  longer name
///
/// A packed field passed in may be longer (a whole line) or shorter than 12 characters: only the
/// first 12 count, and missing ones read as blanks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lib/orbits/base62.h"

namespace zelvanor {

inline constexpr std::size_t kPackedDesignationLength = 12;

enum class DesignationKind {
    kUnrecognised = -1,
    kProvisionalMinorPlanet = 0,  ///< also survey designations and the "A/" prefix
    kNumberedMinorPlanet = 1,     ///< also "$" names
    kProvisionalComet = 2,
    kNumberedComet = 3,
    kProvisionalSatellite = 4,
    kPermanentSatellite = 5,
    kArtificialSatellite = 6,
};

struct PackedDesignation {
    std::string field;        ///< always 12 characters
    bool recognised = false;  ///< false when the text was stored as a plain name
};

struct UnpackedDesignation {
    std::string text;  ///< the field without its outer blanks when unrecognised
    DesignationKind kind = DesignationKind::kUnrecognised;
};

PackedDesignation pack_designation(std::string_view text);

UnpackedDesignation unpack_designation(std::string_view packed);

/// The kind alone.
DesignationKind designation_kind(std::string_view packed);

/// The readable form of the provisional designation in seven packed columns (6 to 12 of a field).
std::optional<std::string> unpack_provisional(std::string_view columns);

/// Unpacks the first word of `text`, a packed designation written without its padding.
UnpackedDesignation unpack_designation_text(std::string_view text);

/// The field without its blanks; of a number with a provisional designation, only the number.
std::string compact_packed_id(std::string_view packed);

}  // namespace zelvanor
