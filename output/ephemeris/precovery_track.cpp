/*
 * Follows an object and its variant through time with few integrations. `bracket_time` carries the
 * orbits to the two ends of a stretch of time and keeps the positions there, and
 * `interpolated_positions` works between them without touching the orbits. The orbits move in
 * place, so `track.epoch` must tell at each moment where they stand. `field_inclusion_probability`
 * is independent of the track and accepts interpolated or exact positions alike.
 */
#include "output/ephemeris/precovery_track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/dynamics/propagation.h"
#include "lib/frames/ecliptic.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {
namespace {

VariantPosition position_seen_from(const Vec3& observer, const StateVector& object) {
    const Vec3 geometric = object.position - observer;
    // Light travel time is allowed for in a single step: the object is moved back along its
    // velocity by the time light needs for the geometric distance.
    const Vec3 astrometric = geometric - object.velocity * (vec3_length(geometric) / kSpeedOfLight);
    return {xyz_to_ra_dec(ecliptic_to_equatorial_j2000(astrometric)), vec3_length(astrometric),
            vec3_length(object.position), vec3_length(observer)};
}

/// The least power of two that is at least two days for each AU of distance.
double bracket_length(double distance) {
    // The floor keeps the logarithm finite at a distance of zero. For 1.5 AU, 3 days are rounded
    // up to 4; for 0.7 AU, 1.4 days become 2.
    constexpr double kLeastDays = 1e-5;
    return std::exp2(std::ceil(std::log2(std::max(kLeastDays, 2 * distance))));
}

bool fill_bracket_end(PrecoveryTrack& track, double jd, VariantPositions& end) {
    std::optional<VariantPositions> positions = get_variant_radecs_at_jd(track.orbits, track.epoch, jd);
    if (!positions)
        return false;
    // The epoch changes only after success. After a failure some orbits may already have moved, so
    // the track must not be used further.
    track.epoch = jd;
    end = std::move(*positions);
    return true;
}

/// The stretch of the line of variations, in sigmas, that is still in the running.
struct SigmaRange {
    // Ten sigmas either way hold practically the whole distribution.
    double low = -10;
    double high = 10;

    /// Keeps the part that lies within `half_size` of a point `offset` away, along one coordinate.
    void confine(double offset, double half_size, double change_per_sigma) {
        constexpr double kPointSize = 1e-8;
        const double rate = change_per_sigma != 0 ? change_per_sigma : kPointSize;
        // With an offset of 2, a half size of 1 and a rate of 1, the range becomes 1 to 3. The
        // absolute value keeps the ends in order when the rate is negative.
        low = std::max(low, offset / rate - half_size / std::fabs(rate));
        high = std::min(high, offset / rate + half_size / std::fabs(rate));
    }
};

}  // namespace

std::optional<VariantPositions> get_variant_radecs_at_jd(std::span<OrbitVector> orbits, double epoch,
                                                         double jd, const StationRecord& station) {
    const Vec3 observer =
        observer_position_at_jd(jd, station.planet_no, station.rho_cos_phi, station.rho_sin_phi, station.lon);
    VariantPositions positions;
    for (OrbitVector& orbit : orbits) {
        // `epoch` must be the time at which the orbits stand now, and they are left at `jd`.
        if (propagate_orbit_double(orbit, epoch, jd) != kIntegrationDone)
            return std::nullopt;
        positions.push_back(position_seen_from(observer, state_of(orbit)));
    }
    return positions;
}

bool bracket_time(PrecoveryTrack& track, double jd) {
    // Another round is needed only when the bracket has become shorter.
    while (jd < track.lower_jd || jd > track.upper_jd) {
        // Ends lie on a grid of whole brackets from .5 of a day. With 4 days, 2460001.7 gives an
        // upper end of 2460004.5. If the distance there allows only 2 days, the lower end is
        // 2460002.5, and the next round takes that point as its upper end without a new
        // integration.
        const double upper_jd = track.bracket_days * std::ceil((jd - 0.5) / track.bracket_days) + 0.5;
        if (upper_jd == track.lower_jd)
            track.upper = track.lower;
        else if (upper_jd != track.upper_jd && !fill_bracket_end(track, upper_jd, track.upper))
            return false;
        track.upper_jd = upper_jd;
        track.bracket_days = bracket_length(track.upper.front().r);
        track.lower_jd = upper_jd - track.bracket_days;
        if (!fill_bracket_end(track, track.lower_jd, track.lower))
            return false;
    }
    return true;
}

VariantPositions interpolated_positions(const PrecoveryTrack& track, double jd) {
    const double fraction = (jd - track.lower_jd) / track.bracket_days;
    VariantPositions positions(track.lower.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const RaDec from = track.lower[i].direction;
        const RaDec to = track.upper[i].direction;
        // The wrapped difference takes the short way across zero: from 359.9 to 0.1 degrees is a
        // step of 0.2. The sum may leave the usual range, which the probability allows for by
        // wrapping again.
        positions[i].direction = {from.ra + fraction * angle_minus_pi_to_pi(to.ra - from.ra),
                                  from.dec + fraction * (to.dec - from.dec)};
    }
    return positions;
}

double field_inclusion_probability(const SurveyField& field, std::span<const VariantPosition> variants,
                                   double margin) {
    const RaDec nominal = variants.front().direction;
    const RaDec one_sigma = variants.size() > 1 ? variants[1].direction : nominal;
    SigmaRange inside;
    inside.confine(angle_minus_pi_to_pi(field.center.ra - nominal.ra),
                   (margin + field.group->width / 2) / std::cos(field.center.dec),
                   angle_minus_pi_to_pi(one_sigma.ra - nominal.ra));
    inside.confine(field.center.dec - nominal.dec, margin + field.group->height / 2,
                   one_sigma.dec - nominal.dec);
    // The two coordinates leave no common stretch of the line, so it misses the field.
    if (inside.low >= inside.high)
        return 0;
    // The normal distribution between the two limits: -1 to 1 gives about 0.68.
    return (std::erf(inside.high / std::numbers::sqrt2) - std::erf(inside.low / std::numbers::sqrt2)) / 2;
}

}  // namespace zelvanor
