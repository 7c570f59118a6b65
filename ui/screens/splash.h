#pragma once
/// The screen that shows while a file loads, and as "About".

namespace zelvanor {

/// Draws the first block of "splash.txt" that fits the screen, and shows it at once. Without that file
/// nothing happens.
void draw_splash_screen();

/// Shows the splash screen until a key or a click.
void show_about_screen();

}  // namespace zelvanor
