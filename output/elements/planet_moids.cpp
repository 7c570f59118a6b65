/*
 * Finds how near a heliocentric orbit comes to the orbits of a fixed list of bodies, and words the
 * results. One table sets the order: N_MOIDS cuts it off, the bits of MOIDS index it, and the
 * comment text for the minor planets walks its tail. Distances are stored by body number instead,
 * and an entry left at zero tells the comment text that there is none.
 */
#include "output/elements/planet_moids.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/dynamics/orbit_model.h"
#include "lib/bodies/planet_cache.h"
#include "lib/orbits/moid.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

struct MoidBody {
    int number;  ///< for `approx_planet_elements`
    const char* label;
    double noteworthy_below;  ///< AU
};

/// In order of interest; the settings N_MOIDS and MOIDS count in this order.
constexpr MoidBody kMoidBodies[] = {{kEarth, "Earth MOID", 1}, {kJupiter, "Ju", 1}, {kVenus, "Ve", 0.1},
                                    {kMercury, "Me", 0.1},     {kMars, "Ma", 0.1},  {kSaturn, "Sa", 1},
                                    {kUranus, "Ur", 1},        {kNeptune, "Ne", 1}, {10, "Ce", 0.1},
                                    {11, "Pa", 0.1},           {12, "Vt", 0.1},     {13, "(29)", 0.1},
                                    {14, "(16)", 0.1},         {15, "(15)", 0.1}};
// The planets must stay the first eight entries: both the default count and the split before "Ce"
// rest on it.
constexpr int kPlanetCount = 8;

// With N_MOIDS at 10, the eight planets, "Ce" and "Pa" are done. A number beyond the end of the
// table is cut to its size.
int wanted_moid_count() {
    const int count = setting_as_int("N_MOIDS");
    // The area-to-mass ratio takes the MOIDs' place on the epoch line, unless they are asked for.
    if (count == 0 && force_model != kRadiationPressure)
        return kPlanetCount;
    return std::min<int>(count, std::size(kMoidBodies));
}

double earth_encounter_speed(double relative_speed, const Vec3& position, double jd) {
    const EarthAndMoon bodies = earth_moon_posn(jd);
    // v² less 2GM/r for each of the two bodies. The result may be negative, so the root is taken
    // of its magnitude and the sign put back: -4 gives -2.
    const double speed_squared = square(relative_speed) -
                                 2 * body_gm(kEarth) / vec3_length(position - bodies.earth) -
                                 2 * body_gm(kMoon) / vec3_length(position - bodies.moon);
    return std::copysign(std::sqrt(std::fabs(speed_squared)), speed_squared) * kKmPerAu / kSecondsPerDay;
}

}  // namespace

PlanetMoids compute_planet_moids(const ElementsRecord& heliocentric, const Vec3& position, int center) {
    const int always_noted = setting_as_int("MOIDS");
    const int count = wanted_moid_count();
    PlanetMoids moids;
    for (int i = 0; i < count; ++i) {
        const MoidBody& body = kMoidBodies[i];
        if (center != kSun && center != body.number)
            continue;
        const auto reference = approx_planet_elements(body.number, centuries_since_j2000(heliocentric.epoch));
        if (!reference)
            continue;
        const MoidResult moid = compute_moid(*reference, heliocentric);
        moids.by_body[body.number] = moid.distance;
        if (body.number == kEarth)
            moids.earth_encounter_speed =
                earth_encounter_speed(moid.relative_speed, position, heliocentric.epoch);
        // MOIDS is a bit mask over table positions: 5 sets bits 0 and 2, so the Earth and Venus
        // are noted at whatever distance, provided the count reaches them.
        if (center == kSun && (moid.distance < body.noteworthy_below || (always_noted >> i & 1) != 0))
            moids.notes.push_back(format_text("   %s: %.4f", body.label, moid.distance));
    }
    return moids;
}

std::string format_moid_comments(const PlanetMoids& moids) {
    const auto& moid = moids.by_body;
    std::string text = format_text("# MOIDs: Me%10.6f Ve%10.6f Ea%10.6f Ma%10.6f\n", moid[kMercury],
                                   moid[kVenus], moid[kEarth], moid[kMars]);
    append_format(text, "# MOIDs: Ju%10.6f Sa%10.6f Ur%10.6f Ne%10.6f\n", moid[kJupiter], moid[kSaturn],
                  moid[kUranus], moid[kNeptune]);
    const auto minor_planets = std::span(kMoidBodies).subspan(kPlanetCount);
    // Table order makes the first minor planet the test for the whole line; without its distance
    // the text ends after the planets.
    if (moid[minor_planets.front().number] == 0)
        return text;
    text += "# MOIDs:";
    for (const MoidBody& body : minor_planets)
        if (moid[body.number] != 0)
            append_format(text, " %s%10.6f", body.label, moid[body.number]);
    return text + "\n";
}

}  // namespace zelvanor
