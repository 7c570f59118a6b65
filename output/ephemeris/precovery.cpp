/*
 * Walks through the fields of each index and lists those likely to hold the object. The tests run
 * from cheap to costly: the time window, a rough chance from interpolated geocentric positions,
 * the brightness, and only then an integration to the exact time as seen from the station. A
 * `Pass` carries the moving bracket, the open name file and the count of skipped fields from one
 * field to the next, and a new one is made for each index. A failed integration or an interruption
 * ends the whole search, while damaged fields are merely counted.
 */
#include "output/ephemeris/precovery.h"

#include <algorithm>
#include <string>

#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/interruption.h"
#include "lib/support/log.h"
#include "lib/support/mapped_file.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/formats/angle_field.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/precovery_track.h"

namespace zelvanor {
namespace {

constexpr const char* kIndexFiles[] = {"css_new.idx", "css.idx"};
constexpr int kFieldTimeFlags = kDateNumericYearMonthDay | date_decimals(1);

/// Bits of the setting FIELD_INCLUSION.
enum FieldInclusion : int { kOmitUnobservedFields = 1, kOmitObservedFields = 2 };

// Borrows the output file and the request, which must outlive it. The two times are in order,
// earliest first, and are compared with field times before those are converted to TT.
struct Search {
    FILE* output;
    const EphemerisRequest& request;
    double first_jd;
    double last_jd;
    double abs_mag;
};

/// The open one of the files that name the images.
struct ImageNames {
    // Set even when opening failed, so that the same missing file is neither tried nor reported
    // again for the next field.
    std::optional<int> file_number;
    File file;
};

struct Pass {
    PrecoveryTrack track;
    ImageNames names = {};
    InterruptionWatch watch = {};
    int n_skipped = 0;  ///< fields that are damaged, or from a station without a known place
};

struct Match {
    VariantPosition position;
    double magnitude = 0;
    double probability = 0;
    bool was_observed = false;
};

// ---- The line of a field

std::string position_text(RaDec direction) {
    constexpr int kRaDecimals = 3;
    constexpr int kDecDecimals = 2;
    const double dec_degrees = direction.dec * kDegreesPerRadian;
    // Without FIELD_DEBUG both coordinates are in decimal degrees; with it, right ascension is
    // given in hours.
    if (get_setting("FIELD_DEBUG").empty())
        return format_text("%8.4f %8.4f", direction.ra * kDegreesPerRadian, dec_degrees);
    return format_angle_field(direction.ra / kRadiansPerHour, kRaDecimals) + ' ' +
           format_signed_angle_field(dec_degrees, kDecDecimals);
}

std::string uncertainty_text(RaDec nominal, RaDec one_sigma) {
    const SkySeparation line =
        separation_and_position_angle({nominal.ra, nominal.dec}, {one_sigma.ra, one_sigma.dec});
    // The angle is negated, rounded and folded into 0 to 179, because a line of uncertainty has no
    // forward end. A computed angle of -200 degrees becomes 200 and then 20; one of 30 becomes -30
    // and then 150.
    const int angle = saturating_int(std::floor(-line.position_angle * kDegreesPerRadian + 0.5));
    return format_text(" %6u %3d", saturating_int<unsigned>(line.distance * kArcsecPerRadian),
                       floor_mod(angle, 180));
}

/// Returns a complaint at the first of a run of fields whose file is missing.
std::string open_image_names(ImageNames& names, int file_number) {
    if (names.file_number == file_number)
        return "";
    const std::string name = format_text("css_%d.csv", file_number);
    names = {file_number, open_program_file(name, "crb")};
    return names.file ? "" : format_text("'%s' not opened\n", name.c_str());
}

std::string image_name_text(const ImageNames& names, long offset) {
    // Longer names are cut at this length, as `fgets` stops when the buffer is full.
    constexpr int kLongestLine = 199;
    if (!names.file)
        return "";
    char line[kLongestLine + 1];
    // The offset comes from the index, so it may not fit the name file; a failed seek or read puts
    // a message in the line in place of the name.
    if (std::fseek(names.file.get(), offset, SEEK_SET) != 0 ||
        !std::fgets(line, sizeof line, names.file.get()))
        return format_text("File %d: seeked to %ld and failed", names.file_number.value_or(0), offset);
    std::string text = ' ' + printable_text(trim_trailing_blanks(line));
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

void write_field(const Search& search, Pass& pass, const SurveyField& field, const Match& match) {
    std::string line = format_text(
        "%c %s %4.1f %s %s", match.was_observed ? '*' : ' ', position_text(match.position.direction).c_str(),
        match.magnitude, format_time_text(field.jd, kFieldTimeFlags).c_str(), field.group->obscode.c_str());
    line += open_image_names(pass.names, field.group->file_number);
    // The figures need exactly two orbits. They come from the early end of the current bracket,
    // not from the time of the field, so `bracket_time` must have succeeded before.
    if (search.request.orbits.size() == 2)
        line += uncertainty_text(pass.track.lower[0].direction, pass.track.lower[1].direction);
    append_format(line, " %.3f ", match.probability);
    line += image_name_text(pass.names, field.name_offset);
    std::fprintf(search.output, "%s\n", line.c_str());
}

// ---- One field

bool is_in_time_window(const Search& search, double jd) {
    // Equal ends, from a step or a count of zero, would leave an empty window; they admit instead
    // any field not taken at that very instant.
    if (search.first_jd == search.last_jd)
        return jd != search.first_jd;
    return jd > search.first_jd && jd < search.last_jd;
}

/// The margin allows for the parallax and for the error of the interpolation.
bool passes_rough_test(const PrecoveryTrack& track, const SurveyField& field, double jd) {
    constexpr double kInterpolationMargin = 0.1;  // radians
    constexpr double kLeastProbability = 0.01;
    // The parallax term grows as the object comes near: at 0.01 AU it is about 0.004 radians,
    // added to the fixed 0.1.
    const double margin = kEarthRadiusAu / track.lower.front().r + kInterpolationMargin;
    // The threshold lies well below the final 10 %, since this test is only meant to discard
    // hopeless fields.
    return field_inclusion_probability(field, interpolated_positions(track, jd), margin) > kLeastProbability;
}

bool was_observed(std::span<const ObservationRecord> observations, std::string_view code, double jd) {
    // About 86 seconds. The caller passes the time in TT.
    constexpr double kToleranceDays = 0.001;
    return std::any_of(observations.begin(), observations.end(), [&](const ObservationRecord& obs) {
        return std::fabs(obs.jd - jd) < kToleranceDays && is_from_station(obs, code);
    });
}

bool is_wanted(const Match& match) {
    constexpr double kLeastProbability = 0.1;
    // With FIELD_INCLUSION at 2 the observed fields are left out, at 1 the others, and at 3
    // nothing is listed.
    const int omitting_bit = match.was_observed ? kOmitObservedFields : kOmitUnobservedFields;
    return match.probability > kLeastProbability && (setting_as_int("FIELD_INCLUSION") & omitting_bit) == 0;
}

/// Lists the field if it deserves it. False when an integration fails or the user has had enough.
bool examine_field(const Search& search, Pass& pass, const SurveyField& field) {
    const double jd = utc_to_tt_jd(field.jd);
    // The bracket must be moved before the rough test, which reads both of its ends. The
    // interruption is checked first, so that no integration starts after the user has asked to
    // stop.
    if (pass.watch.user_interrupts() || !bracket_time(pass.track, jd))
        return false;
    if (!passes_rough_test(pass.track, field, jd))
        return true;
    // Interpolated positions carry no distances, so the brightness is taken from the late end of
    // the bracket.
    const VariantPosition& near = pass.track.upper.front();
    const double magnitude = search.abs_mag + magnitude_offset(near.solar_r, near.r, near.observer_sun);
    // Written as a negation so that a magnitude that is not a number is rejected as well.
    if (!(magnitude < search.request.magnitude_limit))
        return true;

    // The station is looked up only now, so fields from unknown stations count as skipped only if
    // they passed the earlier tests.
    const StationLookup site = lookup_observer_station(field.group->obscode);
    if (site.status < 0) {
        ++pass.n_skipped;
        return true;
    }
    // The integration moves orbits in place. Working on a copy keeps those of the track at
    // `track.epoch`, from which the next bracket starts.
    std::vector<OrbitVector> orbits = pass.track.orbits;
    const auto positions = get_variant_radecs_at_jd(orbits, pass.track.epoch, jd, site.station);
    if (!positions)
        return false;
    // No margin is needed here, as the position is computed for the station and the exact time.
    const Match match{positions->front(), magnitude, field_inclusion_probability(field, *positions, 0),
                      was_observed(search.request.observations, field.group->obscode, jd)};
    if (is_wanted(match))
        write_field(search, pass, field, match);
    return true;
}

// ---- One index

void write_coverage(FILE* output, const FieldIndex& index) {
    // These starting values give way to the first usable group; `search_index_file` has made sure
    // that there is one.
    double first_jd = INFINITY;
    double last_jd = 0;
    for (const FieldGroup& group : index.groups)
        if (group.is_usable()) {
            first_jd = std::min(first_jd, group.first_jd);
            last_jd = std::max(last_jd, group.last_jd);
        }
    std::fprintf(output, "Pointing data covers %s to %s\n", format_time_text(first_jd, 0).c_str(),
                 format_time_text(last_jd, 0).c_str());
}

EphemerisStatus search_fields(const Search& search, const FieldIndex& index, const char* name) {
    // Orbits after the second have no bearing on the probabilities.
    const auto orbits = search.request.orbits.first(std::min<size_t>(search.request.orbits.size(), 2));
    // The track gets its own copy of the orbits, so the request stays unchanged and the next index
    // starts again from its epoch. Its bracket begins empty at 0, which makes the first field fill
    // it.
    Pass pass{{{orbits.begin(), orbits.end()}, search.request.epoch}};
    for (size_t number = 0; number < index.field_count(); ++number) {
        const std::optional<SurveyField> field = index.field(number);
        if (!field) {
            ++pass.n_skipped;
        } else if (is_in_time_window(search, field->jd) && !examine_field(search, pass, *field)) {
            // The function returns right after this message, without the coverage, so that it
            // stays the last line of the file.
            std::fprintf(search.output, "Search abandoned: the integration to %s failed or was interrupted\n",
                         format_time_text(field->jd, kFieldTimeFlags).c_str());
            return EphemerisStatus::kIntegrationFailed;
        }
    }
    write_coverage(search.output, index);
    if (pass.n_skipped > 0)
        show_and_log_error(format_text("'%s': skipped %d fields that are damaged or from an unknown station",
                                       name, pass.n_skipped));
    return EphemerisStatus::kDone;
}

EphemerisStatus search_index_file(const Search& search, const char* name) {
    const std::optional<MappedFile> file = map_program_file(name, "crb");
    if (!file) {
        // A missing index is only noted in the debug log, since the other one may be there; a
        // damaged one is shown to the user.
        debug_log("Couldn't open %s\n", name);
        return EphemerisStatus::kFileError;
    }
    const std::optional<FieldIndex> index = parse_field_index(file->bytes());
    // An index without a usable group counts as damaged, which also spares `write_coverage` from
    // having nothing to report.
    if (!index || std::none_of(index->groups.begin(), index->groups.end(),
                               [](const FieldGroup& group) { return group.is_usable(); })) {
        show_and_log_error(format_text("'%s' is damaged and was not searched", name));
        return EphemerisStatus::kFileError;
    }
    return search_fields(search, *index, name);
}

}  // namespace

EphemerisStatus search_precovery_fields(FILE* file, const EphemerisRequest& request, double step_days) {
    // A negative step puts the end before the start, hence the sorting below: ten steps of -1 day
    // from 2460000 search from 2459990 to 2460000.
    const double end_jd = request.start_jd + request.step_count * step_days;
    const Search search{file, request, std::min(request.start_jd, end_jd), std::max(request.start_jd, end_jd),
                        absolute_magnitude_or_default(request.observations)};
    std::fputs("#CSS precovery fields\n", file);
    std::fputs(
        "    RA (J2000) dec  Mag  YYYY MM DD HH:MM:SS.s Code Sigma  PA Prob   Directory  Image Filename\n",
        file);
    // One index searched to the end is enough for success. A failed integration returns at once,
    // so the second index is then not tried.
    EphemerisStatus result = EphemerisStatus::kFileError;
    for (const char* name : kIndexFiles) {
        const EphemerisStatus status = search_index_file(search, name);
        if (status == EphemerisStatus::kIntegrationFailed)
            return status;
        if (status == EphemerisStatus::kDone)
            result = status;
    }
    return result;
}

}  // namespace zelvanor
