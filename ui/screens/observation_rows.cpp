/*
 * Builds the rows of the observation list and the heads above them. A row joins two renderings of
 * the same record: the rebuilt 80-column line, which follows the chosen form and time format, and
 * the tail of a residual line made with a fixed form, so that its columns stay put. The heads are
 * adapted from the same format bits, so a column moved in one function has to move in the other.
 */
#include "ui/screens/observation_rows.h"

#include <algorithm>

#include "lib/support/text.h"
#include "obs/formats/time_field.h"
#include "output/observations/observation_line.h"
#include "output/observations/residual_format.h"
#include "output/observations/residual_line.h"

namespace zelvanor {
namespace {

/// The precision code that shows a time in the chosen form with about as many digits as it was given with.
int time_precision_in_form(int precision, int form) {
    constexpr int kMostDayDecimals = 6, kMostSecondDecimals = 3, kMostMjdDecimals = 9;
    constexpr int kDayDecimalsOfASecond = 5;
    const int second_decimals = precision - kClockSecondsForm;
    const bool is_clock_time = second_decimals >= 0 && second_decimals <= kMostSecondDecimals;
    const bool is_decimal_day = precision <= kMostDayDecimals;
    // Five decimals of a day are 0.864 s, the nearest to a whole second.
    if (form == kTimeAsDecimalDay)
        return precision == kClockSecondsForm ? kDayDecimalsOfASecond : std::min(precision, kMostDayDecimals);
    // Six day decimals are 0.0864 s and become two second decimals.
    if (form == kTimeAsClockTime && !is_clock_time)
        return kClockSecondsForm + (is_decimal_day && precision >= 4 ? precision - 4 : kMostSecondDecimals);
    // Second decimals add to the five that a whole second takes: a clock time with 2 gets 7
    // decimals of a day.
    if (form == kTimeAsMjd && is_clock_time)
        return kModifiedDayForm + kDayDecimalsOfASecond + second_decimals;
    if (form == kTimeAsMjd)
        return kModifiedDayForm + (is_decimal_day ? precision : kMostMjdDecimals);
    return precision;
}

}  // namespace

std::string format_observation_row(const ObservationRecord& obs, int residual_format) {
    constexpr size_t kDesignationColumns = 12, kLineColumns = 80, kResidualsOffset = 50;
    // The chosen line and time forms are masked out, since they could shift the text in front of
    // the offset.
    const int full_line =
        (residual_format & ~(kResidualLineFormBits | kResidualTimeFormBits)) | kResidualFourDigitYear;
    // The residuals stand at their offset only behind positions of the usual lengths.
    ObservationRecord usual = obs;
    usual.ra_precision = usual.dec_precision = 1;
    const std::string residuals = format_residual_line(usual, full_line);

    ObservationRecord shown = obs;
    shown.time_precision =
        time_precision_in_form(obs.time_precision, residual_format & kResidualTimeFormBits);
    const std::string line = fixed_width(rebuild_observation_line(shown, residual_format), kLineColumns);

    std::string row =
        line.substr(kDesignationColumns) + " " + std::string(slice(residuals, kResidualsOffset));
    // The byte is compared unsigned, since a signed char above 127 would be negative and slip
    // through. One byte becomes one '?', which keeps the columns in place.
    std::replace_if(
        row.begin(), row.end(), [](unsigned char byte) { return byte > '~'; }, '?');
    return row;
}

std::string format_column_heads(int residual_format) {
    const auto has = [residual_format](int bits) { return (residual_format & bits) != 0; };
    std::string heads =
        "   YYYY MM DD.DDDDD   RA (J2000)   dec      sigmas   mag     ref Obs     Xres  Yres   delta  R";
    if (has(kResidualTimeAndCross | kResidualInSigmas))
        replace_all_in_string(heads, "Xres  Yres", has(kResidualTimeAndCross) ? "Tres  Cres" : "Res1  Res2");
    if (has(kResidualMagnitudes))
        replace_all_in_string(heads, "delta  R", "delta mresid");
    const int time_form = residual_format & kResidualTimeFormBits;
    // Both texts fill the 17 columns of kRowTime exactly.
    if (time_form == kTimeAsClockTime || time_form == kTimeAsMjd)
        overwrite_at(heads, kRowTime.first,
                     time_form == kTimeAsMjd ? "MJDDDDD.ddddddddd" : "CYYMMDD:HHMMSSsss");
    // Appended after the replacement above, which would otherwise also rename the Xres and Yres of
    // these extra heads.
    if (has(kResidualExtraColumns))
        heads += has(kResidualTimeAndCross) ? "      Xres  Yres  total Mres" : "      Tres  Cres  total Mres";
    if (has(kResidualShowDesignations) || !show_sigmas_in_obs_lines)
        replace_all_in_string(heads, "sigmas", has(kResidualShowDesignations) ? "desigs" : "------");
    return heads;
}

}  // namespace zelvanor
