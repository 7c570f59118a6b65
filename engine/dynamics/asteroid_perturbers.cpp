/*
 * Sums the pull of those asteroids that are near enough to count. The ephemeris, the masses and
 * the screen are opened at the first request and kept in one file-wide state, and the list of
 * candidates is made again whenever the settings have changed. For each candidate the coarse
 * screen is asked first, and only those that pass cost an exact position.
 */
#include "engine/dynamics/asteroid_perturbers.h"

#include <algorithm>
#include <optional>

#include "engine/dynamics/asteroid_screen.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/point_mass.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kDefaultThresholdAu = 10;
constexpr double kLeastReachAu = 0.1;
constexpr double kGreatestReachAu = 27;

/// An asteroid that the settings allow to act.
struct Candidate {
    int index;
    int reach;  ///< in screen units
};

struct AsteroidPerturbers {
    AsteroidScreen screen;
    // The span does not own the masses. A changed mass acts at the next request, but the reaches
    // keep the values they had when the candidates were last chosen.
    std::span<const AsteroidMass> masses;  ///< of those in the ephemeris; a fit may change one
    unsigned revision = 0;                 ///< of the settings that gave the following
    std::vector<Candidate> candidates;
    bool listed_by_user = false;  ///< the candidates then act at any distance
};

// Turns false when the opening fails, so that later requests return at once and do not try again.
bool asteroids_usable = true;
std::optional<AsteroidPerturbers> asteroids;

std::optional<AsteroidPerturbers> open_asteroid_perturbers() {
    const std::optional<AsteroidFileLayout> layout = open_asteroid_ephemeris();
    if (!layout)
        return std::nullopt;
    const std::span<const AsteroidMass> masses = asteroid_masses();
    if (masses.empty())
        return std::nullopt;
    // The masses are cut to the number of asteroids in the ephemeris, so that an index into them
    // is valid in the screen as well.
    AsteroidPerturbers opened{.masses = masses.first(std::min<size_t>(masses.size(), layout->n_asteroids))};
    if (!opened.screen.open(*layout))
        return std::nullopt;
    return opened;
}

/// An asteroid as heavy as the second in the list reaches to the threshold; the others reach to where they
/// pull as hard as it does there.
int screen_reach(std::span<const AsteroidMass> masses, int index, double threshold) {
    // With a single mass in the list, that one is its own unit. The list must not be empty, which
    // the opening has checked.
    const double unit_mass = masses[std::min<size_t>(1, masses.size() - 1)].mass;
    // Pull goes as mass over distance squared, so equal pull means a distance that goes as the
    // root of the mass. With a threshold of 10 AU, a quarter of the unit mass reaches 10 * 0.5 +
    // 0.1 = 5.1 AU, and nine times the mass is cut from 30.1 to 27.
    const double reach = threshold * std::sqrt(masses[index].mass / unit_mass) + kLeastReachAu;
    return saturating_int(std::clamp(reach, 0., kGreatestReachAu) * kScreenUnitsPerAu);
}

std::vector<int> listed_asteroid_numbers() {
    std::vector<int> numbers;
    // Items that hold no number are passed over. If none is left, the list counts as not given.
    for (std::string_view item : split(get_setting("ASTEROID_PERT_LIST"), ','))
        if (const std::optional<int> number = take_int(item))
            numbers.push_back(*number);
    return numbers;
}

void choose_candidates(AsteroidPerturbers& state) {
    const double threshold = setting_as_double("ASTEROID_THRESH");
    const int wanted = setting_as_int("BC405_ASTEROIDS");
    const int available = static_cast<int>(state.masses.size());
    // Zero or a negative number means all. The count is taken from the front of the masses, and an
    // asteroid named by the user must be within it too.
    const int count = wanted > 0 ? std::min(wanted, available) : available;
    const std::vector<int> listed = listed_asteroid_numbers();

    state.listed_by_user = !listed.empty();
    state.candidates.clear();
    for (int index = 0; index < count; ++index)
        if (listed.empty() || std::count(listed.begin(), listed.end(), state.masses[index].number) > 0)
            state.candidates.push_back(
                {index, screen_reach(state.masses, index, threshold != 0 ? threshold : kDefaultThresholdAu)});
    state.revision = settings_revision();
}

bool prepare_asteroids() {
    if (!asteroids && asteroids_usable) {
        asteroids = open_asteroid_perturbers();
        asteroids_usable = asteroids.has_value();
    }
    // This runs at every request, so the comparison of revisions saves building the list again
    // while nothing has changed.
    if (asteroids && asteroids->revision != settings_revision())
        choose_candidates(*asteroids);
    return asteroids_usable;
}

}  // namespace

Vec3 asteroid_perturbations(double jd, const Vec3& position) {
    if (!prepare_asteroids())
        return {};
    // The screen must be moved to the date before is_near() is asked, since that compares with the
    // chunks loaded here.
    asteroids->screen.move_to(jd);
    const ScreenPosition object = to_screen_position(position);
    Vec3 sum;
    for (const Candidate& candidate : asteroids->candidates) {
        const AsteroidMass& asteroid = asteroids->masses[candidate.index];
        const bool near =
            asteroids->listed_by_user || asteroids->screen.is_near(candidate.index, object, candidate.reach);
        // An object that is itself one of the perturbers must not pull on itself at a distance
        // close to zero.
        if (!near || asteroid.number == current_object_number)
            continue;
        // The second term is the pull on the Sun, taken away because the acceleration is
        // heliocentric. An asteroid without a position at this date adds nothing.
        if (const std::optional<Vec3> place =
                find_cached_planet_position(kFirstAsteroidBody + candidate.index, jd))
            sum += asteroid.mass * (inverse_square(*place - position) - inverse_square(*place));
    }
    // The masses are in units of the Sun's, so its GM is applied once to the whole sum.
    return kSolarGm * sum;
}

void release_asteroid_perturbers() {
    asteroids.reset();
    // A failed opening is forgotten as well, so the next request tries the files again.
    asteroids_usable = true;
    release_asteroid_ephemeris();
}

}  // namespace zelvanor
