/*
 * Collects the distinct designations among an object's observations and writes them as a JSON
 * identification document. The opening part comes from a template file, the members are generated
 * here, and the closing braces are added at the end, so the template and this code must agree on
 * how many objects are open. Each part of the body is first built as a list of finished strings
 * and then joined, which keeps commas right when a member is absent.
 */
#include "output/elements/linkage.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lib/bodies/body_numbers.h"
#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/text.h"
#include "lib/support/version.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "output/elements/element_block.h"
#include "output/elements/output_files.h"

namespace zelvanor {
namespace {

// Serves both as the limit of the search and as the mark of an overfull result: the search stops
// at 50, so a size of 50 means fifty or more.
constexpr size_t kTooManyDesignations = 50;

struct LinkedDesignation {
    std::string packed;  ///< 12 columns; of a number and a provisional designation, only the number
    // Points into the caller's observations, which must stay in place while the designation is in
    // use.
    const ObservationRecord* first_observation = nullptr;

    /// Anything else is an observer's own name for a tracklet.
    bool is_official() const {
        const DesignationKind kind = designation_kind(packed);
        // An artificial satellite's designation is treated like an observer's own name, and so
        // ends up under "trksubs" with its date and station.
        return kind != DesignationKind::kUnrecognised && kind != DesignationKind::kArtificialSatellite;
    }
    std::string json() const { return json_string(compact_packed_id(packed)); }
};

std::vector<LinkedDesignation> distinct_designations(std::span<const ObservationRecord> observations) {
    std::vector<LinkedDesignation> found;
    std::string_view previous;
    for (const ObservationRecord& obs : observations) {
        // Keeps the linear search below short however many observations there are.
        if (found.size() == kTooManyDesignations)
            break;
        // Neighbouring observations often share a designation, and this skips the conversion and
        // the search for such a run. Repeats that are not adjacent are caught by the comparison
        // with the known ones.
        if (previous == obs.packed_id)
            continue;
        previous = obs.packed_id;
        // Ids are brought to one width before they are compared. An id that contains blanks is
        // only padded; one without any is compacted first, which is how a number followed by a
        // provisional designation comes down to the number.
        const std::string packed =
            fixed_width(contains(previous, ' ') ? std::string(previous) : compact_packed_id(previous),
                        kPackedDesignationLength);
        if (std::none_of(found.begin(), found.end(),
                         [&](const auto& known) { return known.packed == packed; }))
            found.push_back({packed, &obs});
    }
    return found;
}

// Puts the separator before every item but the first, so the last one has no trailing comma, which
// JSON would not accept.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ",\n") + item;
    return text;
}

std::string array_member(const char* key, const std::vector<std::string>& items) {
    return format_text("      \"%s\": [\n%s\n      ]", key, joined(items).c_str());
}

// Identifies a tracklet by name, UTC date and station, the latter two taken from the first
// observation met under that name.
std::string tracklet_item(const LinkedDesignation& tracklet) {
    const ObservationRecord& obs = *tracklet.first_observation;
    const std::string date =
        format_time_text(tt_to_utc_jd(obs.jd), kDateNumericYearMonthDay | kDateFormDays | date_decimals(5));
    return format_text("        [\n        %s,\n        \"%s\",\n        %s\n        ]",
                       tracklet.json().c_str(), date.c_str(), json_string(obs.mpc_code).c_str());
}

std::string orbit_member(const ElementsRecord& elements) {
    const auto item = [](const char* key, double value, int decimals) {
        return format_text("        \"%s\": %s", key, json_fixed(value, decimals).c_str());
    };
    return "      \"orbit\": {\n" +
           joined({item("arg_pericenter", degrees_0_to_360(elements.arg_per), 6),
                   item("eccentricity", elements.ecc, 8), item("epoch", elements.epoch, 6),
                   item("inclination", elements.incl * kDegreesPerRadian, 6),
                   item("lon_asc_node", degrees_0_to_360(elements.asc_node), 6),
                   item("pericenter_distance", elements.q, 15),
                   item("pericenter_time", elements.perih_time, 6)}) +
           "\n      }";
}

// Members without content are left out rather than written as empty arrays. The "ARTSAT" entry
// takes the place of an orbit: an object around the Earth gets the former, any other the latter.
std::string link_members(const PreparedOrbit& prepared, const std::vector<LinkedDesignation>& designations) {
    std::vector<std::string> official;
    std::vector<std::string> tracklets;
    if (prepared.center == kEarth)
        official.emplace_back("         \"ARTSAT\"");
    for (const LinkedDesignation& designation : designations) {
        if (designation.is_official())
            official.push_back("        " + designation.json());
        else
            tracklets.push_back(tracklet_item(designation));
    }

    std::vector<std::string> members;
    if (!official.empty())
        members.push_back(array_member("designations", official));
    if (!tracklets.empty())
        members.push_back(array_member("trksubs", tracklets));
    // A single observation with this reference is enough to mark the whole document.
    if (std::any_of(prepared.observations.begin(), prepared.observations.end(),
                    [](const ObservationRecord& obs) { return std::string_view(obs.reference) == "NEOCP"; }))
        members.emplace_back("      \"identification_type\": \"neocp\"");
    if (prepared.center != kEarth)
        members.push_back(orbit_member(prepared.elements));
    return joined(members);
}

/// The user's own header, else the shipped one; it leaves three objects open.
std::optional<std::string> link_header(bool is_artsat) {
    constexpr char kDefaultHeaderFile[] = "link_def.json";
    auto lines = load_text_lines("link_hdr.json");
    if (!lines)
        lines = load_text_lines(kDefaultHeaderFile);
    // The outcome is noted under the shipped file's name even when the user's own header was read;
    // it is a failure only if neither could be loaded.
    note_write_outcome(kDefaultHeaderFile, lines.has_value());
    if (!lines)
        return std::nullopt;

    std::string text;
    for (const std::string& line : *lines)
        if (!line.starts_with('#'))
            text += line + "\n";
    // The placeholders are filled in after the lines are joined: %t becomes the current date and
    // %v the version date.
    replace_all_in_string(text, "%t", format_time_text(current_jd(), kDateYearMonthDay));
    replace_all_in_string(text, "%v", version_date().text);
    // Inserts the remark at the start of the existing comment, so "comment": "abc" becomes
    // "comment": "Identified as artsat. abc". The match is literal: a header that spaces the key
    // differently is left unchanged.
    if (is_artsat)
        replace_all_in_string(text, "\"comment\": \"", "\"comment\": \"Identified as artsat. ");
    return text;
}

}  // namespace

void write_linkage_document(const PreparedOrbit& prepared) {
    const bool is_artsat = prepared.center == kEarth;
    const std::vector<LinkedDesignation> designations = distinct_designations(prepared.observations);
    // An Earth satellite is exempt from both limits: one designation suffices, and from a longer
    // list the first fifty are written.
    if (!is_artsat && (designations.size() < 2 || designations.size() == kTooManyDesignations))
        return;
    // The three closing braces match the three objects that the header leaves open.
    if (const std::optional<std::string> header = link_header(is_artsat))
        write_process_file(is_artsat ? "artsat.json" : "linkage.json",
                           *header + link_members(prepared, designations) + "\n    }\n  }\n}\n");
}

}  // namespace zelvanor
