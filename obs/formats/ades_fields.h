#pragma once

#include <string>
#include <string_view>

// Single ADES values as columns of an 80-column line. A value that is missing or unreadable gives an empty
// text or a blank, and what follows from that is left to the reader of the line.

namespace zelvanor {

struct AdesColumns {
    std::string text;
    std::string full{};  ///< the value with all its digits; only when `text` had no room for them
};

/// From an ISO time or a Julian Day. `full` is in days from J2000.0.
AdesColumns ades_time_columns(std::string_view value);

/// From decimal degrees; the number of decimals is kept, since it tells the precision.
AdesColumns ades_ra_columns(std::string_view value);
AdesColumns ades_dec_columns(std::string_view value);

AdesColumns ades_magnitude_columns(std::string_view value);

char ades_mode_letter(std::string_view mode);
char ades_band_letter(std::string_view band);
char ades_program_code(std::string_view program);

/// The Minor Planet Center's five-character form of "MPEC 2024-A12", "MPS 1726996" or "MPC 12345".
std::string ades_reference_columns(std::string_view reference);

/// One component of a spacecraft's offset, in km or AU: as a decimal number when that loses no digit,
/// else in the scaled base-62 form.
std::string ades_offset_columns(std::string_view value, bool in_au);

/// The size of a delay, a Doppler shift or a sigma, times `scale`, as a whole number in 15 columns.
std::string ades_radar_columns(std::string_view value, double scale);

/// Five columns of whole megahertz, followed by up to seven decimals without a point.
std::string ades_frequency_digits(std::string_view value);

}  // namespace zelvanor
