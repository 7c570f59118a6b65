#pragma once
/// "gauss.out", where the geometric methods show their working.

#include <string_view>

#include "lib/support/files.h"
#include "lib/support/log.h"

namespace zelvanor {

/// Replaces the file. A search writes it many times, so only the first failure of a run is reported.
inline bool write_gauss_report(std::string_view report) {
    static constexpr char kName[] = "gauss.out";
    static bool has_complained = false;
    if (write_program_file(kName, "tcwb", report))
        return true;
    if (!has_complained)
        report_file_error(kName);
    has_complained = true;
    return false;
}

}  // namespace zelvanor
