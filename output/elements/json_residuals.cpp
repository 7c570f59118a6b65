/*
 * Builds the JSON object for one observation by appending straight to the caller's string. The
 * motion and residuals are computed once and handed to the helpers, which each append a group of
 * members through a shared EntryWriter. Punctuation travels with the member that follows it, so
 * the helpers have to run in the order that append_json_residual gives them: the first opens the
 * brace, and later ones assume that a member already stands before them.
 */
#include "output/elements/json_residuals.h"

#include <cmath>
#include <string_view>

#include "engine/fitting/residuals.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/time/iso_time.h"
#include "lib/time/time_scales.h"
#include "obs/motion_details.h"
#include "output/elements/element_block.h"

namespace zelvanor {
namespace {

/// Appends the members of an entry, each after the punctuation that leads up to it. A long arc has tens of
/// thousands of entries, so nothing here goes through a format string.
struct EntryWriter {
    // Refers to the caller's string, so the writer must not outlive it.
    std::string& text;

    void number(std::string_view lead, double value, int decimals) {
        append_json_fixed(text.append(lead), value, decimals);
    }
    void string(std::string_view lead, std::string_view value) {
        append_json_string(text.append(lead), value);
    }
    void letter(std::string_view lead, char value) { string(lead, {&value, 1}); }
    // Supplies the comma as well as the line break, so a lead passed after it must not start with
    // a comma, while a lead that stays on the same line must bring its own.
    EntryWriter& new_line() {
        text += ",\n                 ";
        return *this;
    }
};

/// Enough for three significant digits of the total residual.
int residual_decimals(const MotionDetails& motion) {
    constexpr int kMostDecimals = 12;
    int decimals = 3;
    // Each factor of ten below 0.1 adds one decimal: a total of 0.004 goes to 0.04 and then 0.4,
    // giving 5 decimals and 0.00400. The cap is what ends the loop for a total of exactly 0, which
    // no multiplication can raise.
    for (double total = std::hypot(motion.ra_resid, motion.dec_resid);
         total < 0.1 && decimals < kMostDecimals; total *= 10)
        ++decimals;
    return decimals;
}

void append_measurement(EntryWriter& entry, const ObservationRecord& obs, const MotionDetails& motion) {
    // Observation times are held in TT, whereas both the Julian date and the ISO date are written
    // in UTC.
    const double utc = static_cast<double>(tt_to_utc_jd(obs.jd));
    entry.number("          {\"JD\": ", utc, 6);
    entry.string(", \"iso date\": ", iso_time_text(utc, 3));
    entry.string(", \"obscode\": ", obs.mpc_code);
    entry.new_line().number("\"RA\" : ", obs.ra * kDegreesPerRadian, 6);
    entry.number(", \"Dec\": ", obs.dec * kDegreesPerRadian, 6);

    // Both components and the cross residual share the decimals derived from the total, so a tiny
    // component beside a large one is not given extra digits.
    const int decimals = residual_decimals(motion);
    entry.new_line().number("\"dRA\" : ", motion.ra_resid, decimals);
    entry.number(", \"dDec\": ", motion.dec_resid, decimals);
    entry.number(", \"dTime\": ", motion.time_resid, 3);
    entry.number(", \"cross\": ", motion.cross_resid, decimals);
    entry.new_line().string("\"reference\" : ", obs.reference);
    entry.string(",  \"packed\" : ", obs.packed_id);
}

void append_sigmas(EntryWriter& entry, const ObservationRecord& obs) {
    const SigmaResiduals normalized = get_residuals_in_sigmas(obs);
    entry.new_line().number("\"sigma_1\" : ", obs.posn_sigma_1, 6);
    entry.new_line().number("\"sigma_2\" : ", obs.posn_sigma_2, 6);
    entry.new_line().number("\"normalized_resid_1\" : ", normalized.first, 6);
    entry.new_line().number("\"normalized_resid_2\" : ", normalized.second, 6);
    entry.new_line().number("\"posn_sigma_theta\" : ", obs.posn_sigma_theta * kDegreesPerRadian, 6);
}

void append_motion(EntryWriter& entry, const MotionDetails& motion) {
    entry.new_line().number("\"RAMotion\" : ", motion.ra_rate, 4);
    entry.new_line().number("\"decMotion\" : ", motion.dec_rate, 4);
    entry.new_line().number("\"TotalMotion\" : ", motion.total_rate, 4);
    entry.new_line().number("\"PAMotion\" : ", motion.position_angle, 2);
}

// Its first lead begins with a comma and no line break, so these members continue the line on
// which append_motion ended.
void append_magnitude(EntryWriter& entry, const ObservationRecord& obs) {
    entry.number(", \"dMag\" : ", obs.obs_mag - obs.computed_mag, 2);
    entry.number(", \"MagObs\" : ", obs.obs_mag, 2);
    entry.new_line().letter("\"MagBand\" : ", obs.mag_band);
    entry.number(", \"MagSigma\" : ", obs.mag_sigma, 4);
}

void append_notes(EntryWriter& entry, const ObservationRecord& obs) {
    entry.new_line().letter("\"net\" : ", obs.astrometric_net);
    entry.new_line().letter("\"note1\" : ", obs.note1);
    entry.new_line().letter("\"note2\" : ", obs.note2);
    entry.new_line().letter("\"discovery_asterisk\" : ", obs.discovery_asterisk);
    entry.new_line().number("\"flags\" : ", obs.flags, 0);
    entry.new_line().number("\"incl\" : ", obs.is_included ? 1 : 0, 0);
}

void append_ecliptic_place(EntryWriter& entry, const ObservationRecord& obs) {
    // A straight-line mean longitude, which ignores the uneven speed of the Earth along its orbit.
    // 300 days after J2000 it is 100.46435 + 295.68273 = 396.14708 degrees, which is written as
    // 36.147080.
    const double earth_mean_longitude = 100.46435 + 0.9856091005 * (obs.jd - kJ2000);  // degrees
    entry.new_line().number("\"ecliptic_lon\" : ", degrees_0_to_360(std::atan2(obs.vect.y, obs.vect.x)), 6);
    // Taking the latitude from z alone relies on vect having unit length.
    entry.new_line().number("\"ecliptic_lat\" : ", asin_clamped(obs.vect.z) * kDegreesPerRadian, 6);
    entry.new_line().number(
        "\"earth_ecliptic_lon\" : ", degrees_0_to_360(earth_mean_longitude * kRadiansPerDegree), 6);
}

}  // namespace

void append_json_residual(std::string& text, const ObservationRecord& obs) {
    const MotionDetails motion = compute_obs_motion(obs);
    EntryWriter entry{text};
    append_measurement(entry, obs, motion);
    append_sigmas(entry, obs);
    append_motion(entry, motion);
    // Without a magnitude the four members are left out altogether, so readers of the file must
    // not count on them.
    if (has_magnitude(obs))
        append_magnitude(entry, obs);
    append_notes(entry, obs);
    append_ecliptic_place(entry, obs);
    // Closes the brace that was opened by the lead of "JD".
    text += " }";
}

}  // namespace zelvanor
