// Outputs that a setting can rename, move or switch off.
//
// The setting of an output named N is WIN_<N>. Empty: the default name, per process, in the
// configuration directory. "none": no file. Anything else is a path in which "%p" stands for the
// object's designation, "%c" for the observatory code of the last ephemeris and "%r" for
// `run_seed`; its directories are created as needed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lib/support/files.h"

namespace zelvanor {

/// Tells this run from others ("%r"); the front end sets it from the clock.
inline std::uint32_t run_seed = 0;

/// Observatory code of the last ephemeris ("%c"); the ephemeris generator sets it.
inline std::string ephemeris_observatory_code;

struct ConfiguredOutput {
    const char* setting_name;  ///< without the "WIN_" prefix
    const char* default_name;
};

inline constexpr ConfiguredOutput kElementsJsonOutput{"JSON_ELEMENTS_NAME", "elements.json"};
inline constexpr ConfiguredOutput kShortElementsJsonOutput{"JSON_SHORT_ELEMENTS", "elem_short.json"};
inline constexpr ConfiguredOutput kEphemerisJsonOutput{"JSON_EPHEM_NAME", "ephemeri.json"};
inline constexpr ConfiguredOutput kCombinedJsonOutput{"JSON_COMBINED_NAME", "combined.json"};

struct PathPlaceholder {
    char letter;  ///< follows a '%' in the template
    std::string text;
};

/// Fills in the placeholders of a path. Their texts can neither add directories nor bring placeholders of
/// their own.
std::string expand_path_template(std::string_view pattern,
                                 std::initializer_list<PathPlaceholder> placeholders);

/// The designation that stands for the object in file names and JSON documents: the name given to
/// all observations of the file when there is one, else `packed_id` without its blanks.
std::string output_designation(std::string_view packed_id);

/// Where `output` goes for the object `packed_id`; nothing when it is switched off.
std::optional<std::string> configured_output_path(const ConfiguredOutput& output, std::string_view packed_id);

/// Opens `output` with the stream mode `mode` ("wb", "rb", ...). No file when it is switched off
/// or cannot be opened; a failure to open it for writing is reported.
File open_configured_output_file(const ConfiguredOutput& output, std::string_view packed_id,
                                 const char* mode);

/// Closes a file that was opened for writing; false, after telling the user, when a write failed.
bool close_configured_output_file(File file, const ConfiguredOutput& output, std::string_view packed_id);

}  // namespace zelvanor
