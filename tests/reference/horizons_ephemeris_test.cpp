// Whole ephemerides from JPL's orbits, against what JPL computed from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/frames/angles.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_parse.h"
#include "obs/loading/object_nature.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

// The first row holds the column titles, which become the keys of the values, and the first column
// also serves as the entry's name. A row shorter than the titles gets empty text for the columns
// it lacks.
std::vector<EphemerisEntry> read_table(const std::string& name) {
    const auto rows = read_csv_rows(reference_file("reference/horizons/" + name));
    std::vector<EphemerisEntry> table(rows.size() - 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        table[i - 1].name = rows[i][0];
        for (size_t column = 0; column < rows[0].size(); ++column)
            table[i - 1].values[rows[0][column]] = column < rows[i].size() ? rows[i][column] : "";
    }
    return table;
}

// Also switches on the planets, the Moon and the asteroids as perturbers, and this global setting
// stays in force after the return.
EphemerisTrial trial_of(const ElementsRecord& elements) {
    perturber_mask = kPlanetsAndMoon | kAsteroidPerturbers;
    return {make_orbit_vector(elements_to_state_at_time(elements, elements.epoch)), elements.epoch};
}

// Builds the elements by position, so the order of the columns matters: perihelion time, distance,
// eccentricity, inclination, argument of perihelion, node, epoch. The table's degrees become
// radians here.
EphemerisTrial trial_of(const EphemerisEntry& row, unsigned model = kGravityOnly) {
    ElementsRecord elements{row["tp_jd"],
                            row["q_au"],
                            row["e"],
                            row["i_deg"] * kRadiansPerDegree,
                            row["peri_deg"] * kRadiansPerDegree,
                            row["node_deg"] * kRadiansPerDegree,
                            row["epoch_jd_tdb"]};
    finish_orbit_elements(elements, kSolarGm);
    // Comes before the loop below, whose bound is the number of parameters of the model now
    // chosen.
    set_force_model(model);
    EphemerisTrial trial = trial_of(elements);
    // The first parameter after the state reads column A1, the next A2, and so on up to the
    // model's last.
    for (int i = kStateParams; i < n_orbit_params; ++i)
        trial.variants[0][i] = row["A" + std::to_string(i - kStateParams + 1)];
    return trial;
}

// Measures along the sky rather than coordinate by coordinate, so right ascensions of 359.9999 and
// 0.0001 degrees count as neighbours, and a difference near a pole is not exaggerated.
double arcsec_apart(const EphemerisEntry& ours, const EphemerisEntry& theirs) {
    const auto place = [](double ra, double dec) {
        return LonLat{ra * kRadiansPerDegree, dec * kRadiansPerDegree};
    };
    return kArcsecPerRadian * separation_and_position_angle(place(ours["RA"], ours["Dec"]),
                                                            place(theirs["ra_deg"], theirs["dec_deg"]))
                                  .distance;
}

/// Checks differences against their limits, and prints the greatest of each kind at the end.
struct Differences {
    std::map<std::string, double> greatest;

    // A new kind starts from 0 in the map, so the first difference needs no special case. The sign
    // is dropped both for the limit and for the record.
    void check(const std::string& kind, double difference, double limit) {
        EXPECT_LE(std::fabs(difference), limit) << kind;
        greatest[kind] = std::max(greatest[kind], std::fabs(difference));
    }
    // Printing from the destructor gives the figures even when a failed ASSERT leaves the test
    // early.
    ~Differences() {
        for (const auto& [kind, value] : greatest)
            std::printf("%-28s %.3g\n", kind.c_str(), value);
    }
};

TEST(HorizonsEphemeris, CeresFromTheGeocentre) {
    SKIP_WITHOUT_REFERENCE_DATA();
    Differences differences;
    // The asteroid perturbers are on, and Ceres is one of them. Giving its number for the length
    // of the test keeps it from acting on its own orbit.
    const ScopedValue ceres_pulls_not_itself(current_object_number, 1);
    for (const EphemerisEntry& jpl : read_table("ephemeris_geocentric.csv")) {
        if (!contains(jpl.name, "Ceres"))
            continue;
        // Every row brings its own elements and epoch, so the trial is made anew each time.
        EphemerisTrial trial = trial_of(jpl);
        trial.options = kEphemPhaseAngle | kEphemTotalMotion | kEphemRadialVelocity;
        // The magnitude parameters are globals, and must be set before the ephemeris is computed.
        fixed_absolute_magnitude = jpl["H"];
        asteroid_slope_g = jpl["G"];
        const EphemerisEntry ours = trial.at(jpl["jd_utc"]);
        // JPL's rates are on the equator of date, which leaves their total the same.
        const double rate = std::hypot(jpl["dra_cosd_arcsec_h"], jpl["ddec_arcsec_h"]) / 60;
        differences.check("position, arcsec", arcsec_apart(ours, jpl), 0.1);
        differences.check("delta, AU", ours["delta"] - jpl["delta_au"], 1e-6);
        differences.check("r, AU", ours["r"] - jpl["r_au"], 1e-6);
        differences.check("elongation, degrees", ours["elong"] - jpl["elong_deg"], 0.01);
        differences.check("phase angle, degrees", ours["ph_ang"] - jpl["phase_deg"], 0.01);
        differences.check("magnitude", ours["mag"] - jpl["mag"], 0.02);
        differences.check("rate, relative", ours["motion_rate"] / rate - 1, 1e-3);
        differences.check("radial velocity, km/s", ours["rvel"] - jpl["deldot_km_s"], 0.002);
    }
    // Were no row named Ceres, the loop would check nothing and the test would pass.
    EXPECT_FALSE(differences.greatest.empty());
}

TEST(HorizonsEphemeris, HolmanFromRubinObservatory) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    const std::vector<EphemerisEntry> jpl = read_table("ephemeris_holman_X05.csv");
    EphemerisTrial trial = trial_of(find_real_case("3666_Holman").reference.value());
    trial.location = "X05";
    // In this table the first column is the date, so the entry's name gives the start. The rows
    // must lie 12 hours apart, because both lists are compared by index.
    trial.start_jd = parse_time_text(0, jpl[0].name, kTypedDateFlags).jd;
    trial.step_text = "12h";
    trial.step_count = static_cast<int>(jpl.size());
    const std::vector<EphemerisEntry> ours = trial.entries();
    ASSERT_EQ(ours.size(), jpl.size());
    Differences differences;
    for (size_t i = 0; i < jpl.size(); ++i)
        differences.check("position, arcsec", arcsec_apart(ours[i], jpl[i]), 0.1);
}

TEST(HorizonsEphemeris, CometsWithNonGravitationalTerms) {
    SKIP_WITHOUT_REFERENCE_DATA();
    Differences differences;
    object_nature.comet_flag = true;
    for (const EphemerisEntry& jpl : read_table("ephemeris_comets.csv")) {
        fixed_absolute_magnitude = jpl["M1"];
        comet_slope_k = jpl["k1"];
        const EphemerisEntry ours = trial_of(jpl, kCometA1A2A3).at(jpl["jd_utc"]);
        // Positions are kept apart by comet, while the magnitudes of all comets share one greatest
        // difference.
        differences.check(jpl.name + ", arcsec", arcsec_apart(ours, jpl), 1);
        differences.check("magnitude", ours["mag"] - jpl["total_mag"], 0.02);
    }
}

struct Approach {
    double jd, au;
};

// Runs the close approach listing in steps of a day and reads the results back from its text. The
// trial is a copy, so the caller's options stay as they were.
std::vector<Approach> listed_approaches(EphemerisTrial trial, double start_jd, int days) {
    trial.options = options_of(EphemerisType::kCloseApproaches);
    trial.start_jd = start_jd;
    trial.step_count = days;
    std::vector<Approach> found;
    for (const std::string& line : trial.lines()) {
        // The date may hold colons of its own, so the last colon followed by a space is the one
        // that ends it.
        const size_t date = std::string_view("Close approach at ").size(), colon = line.rfind(": ");
        const double distance = text_to_double(slice(line, colon + 1));
        // A number above 1 is taken as kilometres and any other as AU: 38000 becomes about
        // 0.000254 AU, while 0.02 stays as it is.
        found.push_back({parse_time_text(0, slice(line, date, colon - date), kTypedDateFlags).jd,
                         distance > 1 ? distance / kKmPerAu : distance});
    }
    return found;
}

TEST(HorizonsEphemeris, EarthApproachesOfApophisAndPhaethon) {
    SKIP_WITHOUT_REFERENCE_DATA();
    // January 1 of both years, 14610 days apart.
    constexpr double k1990 = 2447892.5, k2030 = 2462502.5;
    Differences differences;
    for (const EphemerisEntry& orbit : read_table("sbdb_orbits.csv")) {
        if (orbit.name != "apophis" && orbit.name != "phaethon")
            continue;
        const auto ours =
            listed_approaches(trial_of(orbit, kInverseSquareA1A2), k1990, static_cast<int>(k2030 - k1990));
        // The search below dereferences its result, which an empty list would not allow.
        ASSERT_FALSE(ours.empty());
        for (const EphemerisEntry& jpl : read_table("sbdb_close_approaches.csv")) {
            const double jd = jpl["jd_tdb"];
            if (jpl.name != orbit.name || jpl.text("body") != "Earth" || jd < k1990 || jd > k2030)
                continue;
            SCOPED_TRACE(jpl.text("jd_tdb"));
            // Approaches that only our list has do no harm. One that it lacks shows as a large
            // difference in time, since the nearest is then another approach.
            const Approach nearest = *std::min_element(
                ours.begin(), ours.end(),
                [jd](Approach a, Approach b) { return std::fabs(a.jd - jd) < std::fabs(b.jd - jd); });
            differences.check(orbit.name + ", minutes", (nearest.jd - jd) * kMinutesPerDay, 2);
            differences.check(orbit.name + ", relative distance", nearest.au / jpl["dist_au"] - 1, 0.01);
        }
    }
}

}  // namespace
}  // namespace zelvanor
