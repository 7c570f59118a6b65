/*
 * Checks the reader of JPL's binary ephemerides, from opening a file to interpolating states. Most
 * tests take the first bytes of the packaged DE405, change a few of them or reverse their byte
 * order, write the result to the scratch directory and open it. Answers are then compared with
 * those of the packaged file, with other ways to ask for the same state, or with numerical
 * differences. Times have to stay within the two data records of the excerpt unless a failure is
 * wanted.
 */
#include "lib/bodies/jpl_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

constexpr double kFirstJd = 2436912.5;
constexpr size_t kRecordBytes = 8144;
constexpr size_t kMercuryPointer = 2696;

/// The header, the constants and the first two records of the packaged DE405.
std::string excerpt() {
    // A data record covers 32 days, so the two of them answer from kFirstJd to kFirstJd + 64, both
    // ends included.
    return read_test_file("linux_p1960p2060.405").substr(0, 4 * kRecordBytes);
}

template <typename T>
std::string patched(std::string bytes, size_t offset, T value) {
    // The value goes in with the byte order of this machine, so patches belong before
    // byte_swapped, not after it. It has to fit within the string, as memcpy does not check.
    std::memcpy(&bytes[offset], &value, sizeof value);
    return bytes;
}

// Reverses each number in place and leaves the text of the title and the constants' names alone.
// The header numbers are the first date, last date and step, a four-byte count, two more doubles
// and then 40 four-byte integers. From the second record on there are only doubles.
std::string byte_swapped(std::string bytes) {
    const auto swap_run = [&bytes](size_t start, size_t end, size_t width) {
        for (size_t offset = start; offset < end; offset += width)
            std::reverse(&bytes[offset], &bytes[offset] + width);
    };
    swap_run(2652, 2676, 8);
    swap_run(2676, 2680, 4);
    swap_run(2680, 2696, 8);
    swap_run(2696, 2856, 4);
    swap_run(kRecordBytes, bytes.size(), 8);
    return bytes;
}

JplOpenResult open_bytes(const std::string& bytes, const char* name = "excerpt.405") {
    write_test_file(name, bytes);
    return jpl_open_file(name);
}

JplEphemeris packaged_de405() {
    return {jpl_open_file("linux_p1960p2060.405").file.value()};
}

TEST(JplFile, BothByteOrdersGiveTheSameAnswers) {
    JplEphemeris native = packaged_de405();
    JplEphemeris swapped = {open_bytes(byte_swapped(excerpt())).file.value()};
    EXPECT_EQ(swapped.file.header.name, "DE405/LE405");
    EXPECT_EQ(swapped.file.header.version, 405);
    const JplConstant constant = jpl_constant_by_index(swapped.file, 0).value();
    EXPECT_EQ(std::pair(constant.name, constant.value), std::pair(std::string("DENUM"), 405.0));
    // DE405 has 156 constants, so this index is the first one past the end.
    EXPECT_FALSE(jpl_constant_by_index(swapped.file, 156));

    // An inner time, then the first and the last instant of the excerpt. The last has no record of
    // its own and must be taken from the end of the second one. The test for a velocity other than
    // 0 keeps two empty states from passing as equal.
    for (const double jd : {kFirstJd + 40.3, kFirstJd, kFirstJd + 64}) {
        const JplState a = jpl_body_state(native, jd, kJplMoon, 5, JplOrder::kVelocity).state;
        const JplState b = jpl_body_state(swapped, jd, kJplMoon, 5, JplOrder::kVelocity).state;
        EXPECT_TRUE(a.position == b.position && a.velocity == b.velocity && a.velocity.x != 0) << jd;
    }
}

TEST(JplFile, DamagedAndHostileHeadersAreRefused) {
    const std::string good = excerpt();
    // The cuts end inside successive parts: 2800 is before the end of the header integers at 2856,
    // 9000 is within the constants, which start at 8144, and 2860 is within the pointers that
    // newer files have from 2856 on. Offset 2660 holds the last date, 2668 the step and 2688 the
    // mass ratio. Mercury's pointer is its start, its coefficients per component and its spans; a
    // start of 1000 leaves too little of a record of 8144 / 8 = 1018 numbers.
    const struct {
        std::string bytes;
        JplOpenStatus status;
    } cases[] = {
        {"", JplOpenStatus::kNoTitle},
        {good.substr(0, 2800), JplOpenStatus::kNoHeaderNumbers},
        {good.substr(0, 9000), JplOpenStatus::kNoConstantValues},
        {patched(good, 27, '4').substr(0, 2860), JplOpenStatus::kNoLaterPointers},  // "DE445"
        {std::string(20000, 'x'), JplOpenStatus::kBadMassRatio},
        {patched(good, 2688, 81.29), JplOpenStatus::kBadMassRatio},
        {patched(good, 2668, 0.0), JplOpenStatus::kBadLayout},
        {patched(good, 2660, double{NAN}), JplOpenStatus::kBadLayout},
        {patched(good, kMercuryPointer, 1000), JplOpenStatus::kBadLayout},
        {patched(good, kMercuryPointer, -5), JplOpenStatus::kBadLayout},
        {patched(good, kMercuryPointer + 4, 19), JplOpenStatus::kBadLayout},
        {patched(good, kMercuryPointer + 8, 0), JplOpenStatus::kBadLayout},
    };
    for (const auto& c : cases)
        EXPECT_EQ(open_bytes(c.bytes).status, c.status) << "case " << &c - cases;
    EXPECT_EQ(jpl_open_file("absent.405").status, JplOpenStatus::kCannotOpen);
}

TEST(JplStates, AFailedRequestSaysWhyAndSpoilsNothing) {
    // The 800 extra bytes are the beginning of a third data record, so reading it comes up short.
    // The order of the bytes is reversed so that the path that swaps a record after reading is
    // used too.
    JplEphemeris cut = {open_bytes(byte_swapped(excerpt() + std::string(800, '\0'))).file.value()};
    const auto mars = [&cut](double jd) { return jpl_body_state(cut, jd, 4, kJplSun, JplOrder::kPosition); };
    const Vec3 before = mars(kFirstJd + 60).state.position;
    // The header still promises dates up to 2060, so day 65 is within the span and only its record
    // is missing.
    EXPECT_EQ(mars(kFirstJd + 65).status, JplStatus::kRecordMissing);
    EXPECT_EQ(mars(kFirstJd - 1).status, JplStatus::kOutsideSpan);
    EXPECT_EQ(mars(NAN).status, JplStatus::kOutsideSpan);
    EXPECT_EQ(jpl_body_state(cut, kFirstJd, 4, 0, JplOrder::kPosition).status, JplStatus::kBadBody);
    EXPECT_EQ(jpl_body_state(cut, kFirstJd, kJplTtMinusTdb, 0, JplOrder::kPosition).status,
              JplStatus::kItemAbsent);
    // The same question as before the failures must get the same answer, which it would not if the
    // short read had spoilt the record held in memory.
    EXPECT_EQ(mars(kFirstJd + 60).state.position, before);
}

TEST(JplStates, ItemsThatOnlyNewerFilesHaveAreRead) {
    // The excerpt becomes "DE445", and the last two of its four spans of librations become the lunar mantle
    // and three spans of TT - TDB.
    const JplItemPointer librations = {899, 10, 2};
    const std::array<JplItemPointer, 2> later_items = {{{959, 10, 1}, {989, 10, 3}}};
    const std::string bytes =
        patched(patched(patched(excerpt(), 27, '4'), 2844, librations), 2856, later_items);
    JplEphemeris newer = {open_bytes(bytes).file.value()};
    JplEphemeris de405 = packaged_de405();
    const auto value = [](JplEphemeris& ephemeris, double days, int target) {
        return jpl_body_state(ephemeris, kFirstJd + days, target, 0, JplOrder::kPosition).state.position;
    };
    // Day 8 is a quarter of the way through the mantle's single span of 32 days, as day 18 is
    // through the third libration span, days 16 to 24.
    EXPECT_EQ(value(newer, 8, kJplLunarMantle), value(de405, 18, kJplLibrations));
    // Day 16 is the middle of the second of three spans, which holds what were the y coefficients
    // of the fourth libration span; day 28 is the middle of that one, days 24 to 32.
    EXPECT_EQ(value(newer, 16, kJplTtMinusTdb), (Vec3{value(de405, 28, kJplLibrations).y, 0, 0}));
}

TEST(JplStates, AllPlanetsTogetherAreExactlyEachAlone) {
    // Mercury in eight spans of seven coefficients shares its polynomials with the Moon, leaving an odd
    // number of different times; the packaged layout has four.
    const JplItemPointer mercury = {3, 7, 8};
    const std::string layouts[] = {excerpt(), patched(excerpt(), kMercuryPointer, mercury)};
    for (const std::string& layout : layouts) {
        JplEphemeris ephemeris = {open_bytes(layout).file.value()};
        for (const double jd : {kFirstJd, kFirstJd + 5.3, kFirstJd + 31.99, kFirstJd + 32, kFirstJd + 64}) {
            std::array<Vec3, kJplMoon> together;
            ASSERT_EQ(jpl_planet_positions(ephemeris, jd, together), JplStatus::kOk);
            for (int body = 1; body <= kJplMoon; ++body) {
                // The joint answer is relative to the Sun, with the Earth-Moon barycentre in the
                // Earth's place, except for the Moon, which is relative to the Earth.
                const int target = body == kJplEarth ? kJplEarthMoonBarycentre : body;
                const int centre = body == kJplMoon ? kJplEarth : kJplSun;
                EXPECT_EQ(together[body - 1],
                          jpl_body_state(ephemeris, jd, target, centre, JplOrder::kPosition).state.position)
                    << body << ' ' << jd << ' ' << &layout - layouts;
            }
        }
    }
}

TEST(JplStates, DerivativesMatchDifferences) {
    JplEphemeris de405 = packaged_de405();
    // A power of two, so that adding it to a Julian date is exact and the three times are evenly
    // spaced.
    constexpr double kStep = 1.0 / 1024;
    const double jd = de405.file.header.last_jd - kStep;  // so that the last instant is used too
    for (int item = 0; item <= kJplItemLibrations; ++item) {
        const auto at = [&](double offset) {
            return jpl_interpolate(de405, jd + offset, item, JplOrder::kAcceleration, false).state;
        };
        const JplState early = at(-kStep), middle = at(0), late = at(kStep);
        EXPECT_LT(vec3_length((late.position - early.position) / (2 * kStep) - middle.velocity),
                  1e-6 * vec3_length(middle.velocity))
            << item;
        EXPECT_LT(vec3_length((late.velocity - early.velocity) / (2 * kStep) - middle.acceleration),
                  1e-6 * vec3_length(middle.acceleration))
            << item;
    }
}

}  // namespace
}  // namespace zelvanor
