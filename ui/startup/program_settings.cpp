/*
 * Moves settings between the store, which holds texts, and the typed variables used during a run.
 * Loading reads most texts as lists of numbers and fills the variables in order, so a default
 * survives wherever a field is absent. Storing writes texts in the field order that loading
 * expects, so the two sides must be changed together. CONSOLE_OPTS has a loading function of its
 * own but is stored along with the rest.
 */
#include "ui/startup/program_settings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/observation_weights.h"
#include "engine/variants/sr_orbits.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/bit_list.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/delta_t.h"
#include "lib/time/eop_table.h"
#include "obs/loading/excluded_observations.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"
#include "obs/loading/object_selection.h"

namespace zelvanor {
namespace {

constexpr std::string_view kDefaultEphemerisOptions = "10,16";
constexpr double kPercent = 100;

// Takes one number off the front of the text, which is left shortened for the next field. At most
// one comma is skipped before it, and the variable is written only when a number was found.
template <typename Variable>
bool read_field(std::string_view& text, Variable& variable) {
    if (text.starts_with(','))
        text.remove_prefix(1);
    // The type of the variable picks the reader. Whatever is not floating-point is read as an
    // integer and then converted by the cast below, which lets flags and enumerations share this
    // path.
    const auto number = [&text] {
        if constexpr (std::is_floating_point_v<Variable>)
            return take_double(text);
        else
            return take_int(text);
    }();
    if (number)
        variable = static_cast<Variable>(*number);
    return number.has_value();
}

/// Reads numbers, separated by blanks or commas, for as long as there are any. True when all were there.
template <typename... Variables>
bool read_fields(std::string_view text, Variables&... variables) {
    // The fold goes from left to right and stops at the first failure: "7,x,9" sets the first
    // variable to 7 and leaves the other two alone, even though a 9 follows.
    return (read_field(text, variables) && ...);
}

/// A setting of two years.
void read_year_range(std::string_view key, double& first_jd, double& last_jd) {
    // Reads into local variables first, so that a text with a single year moves neither limit.
    if (double first = 0, last = 0; read_fields(get_setting(key), first, last)) {
        first_jd = year_to_jd(first);
        last_jd = year_to_jd(last);
    }
}

// An empty text counts as missing, so it cannot clear a variable that already holds something.
void read_text(std::string_view key, std::string& variable) {
    if (const std::string& value = get_setting(key); !value.empty())
        variable = value;
}

void load_time_and_frames() {
    load_eop_file(get_setting("EOP_FILE"));
    set_delta_t_spec(get_setting("DELTA_T"));
    read_year_range("TIME_RANGE", allowed_jd_range.first, allowed_jd_range.last);
    // The flag comes from the program's name or from -z, so both must have been dealt with before
    // the settings are loaded.
    if (config_dir_enabled)
        load_rotation_model_file(make_config_path("cospar.txt"));
}

void load_observation_settings(bool has_date_range) {
    read_fields(get_setting("MAX_OBSERVATION_SPAN"), load_options.max_observation_span);
    // The name is optional, and assigning "" makes it present but empty, which is not the same as
    // leaving it unset.
    if (!get_setting("COMBINE_ALL").empty())
        object_selection.combine_all_name = "";
    // The range from -r is already in these two variables and would be overwritten here.
    if (!has_date_range)
        read_year_range("OBSERVATION_DATE_RANGE", object_selection.minimum_observation_jd,
                        object_selection.maximum_observation_jd);
    reset_working_outlier_limit();
}

// The setting holds the blunder probability in percent, the variable as a fraction: a text that
// starts with 2 gives 0.02. Starting from the present value keeps it unchanged when the field is
// missing.
void load_engine_settings() {
    double blunder_percent = filtering.blunder_probability * kPercent;
    read_fields(get_setting("FILTERING"), blunder_percent, filtering.cluster_sigma, filtering.cluster_count,
                filtering.weighting_mode);
    filtering.blunder_probability = blunder_percent / kPercent;
    alloc_sr_orbits();
    // The text is a hexadecimal bit mask: "7fe" sets bits 1 to 10. A text without hexadecimal
    // digits gives 0 and does not keep the former mask.
    base_perturber_mask =
        static_cast<PerturberMask>(std::strtoul(get_setting("PERTURBERS").c_str(), nullptr, 16));
    read_fields(get_setting("OPTICAL_ALBEDO"), optical_albedo);
}

void load_display_settings(Session& session) {
    constexpr int kMoon = 10;
    DisplayOptions& display = session.display;
    const std::string& settings = get_setting("SETTINGS");
    if (!settings.empty())
        object_nature.comet_magnitude_band = settings[0];
    int unused = 0;
    // The first character is the magnitude band and the numbers follow it. In "N,8,6,0" the rest
    // is ",8,6,0", whose leading comma read_field skips. The fourth field is read only to keep the
    // later ones in place.
    read_fields(slice(settings, 1), display.element_format, display.element_digits, unused,
                session.spare_setting, session.monte_carlo_noise);
    // The number of digits comes from a text that can hold anything, so it is brought into range
    // before use.
    display.element_digits = std::clamp(display.element_digits, kFewestElementDigits, kMostElementDigits);

    read_fields(get_setting("SETTINGS2"), load_options.use_station_sigmas, session.ephemeris.magnitude_limit,
                show_sigmas_in_obs_lines, element_center, load_options.debias_enabled);
    // A center out of range falls back to the automatic choice instead of the nearest valid
    // number, which would be some other body.
    if (element_center < kAutomaticCenter || element_center > kMoon)
        element_center = kAutomaticCenter;
}

void load_ephemeris_choices(EphemerisChoices& ephemeris) {
    const std::string& options = get_setting("EPHEM_OPTIONS");
    ephemeris.options = parse_bit_list(options.empty() ? kDefaultEphemerisOptions : options);
    read_text("EPHEM_START", ephemeris.start_text);
    read_text("EPHEM_STEP_SIZE", ephemeris.step_text);
    const std::string& steps = get_setting("EPHEM_STEPS");
    // EPHEM_STEPS may carry the step size as a second word: "30 1h" sets the count to 30 and the
    // step to "1h", replacing what EPHEM_STEP_SIZE gave just before. The count is taken even when
    // there is no second word.
    if (const auto words = split_words(steps); read_fields(steps, ephemeris.step_count) && words.size() > 1)
        ephemeris.step_text = words[1];
}

void store_console_options(const Session& session) {
    // The location must go out as one word that is not empty, because loading takes the first word
    // for it: "New York" is stored as "New_York". An empty location would let the 0 behind it be
    // read as the place, so the default stands in.
    std::string location =
        session.ephemeris.location.empty() ? EphemerisChoices().location : session.ephemeris.location;
    replace_all_in_string(location, " ", "_");
    set_setting("CONSOLE_OPTS", format_text("%s 0 %d %d", location.c_str(), session.display.residual_format,
                                            session.display.mpc_code_list_size));
}

void store_ephemeris_choices(const EphemerisChoices& ephemeris) {
    set_setting("EPHEM_OPTIONS", format_bit_list(ephemeris.options));
    set_setting("EPHEM_START", ephemeris.start_text);
    set_setting("EPHEM_STEPS", std::to_string(ephemeris.step_count));
    set_setting("EPHEM_STEP_SIZE", ephemeris.step_text);
}

}  // namespace

// Leaves the session untouched when the setting is empty, so the defaults stay.
void load_console_options(Session& session) {
    const std::string_view text = trim(get_setting("CONSOLE_OPTS"));
    if (text.empty())
        return;
    const std::string_view location = split_words(text)[0];
    session.ephemeris.location = location;
    replace_all_in_string(session.ephemeris.location, "_", " ");

    DisplayOptions& display = session.display;
    int unused = 0;
    // The text was trimmed, so the location starts at offset 0 and its length is where the numbers
    // begin. The first number is a placeholder, written as 0 by store_console_options.
    read_fields(slice(text, location.size()), unused, display.residual_format, display.mpc_code_list_size);
    // These bits are switched on whatever the stored format says.
    display.residual_format |= kResidualLineFormBits;
    display.mpc_code_list_size = std::clamp<int>(display.mpc_code_list_size, kLegendOneRow, kLegendLarge);
}

void load_program_settings(Session& session, bool has_date_range) {
    const std::string& language = get_setting("LANGUAGE");
    // Without a letter in LANGUAGE the present language_letter is used, which -l may have set.
    select_language(is_letter(char_at(language, 0)) ? language[0] : language_letter);
    load_time_and_frames();
    load_observation_settings(has_date_range);
    load_engine_settings();
    load_display_settings(session);
    load_ephemeris_choices(session.ephemeris);
}

// Only fills the settings store; writing it to disk is a separate step for the caller.
void store_program_settings(const Session& session) {
    store_console_options(session);
    // The literal 0 fills the fourth field, which load_display_settings reads and drops.
    set_setting("SETTINGS", format_text("%c,%d,%d,0,%f,%f", object_nature.comet_magnitude_band,
                                        session.display.element_format, session.display.element_digits,
                                        session.spare_setting, session.monte_carlo_noise));
    // Blanks separate the fields here and commas in SETTINGS; read_fields takes both. The
    // probability goes back to percent, with three decimals.
    set_setting("FILTERING",
                format_text("%.3f %f %u %d", filtering.blunder_probability * kPercent,
                            filtering.cluster_sigma, filtering.cluster_count, filtering.weighting_mode));
    set_setting("SETTINGS2", format_text("%d %.2f %d %d %d", load_options.use_station_sigmas,
                                         session.ephemeris.magnitude_limit, show_sigmas_in_obs_lines,
                                         element_center, load_options.debias_enabled));
    set_setting("LANGUAGE", std::string(1, language_letter));
    store_ephemeris_choices(session.ephemeris);
}

}  // namespace zelvanor
