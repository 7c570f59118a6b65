/*
 * Writes observations as text that can be read again, with COM lines for what the 80 columns
 * cannot hold. For each record the sigma comment comes first, then the spacecraft comments, then
 * the observation's own lines, and the collected text is written in one go. The computed variant
 * alters copies and sends them down the same path. The global switch for sigma columns affects the
 * result and is overridden for one observation at a time.
 */
#include "output/observations/observation_file.h"

#include <utility>
#include <vector>

#include "engine/fitting/magnitude_law.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/loading/line_parser.h"
#include "output/observations/observation_line.h"
#include "output/observations/observed_time.h"
#include "output/observations/residual_format.h"
#include "output/observations/spacecraft_state.h"

namespace zelvanor {
namespace {

bool has_tilted_ellipse(const ObservationRecord& obs) {
    return obs.posn_sigma_1 != obs.posn_sigma_2 && obs.posn_sigma_theta != 0;
}

// Sigmas of 0.5 and 0.3 with an angle of 0.5236 radians give "COM Posn sigma 0.5 0.3 tilt 30.0";
// equal sigmas give a single number.
std::string sigma_comment(const ObservationRecord& obs) {
    std::string line = format_text("COM Posn sigma %g", obs.posn_sigma_1);
    if (obs.posn_sigma_2 != obs.posn_sigma_1)
        append_format(line, " %g", obs.posn_sigma_2);
    if (has_tilted_ellipse(obs))
        append_format(line, " tilt %.1f", obs.posn_sigma_theta * kDegreesPerRadian);
    return line + '\n';
}

/// What a spacecraft's second line has no room for.
std::string spacecraft_comments(const ObservationRecord& obs) {
    const std::optional<SpacecraftState> state = spacecraft_state_of(obs);
    std::string lines;
    if (state && state->center != kEarthOffsetCenter)
        append_format(lines, "COM Offset center %d\n", state->center);
    if (state && state->velocity) {
        // From AU per day to km/s.
        const Vec3 velocity = *state->velocity * (kKmPerAu / kSecondsPerDay);
        append_format(lines, "COM vel (km/s) %.14s  %+13.7f%+13.7f%+13.7f %s\n",
                      format_time_field(obs).c_str(), velocity.x, velocity.y, velocity.z, obs.mpc_code);
    }
    return lines;
}

/// The record without the marks that would make the reader convert its position a second time, or exclude it
/// against the user's choice.
ObservationRecord without_spent_marks(ObservationRecord obs) {
    // Works on its own copy, so the caller's record keeps its marks.
    if (is_frame_word(obs.columns_57_65))
        set_obs_label(obs, std::string(kRemarkColumns.width(), ' '));
    if (obs.note2 == 'a')
        obs.note2 = 'A';
    // Only a record in use loses these marks; an excluded one keeps its flag and its '-'.
    if (obs.is_included) {
        obs.flags &= ~OBS_NEVER_INCLUDE;
        if (obs.discovery_asterisk == '-')
            obs.discovery_asterisk = ' ';
    }
    return obs;
}

/// Column 65 of a radar line belongs to the frequency, so it takes directives to exclude the pair.
std::string radar_lines(const ObservationRecord& obs) {
    // The format argument has no effect here, since a radar line is returned from the stored text.
    std::string first = rebuild_observation_line(obs, 0);
    if (obs.is_included && column_char(first, kDiscoveryColumn) == '-')
        put_column(first, kDiscoveryColumn, ' ');
    const std::string pair = first.append("\n").append(obs.second_line).append("\n");
    return obs.is_included ? pair : "COM suppress_obs\n" + pair + "COM include_obs\n";
}

std::string observation_lines(const ObservationRecord& obs, int residual_format) {
    if (is_radar(obs))
        return radar_lines(obs);
    // Sigmas in columns 57-65 have no tilt, and the reader would prefer them to the comment line.
    const ScopedValue sigma_columns(show_sigmas_in_obs_lines,
                                    show_sigmas_in_obs_lines && !has_tilted_ellipse(obs));
    // `sigma_columns` must still be alive here, because rebuild_observation_line reads the global
    // switch. For a tilted ellipse it finds the switch off and writes the record's own columns
    // 57-65.
    std::string lines = rebuild_observation_line(without_spent_marks(obs), residual_format) + '\n';
    if (!obs.second_line.empty())
        lines.append(obs.second_line).append("\n");
    return lines;
}

}  // namespace

bool write_observation_file(std::span<const ObservationRecord> observations, bool append,
                            int residual_format) {
    std::string text;
    std::string sigmas_in_force;
    for (const ObservationRecord& obs : observations) {
        // Comparing the finished text ignores differences too small to be printed. For sigmas 0.5,
        // 0.5, a radar pair, 0.5 and 0.3, only the first and the last get a comment. The text in
        // force starts empty, so the first optical record always gets one, and appended text does
        // not depend on sigmas already in the file.
        if (std::string sigmas = sigma_comment(obs); !is_radar(obs) && sigmas != sigmas_in_force) {
            text += sigmas;
            sigmas_in_force = std::move(sigmas);
        }
        text += spacecraft_comments(obs) + observation_lines(obs, residual_format);
    }
    return write_or_report(make_process_file_name(observation_file_name), append ? "tcab" : "tcwb", text);
}

bool write_computed_observation_file(std::span<const ObservationRecord> observations, bool append,
                                     int residual_format) {
    std::vector<ObservationRecord> computed(observations.begin(), observations.end());
    for (ObservationRecord& obs : computed) {
        obs.ra = obs.computed_ra;
        obs.dec = obs.computed_dec;
        // The correction needs the observed band, so it must be applied before the band is
        // overwritten with 'V'.
        obs.obs_mag = obs.computed_mag + band_correction(obs.mag_band);
        obs.mag_band = 'V';
        obs.mag_precision = 2;
    }
    return write_observation_file(computed, append, residual_format);
}

}  // namespace zelvanor
