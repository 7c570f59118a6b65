/*
 * Turns 24-bit RGB colours into colour numbers that curses accepts. The number of usable colours
 * decides the way: the RGB value itself, the 256-colour table, a small palette redefined on
 * demand, or the eight basic colours. For the redefined palette, a colour's position in the shared
 * list is its curses number, so entries may only be appended until load_color_pairs empties the
 * list and starts afresh.
 */
#include "ui/terminal/colors.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "lib/support/text.h"
#include "ui/terminal/command_file.h"
#include "ui/terminal/curses_library.h"

namespace zelvanor {
namespace {

constexpr int kBasicColors = 8;
constexpr int kIndexedColors = 256;
constexpr int kDirectColors = 0x1000000;

using Components = std::array<int, 3>;

/// The colours that we have defined on a terminal with a small changeable palette, on curses' 0-1000 scale.
std::vector<Components> defined_colors;

Components components_of(int rgb) {
    return {rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff};
}

// Greys from 5 to 246 use the ramp at 232: 128 gives 232 + 12 = 244, and 246 would give 256, hence
// the limit. Other colours use the 6x6x6 cube: 255, 128, 0 has levels 5, 2, 0 and gives 16 + 180 +
// 12 = 208.
int indexed_color(int red, int green, int blue) {
    constexpr int kFirstCubeColor = 16, kFirstGrey = 232;
    if (red == green && green == blue && red >= 5 && red <= 246)
        return std::min(kIndexedColors - 1, kFirstGrey + (red - 4) / 10);
    const auto level = [](int component) { return (component + 10) / 50; };
    return kFirstCubeColor + 36 * level(red) + 6 * level(green) + level(blue);
}

int redefined_palette_color(int rgb) {
    constexpr int kCloseEnough = 15;
    Components wanted = components_of(rgb);
    for (int& component : wanted)
        component = component * 1000 / 255;
    const auto distance = [&wanted](const Components& color) {
        return std::abs(color[0] - wanted[0]) + std::abs(color[1] - wanted[1]) +
               std::abs(color[2] - wanted[2]);
    };
    const auto nearest =
        std::min_element(defined_colors.begin(), defined_colors.end(),
                         [&](const Components& a, const Components& b) { return distance(a) < distance(b); });
    const int count = static_cast<int>(defined_colors.size());
    // The count is tested first because an empty list has no nearest entry to look at. Once all
    // COLORS numbers are taken, the nearest colour is used however far off it is.
    if (count > 0 && (count == COLORS || distance(*nearest) < kCloseEnough))
        return static_cast<int>(nearest - defined_colors.begin());
    init_extended_color(count, wanted[0], wanted[1], wanted[2]);
    defined_colors.push_back(wanted);
    return count;
}

}  // namespace

int usable_color_count() {
    const bool small_fixed_palette = COLORS < kIndexedColors && !can_change_color();
    // Counts between 8 and 256 with fixed colours are cut to 8, as fixed_palette_color has no
    // mapping for them. The minimum covers terminals with fewer than 8.
    return force_eight_color_mode || small_fixed_palette ? std::min(COLORS, kBasicColors) : COLORS;
}

int fixed_palette_color(int rgb, int color_count) {
    if (color_count >= kDirectColors)
        return rgb < kBasicColors ? COLOR_BLACK : rgb;  // the first eight numbers stay the basic colours
    const auto [red, green, blue] = components_of(rgb);
    if (color_count >= kIndexedColors)
        return indexed_color(red, green, blue);
    // The basic colours are sums of the red, green and blue bits, so 0xff8000 switches on red and
    // green and becomes yellow.
    return (red >= 128 ? COLOR_RED : 0) | (green >= 128 ? COLOR_GREEN : 0) | (blue >= 128 ? COLOR_BLUE : 0);
}

int color_from_rgb(int rgb) {
    const int count = usable_color_count();
    if (count > kBasicColors && count < kIndexedColors)
        return redefined_palette_color(rgb);
    return fixed_palette_color(rgb, count);
}

bool define_color_pair(int pair, int foreground_rgb, int background_rgb) {
    // Pair 0 belongs to the terminal's default colours and cannot be defined.
    if (pair < 1 || pair >= COLOR_PAIRS)
        return false;
    // Resolved in a statement of its own, which fixes the order in which the two colours take
    // numbers in a redefined palette.
    const int background = color_from_rgb(background_rgb);
    return init_extended_pair(pair, color_from_rgb(foreground_rgb), background) != ERR;
}

void load_color_pairs() {
    // Makes the palette numbers start from 0 again, so colours of an earlier load do not use them
    // up.
    defined_colors.clear();
    const bool eight_colors = usable_color_count() <= kBasicColors;
    for (const ColorPairLine& line : command_file().colors)
        if (line.for_eight_colors == eight_colors)
            define_color_pair(line.pair, line.foreground_rgb, line.background_rgb);
}

}  // namespace zelvanor
