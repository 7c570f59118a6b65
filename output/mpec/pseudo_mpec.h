#pragma once
/// One HTML page on an object, in the manner of a Minor Planet Electronic Circular. It computes nothing:
/// its sections are read back from the observation, residual, elements and ephemeris files, which the caller
/// has just written.

#include <string>
#include <string_view>

namespace zelvanor {

/// The page that follows an ephemeris, before `make_process_file_name`.
inline constexpr std::string_view kPseudoMpecFileName = "mpec.htm";

/// Bits of the result of `write_pseudo_mpec`.
enum PseudoMpecOmission : int {
    kMpecNotWritten = 1,
    kMpecWithoutResiduals = 2,  ///< and without stations
    kMpecWithoutElements = 4,
    kMpecWithoutEphemeris = 8,
};

enum class EphemerisContent {
    kPredictions,
    /// It tells when and from where the object was observed, and so stays off a page with redacted lines.
    kObservingTimes,
};

/// The page goes to the configuration directory, where the explanations that it links to are, unless its
/// name holds a '/'; they are then copied beside it. Trouble with any file but the ephemeris is reported to
/// the user. Advances the setting MPEC.
int write_pseudo_mpec(std::string_view file_name, std::string_view object_name,
                      EphemerisContent ephemeris = EphemerisContent::kPredictions);

/// The setting SOHO_MPEC, the designation and ".htm", without blanks. Whatever the designation holds, it
/// cannot lead to another directory or to one of the program's own files.
std::string designation_page_name(std::string_view packed_designation);

}  // namespace zelvanor
