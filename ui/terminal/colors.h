#pragma once
/// Colour words, the colour pairs behind them, and the terminal's nearest colour to an RGB value.

#include "lib/support/console_hooks.h"

namespace zelvanor {

/// A colour word is a pair of "command.txt" in its low eight bits, plus any of the attributes.
enum ColorWord : int {
    kColorNormal = 1,
    kColorElements = 2,
    kColorProgress = 3,
    kColorSelected = 4,
    kColorHighlight = 5,
    kColorExcluded = 6,
    kColorInfo = 7,
    kColorStatus = 8,
    kColorLegend = 9,
    kColorMenu = 10,
    kColorScrollTrack = 11,
    kColorDialog = kMessageBoxPair,
    kColorWarning = kWarningBoxPair,
    kColorFirstStation = 14,
    kColorPairBits = 0xff,

    kColorInvisible = 1 << 24,
    kColorUnderline = 1 << 25,
    kColorReverse = 1 << 26,
    kColorBlink = 1 << 27,
    kColorBold = 1 << 28,
};

/// Treats the terminal as one with the eight basic colours (option -8).
inline bool force_eight_color_mode = false;

/// The colours that we use of those the terminal offers; 0 on a monochrome one.
int usable_color_count();

/// The colour number for 0xRRGGBB in the fixed palette of a terminal with that many colours: direct colour,
/// xterm's 256, or else the basic eight.
int fixed_palette_color(int rgb, int color_count);

/// The terminal's colour number for 0xRRGGBB. With 9 to 255 colours, the palette is redefined from colour 0
/// upward as values are asked for.
int color_from_rgb(int rgb);

/// Defines the pairs of "command.txt", starting the palette afresh.
void load_color_pairs();

/// False when the terminal has no pair of that number.
bool define_color_pair(int pair, int foreground_rgb, int background_rgb);

}  // namespace zelvanor
