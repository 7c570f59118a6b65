#include "output/elements/elements_json.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/support/version.h"
#include "lib/time/iso_time.h"
#include "lib/time/time_scales.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/object_selection.h"
#include "obs/observation_range.h"
#include "output/elements/configured_output.h"
#include "output/elements/element_block.h"
#include "output/elements/json_residuals.h"

namespace zelvanor {
namespace {

constexpr int kBodyNameTexts = 99107;  ///< plus the body number, from Mercury to the Moon
constexpr int kObjectIndent = 6;
constexpr int kSectionIndent = 8;

/// One member on a line of its own; `value` is JSON already.
std::string member(int indent, const std::string& key, const std::string& value) {
    return format_text("%*s\"%s\": %s,\n", indent, "", key.c_str(), value.c_str());
}

std::string padded_number(double value, int width, int decimals) {
    return format_text("%*s", width, json_fixed(value, decimals).c_str());
}

std::string iso_time(double jd, int decimals) {
    return json_string(iso_time_text(jd, decimals));
}

/// When all observations go under one name, that name is taken for a packed designation.
std::string object_name(const PreparedOrbit& prepared) {
    const std::string name = object_selection.combine_all_name.value_or("");
    if (name.empty())
        return prepared.name;
    const size_t indent = name.size() == 5 || name.size() > 8 ? 0 : name.size() == 8 ? 4 : 5;
    return designation_display_name(fixed_width(std::string(indent, ' ') + name, kPackedDesignationLength));
}

/// What the list of numbered minor planets knows about the object.
std::string discovery_members(std::string_view name) {
    constexpr struct {
        const char* key;
        size_t characters_before;
    } kFields[] = {{"discover", 78},  {"disc_ref", 72},   {"disc_site", 53},
                   {"disc_date", 41}, {"prov_desig", 29}, {"name", 9}};

    const auto line =
        name.starts_with('(') ? get_numbered_mp_line(text_to_int(slice(name, 1))) : std::nullopt;
    std::string text;
    std::string_view rest = line ? std::string_view(*line) : "";
    for (const auto& field : kFields) {
        const std::string_view value = trim_trailing_blanks(utf8_skip_chars(rest, field.characters_before));
        rest = utf8_prefix(rest, field.characters_before);
        if (!value.empty() && !value.starts_with(' '))
            text += member(kObjectIndent, field.key, json_string(value));
    }
    return text;
}

std::string document_head(const PreparedOrbit& prepared) {
    const std::string name = object_name(prepared);
    const std::string id = json_string(name);
    const double now = current_jd();
    std::string text = "{\n  \"num\": 1,\n  \"ids\":\n  [\n    " + id + "\n  ],\n";
    text += "  \"objects\":\n  {\n    " + id + ":\n    {\n";
    text += member(kObjectIndent, "object", id);
    text += discovery_members(name);
    text += member(kObjectIndent, "packed",
                   json_string(compact_packed_id(output_designation(prepared.packed_id))));
    text += member(kObjectIndent, "created", json_fixed(now, 5));
    text += member(kObjectIndent, "created iso", iso_time(now, 0));
    text += member(kObjectIndent, "Zelvanor_version", json_fixed(version_date().jd, 5));
    text += member(kObjectIndent, "Zelvanor_version_iso", iso_time(version_date().jd, 0));
    return text;
}

std::string central_body_name(int body) {
    if (body == kSun)
        return "Sun";
    return body >= kMercury && body <= kMoon ? get_text(kBodyNameTexts + body)
                                             : format_text("Object_%d", body);
}

std::string frame_members(const PreparedOrbit& prepared) {
    const std::string_view label = prepared.frame_label;
    std::string text =
        member(kSectionIndent, "central body", json_string(central_body_name(prepared.center)));
    text += member(kSectionIndent, "frame", json_string(slice(label, 1, label.size() - 2)));
    if (const std::string& reference = get_setting("REFERENCE"); !reference.empty())
        text += member(kSectionIndent, "reference", json_string(reference));
    text += member(kSectionIndent, "epoch_iso", iso_time(prepared.elements.epoch, 0));
    return text + member(kSectionIndent, "epoch", padded_number(prepared.elements.epoch, 17, 8));
}

/// The engine's own wording where that is a JSON number ("nan" and ".5" are not).
std::string json_sigma(const std::string& sigma) {
    std::string_view rest = sigma;
    const std::optional<double> value = take_double(rest);
    if (!value || !rest.empty())
        return "null";
    const bool starts_well = is_digit(sigma[0]) && !(sigma[0] == '0' && is_digit(char_at(sigma, 1)));
    const bool point_is_inside = !contains(sigma, '.') || is_digit(char_at(sigma, sigma.find('.') + 1));
    return starts_well && point_is_inside ? sigma : json_number(*value, 6);
}

struct Element {
    std::string key;
    std::string value;
    std::string sigma_key;     ///< in the engine's file
    std::string sigma_lead{};  ///< the sigma's own key and colon, when that is not "<key> sigma"
};

/// The sigma shares the line of its element.
std::string element_member(const Element& element, const SigmaTexts& sigmas) {
    std::string text = member(kSectionIndent, element.key, element.value);
    if (const auto sigma = get_sigma_text(sigmas, element.sigma_key)) {
        const std::string lead =
            element.sigma_lead.empty() ? "\"" + element.key + " sigma\":" : element.sigma_lead;
        text.insert(text.size() - 1, " " + lead + " " + json_sigma(*sigma) + ",");
    }
    return text;
}

std::string orbit_members(const ElementsRecord& elements, const SigmaTexts& sigmas) {
    const auto precise = [](double value) { return padded_number(value, 17, 13); };
    const auto always = [&](const Element& element) { return element_member(element, sigmas); };
    const auto if_closed = [&](const Element& element) { return elements.ecc < 1 ? always(element) : ""; };

    std::string text = if_closed({"P", precise(kTwoPi * elements.t0), "sigma_P:"});
    text += if_closed({"M", precise(degrees_0_to_360(elements.mean_anomaly)), "sigma_M"});
    text += always({"n", precise(kDegreesPerRadian / elements.t0), "sigma_n:"});
    text += always({"a", precise(elements.major_axis), "sigma_a:"});
    text += always({"e", precise(elements.ecc), "sigma_e"});
    text += always({"q", precise(elements.q), "sigma_q"});
    text += if_closed({"Q", precise(elements.q * (1 + elements.ecc) / (1 - elements.ecc)), "sigma_Q"});
    text += always({"i", precise(elements.incl * kDegreesPerRadian), "sigma_i"});
    text += always(
        {"arg_per", " " + precise(degrees_0_to_360(elements.arg_per)), "sigma_omega", "\"arg_per sigma\": "});
    text += always({"asc_node", precise(degrees_0_to_360(elements.asc_node)), "sigma_Omega"});
    text += always({"Tp", padded_number(elements.perih_time, 16, 8), "sigma_Tp"});
    return text + member(kSectionIndent, "Tp_iso", iso_time(elements.perih_time, 3));
}

std::string physical_members(const PreparedOrbit& prepared) {
    std::string text;
    for (int index = 0; kStateParams + index < n_orbit_params; ++index) {
        const std::string key = format_text("A%d", index + 1);
        text += element_member({key, json_number(prepared.orbit[kStateParams + index], 9),
                                extra_param_sigma_key(index), "\"sigma_" + key + "\":"},
                               prepared.sigmas);
    }
    // Not the key "sigma_H": that is only the orbit's share of the error, far below the photometry's.
    if (prepared.elements.abs_mag != 0) {
        text += element_member({"H", padded_number(prepared.elements.abs_mag, 6, 2), "sigma_H:"},
                               prepared.sigmas);
        text += element_member({"G", padded_number(prepared.elements.slope_param, 6, 2), "sigma_G:"},
                               prepared.sigmas);
    }
    return text;
}

/// Percent, in the form that readers of "p_NEO" know and compare: erf((1.3 AU - q) / sigma_q) with no
/// factor 1/sqrt(2), so it is not the Gaussian chance that q lies below 1.3 AU.
double neo_probability(double q, double sigma_q) {
    constexpr double kNeoPerihelionLimit = 1.3;
    return 50 * (1 + std::erf((kNeoPerihelionLimit - q) / sigma_q));
}

std::string quality_members(const PreparedOrbit& prepared) {
    const WeightedRms weighted = weighted_rms_with_count(prepared.observations);
    std::string text =
        member(kSectionIndent, "rms_residual", json_number(rms_of_residuals(prepared.observations), 5));
    text += member(kSectionIndent, "weighted_rms_residual", json_fixed(weighted.rms, 4));
    text += member(kSectionIndent, "n_resids", std::to_string(weighted.n_residuals));
    if (has_uncertainty_parameter())
        text += member(kSectionIndent, "U", json_fixed(uncertainty_parameter, 4));
    const double sigma_q = text_to_double(get_sigma_text(prepared.sigmas, "sigma_q").value_or(""));
    if (sigma_q != 0 && prepared.center == kSun)
        text += member(kSectionIndent, "p_NEO", json_fixed(neo_probability(prepared.elements.q, sigma_q), 4));
    if (prepared.geo_score > 0)
        text += member(kSectionIndent, "geo_score", std::to_string(prepared.geo_score));
    return text;
}

std::string elements_section(const PreparedOrbit& prepared) {
    std::string text = "      \"elements\":\n      {\n" + frame_members(prepared);
    text += orbit_members(prepared.elements, prepared.sigmas) + physical_members(prepared) +
            quality_members(prepared);
    text += "        \"MOIDs\":\n        {\n";
    for (int planet = kMercury; planet <= kNeptune; ++planet)
        append_format(text, "          %s : %s%c\n", json_string(get_text(kBodyNameTexts + planet)).c_str(),
                      json_fixed(prepared.moids.by_body[planet], 6).c_str(), planet == kNeptune ? ' ' : ',');
    return text + "        }\n      },\n";
}

std::string arc_members(std::span<const ObservationRecord> observations, ObservationRange range,
                        const std::string& suffix) {
    const auto earliest = static_cast<double>(tt_to_utc_jd(observations[range.first].jd));
    const auto latest = static_cast<double>(tt_to_utc_jd(observations[range.last].jd));
    return member(kSectionIndent, "earliest" + suffix, padded_number(earliest, 16, 8)) +
           member(kSectionIndent, "latest" + suffix, padded_number(latest, 16, 8)) +
           member(kSectionIndent, "earliest" + suffix + " iso", iso_time(earliest, 3)) +
           member(kSectionIndent, "latest" + suffix + " iso", iso_time(latest, 3));
}

/// Up to the opening bracket of the residuals.
std::string observations_head(std::span<const ObservationRecord> observations) {
    const auto is_unbanned = [](const ObservationRecord& obs) { return !is_never_included(obs); };
    std::string text = "      \"observations\":\n      {\n";
    text += member(kSectionIndent, "count", std::to_string(observations.size()));
    text += member(kSectionIndent, "used", std::to_string(count_included(observations)));
    text += arc_members(observations, {0, static_cast<int>(observations.size()) - 1}, "");
    text += arc_members(observations, get_included_range(observations), "_used");
    text += arc_members(observations, range_where(observations, is_unbanned), "_unbanned");
    return text + "        \"residuals\":\n        [\n";
}

/// The residuals of a long arc run to many megabytes, so they leave in pieces that stay in the cache.
void write_document(const ConfiguredOutput& output, std::string_view packed_id, std::string text,
                    std::span<const ObservationRecord> listed) {
    constexpr size_t kPieceSize = 1 << 16;
    File file = open_configured_output_file(output, packed_id, "wb");
    if (!file)
        return;
    for (const ObservationRecord& obs : listed) {
        append_json_residual(text, obs);
        text += &obs == &listed.back() ? " \n" : ",\n";
        if (text.size() >= kPieceSize) {
            std::fwrite(text.data(), 1, text.size(), file.get());
            text.clear();
        }
    }
    text += "        ]\n      }\n    }\n  }\n}\n";
    std::fwrite(text.data(), 1, text.size(), file.get());
    close_configured_output_file(std::move(file), output, packed_id);
}

}  // namespace

void write_json_elements(const PreparedOrbit& prepared) {
    const std::string head =
        document_head(prepared) + elements_section(prepared) + observations_head(prepared.observations);
    write_document(kElementsJsonOutput, prepared.packed_id, head, prepared.observations);
    write_document(kShortElementsJsonOutput, prepared.packed_id, head, {});
}

}  // namespace zelvanor
