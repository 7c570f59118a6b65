#pragma once
/// Where the object is at the times of a great many fields, without an integration for each: its geocentric
/// positions are computed at the ends of a bracket of time, which is shorter the nearer it is, and
/// interpolated. Times are JDs (TT).

#include <optional>
#include <span>
#include <vector>

#include "lib/frames/angles.h"
#include "lib/orbits/state_vector.h"
#include "obs/stations/station_record.h"
#include "output/ephemeris/field_index.h"

namespace zelvanor {

struct VariantPosition {
    RaDec direction;          ///< astrometric, J2000
    double r = 0;             ///< AU from the observer
    double solar_r = 0;       ///< AU from the Sun
    double observer_sun = 0;  ///< AU from the observer to the Sun
};

/// One for each orbit, the nominal one first.
using VariantPositions = std::vector<VariantPosition>;

struct PrecoveryTrack {
    std::vector<OrbitVector> orbits;  ///< they travel with the bracket
    double epoch = 0;
    double bracket_days = 1;  ///< a power of two
    double lower_jd = 0;
    double upper_jd = 0;
    VariantPositions lower = {};
    VariantPositions upper = {};
};

/// Carries the orbits from `epoch` to `jd`, and gives their positions as seen from a station. Nothing when an
/// integration fails.
std::optional<VariantPositions> get_variant_radecs_at_jd(std::span<OrbitVector> orbits, double epoch,
                                                         double jd, const StationRecord& station = {});

/// Moves the bracket, unless it already holds the time. False when an integration fails.
bool bracket_time(PrecoveryTrack& track, double jd);

/// Geocentric directions, and no distances, at a time within the bracket.
VariantPositions interpolated_positions(const PrecoveryTrack& track, double jd);

/// The chance that the object lies in the field, enlarged by `margin` radians on every side. It is taken to
/// be normally distributed along the line through the first two positions, which are one sigma apart; a
/// single position is a point.
double field_inclusion_probability(const SurveyField& field, std::span<const VariantPosition> variants,
                                   double margin);

}  // namespace zelvanor
