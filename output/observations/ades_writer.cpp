/*
 * Builds the whole document in one string and writes it at the end. Optical observations are
 * grouped by station and note, then each block gets a context made from its first observation and
 * one <optical> element for each of its observations. Blocks and packed forms refer to the
 * caller's records without copying them, so these must stay in place until the text is complete.
 * The packed forms are gathered beforehand, because the name of a tracklet depends on which other
 * forms occur.
 */
#include "output/observations/ades_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/iso_time.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/star_catalogues.h"
#include "obs/loading/designation_keys.h"
#include "obs/weights/error_ellipse.h"
#include "output/observations/ades_context.h"
#include "output/observations/observed_position.h"
#include "output/observations/observed_time.h"
#include "output/observations/spacecraft_state.h"

namespace zelvanor {
namespace {

constexpr const char* kPositionTags[] = {"pos1", "pos2", "pos3"};
constexpr const char* kVelocityTags[] = {"vel1", "vel2", "vel3"};

using Block = std::vector<const ObservationRecord*>;
using PackedForms = std::set<std::string_view>;

std::string without_any_of(std::string_view unwanted, std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, [unwanted](char c) { return contains(unwanted, c); });
    return kept;
}

void append_number(std::string& xml, std::string_view name, double value, int decimals) {
    append_ades_element(xml, name, format_text("%.*f", decimals, value));
}

// The state comes in AU and AU per day. If any coordinate exceeds 999999 km, about 0.0067 AU, the
// position and velocity both stay in these units; otherwise they become km and km/s. A spacecraft
// 1.5 million km out along one axis is at about 0.01 AU and is therefore written in AU. One unit
// must hold for all components, since "sys" is given once.
void append_spacecraft_place(std::string& xml, const SpacecraftState& state) {
    constexpr double kLargestInKm = 999999 / kKmPerAu;
    const Vec3& position = state.position;
    const bool in_au =
        std::max({std::fabs(position.x), std::fabs(position.y), std::fabs(position.z)}) > kLargestInKm;
    append_ades_element(xml, "sys", in_au ? "ICRF_AU" : "ICRF_KM");
    append_number(xml, "ctr", state.center, 0);
    for (int axis = 0; axis < 3; ++axis)
        append_number(xml, kPositionTags[axis], position[axis] * (in_au ? 1 : kKmPerAu), in_au ? 9 : 4);
    if (!state.velocity)
        return;
    // AU per day times km per AU, divided by the seconds in a day, is km/s.
    const Vec3 velocity = *state.velocity * (in_au ? 1 : kKmPerAu / kSecondsPerDay);
    for (int axis = 0; axis < 3; ++axis)
        append_number(xml, kVelocityTags[axis], velocity[axis], 8);
}

/// The schema allows no zeros before the first digit that counts, as in "+03.49994".
std::string unpadded_number(std::string_view columns) {
    // Blanks go first, since one may stand between the sign and the digits. A zero is erased only
    // while another digit follows it, so "-00.5" becomes "-0.5" and keeps the zero before the
    // point.
    std::string number = without_any_of(" ", columns);
    const size_t start = number.starts_with('+') || number.starts_with('-') ? 1 : 0;
    while (char_at(number, start) == '0' && is_digit(char_at(number, start + 1)))
        number.erase(start, 1);
    return number;
}

// The numbers are copied as text instead of being parsed and printed again, which keeps the
// decimals that the observer gave. The order is longitude, latitude, altitude.
void append_roving_place(std::string& xml, std::string_view second_line) {
    constexpr Columns kLongitudeLatitudeAltitude[] = {{35, 44}, {46, 55}, {57, 61}};
    append_ades_element(xml, "sys", "WGS84");
    append_number(xml, "ctr", kEarthOffsetCenter, 0);
    for (int i = 0; i < 3; ++i)
        append_ades_element(xml, kPositionTags[i],
                            unpadded_number(column_text(second_line, kLongitudeLatitudeAltitude[i])));
}

/// Milliarcsecond sigmas and needle-thin ellipses get the further decimals without which they would read as
/// a sigma of 0 or a correlation of 1.
void append_error_ellipse(std::string& xml, const ObservationRecord& obs) {
    // With three decimals a sigma of 0.0004 would print as 0.000; with five it is 0.00040.
    // Likewise a correlation of 0.99996 would round to 1.0000 at four decimals.
    const CorrelatedSigmas sigmas =
        ellipse_to_sigmas_correlation({obs.posn_sigma_1, obs.posn_sigma_2, obs.posn_sigma_theta});
    append_number(xml, "rmsRA", sigmas.ra_sigma, sigmas.ra_sigma < 0.01 ? 5 : 3);
    append_number(xml, "rmsDec", sigmas.dec_sigma, sigmas.dec_sigma < 0.01 ? 5 : 3);
    const double size = std::fabs(sigmas.correlation);
    // Tiny values are replaced by 0, since -0.00003 would otherwise print as "-0.0000".
    append_number(xml, "rmsCorr", size < 0.00005 ? 0 : sigmas.correlation, size > 0.99 ? 11 : 4);
}

void append_photometry(std::string& xml, const ObservationRecord& obs) {
    const char band = obs.mag_band == ' ' && is_from_sungrazer_site(obs) ? 'V' : obs.mag_band;
    // A whole magnitude stays whole: readers, this program's too, take its decimals for its precision.
    append_number(xml, "mag", obs.obs_mag, std::max(obs.mag_precision, 0));
    append_ades_element(xml, "band", std::string(1, band));
}

// Radar records count here too, although they are not written: their forms can still decide how an
// optical tracklet is named.
PackedForms packed_forms_of(std::span<const ObservationRecord> observations) {
    PackedForms forms;
    for (const ObservationRecord& obs : observations)
        forms.insert(obs.packed_id);
    return forms;
}

/// A reader takes "00433" and "00433J56P00C" for two objects, so where both occur the shorter stands for
/// both.
std::string tracklet_name(const ObservationRecord& obs, const PackedForms& forms) {
    // The key is used only if some record has exactly this text as its packed form. Blanks are
    // removed after the lookup, because the set holds the forms with theirs.
    const std::string key = designation_key(obs.packed_id);
    return without_any_of(" ", forms.contains(key) ? key : obs.packed_id);
}

void append_optical_record(std::string& xml, const ObservationRecord& obs, const PackedForms& forms) {
    xml += "      <optical>\n";
    append_ades_element(xml, "trkSub", tracklet_name(obs, forms));
    append_ades_element(xml, "mode", "CCD");
    append_ades_element(xml, "stn", obs.mpc_code);
    // An observer in motion needs a place beside the station code: a spacecraft's state if there
    // is one, else the second line of a roving observer. Other stations are given by their code
    // alone.
    if (const std::optional<SpacecraftState> spacecraft = spacecraft_state_of(obs))
        append_spacecraft_place(xml, *spacecraft);
    else if (obs.note2 == 'V' && !obs.second_line.empty())
        append_roving_place(xml, obs.second_line);
    append_ades_element(xml, "obsTime", iso_time_text(truncation_safe_utc(obs), 3));
    // These functions include the catalogue bias when debiasing is on. Nine decimals of a degree
    // are about 4 microarcseconds.
    append_number(xml, "ra", get_observed_ra(obs) * kDegreesPerRadian, 9);
    append_number(xml, "dec", get_observed_dec(obs) * kDegreesPerRadian, 9);
    append_error_ellipse(xml, obs);
    // An unknown code gives "UNK"; a name such as "UCAC-4" would lose its hyphen and become
    // "UCAC4".
    const std::string_view catalogue = catalogue_name_from_code(obs.astrometric_net);
    append_ades_element(xml, "astCat", catalogue.empty() ? "UNK" : without_any_of("- ", catalogue));
    if (has_magnitude(obs))
        append_photometry(xml, obs);
    if (is_from_sungrazer_site(obs))
        append_ades_element(xml, "notes", std::string(1, ades_block_note(obs)));
    xml += "      </optical>\n";
}

/// In the order of each block's first observation.
std::vector<Block> group_into_blocks(std::span<const ObservationRecord> observations) {
    std::vector<Block> blocks;
    std::map<std::string, size_t> index_of_key;
    for (const ObservationRecord& obs : observations) {
        if (is_radar(obs))
            continue;
        const std::string key = std::string(obs.mpc_code) + ades_block_note(obs);
        // A new key is stored with the current number of blocks, which is the index its block is
        // about to get; a known key returns its older, smaller index. For the keys "C49A", "C49 ",
        // "C49A" the indexes are 0, 1, 0. Indexes stay valid when the vector grows, as pointers to
        // blocks would not.
        const size_t index = index_of_key.try_emplace(key, blocks.size()).first->second;
        if (index == blocks.size())
            blocks.emplace_back();
        blocks[index].push_back(&obs);
    }
    return blocks;
}

}  // namespace

bool write_ades_file(std::string_view file_name, std::span<const ObservationRecord> observations) {
    std::optional<std::vector<DetailsBlock>> details = read_details_file(kDetailsFileName);
    // A missing details file is reported but does not stop the export; contexts then rest on the
    // observations' own headers.
    if (!details) {
        report_file_error(kDetailsFileName);
        details.emplace();
    }
    const PackedForms forms = packed_forms_of(observations);
    std::string xml = "<?xml version=\"1.0\" ?>\n<ades version=\"2022\">\n";
    for (const Block& block : group_into_blocks(observations)) {
        // front() is valid because a block is created only when there is an observation to put
        // into it.
        xml += "  <obsBlock>\n" + format_ades_context(*block.front(), *details) + "    <obsData>\n";
        for (const ObservationRecord* obs : block)
            append_optical_record(xml, *obs, forms);
        xml += "    </obsData>\n  </obsBlock>\n";
    }
    xml += "</ades>\n\n";
    return write_or_report(make_process_file_name(file_name), "tcwb", xml);
}

}  // namespace zelvanor
