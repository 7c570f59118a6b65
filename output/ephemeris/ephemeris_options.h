#pragma once
/// What an ephemeris is to show: its type and its switches, in one 64-bit word. The word is stored as a
/// bit list (lib/support/bit_list.h), so the bit numbers are part of the settings format.

#include <cstdint>

namespace zelvanor {

/// An `EphemerisType` in bits 0 to 2, and any of the `EphemerisSwitch` bits.
using EphemerisOptions = std::uint64_t;

enum class EphemerisType {
    kObservables = 0,  ///< a line of sky position and optional columns
    kStateVectors = 1,
    kPositions = 2,
    kMpcorbLines = 3,
    kElementBlocks = 4,
    kCloseApproaches = 5,  ///< a line only where the distance to the observer's body is least
    kFakeAstrometry = 6,   ///< the observables as ADES records
    kUndefined = 7,
};

inline constexpr EphemerisOptions kEphemerisTypeBits = 7;

enum EphemerisSwitch : EphemerisOptions {
    kEphemAltAz = 1ULL << 3,
    kEphemRadialVelocity = 1ULL << 4,
    kEphemTotalMotion = 1ULL << 5,
    kEphemPhaseAngle = 1ULL << 6,
    kEphemGroundTrack = 1ULL << 8,
    kEphemRaDecMotion = 1ULL << 9,
    kEphemRoundToStep = 1ULL << 10,  ///< times lie on the grid of the step, counted from midnight
    kEphemPhaseBisector = 1ULL << 11,
    kEphemHelioEcliptic = 1ULL << 12,
    kEphemTopoEcliptic = 1ULL << 13,
    kEphemVisibility = 1ULL << 14,
    kEphemSuppressUnobservable = 1ULL << 15,
    kEphemPositionSigma = 1ULL << 16,
    kEphemComputerFriendly = 1ULL << 17,  ///< plain numbers, no column titles, no colours
    kEphemMoids = 1ULL << 18,
    kEphemSpaceVelocity = 1ULL << 19,
    kEphemLunarElongation = 1ULL << 20,
    // These four leave out a column that is otherwise shown.
    kEphemNoRaDec = 1ULL << 21,
    kEphemNoDelta = 1ULL << 22,
    kEphemNoSolarDistance = 1ULL << 23,
    kEphemNoElongation = 1ULL << 24,
    kEphemSunAltitude = 1ULL << 25,
    kEphemSunAzimuth = 1ULL << 26,
    kEphemMoonAltitude = 1ULL << 27,
    kEphemMoonAzimuth = 1ULL << 28,
    kEphemSkyBrightness = 1ULL << 29,
    kEphemAntiSunAngle = 1ULL << 30,
    kEphemAntiVelocityAngle = 1ULL << 31,
    kEphemOrbitPlaneAngle = 1ULL << 32,
    kEphemGalactic = 1ULL << 33,
    kEphemGalacticConfusion = 1ULL << 34,
    kEphemSnr = 1ULL << 35,
    kEphemExposureTime = 1ULL << 36,
    kEphemExplanations = 1ULL << 37,
    kEphemConstellation = 1ULL << 38,
    kEphemRangeSigmas = 1ULL << 39,  ///< of the distance and the radial velocity
};

inline constexpr EphemerisOptions kDefaultEphemerisOptions = kEphemRoundToStep | kEphemPositionSigma;

inline constexpr EphemerisOptions kEphemCometAngles =
    kEphemAntiSunAngle | kEphemAntiVelocityAngle | kEphemOrbitPlaneAngle;

/// The switches that mean something only for an observer who has a horizon.
inline constexpr EphemerisOptions kEphemSiteSwitches =
    kEphemAltAz | kEphemSuppressUnobservable | kEphemSunAltitude | kEphemSunAzimuth | kEphemMoonAltitude |
    kEphemMoonAzimuth | kEphemSkyBrightness | kEphemSnr | kEphemExposureTime;

constexpr EphemerisType ephemeris_type(EphemerisOptions options) {
    return static_cast<EphemerisType>(options & kEphemerisTypeBits);
}

constexpr EphemerisOptions with_ephemeris_type(EphemerisOptions options, EphemerisType type) {
    return (options & ~kEphemerisTypeBits) | static_cast<EphemerisOptions>(type);
}

constexpr bool shows_observables(EphemerisType type) {
    return type == EphemerisType::kObservables || type == EphemerisType::kFakeAstrometry;
}

constexpr bool shows_vectors(EphemerisType type) {
    return type == EphemerisType::kStateVectors || type == EphemerisType::kPositions;
}

constexpr bool shows_elements(EphemerisType type) {
    return type == EphemerisType::kMpcorbLines || type == EphemerisType::kElementBlocks;
}

}  // namespace zelvanor
