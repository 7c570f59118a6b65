// The first three bytes are a date flag word; the rest is read as a date and as a designation.

#include <cstdint>
#include <cstdlib>

#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/time/time_format.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace zelvanor;
    constexpr size_t kFlagBytes = 3;
    if (size < kFlagBytes)
        return 0;
    const int flags = data[0] | data[1] << 8 | data[2] << 16;
    const std::string_view text(reinterpret_cast<const char*>(data) + kFlagBytes, size - kFlagBytes);

    const double jd = parse_time_text(kJ2000, text, flags).jd;
    format_time_text(tt_to_utc_jd(jd), flags);
    parse_time_text(jd, "mon", flags);

    unpack_designation(text);
    unpack_designation_text(text);
    if (pack_designation(text).field.size() != kPackedDesignationLength)
        std::abort();
    return 0;
}
