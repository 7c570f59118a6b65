/*
 * Joins the fixed-width pieces of time, place and residuals into one line, short or full. The full
 * line can append the ends of two short lines, so a change to the short line's columns reaches the
 * full line too.
 */
#include "output/observations/residual_line.h"

#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "obs/formats/time_field.h"
#include "output/observations/observed_position.h"
#include "output/observations/observed_time.h"
#include "output/observations/residual_fields.h"
#include "output/observations/residual_format.h"

namespace zelvanor {
namespace {

constexpr size_t kFieldWidth = 6;

std::string short_line(const ObservationRecord& obs, int format) {
    const ResidualFields fields = (format & kResidualMagnitudes) != 0
                                      ? format_total_and_magnitude_fields(obs, format)
                                      : format_residual_fields(obs, format);
    // Without the year bit the century letter is dropped: "K250729" becomes "250729".
    std::string line = format_packed_date(obs).substr((format & kResidualFourDigitYear) != 0 ? 0 : 1);
    line.append(" ").append(obs.mpc_code);
    line += obs.is_included ? ' ' : '(';
    // Skips the blank that starts the first field, as the parenthesis or blank before it already
    // separates the two.
    line += slice(fields.first, 1, kFieldWidth - 1);
    line += slice(fields.second, 0, kFieldWidth);
    line += obs.is_included ? ' ' : ')';
    return line;
}

/// The residual pair that the full line does not show, then the total and the magnitude residual.
std::string extra_columns(const ObservationRecord& obs, int format) {
    constexpr size_t kResidualsOffset = 11;
    // Flipping the year bit evens out the width. A full line that lost its two century digits gets
    // 13 + 13 characters from short lines of 24, and one that kept them gets 12 + 12 from short
    // lines of 23.
    const int other_pair = format ^ (kResidualFourDigitYear | kResidualTimeAndCross);
    return short_line(obs, other_pair).substr(kResidualsOffset) +
           short_line(obs, other_pair | kResidualMagnitudes).substr(kResidualsOffset);
}

std::string full_line(const ObservationRecord& obs, int format) {
    constexpr size_t kCenturyDigits = 2;
    std::string line = format_time_field(obs);
    // Only forms below `kJulianDayForm` are cut; a count such as 2460885.5 has no century digits
    // to lose.
    if (obs.time_precision < kJulianDayForm && (format & kResidualFourDigitYear) == 0)
        line.erase(0, kCenturyDigits);
    append_format(line, " %c %s ", obs.is_included ? ' ' : 'X', obs.mpc_code);
    line += format_ra_field(obs) + "  " + format_dec_field(obs);

    const ResidualFields fields = format_residual_fields(obs, format);
    line += " " + fields.first + fields.second + " " + distance_to_text(obs.r);
    line +=
        (format & kResidualMagnitudes) != 0 ? format_magnitude_residual(obs) : distance_to_text(obs.solar_r);
    if ((format & kResidualExtraColumns) != 0)
        line += extra_columns(obs, format);
    return line;
}

}  // namespace

std::string format_residual_line(const ObservationRecord& obs, int residual_format) {
    // Just the value 2 of the two bits is short; 0, 1 and 3 give the full line.
    const bool is_short = (residual_format & kResidualLineFormBits) == kResidualShortLine;
    return is_short ? short_line(obs, residual_format) : full_line(obs, residual_format);
}

}  // namespace zelvanor
