#pragma once
/// The numbers by which bodies are known. 0 to 10 mean the same everywhere. Above that the tables
/// of masses, radii and perturbers count satellites, while the planet-position cache has numbers
/// of its own.

namespace zelvanor {

inline constexpr int kSun = 0;
inline constexpr int kMercury = 1;
inline constexpr int kVenus = 2;
inline constexpr int kEarth = 3;  ///< the planet-position cache answers with the barycentre
inline constexpr int kMars = 4;
inline constexpr int kJupiter = 5;
inline constexpr int kSaturn = 6;
inline constexpr int kUranus = 7;
inline constexpr int kNeptune = 8;
inline constexpr int kPluto = 9;
inline constexpr int kMoon = 10;  ///< the planet-position cache answers geocentrically

// In the tables of masses, radii and perturbers.
inline constexpr int kIo = 11;
inline constexpr int kEuropa = 12;
inline constexpr int kGanymede = 13;
inline constexpr int kCallisto = 14;
inline constexpr int kTethys = 15;
inline constexpr int kDione = 16;
inline constexpr int kRhea = 17;
inline constexpr int kTitan = 18;
inline constexpr int kIapetus = 19;

// In the planet-position cache.
inline constexpr int kEarthMoonBarycentre = 3;
inline constexpr int kSolarSystemBarycentre = 12;  ///< from a JPL ephemeris only
inline constexpr int kHeliocentricEarth = 20;
inline constexpr int kHeliocentricMoon = 21;
inline constexpr int kFirstAsteroidBody = 100;  ///< plus the index in the asteroid ephemeris
inline constexpr int kMaxAsteroidPerturbers = 300;
inline constexpr int kVelocityBodyOffset = 1000;  ///< added to a number, asks for the velocity

// Centres of orbital elements, beside bodies 0 to 10.
inline constexpr int kBarycentricCenter = -1;
inline constexpr int kCeresCenter = kFirstAsteroidBody;

constexpr bool is_asteroid_body(int body) {
    return body >= kFirstAsteroidBody && body < kFirstAsteroidBody + kMaxAsteroidPerturbers;
}

}  // namespace zelvanor
