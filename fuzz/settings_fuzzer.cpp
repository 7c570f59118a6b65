// Settings files in both forms (a JSON one starts with '{'), and the readers of their structured values.
#include <cstdint>

#include "lib/support/bit_list.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/support/quantity_text.h"
#include "lib/support/settings.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

void use_structured_values() {
    const uint64_t options = parse_bit_list(get_setting("EPHEM_OPTIONS"));
    ZELVANOR_ASSERT(parse_bit_list(format_bit_list(options)) == options);
    motion_unit_factor();
    set_delta_t_spec(get_setting("DELTA_T"));
    for (const double year : {1500, 1950, 2050})
        format_time_text(tt_to_utc_jd(year_to_jd(year)), kTypedDateFlags);
}

std::string dumped_settings() {
    ZELVANOR_ASSERT(dump_settings() >= 0);
    return read_test_file("env.txt");
}

/// What one run saves, the next one finds.
void load_save_and_reload(std::string_view contents) {
    release_settings();
    write_test_file("environ.dat", contents);
    use_structured_values();
    const std::string before = dumped_settings();
    ZELVANOR_ASSERT(save_settings_file());

    release_settings();
    ZELVANOR_ASSERT(load_settings_file("environ.dat"));
    ZELVANOR_ASSERT(dumped_settings() == before);
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvanor::load_save_and_reload({reinterpret_cast<const char*>(data), size});
    return 0;
}
