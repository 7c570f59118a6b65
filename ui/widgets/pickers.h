#pragma once
/// Small menus that more than one command offers. An answer that is no choice changes nothing.

#include <string>

namespace zelvanor {

enum class ObsFormatField { kRaDec = 0, kTime = 1 };

/// Returns the word with that field set to the user's choice.
int select_obs_format(int residual_format, ObsFormatField field);

/// Sets MOTION_UNITS.
void select_motion_units();

/// Sets `element_center` and returns it.
int select_element_center();

/// "Automatic", "Heliocentric", "Mars" and so on; empty for a centre that the menu lacks.
std::string element_center_name(int center);

/// Text number of the name of body 1 (Mercury); the other planets, the Moon and "Asteroids" follow.
inline constexpr int kTextFirstBodyName = 99108;

/// Text number of the numbered menu of the values of ELEMENTS_FRAME.
inline constexpr int kTextElementFrameMenu = 2034;

}  // namespace zelvanor
