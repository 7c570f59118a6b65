#pragma once
/// What packing and unpacking must agree on (Minor Planet Center, "Packed Provisional and Permanent
/// Designations").

#include <string_view>

namespace zelvanor::designation_forms {

/// Offsets in the field. Columns 1 to 5 hold a permanent number, 6 to 12 a provisional designation.
inline constexpr std::size_t kTypeOffset = 4;
inline constexpr std::size_t kProvisionalOffset = 5;
inline constexpr std::size_t kProvisionalLength = 7;

inline constexpr std::string_view kCometPrefixes = "PCDXA";

/// Numbers from here on are written "~" and four base-62 digits.
inline constexpr int kFirstTildeNumber = 620000;

/// Counts from here on need the extended provisional form, "_YHnnnn".
inline constexpr int kFirstExtendedCount = 620;
inline constexpr int kFirstExtendedYear = 2000;
inline constexpr std::string_view kSecondLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
inline constexpr int kLettersPerCycle = static_cast<int>(kSecondLetters.size());

struct Survey {
    std::string_view readable;
    std::string_view packed;
};
inline constexpr Survey kSurveys[] = {{"P-L", "PLS"}, {"T-1", "T1S"}, {"T-2", "T2S"}, {"T-3", "T3S"}};

/// A satellite's planet is packed as the first letter of its name.
inline constexpr std::string_view kPlanetNames[] = {"Venus",  "Earth",  "Mars",    "Jupiter",
                                                    "Saturn", "Uranus", "Neptune", "Pluto"};

/// Empty for a letter that is no planet's.
constexpr std::string_view planet_of_letter(char letter) {
    for (const std::string_view name : kPlanetNames)
        if (name[0] == letter)
            return name;
    return "";
}

/// Whether `text` starts like "1998-067A", with a year from 1957 to 2099.
bool starts_with_launch_designation(std::string_view text);

}  // namespace zelvanor::designation_forms
