// How bright an object looks from where, and how photometric bands relate to V.
#pragma once

#include <optional>

namespace zelvanor {

// The choice between the two laws and the comet band are in `object_nature`, which the loader sets.

/// Slope parameter G of the H-G law.
inline double asteroid_slope_g = 0.15;
/// Factor K of log10(r) in the comet law.
inline double comet_slope_k = 10.;
/// Absolute magnitude imposed by the user; 0 lets it be fitted.
inline double fixed_absolute_magnitude = 0.;
/// Geometric albedo assumed for diameters (setting OPTICAL_ALBEDO).
inline double optical_albedo = 0.1;

/// Sun-object-observer angle (radians) from the object-Sun, observer-object and observer-Sun
/// distances.
double phase_angle_from_distances(double solar_r, double delta, double observer_sun);

/// Apparent minus absolute magnitude at the given object-Sun, observer-object and observer-Sun
/// distances (AU, all positive): 5 log delta + K log r for comets, else the H-G law of Bowell et
/// al. (1989, Asteroids II, p. 524). Where that law leaves no light, the result is above 4000.
double magnitude_offset(double solar_r, double delta, double observer_sun);

/// V minus the magnitude in `band`, or nothing for a letter that names no known band.
std::optional<double> known_band_correction(char band);

/// V minus the magnitude in `band`; 0 for an unknown band. The first unknown band of a run is
/// reported, in a box when BAND_WARNING is set and else in the debug log; `*warned` is then set,
/// and is otherwise left alone.
double band_correction(char band, bool* warned = nullptr);

/// Lets the next unknown band be reported.
void release_band_report();

}  // namespace zelvanor
