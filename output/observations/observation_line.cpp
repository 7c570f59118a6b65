/*
 * Lays a record out on a blank 80-column line, each field at its fixed place. Radar records bypass
 * this and return their stored line. The requested RA/dec form is applied to a copy, so it changes
 * the precision of the two angle fields and nothing else. The engine reaches the same code through
 * a hook that must be installed first.
 */
#include "output/observations/observation_line.h"

#include <algorithm>

#include "engine/fitting/absolute_magnitude.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/time_field.h"
#include "output/observations/observed_position.h"
#include "output/observations/observed_time.h"
#include "output/observations/residual_format.h"

namespace zelvanor {
namespace {

ObservationRecord with_ra_dec_form(ObservationRecord obs, int form) {
    // Precision codes; see obs/formats/angle_field.h.
    constexpr int kHoursAsDegrees = 207, kSixDecimals = 106, kMilliseconds = 3, kCentiarcseconds = 2;
    if (form == kRaDecInDegrees || form == kRaDecInHoursAndDegrees) {
        obs.ra_precision = form == kRaDecInDegrees ? kHoursAsDegrees : kSixDecimals;
        obs.dec_precision = kSixDecimals;
    } else if (form == kRaDecSexagesimal) {
        // The smaller code wins, so precision is reduced but never invented: 4 becomes 3 and 2
        // stays 2. A decimal code such as 106 also becomes 3, which brings it to the sexagesimal
        // form.
        obs.ra_precision = std::min(obs.ra_precision, kMilliseconds);
        obs.dec_precision = std::min(obs.dec_precision, kCentiarcseconds);
    }
    return obs;
}

void put_time_and_position(std::string& line, const ObservationRecord& obs) {
    constexpr size_t kDayPointColumn = 26;
    put_columns(line, kTimeColumns, format_time_field(obs));
    // Has to follow the time text, which would otherwise write over the point.
    if (obs.time_precision == kCalendarDayForm)
        put_column(line, kDayPointColumn, '.');  // without it, a date with no decimals cannot be read
    put_columns(line, kRaColumns, format_ra_field(obs));
    put_columns(line, kDecColumns, format_dec_field(obs));
}

std::string magnitude_text(const ObservationRecord& obs) {
    constexpr int kWholeWidth = 2;
    if (!has_magnitude(obs))
        return "";
    // The text is cut to the recorded precision. For 17.25, precision 1 gives "17.2", 0 gives
    // "17." and a negative one gives "17". More than two decimals are never written.
    const int width = obs.mag_precision < 0 ? kWholeWidth : kWholeWidth + 1 + obs.mag_precision;
    return format_text("%5.2f", obs.obs_mag).substr(0, width);
}

/// For columns 57-65: one sigma in the middle, or two, in milliarcseconds when both are small.
std::string sigmas_text(const ObservationRecord& obs) {
    if (obs.posn_sigma_1 == obs.posn_sigma_2)
        return "   " + format_sigma_compact(obs.posn_sigma_1);
    // Sigmas of 0.25 and 0.05 become 250 and 50, giving " 250  50m", which fills the nine columns
    // exactly. Both must be below 0.9, as one unit letter serves the pair.
    const bool in_milliarcsec = obs.posn_sigma_1 < 0.9 && obs.posn_sigma_2 < 0.9;
    const double scale = in_milliarcsec ? 1000 : 1;
    return " " + format_sigma_compact(obs.posn_sigma_1 * scale) + " " +
           format_sigma_compact(obs.posn_sigma_2 * scale) + (in_milliarcsec ? "m" : "");
}

/// An observation that came with a mark loses it once the user has included it.
void put_exclusion_mark(std::string& line, const ObservationRecord& obs) {
    // The lasting mark is tested first and wins over 'x'. For an included record only an old 'x'
    // or '!' is cleared, so any other character of the remark in that column survives.
    if (is_never_included(obs))
        put_column(line, kExclusionColumn, '!');
    else if (!obs.is_included)
        put_column(line, kExclusionColumn, 'x');
    else if (contains("x!", column_char(line, kExclusionColumn)))
        put_column(line, kExclusionColumn, ' ');
}

}  // namespace

std::string rebuild_observation_line(const ObservationRecord& obs, int residual_format) {
    if (is_radar(obs))
        return fixed_width(obs.radar_line, kObsLineLength);
    std::string line(kObsLineLength, ' ');
    put_columns(line, kDesignationColumns, obs.packed_id);
    put_column(line, kDiscoveryColumn, obs.discovery_asterisk);
    put_column(line, kNote1Column, obs.note1);
    put_column(line, kNote2Column, obs.note2);
    put_time_and_position(line, with_ra_dec_form(obs, residual_format & kResidualRaDecFormBits));
    put_columns(line, kRemarkColumns, show_sigmas_in_obs_lines ? sigmas_text(obs) : obs.columns_57_65);
    // Must come after the remark, which also covers column 65 and would overwrite the mark.
    put_exclusion_mark(line, obs);
    put_columns(line, kMagnitudeColumns, magnitude_text(obs));
    put_column(line, kBandColumn, obs.mag_band);
    put_column(line, kCatalogueColumn, obs.astrometric_net);
    put_columns(line, kReferenceColumns, obs.reference);
    put_columns(line, kStationColumns, obs.mpc_code);
    return line;
}

// Each limit lies a little below the round number, so that rounding cannot add a digit: 0.0996 is
// not printed as "100m" but goes on to the next case and becomes ".10". A leading zero is dropped
// and the rest cut to three characters, so "0.25" gives ".25" and "1.50" gives "1.5". A NaN fails
// every comparison and gives "---".
std::string format_sigma_compact(double sigma) {
    constexpr size_t kWidth = 3;
    std::string text = "---";
    if (sigma < 0.099)
        text = format_text("%2.0fm", sigma * 1000);
    else if (sigma < 9.9)
        text = format_text("%.2f", sigma);
    else if (sigma < 999)
        text = format_text("%3.0f", sigma);
    else if (sigma < 99 * 60)
        text = format_text("%2.0f'", sigma / 60);
    else if (sigma < 99 * kArcsecPerDegree)
        text = format_text("%2.0fd", sigma / kArcsecPerDegree);
    return text.substr(text.starts_with("0.") ? 1 : 0, kWidth);
}

void install_observation_line_writer() {
    // The lambda captures nothing and passes the as-observed form, so logged lines keep each
    // record's own precision.
    observation_line_hook.rebuild_line = [](const ObservationRecord& obs) {
        return rebuild_observation_line(obs, kRaDecAsObserved);
    };
}

}  // namespace zelvanor
