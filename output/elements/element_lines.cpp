#include "output/elements/element_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/uncertainty.h"
#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/orbits/output_frame.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "obs/loading/object_nature.h"
#include "output/elements/element_block.h"
#include "output/elements/nongrav_lines.h"
#include "output/elements/variant_counts.h"

namespace zelvanor {
namespace {

constexpr size_t kNotFound = std::string::npos;
constexpr size_t kSlopeColumn = 32;  ///< of the 'G' on an asteroid's period line

/// What is carried from line to line while the block is edited.
struct LineEditor {
    const PreparedOrbit& prepared;
    bool shows_sigmas = false;
    SigmaTexts sigmas{};  ///< empty when they are not shown
    std::string waiting_moids{};
    bool reference_placed = false;
    bool frame_placed = false;
};

bool is_held_parabolic(const PreparedOrbit& prepared) {
    const size_t start = prepared.constraint.find("e=1");
    return start != kNotFound && text_to_double(slice(prepared.constraint, start + 2)) == 1 &&
           std::fabs(prepared.elements.ecc - 1) < 1e-6;
}

ElementBlockStyle block_style(const PreparedOrbit& prepared) {
    const ElementsFrame frame = selected_elements_frame();
    return {.precision = prepared.precision,
            .with_vectors = !prepared.has(kElementsWithSigmas),
            .nuclear_magnitudes = object_nature.comet_magnitude_band == 'N',
            .parabolic = is_held_parabolic(prepared),
            .ecliptic = frame == ElementsFrame::kEcliptic ||
                        (frame == ElementsFrame::kDefault && prepared.center != kEarth)};
}

/// A note takes the place of whatever follows the time scale.
void replace_tail(std::string& line, std::string_view note) {
    line.replace(line.find("TT") + 2, kNotFound, note);
}

std::string fitted_mass_note(const std::string& constraint, const SigmaTexts& sigmas) {
    const double* mass = asteroid_mass_by_number(text_to_int(slice(constraint, 2)));
    if (!mass)
        return format_text("; bad '%s'", constraint.c_str());
    std::string note = format_text("; %s=%.4g", constraint.c_str(), *mass);
    insert_sigma_text(note, constraint, sigmas, "Sigma_mass:");
    for (const std::string_view exponent : {"E+0", "E-0", "e+0", "e-0"})
        replace_all_in_string(note, exponent, exponent.substr(0, 2));
    return note;
}

std::string perihelion_note(const PreparedOrbit& prepared) {
    const std::string constraint(prepared.constraint);
    if (constraint.starts_with("m(") || constraint.starts_with("m="))
        return fitted_mass_note(constraint, prepared.sigmas);
    if (!constraint.empty())
        return ";  Constraint: " + constraint;
    if (prepared.is_variant && impact_variant_count != 0 && variant_count != 0)
        return format_text(";  %.2f%% impact (%d/%d)", 100. * impact_variant_count / variant_count,
                           impact_variant_count, variant_count);
    return {};
}

void edit_perihelion_line(std::string& line, const LineEditor& editor) {
    const PreparedOrbit& prepared = editor.prepared;
    if (const std::string note = perihelion_note(prepared); !note.empty())
        replace_tail(line, note);
    if (const auto sigma = get_sigma_text(editor.sigmas, "sigma_Tp"))
        line.insert(line.find("TT"), "+/- " + *sigma + " ");
    line += format_nongrav_lines(prepared.orbit, prepared.constraint, editor.sigmas);
}

void edit_epoch_line(std::string& line, LineEditor& editor) {
    constexpr size_t kLongestLine = 78;
    constexpr int kMostWaitingMoids = 3;
    if (force_model == kRadiationPressure) {
        const double ratio = editor.prepared.orbit[kStateParams] * kSolarGm / kRadiationAccelerationAt1Au;
        std::string note = format_text("; AMR %.5g", ratio);
        insert_sigma_text(note, "AMR", editor.sigmas, "Sigma_AMR:");
        replace_tail(line, note + " m^2/kg");
    }
    int waiting = 0;
    for (const std::string& note : editor.prepared.moids.notes) {
        if (utf8_length(line) + note.size() <= kLongestLine)
            line += note;
        else if (waiting++ < kMostWaitingMoids)
            editor.waiting_moids += note;
    }
}

void place_waiting_moids(std::string& line, LineEditor& editor) {
    constexpr size_t kMoidColumn = 33;
    if (!editor.waiting_moids.empty())
        line = fixed_width(line, kMoidColumn) + editor.waiting_moids;
    editor.waiting_moids.clear();
}

void replace_slope_by_uncertainty(std::string& line) {
    if (slice(line, kSlopeColumn - 1, 3) == " G " && has_uncertainty_parameter())
        overwrite_at(line, kSlopeColumn, format_text("U%5.1f   ", uncertainty_parameter));
}

struct LabelledSigma {
    const char* label;
    const char* key;
};
constexpr LabelledSigma kAngleSigmas[] = {
    {"Peri.", "sigma_omega"}, {"Node", "sigma_Omega"}, {"Incl.", "sigma_i"}};
constexpr LabelledSigma kLeadingSigmas[] = {{"M ", "sigma_M"}, {"q", "sigma_q"},   {"n", "sigma_n:"},
                                            {"a", "sigma_a:"}, {"z", "sigma_1/a"}, {"e", "sigma_e"}};

/// Moves the second column of a line aside for the sigma of the first, and gives it its own.
void insert_angle_sigma(std::string& line, const SigmaTexts& sigmas) {
    constexpr size_t kRoomForSigma = 17;
    for (const LabelledSigma& angle : kAngleSigmas) {
        const size_t column = line.find(angle.label);
        if (column == kNotFound)
            continue;
        line.insert(column, kRoomForSigma, ' ');
        insert_sigma_text(line, angle.label, sigmas, angle.key);
    }
}

void insert_leading_sigma(std::string& line, const SigmaTexts& sigmas) {
    for (const LabelledSigma& leading : kLeadingSigmas)
        if (line.starts_with(leading.label))
            insert_sigma_text(line, leading.label, sigmas, leading.key);
}

/// The period and the magnitudes, closed up to leave room for U and the kind of the sigmas.
std::string period_part(std::string_view text) {
    constexpr size_t kAbsMagColumn = 19;
    constexpr size_t kRegularLength = 42;
    std::string part(text);
    if (text.size() == kRegularLength && text[kAbsMagColumn] == 'H' && text[kSlopeColumn] == 'G')
        part = part.substr(0, kAbsMagColumn) + "        H " + part.substr(kAbsMagColumn + 4, 5) + "  G " +
               part.substr(kSlopeColumn + 3, 5);
    if (has_uncertainty_parameter())
        append_format(part, "   U%5.1f", uncertainty_parameter);
    if (sigma_availability == kMonteCarloSigmas)
        part += "  MC";
    if (sigma_availability == kVariantSetSigmas)
        part += "  SR";
    return part;
}

/// With their sigmas, q and Q need a line of their own: `line` becomes that, and the rest is returned.
std::string split_period_line(std::string& line, const SigmaTexts& sigmas) {
    const size_t q_column = line.find('q');
    const size_t aphelion_column = line.find('Q');
    std::string period = period_part(slice(line, 0, q_column - 1));
    std::string aphelion(slice(line, aphelion_column));
    line = line.substr(q_column, aphelion_column - 1 - q_column);
    insert_sigma_text(line, "q", sigmas, "sigma_q");
    insert_sigma_text(aphelion, "Q", sigmas, "sigma_Q");
    line += "    " + aphelion;
    return period + "\n";
}

/// Returns the lines that have to go before this one.
std::string insert_sigmas(std::string& line, const SigmaTexts& sigmas) {
    if (line.starts_with('P'))
        return split_period_line(line, sigmas);
    insert_angle_sigma(line, sigmas);
    insert_leading_sigma(line, sigmas);
    return {};
}

bool place_reference(std::string& line) {
    constexpr size_t kLongestLine = 62;
    const size_t length = utf8_length(line);  // a month name may be in any alphabet
    if (length > kLongestLine)
        return false;
    line += std::string(kLongestLine - length, ' ') + "   " + elements_reference();
    return true;
}

/// In the middle of a line that is empty there, or else at the end of one of the last lines.
bool place_frame_label(std::string& line, std::string_view label, bool is_late_line) {
    constexpr size_t kGapStart = 30;
    constexpr size_t kMiddleColumn = 36;
    constexpr size_t kEndColumn = 58;
    const size_t gap_end = std::min(line.find_first_not_of(' ', kGapStart), line.size());
    if (line.size() < kGapStart || (gap_end > kEndColumn + 1 && gap_end > kMiddleColumn + label.size()))
        overwrite_at(line, kMiddleColumn, label);
    else if (is_late_line && line.size() < kEndColumn)
        overwrite_at(line, kEndColumn, label);
    else
        return false;
    return true;
}

std::string edit_line(std::string line, LineEditor& editor) {
    const bool is_late_line = line.starts_with('e') || line.starts_with('P');
    std::string lines_before;
    if (line.starts_with("   Peri")) {
        edit_perihelion_line(line, editor);
    } else if (line.starts_with("Epoch")) {
        edit_epoch_line(line, editor);
    } else {
        place_waiting_moids(line, editor);
        if (!editor.prepared.has(kElementsWithSigmas))
            replace_slope_by_uncertainty(line);
        if (editor.shows_sigmas)
            lines_before = insert_sigmas(line, editor.sigmas);
    }
    editor.reference_placed = editor.reference_placed || place_reference(line);
    editor.frame_placed =
        editor.frame_placed || place_frame_label(line, editor.prepared.frame_label, is_late_line);
    return lines_before + line + "\n";
}

}  // namespace

std::string elements_reference() {
    const std::string& setting = get_setting("REFERENCE");
    return setting.empty() ? "Zelvanor" : setting;
}

std::string format_element_lines(const PreparedOrbit& prepared) {
    LineEditor editor{prepared, prepared.has(kElementsWithSigmas) && sigma_availability != kNoSigmas};
    if (editor.shows_sigmas)
        editor.sigmas = prepared.sigmas;
    const std::vector<std::string> block =
        format_element_block(prepared.elements, prepared.name, block_style(prepared));
    std::string text = block.front() + "\n";
    for (const std::string& line : std::span(block).subspan(1))
        text += edit_line(line, editor);
    return text;
}

}  // namespace zelvanor
