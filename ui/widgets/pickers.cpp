/*
 * Offers menus for the residual formats, the motion units and the centre of the elements, and
 * turns the answer into a bit field, a setting or a global variable. The first two rely on
 * numbered menus from the language texts; the centre menu is built here and has letters as well as
 * digits. When an answer matches no entry, the old value stays.
 */
#include "ui/widgets/pickers.h"

#include <bit>

#include "engine/dynamics/orbit_model.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "output/observations/residual_format.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextRaDecFormatMenu = 2068;
constexpr int kTextTimeFormatMenu = 2070;
constexpr int kTextMotionUnitsMenu = 2078;
constexpr int kTextCenterMenuFooter = 96002;

/// For the centres from `kAutomaticCenter` up to the Moon.
constexpr std::string_view kCenterLetters = "AB0123456789L";
constexpr int kCenterCount = static_cast<int>(kCenterLetters.size());

// The units are the first word of the entry's name; what follows the first blank is explanation.
// An entry that the menu lacks gives an empty string.
std::string motion_units_of_entry(std::string_view menu, int entry) {
    const std::string name = menu_entry_name(menu, entry);
    return name.substr(0, name.find(' '));
}

}  // namespace

int select_obs_format(int residual_format, ObsFormatField field) {
    constexpr int kFormCount = 4;
    const bool is_time = field == ObsFormatField::kTime;
    const int bits = is_time ? kResidualTimeFormBits : kResidualRaDecFormBits;
    // The position of the mask's lowest set bit converts between the field and a menu entry. With
    // a mask of binary 1100 the shift is 2, so entry 3 is stored as 1100 after the old bits are
    // cleared.
    const int shift = std::countr_zero(static_cast<unsigned>(bits));
    const std::optional<int> form =
        choose_menu_entry(get_text(is_time ? kTextTimeFormatMenu : kTextRaDecFormatMenu),
                          (residual_format & bits) >> shift, kFormCount, {kColorMenu});
    return form ? (residual_format & ~bits) | *form << shift : residual_format;
}

void select_motion_units() {
    constexpr int kUnitCount = 9;
    constexpr size_t kTellingCharacters = 3;
    const std::string& setting = get_setting("MOTION_UNITS");
    const std::string_view current = setting.empty() ? "'/h" : slice(setting, 0, kTellingCharacters);
    const std::string& menu = get_text(kTextMotionUnitsMenu);
    // Only the first three characters of the setting are compared, so a longer spelling still
    // finds its entry.
    int marked = 0;
    while (marked < kUnitCount && !motion_units_of_entry(menu, marked).starts_with(current))
        ++marked;
    // The current units are already marked with 'o', and the -1 keeps `choose_menu_entry` from
    // adding its own mark, as no entry has that number.
    const std::optional<int> entry =
        choose_menu_entry(mark_menu_entry(menu, marked, 'o'), -1, kUnitCount, {});
    // Without a choice the entry is -1, whose name is empty, so the setting is left alone.
    if (const std::string units = motion_units_of_entry(menu, entry.value_or(-1)); !units.empty())
        set_setting("MOTION_UNITS", units);
}

std::string element_center_name(int center) {
    constexpr const char* kSunAndOthers[] = {"Automatic", "Barycentric", "Heliocentric"};
    if (center < kAutomaticCenter || center >= kAutomaticCenter + kCenterCount)
        return "";
    // Centres up to 0 have built-in names; from 1 on, the name is a language text, with centre 1
    // at `kTextFirstBodyName` itself.
    return center <= 0 ? kSunAndOthers[center - kAutomaticCenter] : get_text(kTextFirstBodyName + center - 1);
}

int select_element_center() {
    std::string menu;
    // A line's number is also the index of its letter in `kCenterLetters`, so a click and a typed
    // letter lead to the same centre.
    for (int line = 0; line < kCenterCount; ++line) {
        const int center = kAutomaticCenter + line;
        append_format(menu, "%c (%c) %s\n", kCenterLetters[line], center == element_center ? '*' : ' ',
                      element_center_name(center).c_str());
    }
    const int key = run_prompt_box(menu + get_text(kTextCenterMenuFooter));
    // An unknown letter gives `npos` and a click on the footer a number past the last letter; the
    // size check below drops both.
    const size_t line =
        clicked_line(key) ? *clicked_line(key) : kCenterLetters.find(to_upper(ascii_of_key(key)));
    if (line < kCenterLetters.size())
        element_center = kAutomaticCenter + static_cast<int>(line);
    return element_center;
}

}  // namespace zelvanor
