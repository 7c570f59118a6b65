/*
 * Turns the fields of one ADES observation into 80-column text, and header items into single
 * header lines. ades_record_to_lines builds the observation in a Translation: the put_ functions
 * fill fixed columns of its first line, and some add a second line for a spacecraft, a roving
 * observer or radar. Comments go straight into the output queue, while the two observation lines
 * are held back until the end and so follow them. The order of the steps matters, since the second
 * line copies columns of the first and later steps overwrite the mode letter.
 */
#include "obs/formats/ades_record.h"

#include <algorithm>
#include <cmath>

#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "obs/formats/ades_fields.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/satellite_offset.h"
#include "obs/formats/star_catalogues.h"
#include "obs/observation.h"

namespace zelvanor {

namespace {

// A longer value is dropped whole by set_ades_field, not cut, so the record then looks as if it
// lacked that field.
constexpr std::size_t kLongestValue = 39;
constexpr AdesTag kPositionTags[] = {"pos1", "pos2", "pos3"};
constexpr AdesTag kVelocityTags[] = {"vel1", "vel2", "vel3"};
constexpr Columns kOffsetCenterColumns{70, 72};

/// The lines of one observation while they are being made.
struct Translation {
    // Both references must outlive the translation; the comments queue is the output queue itself,
    // not a separate list.
    const AdesRecord& record;
    LineQueue& comments;
    std::string first = std::string(kObsLineLength, ' ');
    std::string second{};  ///< empty when there is none

    std::string_view operator[](AdesTag tag) const { return ades_field(record, tag); }
};

struct LabelledTag {
    std::string_view label;
    AdesTag tag;
};

// The text follows the order of the items, not of the record, and leaves out absent fields: a
// trkSub of A1 and a trkID of T9 give " trkSub:A1 trkID:T9".
std::string labelled_values(const AdesRecord& record, std::initializer_list<LabelledTag> items) {
    std::string text;
    for (const LabelledTag& item : items)
        if (const std::string_view value = ades_field(record, item.tag); !value.empty())
            text.append(item.label).append(value);
    return text;
}

void add_identifier_comment(Translation& obs) {
    const std::string ids =
        labelled_values(obs.record, {{" trkSub:", "trkSub"}, {" obsID:", "obsID"}, {" trkID:", "trkID"}});
    if (!ids.empty())
        obs.comments.push_back("COM IDs" + ids);
}

// A permanent designation wins over a provisional one, and both win over artSat and trkSub. Empty
// text leaves the columns to the blanks already there.
std::string designation_columns(const Translation& obs, bool ignore_art_sat) {
    constexpr std::size_t kProvisionalWidth = 7;
    // A bare number is put in parentheses before packing, so 433 is passed on as "(433)"; a
    // permanent designation with other characters goes in unchanged.
    if (const std::string permanent(obs["permID"]); !permanent.empty())
        return pack_designation(is_all_digits(permanent) ? "(" + permanent + ")" : permanent).field;
    if (!obs["provID"].empty())
        return pack_designation(obs["provID"]).field;
    // Of a satellite's name and a tracklet's, whichever the record gives first names the object.
    const auto names_object = [ignore_art_sat](const AdesField& field) {
        return field.tag == "trkSub" || (field.tag == "artSat" && !ignore_art_sat);
    };
    // The search runs in record order, so the order in which the fields were set decides between
    // artSat and trkSub.
    const auto name = std::find_if(obs.record.begin(), obs.record.end(), names_object);
    if (name == obs.record.end())
        return "";
    if (name->tag == "artSat")
        return name->value;
    // The cut must come first, or the unsigned subtraction below would wrap for a long name. A
    // tracklet of up to 7 characters starts at the same column, so one of 5 leaves 2 blanks at the
    // right; one of 9 starts 2 columns further left.
    const std::string_view tracklet = slice(name->value, 0, kPackedDesignationLength);
    return std::string(kPackedDesignationLength - std::max(tracklet.size(), kProvisionalWidth), ' ')
        .append(tracklet);
}

void put_time_and_position(Translation& obs) {
    const AdesColumns time = ades_time_columns(obs["obsTime"]);
    const AdesColumns ra = ades_ra_columns(obs["ra"]);
    const AdesColumns dec = ades_dec_columns(obs["dec"]);
    put_columns(obs.first, kTimeColumns, time.text);
    put_columns(obs.first, kRaColumns, ra.text);
    put_columns(obs.first, kDecColumns, dec.text);
    // The comment is made when at least one of the three has a full text. Right ascension and
    // declination keep their places in it, with a dash for the one that has none: a full
    // declination of -12.3456789 alone gives "COM RA/dec - -12.3456789".
    if (time.full.empty() && ra.full.empty() && dec.full.empty())
        return;
    const auto or_dash = [](const std::string& text) { return text.empty() ? "-" : text; };
    obs.comments.push_back("COM RA/dec " + or_dash(ra.full) + " " + or_dash(dec.full) +
                           (time.full.empty() ? "" : " " + time.full));
}

void put_photometry(Translation& obs) {
    const AdesColumns magnitude = ades_magnitude_columns(obs["mag"]);
    put_columns(obs.first, kMagnitudeColumns, magnitude.text);
    put_column(obs.first, kBandColumn, ades_band_letter(obs["band"]));
    if (!magnitude.full.empty())
        obs.comments.push_back("COM full mag " + magnitude.full);
}

void put_notes(Translation& obs) {
    if (obs["disc"].starts_with('*'))
        put_column(obs.first, kDiscoveryColumn, '*');
    // Only the first character of the notes fits the column, and it takes precedence over the
    // program code. The comment below carries both in full.
    put_column(obs.first, kNote1Column,
               obs["notes"].empty() ? ades_program_code(obs["prog"]) : obs["notes"][0]);
    put_column(obs.first, kNote2Column, ades_mode_letter(obs["mode"]));
    if (!obs["astCat"].empty())
        put_column(obs.first, kCatalogueColumn, catalogue_code_from_name(obs["astCat"]));
    put_columns(obs.first, kReferenceColumns, ades_reference_columns(obs["ref"]));
    // A band of one character is left out of the comment, but a longer one such as Vj is added as
    // " band:Vj".
    const std::string tags =
        (obs["band"].size() > 1 ? labelled_values(obs.record, {{" band:", "band"}}) : "") +
        labelled_values(obs.record, {{" notes:", "notes"}, {" progcode:", "prog"}});
    if (!tags.empty())
        obs.comments.push_back("COM ADES tags" + tags);
}

// Designation, time, reference and station must already be in the first line, since they are
// copied here and later changes would not reach the second. The kind replaces the mode letter: 's'
// puts S in the first line and s in the second.
void start_second_line(Translation& obs, char kind) {
    obs.second.assign(kObsLineLength, ' ');
    for (const Columns columns : {kDesignationColumns, kTimeColumns, kReferenceColumns, kStationColumns})
        put_columns(obs.second, columns, column_text(obs.first, columns));
    put_column(obs.first, kNote2Column, to_upper(kind));
    put_column(obs.second, kNote2Column, kind);
}

// The time and station are read back from the first line, so both must be in place. The time is
// limited to 14 characters, while the station text runs to the end of the line. A velocity of zero
// on all three axes makes no comment.
void add_velocity_comment(Translation& obs, double km_per_second_per_unit) {
    Vec3 velocity;
    for (int axis = 0; axis < 3; ++axis)
        velocity[axis] = text_to_double(obs[kVelocityTags[axis]]) * km_per_second_per_unit;
    if (velocity != Vec3{})
        obs.comments.push_back(format_text("COM vel (km/s) %.14s  %+13.7f%13.7f%13.7f %s",
                                           &obs.first[kTimeColumns.offset()], velocity.x, velocity.y,
                                           velocity.z, &obs.first[kStationColumns.offset()]));
}

void put_spacecraft_offset(Translation& obs, bool in_au) {
    start_second_line(obs, 's');
    put_column(obs.second, kOffsetUnitsColumn, in_au ? '2' : '1');
    for (std::size_t axis = 0; axis < 3; ++axis)
        put_columns(obs.second, kOffsetComponentColumns[axis],
                    ades_offset_columns(obs[kPositionTags[axis]], in_au));
    // Velocities that come with positions in au are per day: 0.01 au a day times about 1731.46
    // gives 17.3146 km/s. The others are already in km/s.
    add_velocity_comment(obs, in_au ? kKmPerAu / kSecondsPerDay : 1);
    // A center is written only if the record names one other than the Earth; the comment repeats
    // it outside the three columns.
    if (const int center = text_to_int(obs["ctr"]); !obs["ctr"].empty() && center != kEarthOffsetCenter) {
        put_columns(obs.second, kOffsetCenterColumns, format_text("%3d", center));
        obs.comments.push_back(format_text("COM Offset center %d", center));
    }
}

void put_roving_place(Translation& obs) {
    start_second_line(obs, 'v');
    put_column(obs.second, kOffsetUnitsColumn, '1');
    const double lon = text_to_double(obs["pos1"]);
    // Adding 360 before the remainder brings west longitudes into the range from 0 to 360: -110.5
    // becomes 249.50000.
    put_columns(obs.second, kRoverLongitudeColumns, format_text("%9.5f", std::fmod(lon + 360, 360)));
    // The sign is always written and zeros fill the width, so 5.25 becomes +05.25000.
    put_columns(obs.second, kRoverLatitudeColumns, format_text("%+09.5f", text_to_double(obs["pos2"])));
    // The altitude is rounded to a whole number, 1234.5 to 1235, and limited to the range of an
    // int before it is formatted.
    put_columns(obs.second, kRoverAltitudeColumns,
                format_text("%5d", saturating_int(std::round(text_to_double(obs["pos3"])))));
}

/// An offset line without an offset makes the reader exclude and report the observation.
void put_unusable_place(Translation& obs) {
    // The offset columns of the second line are left blank on purpose; only the copied columns and
    // the kind are filled.
    start_second_line(obs, 's');
    obs.comments.emplace_back("Bad posn data");
    if (debug_level > 0)
        debug_log("%s", obs["sys"] == "ITRF" || obs["sys"] == "IAU" ? "Can't handle <sys> ITRF or IAU yet"
                                                                    : "Bad <sys> tag");
}

void put_observer_place(Translation& obs) {
    // A record without sys gets no second line; a sys that is not one of the three handled here is
    // marked as unusable.
    const std::string_view system = obs["sys"];
    if (system == "ICRF_KM" || system == "ICRF_AU")
        put_spacecraft_offset(obs, system == "ICRF_AU");
    else if (system == "WGS84")
        put_roving_place(obs);
    else if (!system.empty())
        put_unusable_place(obs);
}

void put_radar_measurement(Translation& obs) {
    constexpr double kPerUnit = 1e4, kMicrosecondsPerSecond = 1e6;
    // The receiver replaces the station set from stn, and must do so before the second line copies
    // that column.
    put_columns(obs.first, kStationColumns, obs["rcv"]);
    start_second_line(obs, 'r');
    // The measured values go in the first line and their sigmas in the second. The delay takes a
    // further factor of a million because it is in seconds, while its sigma is in microseconds.
    put_columns(obs.first, kRadarDelayColumns,
                ades_radar_columns(obs["delay"], kPerUnit * kMicrosecondsPerSecond));
    put_columns(obs.second, kRadarDelayColumns, ades_radar_columns(obs["rmsDelay"], kPerUnit));
    put_columns(obs.first, kRadarDopplerColumns, ades_radar_columns(obs["doppler"], kPerUnit));
    put_columns(obs.second, kRadarDopplerColumns, ades_radar_columns(obs["rmsDoppler"], kPerUnit));
    // The sign goes in after the digits, so that writing the Doppler columns cannot overwrite it.
    if (!obs["doppler"].empty())
        put_column(obs.first, kRadarDopplerColumns.first, text_to_double(obs["doppler"]) > 0 ? '+' : '-');
    if (!obs["com"].empty())
        put_column(obs.second, kRadarBouncePointColumn, obs["com"] == "1" ? 'C' : 'S');
    const std::string frequency = ades_frequency_digits(obs["frq"]);
    put_columns(obs.first, kRadarFrequencyColumns, frequency);
    // Frequency digits beyond the width of the first line's columns continue in the same columns
    // of the second.
    put_columns(obs.second, kRadarFrequencyColumns, slice(frequency, kRadarFrequencyColumns.width()));
    put_columns(obs.first, kRadarTransmitterColumns, obs["trx"]);
    put_columns(obs.second, kRadarTransmitterColumns, obs["trx"]);
}

}  // namespace

// A repeated tag replaces the earlier value and moves to the end of the record, which can change
// the name that designation_columns picks. A repeat that is empty or too long leaves the earlier
// value in place.
void set_ades_field(AdesRecord& record, AdesTag tag, std::string_view value) {
    if (tag.empty() || value.empty() || value.size() > kLongestValue)
        return;
    std::erase_if(record, [tag](const AdesField& field) { return field.tag == tag; });
    record.push_back({tag, std::string(value)});
}

// The view points into the record and is good only until that record changes.
std::string_view ades_field(const AdesRecord& record, AdesTag tag) {
    for (const AdesField& field : record)
        if (field.tag == tag)
            return field.value;
    return "";
}

std::string ades_sigma_comment(const AdesRecord& record) {
    const std::string_view ra = ades_field(record, "rmsRA");
    const std::string_view dec = ades_field(record, "rmsDec");
    const std::string_view correlation = ades_field(record, "rmsCorr");
    const bool correlated = text_to_double(correlation) != 0;
    std::string line = std::string("COM Sigmas ").append(ra);
    // Sigmas are compared as text, and equal ones are written once: 0.5 and 0.5 give "COM Sigmas
    // 0.5", but 0.5 and 0.3 give "0.5x0.3". A correlation of 0.1 forces both out, as in
    // "0.5x0.5,0.1".
    if (!dec.empty() && (dec != ra || correlated))
        line.append("x").append(dec);
    if (!dec.empty() && correlated)
        line.append(",").append(correlation);
    return line + labelled_values(record, {{" m:", "rmsMag"}, {" t:", "rmsTime"}, {" u:", "uncTime"}});
}

void ades_record_to_lines(const AdesRecord& record, AdesOutput& output) {
    LineQueue& lines = output.lines;
    Translation obs{record, lines};
    put_columns(obs.first, kDesignationColumns, designation_columns(obs, output.ignore_art_sat));
    put_columns(obs.first, kStationColumns, obs["stn"]);
    if (!obs["rmsRA"].empty())
        lines.push_back(ades_sigma_comment(record));
    add_identifier_comment(obs);
    put_time_and_position(obs);
    put_photometry(obs);
    put_notes(obs);
    // Radar comes before the deprecated mark, and that before the observer's place, so a
    // deprecated optical record gets X as its mode and no second line.
    if (!obs["rcv"].empty())
        put_radar_measurement(obs);
    else if (!obs["deprecated"].empty())
        put_column(obs.first, kNote2Column, 'X');
    else
        put_observer_place(obs);
    lines.push_back(std::move(obs.first));
    if (!obs.second.empty())
        lines.push_back(std::move(obs.second));
}

// A code needs no group, but a name, line or institution takes its line start from the group
// around it: a name within observatory gives "COM Observatory name " and the value. Without a
// group, or with one not in the table, the result is a "COM Mangled" comment, so that the bad item
// remains visible in the output.
std::optional<std::string> ades_header_line(AdesTag group, AdesTag tag, std::string_view value) {
    constexpr LabelledTag kLineStarts[] = {{"COM Observatory name ", "observatory"},
                                           {"OBS ", "observers"},
                                           {"CON ", "submitter"},
                                           {"MEA ", "measurers"},
                                           {"COM ", "mpcCode"},
                                           {"COM ", "comment"}};
    if (tag == "mpcCode")
        return std::string("COD ").append(value);
    if (tag != "name" && tag != "line" && tag != "institution")
        return std::nullopt;
    if (group.empty())
        return "COM Mangled name data";
    for (const LabelledTag& start : kLineStarts)
        if (start.tag == group)
            return std::string(start.label).append(value);
    return std::string("COM Mangled '").append(value).append("'");
}

}  // namespace zelvanor
