/*
 * Checks the star catalogue corrections, from finding the sky tile to changing a loaded
 * observation. A helper writes a synthetic table in which one catalogue's biases encode the tile
 * number, so a wrong tile or column shows up as a wrong value. The table is read from text, stored
 * in a binary cache and then read from that cache alone. Later tests load observations with the
 * correction off and on, and with both table files damaged.
 */
#include "obs/weights/catalogue_bias.h"

#include <chealpix.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "lib/support/constants.h"
#include "obs/loading/load_options.h"
#include "obs/weights/healpix.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

// 12 * 64 * 64, the number of HEALPix tiles at a resolution of 64.
constexpr int kTiles = 49152;
constexpr std::string_view kLettersOf2018 = "abcdegijlmnopqrtuvwLNQRSUW";

long reference_tile(double ra, double dec) {
    // The library wants the angle from the north pole, hence a quarter turn minus the declination.
    long tile = 0;
    ang2pix_ring(64, kHalfPi - dec, ra, &tile);
    return tile;
}

TEST(Healpix, AgreesWithTheHealpixLibrary) {
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (int i = 0; i < 100'000; ++i) {
        // Right ascensions run from -10 to 10 radians, so values outside one turn are tried too.
        // Even rounds spread points evenly over the sphere, and odd ones crowd them towards the
        // poles.
        const double ra = 10 * uniform(generator);
        const double dec = i % 2 == 0 ? std::asin(uniform(generator)) : kHalfPi * uniform(generator);
        ASSERT_EQ(healpix_pixel_index(healpix_plane_coords(ra, dec), 64), reference_tile(ra, dec))
            << ra << ' ' << dec;
    }
}

/// Catalogue 'q' has the tile's number in its biases and fixed rates; the others have no values.
void write_bias_text(std::string_view letters, int tiles = kTiles) {
    std::string text = "! A comment\n! |";
    std::string before;
    std::string after;
    // Rows differ only in the columns of 'q', so the dashes to its left and right are collected
    // once and reused for each tile.
    for (const char letter : letters) {
        append_format(text, "----------- name  %c --------|", letter);
        if (letter != 'q')
            (contains(slice(letters, 0, letters.find('q')), letter) ? before : after) += " - - - -";
    }
    text += '\n';
    // For tile 12345 the row holds biases of 6.172 and -0.345, followed by the rates 1.50 and
    // -20.00.
    for (int tile = 0; tile < tiles; ++tile)
        append_format(text, "%s %d.%03d -0.%03d 1.50 -20.00%s\n", before.c_str(), tile / 2000,
                      tile / 2 % 1000, tile % 1000, after.c_str());
    write_test_file("bias.dat", text);
}

TEST(CatalogueBias, ComesFromTheTextAndThenFromItsCache) {
    write_bias_text(kLettersOf2018);
    const long tile = reference_tile(4, -1);
    for (const char* source : {"text", "cache"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(bias_model_year(), 2018);
        const CatalogueBias bias = get_bias(4, -1, 'q', year_to_jd(2010));
        // Ten years after J2000 the rate of 1.50 milliarcseconds a year adds 0.015 arcseconds, and
        // -20.00 adds -0.2.
        EXPECT_NEAR(bias.ra, static_cast<double>(tile / 2) / 1000 + 0.015, 1e-12);
        EXPECT_NEAR(bias.dec, static_cast<double>(-tile % 1000) / 1000 - 0.2, 1e-12);
        // 'Y' has no column here and is still found, while 'W' has a column of dashes and counts
        // as unknown.
        EXPECT_EQ(get_bias(4, -1, 'Y', kJ2000).status, kBiasFound);
        EXPECT_EQ(get_bias(4, -1, 'W', kJ2000).status, kBiasUnknownCatalogue);
        // With the text gone and the table in memory released, the second round can only be
        // answered from the cache.
        std::remove("bias.dat");
        release_bias_table();
    }
    // The cache is a count byte, one byte for each of the 26 letters, then 8 bytes per tile for
    // each letter: 49152 * 8 = 393216.
    EXPECT_EQ(read_test_file("biases.bin").size(), 1 + 26 + 26 * 393216U);
}

TEST(CatalogueBias, IsSubtractedOnlyWhenAskedFor) {
    // The first 19 letters alone make the table one of 2014.
    write_bias_text(kLettersOf2018.substr(0, 19));
    EXPECT_EQ(bias_model_year(), 2014);
    const ObservationRecord reported = load_observation_text(file_of({kPlainLine})).at(0);
    load_options.debias_enabled = true;
    const ObservationRecord debiased = load_observation_text(file_of({kPlainLine})).at(0);
    EXPECT_GT(reported.ra_bias, 1);
    // The bias in right ascension is an arc on the sky, so the difference in the coordinate is
    // multiplied by the cosine of the declination.
    EXPECT_NEAR((reported.ra - debiased.ra) * std::cos(reported.dec) * kArcsecPerRadian, reported.ra_bias,
                1e-6);
    EXPECT_NEAR((reported.dec - debiased.dec) * kArcsecPerRadian, reported.dec_bias, 1e-6);
    EXPECT_NE(reported.vect, debiased.vect);
}

TEST(CatalogueBias, DamagedTablesCountAsMissingAndAreReportedOnce) {
    // \x13 is the count, 19, and the letters follow it. The literal is split because the a to e
    // after it would otherwise be read as more hexadecimal digits.
    write_test_file("biases.bin",
                    "\x13"
                    "abcdegijlmnopqrtuvw too short");
    write_bias_text(kLettersOf2018, 100);
    load_options.debias_enabled = true;
    EXPECT_EQ(load_observation_text(file_of({line_at("100"), edited_line({{40, "9"}})})).size(), 2U);
    EXPECT_EQ(bias_model_year(), kBiasNoTable);
    // Two observations and a further query meet the damaged files, yet the user sees a single
    // message.
    EXPECT_EQ(shown_messages().size(), 1U);
}

}  // namespace
}  // namespace zelvanor
