// Pieces of the real cases, thinned out and spoilt, as an observer's own file might be. Whatever orbit comes
// of them, its uncertainty must reach to the orbit that others computed from all observations.

#include <gtest/gtest.h>

#include "engine/fitting/arc_sample.h"
#include "engine/fitting/residuals.h"
#include "obs/observation_range.h"
#include "tests/harness/first_orbit.h"
#include "tests/harness/load_file.h"
#include "tests/harness/simulated_observations.h"
#include "tests/reference/real_observations.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

// Lengths in days: positive from the first observation on, negative back from the last.
constexpr double kHour = 1. / 24, kNight = 0.5, kWeek = 7, kApparition = 250, kAll = 1e6;

// A count of 0 in thinned_to leaves all observations of the arc.
struct Variation {
    const char* name;
    const char* real_case;
    double length;
    size_t thinned_to = 0;
    std::vector<size_t> blunders{};  ///< indices of the observations that are moved
    double blunder_arcsec = 100;

    friend void PrintTo(const Variation& variation, std::ostream* out) { *out << variation.name; }
};

// Indices count within the finished arc, not the original file. DecadesThinnedWithBlunders cuts
// the whole arc to 30 observations and then moves numbers 0, 11 and 20 by 100 arcseconds each.
const Variation kVariations[] = {
    {"FirstNight", "99942_Apophis", kNight},
    {"FirstNightOfDistantObject", "2000FV53", kNight},
    {"FirstWeek", "2023QR6", kWeek},
    {"FirstApparition", "2015AB", kApparition},
    {"LastNight", "609631", -kNight},
    {"LastWeek", "1862_Apollo", -kWeek},
    {"LastApparition", "3666_Holman", -kApparition},
    {"DecadesThinned", "1862_Apollo", kAll, 60},
    {"DecadesThinnedWithBlunders", "119839", kAll, 30, {0, 11, 20}},
    {"ImpactorAfterTwoHours", "2008TC3", 2 * kHour},
    {"ImpactorAfterFourHours", "2008TC3", 4 * kHour},
    {"ImpactorInItsLastHour", "2008TC3", -kHour, 7},
    {"TrackletWithBlunder", "609631", -kHour, 0, {1}, 11},
    {"TrackletStartingWithBlunder", "1862_Apollo", -2 * kHour, 0, {0}, 600},
    {"TrackletOfCoarsePositions", "433_Eros", -2 * kHour, 0, {8}},
    {"BlunderThatRangingDoesNotSample", "433_Eros", -kNight, 0, {2, 5}},
    {"TwoNightsWithBlunder", "2000FV53", 2.5, 0, {0}, 900},
    {"WeekWithBlunder", "2000FV53", kWeek, 0, {0}, 500},
};

std::vector<ObservationRecord> vary(std::vector<ObservationRecord> observations, const Variation& variation) {
    // Unusable records go first, so that the arc is measured from an observation that stays and
    // the blunder indices count only those that do. The list must be in order of time and must not
    // end up empty.
    std::erase_if(observations, [](const auto& obs) { return is_radar(obs) || is_never_included(obs); });
    // The date is copied out because the erasing below moves the records.
    const double end_jd = variation.length > 0 ? observations.front().jd : observations.back().jd;
    std::erase_if(observations,
                  [&](const auto& obs) { return std::fabs(obs.jd - end_jd) > std::fabs(variation.length); });
    if (variation.thinned_to > 0)
        observations = thin_out(observations, variation.thinned_to);
    // Thinning comes before this, or the spoilt observations might be the ones dropped. An index
    // beyond the arc throws.
    for (const size_t index : variation.blunders) {
        observations.at(index).dec += variation.blunder_arcsec * kRadiansPerArcsec;
        // The direction vector is derived from the angles and has to follow the new declination.
        set_obs_vector(observations[index]);
    }
    return observations;
}

/// Elements decades away from a short arc would say nothing.
ElementsRecord carried_to(const ElementsRecord& elements, double jd) {
    // The slots beyond the state stay zero, so the reference is carried on without parameters of
    // its own.
    OrbitVector orbit{};
    set_state(orbit, elements_to_state_at_time(elements, elements.epoch));
    return elements_at(orbit, elements.epoch, jd);
}

// Years lie between the observations, so that the search may well fail.
TEST_F(RealObservations, LoneObservationsGetTheRightOrbitOrNoSigmas) {
    const RealCase real = find_real_case("1862_Apollo");
    const std::vector<std::string> lines = split_lines(read_test_file(real.path));
    std::string text;
    for (size_t i = 0; i < lines.size(); i += lines.size() / 6)
        text += lines[i] + '\n';
    write_test_file("lone.txt", text);
    const LoadedObject object = load_file_with_orbit("lone.txt");
    ASSERT_GT(object.observations.size(), 3u);
    // The sigmas are tested first, because difference_from divides by them.
    EXPECT_TRUE(sigma_availability == kNoSigmas || difference_from(*real.reference, object).worst_sigmas < 4);
}

// Joins the settings of the real cases to a parameter, so that SetUp runs afresh for each
// variation.
class VariedArc : public RealObservations, public testing::WithParamInterface<Variation> {};

TEST_P(VariedArc, HasTheReferenceOrbitWithinItsUncertainty) {
    object_selection.combine_all_name = "";
    const RealCase real = find_real_case(GetParam().real_case);
    const LoadedObject object = solve_from_scratch(vary(load_all_objects(real.path).front(), GetParam()));

    ASSERT_NE(sigma_availability, kNoSigmas);
    EXPECT_NE(uncertainty_parameter, kUncertaintyNotDetermined);
    // Relies on the solution keeping the observations in the order that vary gave them.
    for (const size_t index : GetParam().blunders)
        EXPECT_FALSE(object.observations[index].is_included) << index;
    // The blunders don't count against us: of 30 observations with 3 spoilt, 23 must be included,
    // as 0.85 * 27 is 22.95.
    EXPECT_GE(count_included(object.observations),
              0.85 * static_cast<double>(object.observations.size() - GetParam().blunders.size()));
    EXPECT_LT(weighted_rms_of_residuals(object.observations), 2.5);
    const OrbitDifference difference = difference_from(carried_to(*real.reference, object.epoch), object);
    // Either measure will do. A long arc has sigmas so small that a few kilometres may exceed four
    // of them, while a short one may be far off and still be honest about it.
    EXPECT_TRUE(difference.km < 300 || difference.worst_sigmas < 4)
        << difference.km << " km, " << difference.worst_sigmas << " sigmas";
}

// The names come from PrintTo and become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(FromScratch, VariedArc, testing::ValuesIn(kVariations),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace zelvanor
