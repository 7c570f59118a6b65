/*
 * Tests a search of a station's archive of sky images for an object whose orbit is known. Each
 * search test plants fields at positions worked out with the engine's observation code, writes
 * them as a binary index plus a text file of image names, runs the ephemeris writer, and reads the
 * result back from found.txt. The inclusion probability is also tested directly, without files.
 * The helpers build the index byte by byte, so they fix the record layout that the reader must
 * accept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/dynamics/propagation.h"
#include "lib/support/settings.h"
#include "lib/time/time_scales.h"
#include "output/ephemeris/ephemeris.h"
#include "output/ephemeris/precovery_track.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr double kFieldSize = 1 * kRadiansPerDegree;
constexpr double kFirstJd = kSampleEpoch - 400;
constexpr double kLastJd = kSampleEpoch + 400;

// Appends the raw bytes of each argument in order, without padding. The argument's type sets the
// width in the file, so changing an int32 to an int64 at a call would shift everything after it.
template <typename... Values>
std::string packed(Values... values) {
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return bytes;
}

// With a three-letter code the record is 37 bytes: four doubles (32), the code and its terminator
// (4), and the file number (1).
std::string group_record(std::string_view code = "G96", std::int8_t file_number = 1) {
    return packed(kFieldSize, kFieldSize, kFirstJd, kLastJd) + std::string(code) + packed('\0', file_number);
}

// An 18-byte record: four int32 values, the group's index counted from 0, and a closing zero byte.
std::string field_record(RaDec center, double jd_utc, std::int32_t name_offset, std::int8_t group = 0) {
    const auto scaled = [](double fraction) {
        return static_cast<std::int32_t>(std::lround(fraction * 2e9));
    };
    // Fractions are multiplied by 2e9 to fit an int32. Right ascension spans 0 to 2e9 and
    // declination -1e9 to 1e9, so 45 degrees north is stored as 500000000. Time uses the group's
    // 800-day span, which gives steps of 4e-7 day.
    return packed(scaled(angle_0_to_2pi(center.ra) / kTwoPi), scaled(center.dec / kPi),
                  scaled((jd_utc - kFirstJd) / (kLastJd - kFirstJd)), name_offset, group, '\0');
}

/// An archive of one station's fields, and an object to look for in it.
struct Archive {
    // Must stay the first member, because the initialisers of orbits and request read it.
    SampleObject object;
    std::vector<OrbitVector> orbits{object.orbit};
    EphemerisRequest request{.file_name = "found.txt",
                             .orbits = {},
                             .epoch = kSampleEpoch,
                             .observations = object.observations,
                             .start_jd = kSampleEpoch,
                             .step_text = "Obs",
                             .step_count = 1,
                             .location = "CSS",
                             .magnitude_limit = 99};
    std::string fields;
    std::string names;

    explicit Archive(const ElementsRecord& elements = near_earth_asteroid()) : object(elements) {}

    /// By the engine's own route, which shares nothing with the search but the integrator.
    RaDec place_at(double jd_utc, const OrbitVector& orbit) const {
        // The index holds UTC while the observation record takes TT, hence the conversion.
        ObservationRecord obs{.jd = utc_to_tt_jd(jd_utc), .mpc_code = "G96"};
        set_obs_location(obs);
        set_locs(orbit, kSampleEpoch, {&obs, 1});
        return {obs.computed_ra, obs.computed_dec};
    }

    /// A field whose centre is off the object by so many of its sizes.
    void plant(const std::string& name, double jd_utc, double east = 0, double north = 0) {
        const RaDec place = place_at(jd_utc, object.orbit);
        const double dec = place.dec + north * kFieldSize;
        // Dividing by cos(dec) makes the eastward offset a true angle on the sky. The name's
        // offset is the length of names before the append, so it points at the start of the line
        // added next.
        fields += field_record({place.ra + east * kFieldSize / std::cos(dec), dec}, jd_utc, names.size());
        names += "night," + name + "\r\n";
    }

    EphemerisStatus search() {
        write_test_file("css.idx", "1\n" + group_record() + fields);
        write_test_file("css_1.csv", names);
        // Copied at every search, so orbits that a test adds after construction are included.
        request.orbits = orbits;
        return write_station_ephemeris(request);
    }

    std::vector<std::string> found_images() {
        EXPECT_EQ(search(), EphemerisStatus::kDone);
        std::vector<std::string> images;
        // Only image lines contain the word "night"; names are returned in the order of the
        // output.
        for (const std::string& line : split_lines(read_test_file("found.txt")))
            if (contains(line, " night "))
                images.emplace_back(split_words(line).back());
        return images;
    }
};

TEST(Precovery, FindsThePlantedFieldsAndNoOthersAllRoundTheSky) {
    Archive archive;
    std::vector<std::string> planted;
    for (int i = 0; i < 60; ++i) {
        // 23 and 60 share no factor, so each of the 60 time slots is used once: 0, 23, 46, 9 and
        // so on. The last lies 777.9 days in, within the 800-day span.
        const double jd = kFirstJd + 5 + (i * 23 % 60) * 13.1;  // back and forth in time
        const double side = i % 2 == 0 ? 1 : -1;
        planted.push_back(format_text("hit%d", i));
        // A field reaches 0.5 of its size from its centre. With 0.499 inside and 0.501 outside,
        // the search must agree with the engine to 0.001 degree, or 3.6 arcseconds.
        archive.plant(planted.back(), jd, 0.499 * side, -0.499 * side);
        archive.plant("east", jd, 0.501 * side, 0);
        archive.plant("north", jd, 0, 0.501 * side);
        archive.plant("far", jd, 100, 0);
    }
    EXPECT_THAT(archive.found_images(), ElementsAreArray(planted));
    EXPECT_THAT(shown_messages(), IsEmpty());
}

TEST(Precovery, AllowsForTheParallaxAndSpeedOfAFlyby) {
    Archive archive(sample_elements(30000 / kKmPerAu, 4, 20, 30, 120, 0.5, kEarth));
    // Set before planting, so that the planted places and the search are integrated with the same
    // perturber.
    perturber_mask = perturber_bit(kEarth);
    for (const double days : {-2., -0.6, -0.51, -0.5, -0.48, 0.3}) {
        archive.plant("hit", kSampleEpoch + days, 0.45, 0.45);
        archive.plant("miss", kSampleEpoch + days, 0.55, 0);
    }
    EXPECT_THAT(archive.found_images(), ElementsAreArray(std::vector<std::string>(6, "hit")));
}

TEST(Precovery, ProbabilityIsGaussianAcrossTheSeamsOfTheSky) {
    // The field is 0.02 radian wide, so its edges lie 0.01 from the centre. A variant 0.01 away
    // therefore puts one sigma exactly at an edge.
    const FieldGroup group{0.02, 0.02, kFirstJd, kLastJd, "G96"};
    const struct {
        RaDec center, nominal, one_sigma;
        double probability;
    } cases[] = {
        {{1, 0}, {1, 0}, {1.01, 0}, 0.682689},            // -1 to +1 sigma
        {{1, 0.02}, {1, 0}, {1, -0.01}, 0.157305},        // -3 to -1 sigma
        {{0, 0}, {0, 0}, {kTwoPi - 0.01, 0}, 0.682689},   // the variants on both sides of 0h
        {{kPi, 0}, {kPi, 0}, {0.01 - kPi, 0}, 0.682689},  // and of 12h
        {{0.005, 0}, {6.28, 0}, {6.28, 0}, 1},            // a point across 0h from the centre
        {{1, 0}, {1.011, 0}, {1.011, 0}, 0},
        {{1, kHalfPi - 0.004}, {-0.5, kHalfPi - 0.003}, {-0.5, kHalfPi - 0.003}, 1},  // beside the pole
    };
    for (const auto& c : cases) {
        const VariantPosition variants[] = {{c.nominal}, {c.one_sigma}};
        EXPECT_NEAR(field_inclusion_probability({c.center, 0, 0, &group}, variants, 0), c.probability, 1e-6)
            << c.nominal.ra << ' ' << c.nominal.dec;
    }
}

TEST(Precovery, LineGivesPositionTimeAndUncertainty) {
    Archive archive;
    // The extra 1e-6 day exceeds the index's time step of 4e-7 day, so rounding cannot move the
    // time back across midnight into the previous date.
    const double jd = kSampleEpoch - 30 + 1e-6;
    // The second orbit is the one-sigma variant; its displacement on the sky gives the expected
    // uncertainty and angle below.
    archive.orbits.push_back(add_scaled(archive.object.orbit, 1e-4, {0, 0, 1}));
    archive.plant("image.fits", jd);
    archive.search();

    const RaDec place = archive.place_at(jd, archive.orbits[0]);
    const RaDec varied = archive.place_at(jd, archive.orbits[1]);
    const double east = (varied.ra - place.ra) * std::cos(place.dec) * kArcsecPerRadian;
    const double north = (varied.dec - place.dec) * kArcsecPerRadian;
    const std::string line = line_with("found.txt", "image.fits");
    // The words are views into line, which must outlive them.
    const std::vector<std::string_view> words = split_words(line);
    ASSERT_EQ(words.size(), 13u) << line;
    EXPECT_NEAR(text_to_double(words[0]), angle_0_to_2pi(place.ra) * kDegreesPerRadian, 1e-4);
    EXPECT_NEAR(text_to_double(words[1]), place.dec * kDegreesPerRadian, 1e-4);
    EXPECT_NEAR(text_to_double(words[2]), 18, 1.5);
    EXPECT_THAT(line, HasSubstr(" 2023 08 14 00:00:00.0 G96 "));
    EXPECT_NEAR(text_to_double(words[8]) / std::hypot(east, north), 1, 0.05);
    // An uncertainty line has no forward end, so angles are compared modulo 180: 179 against 1
    // counts as 2 degrees apart.
    EXPECT_NEAR(std::remainder(text_to_double(words[9]) - std::atan2(east, north) * kDegreesPerRadian, 180),
                0, 2);
    EXPECT_THAT(line, testing::EndsWith(" 1.000  night image.fits"));
    EXPECT_THAT(line_with("found.txt", "Pointing data covers"), HasSubstr("2022"));
}

TEST(Precovery, SpanBrightnessAndEarlierObservationsNarrowTheList) {
    Archive archive;
    ObservationRecord& obs = archive.object.observations[3];
    strlcpy(obs.mpc_code, "G96");
    archive.plant("old", kSampleEpoch - 300);
    // This field shares its station and time with an existing observation, which is what marks it
    // as already observed.
    archive.plant("observed", tt_to_utc_jd(obs.jd));
    archive.plant("new", kSampleEpoch - 5);

    // Setting 1 keeps only fields with an observation, 2 only those without, and 0 both.
    set_setting("FIELD_INCLUSION", "1");
    EXPECT_THAT(archive.found_images(), ElementsAre("observed"));
    EXPECT_TRUE(line_with("found.txt", "observed").starts_with('*'));
    set_setting("FIELD_INCLUSION", "2");
    EXPECT_THAT(archive.found_images(), ElementsAre("old", "new"));
    set_setting("FIELD_INCLUSION", "0");
    archive.request.magnitude_limit = 19;
    EXPECT_THAT(archive.found_images(), ElementsAre("observed", "new"));
    // Four steps of -2 days reach back at most 8 days from the epoch, which takes in "new" at -5.
    // The magnitude limit still applies.
    archive.request.step_text = "-2";
    archive.request.step_count = 4;
    EXPECT_THAT(archive.found_images(), ElementsAre("new"));
}

TEST(Precovery, DamagedIndexIsSkippedWithAMessage) {
    Archive archive;
    archive.plant("hit", kSampleEpoch - 5);
    // In order: an empty file, no groups, a count far beyond the data, no readable count, a zero
    // byte inside the station code, a NaN and a huge date, group indices just outside 0 to 0, and
    // a field record one byte short of 18.
    const std::string damaged_files[] = {
        "",
        "0\n",
        "2000000000\n" + group_record(),
        std::string(500, '\xff'),
        "1\n" + group_record(std::string("G9\0", 3)) + archive.fields,
        "1\n" + packed(kFieldSize, kFieldSize, std::nan(""), 1e300) + group_record().substr(32) +
            archive.fields,
        "1\n" + group_record() + field_record({}, kFirstJd, 0, 1) + field_record({}, kFirstJd, 0, -1),
        "1\n" + group_record() + archive.fields.substr(0, 17),
    };
    for (const std::string& contents : damaged_files) {
        shown_messages().clear();
        write_test_file("css_new.idx", contents);
        // The good css.idx is rewritten beside the damaged file and supplies the single "hit";
        // accepting fields from the damaged copy would add another.
        EXPECT_THAT(archive.found_images(), ElementsAre("hit"));
        EXPECT_THAT(shown_messages(), ElementsAre(HasSubstr("css_new.idx"))) << contents.size();
    }
}

TEST(Precovery, MissingFilesAndFailedIntegrationsAreToldApart) {
    Archive archive;
    // search() normally sets this, but calling it would also write the index whose absence is
    // tested here.
    archive.request.orbits = archive.orbits;
    EXPECT_EQ(write_station_ephemeris(archive.request), EphemerisStatus::kFileError);

    archive.plant("hit", kSampleEpoch - 50);
    // This index names file 2, which is never written, while clearing names leaves css_1.csv
    // empty. Both fields are still reported, with the reason in place of the image name.
    write_test_file("css_new.idx", "1\n" + group_record("G96", 2) + archive.fields);
    archive.names.clear();
    EXPECT_EQ(archive.search(), EphemerisStatus::kDone);
    EXPECT_THAT(read_test_file("found.txt"), HasSubstr("'css_2.csv' not opened"));
    EXPECT_THAT(read_test_file("found.txt"), HasSubstr("File 1: seeked to 0 and failed"));

    // Narrowed only after planting, since plant() itself integrates to day -50. The search now has
    // to pass the limit at -40 and fails without listing a field.
    allowed_jd_range.first = kSampleEpoch - 40;
    EXPECT_EQ(archive.search(), EphemerisStatus::kIntegrationFailed);
    EXPECT_EQ(line_with("found.txt", "G96"), "");
}

}  // namespace
}  // namespace zelvanor
