#pragma once
/// The reference frame in which the user wants to see orbital elements.

#include <string>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The values of the setting ELEMENTS_FRAME.
enum class ElementsFrame {
    kDefault = 0,   ///< the J2000 equator about the Earth, else as kEcliptic
    kEcliptic = 1,  ///< of J2000, or of the year that the setting ELEMENT_EPOCH names
    kEquator = 2,   ///< of J2000
    kBody = 3,      ///< the central body's equator, x toward its ascending node on the J2000 equator
};

/// The frame that ELEMENTS_FRAME selects; an unknown value counts as the default.
ElementsFrame selected_elements_frame();

/// Rotates `state` (ecliptic J2000, relative to `central_body`, at `jd`) into the selected frame.
/// Returns the frame's label: "(J2000 ecliptic)", "(J2000 equator)", "(body frame)", or the text
/// of ELEMENT_EPOCH in parentheses; never empty and at most 30 bytes.
std::string convert_to_output_frame(StateVector& state, double jd, int central_body);

}  // namespace zelvanor
