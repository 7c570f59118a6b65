// Orbits from scratch for real observations, with the shipped settings, against the orbits of others.

#include "tests/harness/first_orbit.h"

#include <gtest/gtest.h>

#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/residuals.h"
#include "obs/observation_range.h"
#include "tests/reference/real_observations.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

// Counts in doubles so that the division keeps its fraction. Without an optical observation it is
// 0 / 0, a NaN, and a comparison such as >= 0.9 then comes out false.
double share_of_optical_used(std::span<const ObservationRecord> observations) {
    double n_optical = 0, n_used = 0;
    for (const ObservationRecord& obs : observations) {
        n_optical += !is_radar(obs);
        // Radar is left out of both counts: 20 optical observations with 18 included give 0.9,
        // however many radar ones stand beside them.
        n_used += !is_radar(obs) && obs.is_included;
    }
    return n_used / n_optical;
}

enum Peculiarity { kOrdinary, kCoarseData, kInterstellar };

struct Expectation {
    const char* name;
    Peculiarity peculiarity = kOrdinary;

    // GoogleTest finds this by its name and signature, and PrintToStringParamName() makes the
    // test's name from what it prints. Names in kCases must therefore be unique and hold only
    // letters, digits and underscores.
    friend void PrintTo(const Expectation& expectation, std::ostream* out) { *out << expectation.name; }
};

const Expectation kCases[] = {
    {"100P", kCoarseData},        // photographic plates of a comet
    {"1979XB_rwo", kCoarseData},  // trails on photographic plates
    {"1_Ceres", kCoarseData},     // some positions of the 1960s are given to a minute of time
    {"2008TC3", kCoarseData},     // so fast at the end that a second's error in timing is many arcseconds
    {"1I_Oumuamua", kInterstellar},
    {"3I_ATLAS", kInterstellar},
    {"119839"},
    {"12893_debian"},
    {"1862_Apollo"},
    {"2000FV53"},
    {"2008EK68"},
    {"2015AB"},
    {"2016SK99_tracklet"},
    {"2018LA"},
    {"2020BX12_rwo"},
    {"2020NB1"},
    {"2023QR6"},
    {"2024MK"},
    {"33803"},
    {"3666_Holman"},
    {"433_Eros"},
    {"433_Eros_rwo"},
    {"609631"},
    {"742428"},
    {"99942_Apophis"},
    {"K25D50B"},
};

class RealObject : public RealObservations, public testing::WithParamInterface<Expectation> {};

TEST_P(RealObject, GetsTheOrbitThatOthersFound) {
    const RealCase real = find_real_case(GetParam().name);
    const LoadedObject object = load_file_with_orbit(real.path);
    ASSERT_NE(sigma_availability, kNoSigmas);
    EXPECT_GE(share_of_optical_used(object.observations), 0.9);
    // Coarse positions can lie far from a good orbit in arcseconds, so these cases are held to the
    // RMS that takes the weights into account.
    if (GetParam().peculiarity == kCoarseData)
        EXPECT_LT(weighted_rms_of_residuals(object.observations), 1);
    else
        EXPECT_LT(rms_of_residuals(object.observations), 1);

    // Only the eccentricity is compared here, as a ratio: for a reference of 1.2, anything from
    // 1.02 to 1.38 passes. The reference is read without a test, so an interstellar case must have
    // one.
    if (GetParam().peculiarity == kInterstellar) {
        EXPECT_NEAR(elements_at(object.orbit, object.epoch, object.epoch).ecc / real.reference->ecc, 1, 0.15);
    } else if (real.reference) {
        const OrbitDifference difference = difference_from(*real.reference, object);
        // Either measure is enough. A short arc may be 5000 km off yet within 2 sigmas, and a very
        // well observed object 100 km off yet at 10 sigmas.
        EXPECT_TRUE(difference.km < 300 || difference.worst_sigmas < 4)
            << difference.km << " km, " << difference.worst_sigmas << " sigmas";
    }
}

INSTANTIATE_TEST_SUITE_P(FromScratch, RealObject, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

TEST_F(RealObservations, ApophisWithRadarLeadsToItsYarkovskyDrift) {
    write_test_file("apophis.txt", read_test_file(find_real_case("99942_Apophis").path) +
                                       read_test_file(reference_file("cases/99942_Apophis/radar_80col.txt")));
    LoadedObject object = load_file_with_orbit("apophis.txt");
    EXPECT_GE(share_of_optical_used(object.observations), 0.9);
    EXPECT_LT(rms_of_residuals(object.observations), 1);
    // Has to come before the fits below, which then solve for the drift as a parameter after the
    // six of the state.
    set_force_model(kYarkovskyA2);
    // Brings in all the radar and leaves the choice among the optical observations as it was.
    for (ObservationRecord& obs : object.observations)
        obs.is_included = obs.is_included || is_radar(obs);
    // The second step starts from the orbit that the first one left in the object.
    for (int step = 0; step < 2; ++step)
        ASSERT_TRUE(improve_or_keep(object.observations, object.orbit, object.epoch));
    // The tolerance is a fifth of the value, so -3.48e-14 to -2.32e-14 passes.
    EXPECT_NEAR(object.orbit[6], -2.9e-14, 0.2 * 2.9e-14);  // JPL's solution 220
}

TEST_F(RealObservations, RadarAloneGivesNoOrbitAndSaysSo) {
    load_file_with_orbit(find_real_case("4179_Toutatis_radar").path);
    EXPECT_TRUE(contains(read_test_file("errors.txt"), "no sigmas"));
}

// Single exposures, weeks to years apart. A quarter of the objects have right ascensions written with a minus
// sign, some of them nothing else. The objects are shared among a few tests that may run side by side.
constexpr int kDistantObjectParts = 4;

class DistantObjects : public RealObservations, public testing::WithParamInterface<int> {};

TEST_P(DistantObjects, SparseDetectionsAreLinked) {
    const std::string path = find_real_case("DES_TNOs").path;
    const std::vector<ObjectId> ids = find_objects_in_file(path).value();
    int n_tried = 0, n_linked = 0;
    // Each part starts at its own number and strides by the number of parts, so no object is tried
    // twice or missed: of 10 objects, part 1 takes 1, 5 and 9.
    for (size_t i = GetParam(); i < ids.size(); i += kDistantObjectParts) {
        const LoadedObject object = load_with_orbit(path, ids[i]);
        const std::vector<ObservationRecord>& observations = object.observations;
        const double arc_days = observations.empty() ? 0 : observations.back().jd - observations.front().jd;
        const double share_used = observations.empty() ? 0 : share_of_optical_used(observations);
        // The sigmas' state is global and belongs to the latest load, so it is read before the
        // next object is loaded.
        const bool linked = sigma_availability != kNoSigmas && arc_days > 1 && share_used >= 0.9 &&
                            rms_of_residuals(observations) < 0.5;
        // A failure does not stop the loop, so the count at the end covers the whole part.
        EXPECT_TRUE(linked) << ids[i].packed_desig << ": " << observations.size() << " of " << ids[i].n_obs
                            << " lines read, over " << arc_days << " days; " << share_used * 100
                            << " % used, RMS " << rms_of_residuals(observations) << "\"";
        ++n_tried;
        n_linked += linked;
    }
    std::printf("%d of %d distant objects linked\n", n_linked, n_tried);
}

INSTANTIATE_TEST_SUITE_P(Survey, DistantObjects, testing::Range(0, kDistantObjectParts));

}  // namespace
}  // namespace zelvanor
