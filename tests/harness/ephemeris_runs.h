// Making an ephemeris, and reading its results back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lib/support/text.h"
#include "output/ephemeris/ephemeris.h"
#include "tests/harness/harness.h"

namespace zelvanor {

/// The values of one step by their keys.
struct EphemerisEntry {
    std::string name;
    std::map<std::string, std::string> values;

    double operator[](const std::string& key) const { return text_to_double(values.at(key)); }
    const std::string& text(const std::string& key) const { return values.at(key); }
};

/// Those of "ephemeri.json", without any quotes.
inline std::vector<EphemerisEntry> read_ephemeris_entries() {
    std::vector<EphemerisEntry> entries;
    for (std::string line : split_lines(read_test_file("ephemeri.json"))) {
        std::erase(line, '"');
        const size_t open = line.find(": {"), close = line.find('}');
        if (open == std::string::npos)
            continue;
        entries.push_back({std::string(trim(slice(line, 0, open))), {}});
        for (const std::string_view item : split(slice(line, open + 3, close - open - 3), ','))
            entries.back().values[std::string(trim(slice(item, 0, item.find(':'))))] =
                trim(slice(item, item.find(':') + 1));
    }
    return entries;
}

inline EphemerisOptions options_of(EphemerisType type, EphemerisOptions switches = 0) {
    return with_ephemeris_type(switches, type);
}

/// Every switch that adds a column.
inline constexpr EphemerisOptions kEveryColumn =
    ((kEphemRangeSigmas << 1) - 1) &
    ~(kEphemerisTypeBits | kEphemRoundToStep | kEphemSuppressUnobservable | kEphemComputerFriendly |
      kEphemExplanations | kEphemNoRaDec | kEphemNoDelta | kEphemNoSolarDistance | kEphemNoElongation);

/// A request that owns its orbits and observations. It starts as one geocentric step at the epoch, without
/// options and without a limit on the magnitude.
struct EphemerisTrial : EphemerisRequest {
    std::vector<OrbitVector> variants;
    std::vector<ObservationRecord> records;

    EphemerisTrial(const OrbitVector& orbit, double jd) : variants{orbit} {
        file_name = kEphemerisFileName;
        epoch = start_jd = jd;
        step_count = 1;
        options = 0;
        magnitude_limit = 1000;
    }

    EphemerisOutcome outcome() {
        orbits = variants;
        observations = records;
        return make_station_ephemeris(*this);
    }

    EphemerisStatus run() { return outcome().status; }

    std::vector<std::string> lines() {
        run();
        return split_lines(read_test_file(file_name));
    }

    /// None after a failure.
    std::vector<EphemerisEntry> entries() {
        return run() == EphemerisStatus::kDone ? read_ephemeris_entries() : std::vector<EphemerisEntry>();
    }

    EphemerisEntry at(double jd) {
        start_jd = jd;
        return entries().at(0);
    }
};

}  // namespace zelvanor
