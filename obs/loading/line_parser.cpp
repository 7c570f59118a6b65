/*
 * Converts one line of fixed columns into a complete ObservationRecord. The time is read first,
 * since both the reduction to J2000 and the observer's position depend on it; then come the
 * angles, the magnitude, the station's defaults and the catalogue bias. Radar lines and second
 * lines skip the sky part but still get a time and an observer. The reduction follows the frame
 * word of the line, or else the shared line_conventions. Along the way the parser may set the
 * object's comet flag and give warnings that appear once in a run.
 */
#include "obs/loading/line_parser.h"

#include <algorithm>
#include <utility>

#include "lib/frames/ecliptic.h"
#include "lib/frames/horizon.h"
#include "lib/frames/precession.h"
#include "lib/support/bounded_text.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "obs/formats/angle_field.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"
#include "obs/formats/rwo.h"
#include "obs/formats/star_catalogues.h"
#include "obs/formats/time_field.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"
#include "obs/stations/header_details.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "obs/weights/catalogue_bias.h"

namespace zelvanor {
namespace {

constexpr int kNoBiasTableText = 2005;
constexpr int kOddDesignationText = 2074;
constexpr int kUnreadableTime = -1;
constexpr double kJ2000Year = 2000;

/// Each is given once in a run.
struct ParserWarnings {
    bool odd_designation = false;
    bool missing_bias_table = false;
} parser_warnings;

bool is_radar_note(char note2) {
    return note2 == 'R' || note2 == 'r';
}

/// Radar lines and second lines use the columns of the position and the magnitude for other things.
bool has_sky_position(char note2) {
    return !is_radar_note(note2) && note2 != 's' && note2 != 'v';
}

/// Observers make up names of letters, digits, '_' and '-' for their discoveries.
bool is_temporary_designation(std::string_view packed) {
    const std::string_view name = trim_trailing_blanks(column_text(packed, {8, 12}));
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '-'; });
}

void examine_designation(std::string_view packed) {
    const DesignationKind kind = translated_designation_kind(packed);
    if (kind == DesignationKind::kProvisionalComet || kind == DesignationKind::kNumberedComet)
        object_nature.comet_flag = true;
    // The exchange stands last in the condition, so the warning is used up only when it is really
    // given.
    if (kind == DesignationKind::kUnrecognised && !is_temporary_designation(packed) &&
        !std::exchange(parser_warnings.odd_designation, true))
        show_and_log_error(format_language_text(kOddDesignationText, printable_text(packed).c_str()));
}

void read_text_columns(ObservationRecord& obs, std::string_view line) {
    strlcpy(obs.packed_id, column_text(line, kDesignationColumns));
    strlcpy(obs.columns_57_65, column_text(line, kRemarkColumns));
    strlcpy(obs.reference, column_text(line, kReferenceColumns));
    strlcpy(obs.mpc_code, column_text(line, kStationColumns));
    obs.discovery_asterisk = column_char(line, kDiscoveryColumn);
    obs.note1 = column_char(line, kNote1Column);
    obs.note2 = column_char(line, kNote2Column);
    // For radar lines the band and the catalogue keep the defaults of a new record, as those
    // columns hold other data.
    if (!is_radar_note(obs.note2)) {
        obs.mag_band = column_char(line, kBandColumn);
        obs.astrometric_net = column_char(line, kCatalogueColumn);
    }
    // '!' is the mark in the observation files that we write.
    const char mark = column_char(line, kExclusionColumn);
    obs.is_included = mark != 'x' && mark != '!' && obs.discovery_asterisk != '-';
}

int read_position(ObservationRecord& obs, std::string_view line, const LineOverrides& overrides) {
    const ObservedPosition position = extract_observation_ra_dec(line);
    // An override changes the value only. Precision, resolution and status still come from the
    // columns, so an unreadable field fails the line even when an override is given.
    obs.ra = overrides.override_ra ? *overrides.override_ra * kRadiansPerDegree : position.ra;
    obs.dec = overrides.override_dec ? *overrides.override_dec * kRadiansPerDegree : position.dec;
    obs.ra_precision = position.ra_precision;
    obs.dec_precision = position.dec_precision;
    obs.posn_sigma_1 = position.dec_resolution;
    obs.posn_sigma_2 = position.ra_resolution;
    return position.status;
}

void read_magnitude(ObservationRecord& obs, std::string_view line, const LineOverrides& overrides) {
    const std::string_view field = column_text(line, kMagnitudeColumns);  // "18.52"
    const bool has_units_digit = is_digit(field[1]);
    // "18.52" gives 2 decimals and a sigma of 0.01, "18.5" gives 1 and 0.1. "18." and "18" both
    // have a sigma of 1, but the precision is 0 for the first and -1 for the second, which records
    // that the point is missing.
    const int decimals = field[4] != ' ' ? 2 : field[3] != ' ' ? 1 : 0;
    obs.mag_sigma = 1 / power_of_ten(decimals);
    obs.mag_precision = has_units_digit && field[2] == ' ' ? -1 : decimals;
    // Without a units digit, or with something other than a point or blank after it, the record
    // keeps its default magnitude, and an override is not used either.
    if (!has_units_digit || (field[2] != ' ' && field[2] != '.'))
        return;

    obs.obs_mag = overrides.override_mag.value_or(parse_number_text(field));
    if (obs.mag_band == ' ' && is_from_sungrazer_site(obs))
        obs.mag_band = 'V';
}

void set_direction(ObservationRecord& obs, RaDec direction) {
    obs.ra = angle_0_to_2pi(direction.ra);
    obs.dec = direction.dec;
}

/// Undoes precession, nutation and the aberration due to the observer's motion.
void reduce_apparent_place(ObservationRecord& obs) {
    // The matrix leads from J2000 to the date, so its transpose leads back.
    const Matrix3 to_date = precession_nutation_matrix(jd_to_year(obs.jd));
    set_direction(obs, precess_ra_dec(to_date, {obs.ra, obs.dec}, /*transposed=*/true));
    // Must follow the rotation and precede the next step: it supplies the observer's velocity and
    // the vector `vect` for the direction just set.
    set_obs_location(obs);
    set_direction(obs, xyz_to_ra_dec(ecliptic_to_equatorial_j2000(obs.vect - obs.obs_vel / kSpeedOfLight)));
}

/// For note 2 'a', whose two angles are an azimuth and an altitude.
void reduce_horizon_place(ObservationRecord& obs, double jd_utc) {
    const StationLookup site = lookup_observer_station(obs.mpc_code);
    // For other kinds of station the two angles stay as they were read.
    if (site.status == kStationOnEarth)
        set_direction(
            obs, alt_az_to_ra_dec_precessed(obs.ra, obs.dec, {site.station.lon, site.station.lat}, jd_utc));
}

// The words are compared over all nine columns, trailing blanks included. "Epoch1950" gives 1950.
// No value means that the line does not name a frame.
std::optional<double> epoch_of_frame_word(std::string_view frame_word) {
    constexpr std::string_view kEpochWord = "Epoch";
    if (frame_word == "Apparent ")
        return kApparentPlaceEpoch;
    if (frame_word == "Mean     ")
        return kMeanOfDateEpoch;
    if (frame_word.starts_with(kEpochWord))
        return parse_number_text(frame_word.substr(kEpochWord.size()));
    return std::nullopt;
}

void reduce_to_j2000(ObservationRecord& obs, double jd_utc) {
    // The frame word of a line wins over the epoch that applies to the whole load.
    const double epoch = epoch_of_frame_word(obs.columns_57_65).value_or(line_conventions.coord_epoch);
    if (epoch == kJ2000Year) {
        // Horizon angles are converted only when the epoch is 2000; the note 'a' is then kept.
        if (obs.note2 == 'a')
            reduce_horizon_place(obs, jd_utc);
        return;
    }
    if (epoch == kApparentPlaceEpoch) {
        reduce_apparent_place(obs);
    } else {
        // Needs obs.jd, which the caller must have set. Mean places of date are precessed from the
        // year of the observation itself.
        const double year = epoch == kMeanOfDateEpoch ? jd_to_year(obs.jd) : epoch;
        set_direction(obs, precess_ra_dec_years({obs.ra, obs.dec}, year, kJ2000Year));
    }
    // 'A' records the conversion, unless the note says something that must not be lost.
    if (obs.note2 != 'S' && obs.note2 != 'V' && !is_deleted(obs))
        obs.note2 = 'A';
}

/// The station's first "NET" and "BND" header lines stand in for blank columns. They are read when
/// the catalogue is blank or a magnitude lacks its band, and then fill whichever is blank.
void apply_header_defaults(ObservationRecord& obs) {
    constexpr std::size_t kTagLength = 4;
    bool needs_catalogue = obs.astrometric_net == ' ';
    bool needs_band = obs.mag_band == ' ';
    // A blank band matters only when there is a magnitude for it to describe.
    if (!needs_catalogue && !has_magnitude(obs))
        return;
    for (const std::string_view line : get_code_details(obs.mpc_code)) {
        if (!needs_catalogue && !needs_band)
            return;
        // The exchange makes the first "NET" line the one that counts; later ones are passed over.
        if (line.starts_with("NET ") && std::exchange(needs_catalogue, false))
            obs.astrometric_net = catalogue_code_from_name(line.substr(kTagLength));
        // "BND R" gives 'R'. A line with a blank in that place is ignored and does not count as
        // the first.
        if (line.starts_with("BND ") && char_at(line, kTagLength) > ' ' && std::exchange(needs_band, false))
            obs.mag_band = line[kTagLength];
    }
}

void look_up_bias(ObservationRecord& obs) {
    // Expects the direction in its final J2000 form and the catalogue code already filled in from
    // the header, as both select the correction.
    const CatalogueBias bias = get_bias(obs.ra, obs.dec, obs.astrometric_net, obs.jd);
    obs.ra_bias = bias.ra;
    obs.dec_bias = bias.dec;
    if (bias.status == kBiasNoTable && load_options.debias_enabled &&
        !std::exchange(parser_warnings.missing_bias_table, true))
        show_and_log_error(get_text(kNoBiasTableText));
}

}  // namespace

int parse_observation_line(ObservationRecord& obs, std::string_view line, const LineOverrides& overrides) {
    const ObservationTime time = extract_observation_time(line);
    if (time.jd == 0)
        return kUnreadableTime;
    // Runs before the position is read, so a line that fails later may already have set the comet
    // flag.
    examine_designation(column_text(line, kDesignationColumns));

    // Work is done on a fresh record, so an early return leaves the caller's record untouched and
    // nothing of its old content leaks into the new one. Only the three preset fields are carried
    // over.
    ObservationRecord parsed;
    parsed.offset_center = obs.offset_center;
    parsed.ra_bias = obs.ra_bias;
    parsed.dec_bias = obs.dec_bias;
    read_text_columns(parsed, line);

    // The offset is added to an override as well: with an offset of 0.5, an override of 2451545.0
    // is taken as 2451545.5.
    const double jd_utc = overrides.override_time.value_or(time.jd) + line_conventions.time_offset;
    parsed.jd = utc_to_tt_jd(jd_utc);
    parsed.time_precision = time.precision;
    parsed.time_sigma = is_radar_note(parsed.note2) ? 0 : time_resolution(time.precision);

    if (has_sky_position(parsed.note2)) {
        if (const int status = read_position(parsed, line, overrides); status != 0)
            return status;
        reduce_to_j2000(parsed, jd_utc);
        read_magnitude(parsed, line, overrides);
        apply_header_defaults(parsed);
        // Records with the .rwo reference keep the bias that the caller preset.
        if (parsed.reference != kRwoReference)
            look_up_bias(parsed);
    }
    // Needed even after reduce_apparent_place has made the same call, because that function turns
    // the direction once more afterwards.
    set_obs_location(parsed);
    obs = parsed;
    return 0;
}

bool is_frame_word(std::string_view columns_57_65) {
    return epoch_of_frame_word(columns_57_65).has_value();
}

void release_parser_warnings() {
    parser_warnings = {};
}

}  // namespace zelvanor
