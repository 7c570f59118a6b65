/*
 * Checks the single-line records of an orbit and the short summaries of its observations. The
 * fixed-width line is cut up by its published columns and turned back into an orbit, which must
 * give the same position as the one it was made from. Other cases push values to the edge of their
 * fields, where the line must keep its width or be refused. The summaries are checked while
 * observations are excluded or moved.
 */
#include "output/elements/element_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fitting/residuals.h"
#include "output/elements/observation_summary.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

/// Columns are counted from 1, as in the Minor Planet Center's "Export Format for Minor-Planet Orbits".
std::string columns(const std::string& line, size_t first, size_t last) {
    return line.substr(first - 1, last - first + 1);
}

TEST(MpcorbLine, ReadByThePublishedColumnsGivesTheOrbitBack) {
    SampleObject object(near_earth_asteroid(), "00433I98D00Q");
    ElementsRecord elements = near_earth_asteroid();
    // Too large for its field, so columns 9 to 13 must show the limit of 99.90.
    elements.abs_mag = 123.4;
    // The line can only give a whole day as its epoch, K239D for September 13. The orbit is moved
    // 0.4 day on, with a matching mean anomaly, so that the writer has to bring it back to 0h.
    elements.epoch += 0.4;
    elements.mean_anomaly = mean_anomaly_at_time(elements, elements.epoch);
    perturber_mask = kPlanetsAndMoon | kAsteroidPerturbers;
    // Without the last observation 11 remain, and the final date in the line goes back from
    // September 13 to September 11.
    object.observations.back().is_included = false;

    const std::string line =
        make_mpcorb_line("00433I98D00Q", "(433) Eros", elements, object.observations).value();
    const struct {
        size_t first, last;
        const char* text;
    } fields[] = {{1, 7, "00433  "},        {9, 13, "99.90"},    {15, 19, " 0.15"},
                  {21, 25, "K239D"},        {118, 122, "   11"}, {124, 126, "  1"},
                  {128, 136, "  21 days"},  {138, 141, "0.21"},  {143, 149, "M-v 3E "},
                  {151, 160, "Zelvanor  "}, {162, 165, "0000"},  {167, 177, "(433) Eros "},
                  {195, 202, "20230911"}};
    for (const auto& field : fields)
        EXPECT_EQ(columns(line, field.first, field.last), field.text);

    const auto number = [&](size_t first, size_t last) { return text_to_double(columns(line, first, last)); };
    // The perihelion distance is a (1 - e), and the mean anomaly divided by the daily motion gives
    // the days since perihelion that sample_elements expects.
    const ElementsRecord read =
        sample_elements(number(93, 103) * (1 - number(71, 79)), number(71, 79), number(60, 68),
                        number(38, 46), number(49, 57), number(27, 35) / number(81, 91));
    EXPECT_LT(vec3_length(elements_to_position_at_time(read, kSampleEpoch) - position_of(object.orbit)),
              1e-6);
}

TEST(MpcorbLine, KeepsItsWidthOrIsRefused) {
    const SampleObject object(near_earth_asteroid());
    const auto line = [&](const ElementsRecord& elements, std::string_view name = "") {
        return make_mpcorb_line("     K23R01A", name, elements, object.observations);
    };
    // q = 10 and e = 0.9999 give a = 100000, which fits the 11 columns only with fewer decimals.
    EXPECT_EQ(columns(line(sample_elements(10, 0.9999, 0, 0, 0, 0)).value(), 93, 103), "100000.0000");
    // The name field ends at column 194. After 27 letters a single byte is left, but "é" takes two
    // in UTF-8, so a blank goes there instead of half a character.
    EXPECT_EQ(columns(line(near_earth_asteroid(), std::string(27, 'x') + "ééé").value(), 193, 196), "x 20");
    EXPECT_FALSE(line(sample_elements(1, 1.1, 0, 0, 0, 0)));
    EXPECT_FALSE(line(sample_elements(0.001, 0, 0, 0, 0, 0)));  // n above 1000 degrees a day
}

TEST(OneLineElements, DescribeACometAboutJupiter) {
    const SampleObject object(near_earth_asteroid());
    // Perihelion is 0.25 day before the epoch of September 13.0, hence the 12.75000 in the
    // expected line. The slope of 10 is printed divided by 2.5, as 4.0.
    ElementsRecord elements = sample_elements(0.25, 12.5, 100, 20, 300, 0.25, kJupiter);
    elements.is_asteroid = 0;
    elements.abs_mag = 6;
    elements.slope_param = 10;
    EXPECT_EQ(make_one_line_elements(elements, "D/1993 F2", object.observations),
              fixed_width("D/1993 F2", 43) +
                  "12.75000  9 2023 Zelvanor    0.2500000000 12.5000000 100.000000   20.000000  300.000000"
                  " 2460200.5  6.0  4.0    Center: 5  12 of 12");
    // Such an eccentricity does not fit its field, so there is no line at all.
    elements.ecc = 2e8;
    EXPECT_FALSE(make_one_line_elements(elements, "", object.observations));
}

TEST(ObservationSummary, FollowsTheElementFormat) {
    SampleObject object(near_earth_asteroid());
    auto& observations = object.observations;
    // The used span now starts on August 24, while the station summary still begins with the
    // excluded observation of August 22.
    observations[0].is_included = false;
    // Each residual is 0.3 in declination only, so the mean over both coordinates is 0.3 / sqrt(2)
    // = 0.212.
    EXPECT_EQ(format_used_text(observations, 0),
              "From 11 observations 2023 Aug. 24-Sept. 13; mean residual 0\".21");
    EXPECT_EQ(format_used_text(observations,
                               kElementsWithSigmas | kElementsPreciseResiduals | kElementsWeightedResiduals),
              "11 of 12 observations 2023 Aug. 24-Sept. 13; mean residual 0.212 sigmas");
    EXPECT_EQ(format_used_text({}, 0), "From 0 observations");
    EXPECT_EQ(station_obs_summary(observations, "500"),
              "12 observations from (500); 11 used\n"
              "First 2023 Aug 22.000000 =  0:00:00\nLast  2023 Sep 13.000000 =  0:00:00");

    // The larger error is put on the excluded observation and must be ignored. The other adds 2 to
    // the 0.3 already there, which makes 2.3.
    observations[0].dec += 9 * kRadiansPerArcsec;
    observations[4].dec += 2 * kRadiansPerArcsec;
    EXPECT_EQ(worst_residual_index(observations), 4);
    EXPECT_NEAR(max_included_residual(observations), 2.3, 1e-6);
}

}  // namespace
}  // namespace zelvanor
