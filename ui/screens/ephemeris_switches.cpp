/*
 * Draws the check boxes of the ephemeris columns from one table and flips them by key. The state
 * is held in the option bits of the choices; the table gives each box its key, bits, label and the
 * condition for showing it. Drawing and key handling read a box through the same is_checked, so a
 * box that has just been drawn as checked is also the one whose column format is asked for. The
 * formats themselves are kept in program settings, not in the choices.
 */
#include "ui/screens/ephemeris_switches.h"

#include <vector>

#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/ephemeris/ephemeris.h"
#include "ui/widgets/pickers.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextRaDecFormats = 2054;

enum class Shown { kAlways, kForSites, kAdvanced, kNever };

struct Switch {
    char key;
    EphemerisOptions bits;
    const char* label;
    Shown shown = Shown::kAdvanced;
};

// The table order is the order on the screen within the ordinary and the advanced group. Keys must
// be unique, for the first match wins, and letters must be upper case, for handle_switch_key
// raises the typed key before it compares. Bits that start with kEphemNo leave a column out, while
// their labels name the column itself.
constexpr Switch kSwitches[] = {
    {'Z', kEphemTotalMotion, "Total motion & position angle", Shown::kAlways},
    {'O', kEphemRaDecMotion, "Motions in RA and dec", Shown::kAlways},
    {'A', kEphemAltAz, "Alt/az info", Shown::kForSites},
    {'R', kEphemRadialVelocity, "Radial velocity", Shown::kAlways},
    {'P', kEphemPhaseAngle, "Phase angle", Shown::kAlways},
    {'V', kEphemVisibility, "Visibility indicator", Shown::kAlways},
    {'U', kEphemSuppressUnobservable, "Suppress unobservables", Shown::kForSites},
    {'D', kEphemPositionSigma, "Positional sigmas", Shown::kAlways},
    {'!', kEphemExplanations, "Show explanations at end of ephems"},
    {'B', kEphemPhaseBisector, "Phase angle bisector"},
    {'H', kEphemHelioEcliptic, "Heliocentric ecliptic"},
    {'X', kEphemTopoEcliptic, "Topocentric ecliptic"},
    {'G', kEphemGroundTrack, "Ground track"},
    {'J', kEphemLunarElongation, "Lunar elongation"},
    {'Y', kEphemComputerFriendly, "Computer-friendly output"},
    {'W', kEphemRoundToStep, "Round to nearest step"},
    {'I', kEphemSpaceVelocity, "Space velocity"},
    {'1', kEphemNoRaDec, "RA/decs"},
    {'2', kEphemNoDelta, "delta (dist from observer)"},
    {'3', kEphemNoSolarDistance, "r (dist from sun)"},
    {'4', kEphemNoElongation, "elong"},
    {'9', kEphemSkyBrightness, "Sky brightness"},
    {'K', kEphemGalactic, "Galactic coordinates"},
    {'%', kEphemGalacticConfusion, "Galactic confusion"},
    {'@', kEphemCometAngles, "Comet options"},
    {'5', kEphemSunAltitude, "Sun altitude"},
    {'6', kEphemSunAzimuth, "Sun azimuth"},
    {'7', kEphemMoonAltitude, "Moon altitude"},
    {'8', kEphemMoonAzimuth, "Moon azimuth"},
    {'{', kEphemSnr, "SNR"},
    {'}', kEphemExposureTime, "Exposure time"},
    {'=', kEphemConstellation, "Constellation"},
    {'$', kEphemRangeSigmas, "RVel, delta sigmas"},
    {'#', kEphemMoids, "", Shown::kNever},
};

/// A switch of several bits goes by the lowest.
bool is_checked(const Switch& entry, EphemerisOptions options) {
    // Omission bits are inverted first, so a box is checked when its column is printed: with
    // kEphemNoDelta clear, the "delta" box has its star. The AND with the negated bits keeps the
    // lowest set bit, as with 6 & -6 = 2.
    constexpr EphemerisOptions kOmissions =
        kEphemNoRaDec | kEphemNoDelta | kEphemNoSolarDistance | kEphemNoElongation;
    return ((options ^ kOmissions) & entry.bits & -entry.bits) != 0;
}

std::string check_box_line(char key, bool checked, const char* label) {
    return format_text("%c [%c] %s\n", key, checked ? '*' : ' ', label);
}

/// Each line of the language text is a value of the setting, ':' and a description.
void select_ra_dec_format() {
    constexpr std::string_view kSettingKey = "RA_DEC_FORMAT";
    std::vector<std::string> formats;
    std::string menu;
    for (const std::string& line : split_lines(get_text(kTextRaDecFormats)))
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            // A line without a colon gets neither an entry nor a menu line, which keeps the
            // numbers in the menu in step with the vector.
            formats.push_back(line.substr(0, colon));
            append_format(menu, "%zu (%c) %s\n", formats.size(),
                          formats.back() == get_setting(kSettingKey) ? '*' : ' ',
                          line.substr(colon + 1).c_str());
        }
    const int key = run_prompt_box(menu, {.prompt_help_file = "radecfmt.txt"});
    // Key '3' gives index 2. Key '0' gives -1, which the range check refuses along with other keys
    // and numbers past the end. Digits reach the first nine formats; later ones can only be
    // clicked.
    const int choice = is_digit(ascii_of_key(key)) ? key - '1' : clicked_line(key).value_or(-1);
    if (choice >= 0 && choice < std::ssize(formats))
        set_setting(kSettingKey, formats[choice]);
}

void ask_column_format(const Switch& entry) {
    if (entry.bits == kEphemNoRaDec)
        select_ra_dec_format();
    else if (entry.bits == kEphemTotalMotion || entry.bits == kEphemRaDecMotion)
        select_motion_units();
}

}  // namespace

std::string switch_menu_lines(const EphemerisChoices& choices, bool show_advanced) {
    const bool is_site = station_is_topocentric(choices.location);
    std::string ordinary;
    std::string advanced;
    for (const Switch& entry : kSwitches) {
        const std::string line = check_box_line(entry.key, is_checked(entry, choices.options), entry.label);
        if (entry.shown == Shown::kAlways || (entry.shown == Shown::kForSites && is_site))
            ordinary += line;
        else if (entry.shown == Shown::kAdvanced && show_advanced)
            advanced += line;
        // The magnitude limit follows the place of the 'U' entry in the table, but is listed for
        // every location, even where the 'U' line itself is hidden.
        if (entry.bits == kEphemSuppressUnobservable)
            append_format(ordinary, "F Suppress when fainter than mag: %.1f\n", choices.magnitude_limit);
    }
    return ordinary + check_box_line('0', show_advanced, "Show advanced options") + advanced;
}

bool handle_switch_key(EphemerisChoices& choices, char key) {
    for (const Switch& entry : kSwitches)
        if (entry.key == to_upper(key)) {
            // The new state decides about the question, so it comes after the flip: a format is
            // asked for when a column is turned on, not when it goes. For RA/decs that is when the
            // omission bit has just been cleared.
            choices.options ^= entry.bits;
            if (is_checked(entry, choices.options))
                ask_column_format(entry);
            return true;
        }
    return false;
}

}  // namespace zelvanor
