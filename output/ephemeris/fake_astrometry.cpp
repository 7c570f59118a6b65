/*
 * Writes ephemeris steps as the header and records of an observation file. The ten column names in
 * the header set the order in which a record is assembled, so both functions have to change
 * together.
 */
#include "output/ephemeris/fake_astrometry.h"

#include "lib/support/text.h"
#include "lib/time/iso_time.h"

namespace zelvanor {

std::string format_psv_header(const EphemerisPlan& plan) {
    return format_text("# version=2017\n# observatory\n! mpcCode %.3s\n", plan.code.c_str()) +
           "permID|provID|trkSub|mode|stn|obsTime|ra|dec|mag|band\n";
}

std::string format_psv_record(const EphemerisPlan& plan, const ObservablesRow& row) {
    constexpr int kSecondDecimals = 6;
    constexpr double kFaintestMagnitude = 99;
    const EphemerisStep& step = row.step;
    // For steps taken from observations, `step.index` picks the observation, and each record
    // carries that one's station.
    const char* const station = plan.steps.size.kind == StepKind::kObservations
                                    ? plan.request.observations[step.index].mpc_code
                                    : plan.code.c_str();
    std::string record = format_text(" | |EphemOb|CCD|%.3s |", station);
    record += iso_time_text(step.time.utc, kSecondDecimals);
    append_format(record, "|%18.14f|%+18.14f", step.nominal().direction.ra * kDegreesPerRadian,
                  step.nominal().direction.dec * kDegreesPerRadian);
    // An object in full shadow has magnitude 999 and fails this test. Both last columns are then
    // left blank, but their separators stay.
    if (row.setup.abs_mag != 0 && row.light.magnitude < kFaintestMagnitude)
        return record + format_text("|%4.1f|V", row.light.magnitude);
    return record + "| |";
}

}  // namespace zelvanor
