/*
 * Keeps the excluded observations of each object in a section of one text file. Reading splits the
 * file into the object's section and the rest, then matches each entry to the observations by
 * station, time, position and, where present, a tag. Writing uses the same split, builds the
 * section anew from the observations that are not included, and puts the whole file back. The
 * section comes from the first observation, so a call must be given observations of a single
 * object. The object's own outlier limit also lives in the section and is carried over.
 */
#include "obs/loading/excluded_observations.h"

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

constexpr std::string_view kFileName = "excluded.txt";
constexpr std::string_view kOutlierLimitLine = "# Outlier rejection ";
constexpr std::string_view kReferenceTag = " Ref ";
constexpr std::string_view kBandTag = " Band ";
// About 0.09 seconds, and one unit of the last digit that exclusion_line writes.
constexpr double kTimeTolerance = 1e-6;                       // days
constexpr double kAngleTolerance = 2e-6 * kRadiansPerDegree;  // twice the last digit

// Without blanks the key is a single word, which the header test in sort_out_section needs.
std::string object_key(const ObservationRecord& obs) {
    std::string key = obs.packed_id;
    std::erase(key, ' ');
    return key;
}

struct SortedLines {
    std::vector<std::string> own;  ///< the object's section, without its header
    std::string others;            ///< the rest of the file
};

SortedLines sort_out_section(std::string_view contents, const std::string& key) {
    SortedLines lines;
    bool in_section = false;
    for (std::string& line : split_lines(contents)) {
        // A header ends the section before it and may open the wanted one. Lines ahead of the
        // first header count as others, and several sections of one object are joined.
        const bool is_header = contains(line, "Banned obs");
        if (is_header)
            in_section = slice(line, 2).starts_with(key + ' ');
        // The blank after the key keeps an object whose key merely begins with this one from
        // matching.
        if (!in_section)
            lines.others += line + '\n';
        else if (!is_header)
            lines.own.push_back(std::move(line));
    }
    return lines;
}

// The two views point into the parsed line, which must outlive the entry. Angles are in radians.
struct Exclusion {
    std::string_view station;
    double jd = 0;
    double ra = 0;
    double dec = 0;
    std::string_view tag;  ///< tells the observation from a twin
};

/// The numbers are not read by column: before 1886 the MJD has another width.
std::optional<Exclusion> parse_exclusion(std::string_view line) {
    // Each call takes its number off the front, so the order must be that of exclusion_line, and
    // what is left is the tag. An MJD of 60885.12345 becomes JD 2460885.62345.
    std::string_view rest = slice(line, kStationCodeLength);
    const std::optional<double> mjd = take_double(rest);
    const std::optional<double> ra = take_double(rest);
    const std::optional<double> dec = take_double(rest);
    if (!mjd || !ra || !dec)
        return std::nullopt;
    return Exclusion{line.substr(0, kStationCodeLength), *mjd + kMjdOffset, *ra * kRadiansPerDegree,
                     *dec * kRadiansPerDegree, rest};
}

bool tag_fits(std::string_view tag, const ObservationRecord& obs) {
    // An editor may have removed the blanks with which a tag ends.
    const std::string padded = fixed_width(tag, kReferenceTag.size() + sizeof obs.reference - 1);
    const std::string reference = padded.substr(kReferenceTag.size());
    debug_log("Comparing '%.5s' to '%s'\n", reference.c_str(), obs.reference);
    if (padded.starts_with(kReferenceTag))
        return reference == obs.reference;
    // A text that is neither kind of tag, such as an empty one, fits each observation.
    return !padded.starts_with(kBandTag) || padded[kBandTag.size()] == obs.mag_band;
}

// The tag comes last, so its debug message appears only for observations that fit in all other
// respects.
bool matches(const Exclusion& exclusion, const ObservationRecord& obs) {
    return std::fabs(obs.jd - exclusion.jd) < kTimeTolerance &&
           std::fabs(obs.ra - exclusion.ra) < kAngleTolerance &&
           std::fabs(obs.dec - exclusion.dec) < kAngleTolerance && is_from_station(obs, exclusion.station) &&
           tag_fits(exclusion.tag, obs);
}

int apply_exclusion(const Exclusion& exclusion, std::span<ObservationRecord> observations) {
    int count = 0;
    // The loop does not stop at the first match: an entry without a tag excludes twins together,
    // and each of them counts.
    for (ObservationRecord& obs : observations) {
        if (!matches(exclusion, obs))
            continue;
        exclude_for_good(obs);
        ++count;
    }
    return count;
}

/// An included neighbour from the same station and instant, which the entry must not catch.
const ObservationRecord* find_twin(std::span<const ObservationRecord> observations, std::size_t index) {
    const ObservationRecord& obs = observations[index];
    // For index 0 the subtraction wraps to the largest value, which the size check turns away.
    // Only direct neighbours are examined, so twins must stand side by side.
    for (const std::size_t neighbour : {index + 1, index - 1}) {
        if (neighbour >= observations.size())
            continue;
        const ObservationRecord& other = observations[neighbour];
        if (other.is_included && other.jd == obs.jd && same_station(other, obs))
            return &other;
    }
    return nullptr;
}

std::string exclusion_line(const ObservationRecord& obs, const ObservationRecord* twin) {
    std::string tag;
    // The reference is preferred, and the band serves only when the references agree. If both
    // agree, the entry gets no tag.
    if (twin && std::string_view(twin->reference) != obs.reference)
        tag = std::string(kReferenceTag) + obs.reference;
    else if (twin && twin->mag_band != obs.mag_band)
        tag = std::string(kBandTag) + obs.mag_band;
    // JD 2460885.62345, RA 10.5 and declination -5.25 degrees are written as "60885.123450
    // 010.500000 -05.250000".
    return format_text("%s %.6f %010.6f %+010.6f%s\n", obs.mpc_code, obs.jd - kMjdOffset,
                       obs.ra * kDegreesPerRadian, obs.dec * kDegreesPerRadian, tag.c_str());
}

// sort_out_section recognises this line by the key from the third character, the blank after it
// and "Banned obs"; the two must change together.
std::string section_header(const std::string& key) {
    return format_text("# %s Banned obs file written %s UTC\n", key.c_str(),
                       format_time_text(current_jd(), kDateYearMonthDay).c_str());
}

void set_outlier_limit(double sigmas) {
    if (sigmas > 0)
        working_outlier_limit = sigmas;
}

}  // namespace

void reset_working_outlier_limit() {
    working_outlier_limit = setting_as_double("OUTLIER_REJECTION_LIMIT", kDefaultOutlierLimit);
}

int read_excluded_obs_file(std::span<ObservationRecord> observations) {
    // Comes before the early return, so that a limit from an object read earlier does not linger.
    reset_working_outlier_limit();
    const std::optional<std::string> contents = read_program_file(kFileName);
    if (!contents || observations.empty())
        return 0;

    int count = 0;
    const SortedLines lines = sort_out_section(*contents, object_key(observations.front()));
    for (const std::string& line : lines.own) {
        // This line begins with '#' as well, so it has to be handled before comments are skipped.
        if (line.starts_with(kOutlierLimitLine))
            set_outlier_limit(text_to_double(slice(line, kOutlierLimitLine.size())));
        if (line.starts_with('#'))
            continue;
        if (const std::optional<Exclusion> exclusion = parse_exclusion(line))
            count += apply_exclusion(*exclusion, observations);
    }
    return count;
}

std::optional<int> write_excluded_obs_file(std::span<const ObservationRecord> observations) {
    if (observations.empty())
        return 0;
    const std::optional<std::string> old_contents = read_program_file(kFileName);
    // A file that does not exist yet counts as empty. After another read error, writing would lose
    // the sections of all other objects, so nothing is written.
    if (!old_contents && errno != ENOENT) {
        report_file_error(kFileName);
        return std::nullopt;
    }
    const std::string key = object_key(observations.front());
    const SortedLines old_lines = sort_out_section(old_contents.value_or(""), key);

    std::string section;
    // Only the limit lines survive from the old section; its entries and other comments are
    // replaced.
    for (const std::string& line : old_lines.own)
        if (line.starts_with(kOutlierLimitLine))
            section += line + '\n';
    int count = 0;
    for (std::size_t i = 0; i < observations.size(); ++i) {
        if (observations[i].is_included)
            continue;
        section += exclusion_line(observations[i], find_twin(observations, i));
        ++count;
    }
    // The header is added last because only now is it known whether there is a section. With
    // nothing to say, the object's old section disappears.
    if (!section.empty())
        section.insert(0, section_header(key));
    // The section goes to the end: in front, it would take in lines of the file that stand before
    // the first header.
    if (replace_program_file(kFileName, old_lines.others + section))
        return count;
    report_file_error(kFileName);
    return std::nullopt;
}

}  // namespace zelvanor
