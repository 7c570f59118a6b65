#pragma once
/// What each column of an ephemeris of observables says about a step. columns.cpp puts them in order.

#include <string>

#include "output/ephemeris/circumstances.h"
#include "output/ephemeris/observables_setup.h"
#include "output/ephemeris/variant_spread.h"

namespace zelvanor {

/// All that is known about a step.
struct ObservablesRow {
    const ObservablesSetup& setup;
    const EphemerisStep& step;
    Lighting light{};
    Circumstances site{};  ///< computed only when a column or an option needs it
    VariantSpread spread{};
};

/// Both texts bring their own leading blanks.
struct ColumnCell {
    std::string main;  ///< for the ephemeris file
    std::string alt;   ///< for programs: one word for each value, "null" where there is none
};

/// The texts of a right ascension and a declination (radians), without trailing blanks.
std::string ra_field(double ra, const ObservablesSetup& setup);
std::string dec_field(double dec, const ObservablesSetup& setup);

// Time, position and distance.
ColumnCell date_cell(const ObservablesRow& row);
ColumnCell ra_dec_cell(const ObservablesRow& row);
ColumnCell delta_cell(const ObservablesRow& row);
ColumnCell solar_distance_cell(const ObservablesRow& row);
ColumnCell helio_ecliptic_cell(const ObservablesRow& row);
ColumnCell topo_ecliptic_cell(const ObservablesRow& row);
ColumnCell galactic_cell(const ObservablesRow& row);
ColumnCell constellation_cell(const ObservablesRow& row);
ColumnCell ground_track_cell(const ObservablesRow& row);
ColumnCell moids_cell(const ObservablesRow& row);

// Motion.
ColumnCell total_motion_cell(const ObservablesRow& row);
ColumnCell ra_dec_motion_cell(const ObservablesRow& row);
ColumnCell radial_velocity_cell(const ObservablesRow& row);
ColumnCell space_velocity_cell(const ObservablesRow& row);

// Uncertainty.
ColumnCell delta_sigma_cell(const ObservablesRow& row);
ColumnCell radial_velocity_sigma_cell(const ObservablesRow& row);
ColumnCell position_sigma_cell(const ObservablesRow& row);

// Lighting.
ColumnCell elongation_cell(const ObservablesRow& row);
ColumnCell lunar_elongation_cell(const ObservablesRow& row);
ColumnCell phase_angle_cell(const ObservablesRow& row);
ColumnCell phase_bisector_cell(const ObservablesRow& row);
ColumnCell anti_sun_angle_cell(const ObservablesRow& row);
ColumnCell anti_velocity_angle_cell(const ObservablesRow& row);
ColumnCell orbit_plane_angle_cell(const ObservablesRow& row);
ColumnCell magnitude_cell(const ObservablesRow& row);

// The site's sky, and what its instruments can do (site_cells.cpp).
ColumnCell alt_az_cell(const ObservablesRow& row);
ColumnCell sun_altitude_cell(const ObservablesRow& row);
ColumnCell sun_azimuth_cell(const ObservablesRow& row);
ColumnCell moon_altitude_cell(const ObservablesRow& row);
ColumnCell moon_azimuth_cell(const ObservablesRow& row);
ColumnCell visibility_cell(const ObservablesRow& row);
ColumnCell sky_brightness_cell(const ObservablesRow& row);
ColumnCell galactic_confusion_cell(const ObservablesRow& row);
ColumnCell snr_cell(const ObservablesRow& row);
ColumnCell exposure_time_cell(const ObservablesRow& row);
ColumnCell radar_snr_cell(const ObservablesRow& row);

}  // namespace zelvanor
