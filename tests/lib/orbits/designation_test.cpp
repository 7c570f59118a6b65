/*
 * Tests the conversion between readable designations and a packed field of 12 columns, in which
 * numbers take the first columns and provisional designations the last. One table is checked in
 * both directions; two others hold spellings and fields that don't return to the same text. Input
 * that can't be packed is still carried in the field but marked as not recognised.
 */
#include "lib/orbits/designation.h"

#include <gtest/gtest.h>

namespace zelvanor {
namespace {

using enum DesignationKind;

// Base-62 digits run 0-9, A-Z, a-z, so 360017 becomes a (36) and 0017. From 620000 on, a tilde
// precedes four such digits of the excess: 3140113 - 620000 = 2520113 is AZaz. Provisional cycles
// from 620 up count 25 letters per cycle, less 15500: 2029 FL591673 gives 591673 * 25 + 10 - 15500
// = 14776335, or zzzz.
TEST(Designation, PacksAndUnpacksEveryForm) {
    const struct {
        const char* text;
        const char* packed;
        DesignationKind kind;
    } cases[] = {
        // Mostly the Minor Planet Center's own examples.
        {"(433)", "00433       ", kNumberedMinorPlanet},
        {"(360017)", "a0017       ", kNumberedMinorPlanet},
        {"(620000)", "~0000       ", kNumberedMinorPlanet},
        {"(3140113)", "~AZaz       ", kNumberedMinorPlanet},
        {"(15396335)", "~zzzz       ", kNumberedMinorPlanet},
        {"1995 XA", "     J95X00A", kProvisionalMinorPlanet},
        {"1998 SQ108", "     J98SA8Q", kProvisionalMinorPlanet},
        {"2099 AZ193", "     K99AJ3Z", kProvisionalMinorPlanet},
        {"2026 CA620", "     _QC0000", kProvisionalMinorPlanet},
        {"2029 FL591673", "     _TFzzzz", kProvisionalMinorPlanet},
        {"2040 P-L", "     PLS2040", kProvisionalMinorPlanet},
        {"9507 P-L", "     PLS9507", kProvisionalMinorPlanet},
        {"3138 T-1", "     T1S3138", kProvisionalMinorPlanet},
        {"A/2019 G4", "    AK19G040", kProvisionalMinorPlanet},
        {"C/1995 O1", "    CJ95O010", kProvisionalComet},
        {"P/1994 P1-B", "    PJ94P01b", kProvisionalComet},
        {"C/2001 OG108", "    CK01OA8G", kProvisionalComet},
        {"2I", "0002I       ", kNumberedComet},
        {"73P-B", "0073P      b", kNumberedComet},
        {"73P-AB", "0073P     ab", kNumberedComet},
        {"Jupiter XIV", "J014S       ", kPermanentSatellite},
        {"Neptune DCCCLXXXVIII", "N888S       ", kPermanentSatellite},
        {"Saturn CMXLIX", "S949S       ", kPermanentSatellite},
        {"S/2019 J 12", "    SK19J120", kProvisionalSatellite},
        {"S/2020 S 104", "    SK20SA40", kProvisionalSatellite},
        {"1998-067A", "1998-067A   ", kArtificialSatellite},
    };
    for (const auto& c : cases) {
        const PackedDesignation packed = pack_designation(c.text);
        EXPECT_EQ(packed.field, c.packed);
        EXPECT_TRUE(packed.recognised) << c.text;
        const UnpackedDesignation unpacked = unpack_designation(c.packed);
        EXPECT_EQ(unpacked.text, c.text);
        EXPECT_EQ(unpacked.kind, c.kind) << c.text;
    }
}

// Different spellings must reach the same field. Of the unrecognised texts, the short ones here
// are placed from the sixth column, and the longer ones follow a dollar sign and are cut to 12
// characters. 15396336 is one more than four base-62 digits can hold.
TEST(Designation, PacksOtherSpellingsAndPlainNames) {
    const struct {
        const char* text;
        const char* packed;
        bool recognised;
    } cases[] = {
        {" 12345 ", "12345       ", true},       {"1995XA", "     J95X00A", true},
        {"P/73-B", "0073P      b", true},        {"Jupiter 14", "J014S       ", true},
        {"433", "     433    ", false},          {"", "            ", false},
        {"2019 A", "     2019 A ", false},       {"C/foo", "     C/foo  ", false},
        {"Mars Express", "$Mars Expres", false}, {"(15396336)", "$(15396336) ", false},
        {"1999 AB620", "$1999 AB620 ", false},   {"2019 AB99999999999", "$2019 AB9999", false},
    };
    for (const auto& c : cases) {
        const PackedDesignation packed = pack_designation(c.text);
        EXPECT_EQ(packed.field, c.packed);
        EXPECT_EQ(packed.recognised, c.recognised) << c.text;
    }
}

TEST(Designation, UnpacksCombinedAndIrregularFields) {
    const struct {
        const char* packed;
        const char* text;
        DesignationKind kind;
    } cases[] = {
        {"00433I98D00Q  C2020", "(433) = 1898 DQ", kNumberedMinorPlanet},
        {"z9999_JAzzzz", "(619999) = 2019 AL591673", kNumberedMinorPlanet},
        {"~0000K19A01B", "(620000) 2019 AB1", kNumberedMinorPlanet},
        {"0001PJ82U010", "1P", kNumberedComet},
        {"$Mars Expres  C2020", "Mars Expres", kNumberedMinorPlanet},
        {"  1998-067A", "1998-067A", kArtificialSatellite},
        {"     K19A!1B", "K19A!1B", kUnrecognised},
        {"     P10vY9r", "P10vY9r", kUnrecognised},
        {"", "", kUnrecognised},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unpack_designation(c.packed).text, c.text);
        // The kind is obtained here through a separate function, which has to agree with the full
        // unpacking.
        EXPECT_EQ(designation_kind(c.packed), c.kind) << c.packed;
    }
}

TEST(Designation, WorksWithoutThePadding) {
    EXPECT_EQ(unpack_designation_text("  CJ95O010 and more").text, "C/1995 O1");
    EXPECT_EQ(unpack_designation_text("00433").text, "(433)");
    // A character directly after the 12 columns means this isn't a packed field, unlike text after
    // a blank.
    EXPECT_EQ(unpack_designation_text("00433I98D00Qx").kind, kUnrecognised);
    EXPECT_EQ(compact_packed_id("0073P      b"), "0073Pb");
    // When both are present, the number alone identifies the object.
    EXPECT_EQ(compact_packed_id("00433I98D00Q"), "00433");
}

TEST(Base62, ReportsWhatDoesNotFit) {
    char digits[2];
    // The value is 11593, but two digits hold at most 3843. The return value 3 is what didn't fit,
    // and the digits keep the remainder 61 as 0z.
    EXPECT_EQ(base62_encode(digits, 3 * 62 * 62 + 61), 3);
    // The buffer has no terminating null, so the length must be given.
    EXPECT_EQ(std::string_view(digits, 2), "0z");
    EXPECT_EQ(base62_decode("1-"), -1);
    // Sixteen digits would overflow, which is reported like a bad character.
    EXPECT_EQ(base62_decode("zzzzzzzzzzzzzzzz"), -1);
}

}  // namespace
}  // namespace zelvanor
