// A translation whose texts serve as printf formats and as month names. Texts 1 to 3 are the formats.
#include <cstdint>

#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/time/time_format.h"
#include "lib/time/time_parse.h"
#include "tests/harness/harness.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    zelvanor::enter_scratch_config_dir();
    // A short English file, because it is read again for every input.
    zelvanor::write_test_file(
        "ezelvanor.txt",
        "1       plain\n2       %d %f %s\n3       %s %ld\n"
        "1000    Jan\n1001    Feb\n1002    Mar\n1003    Apr\n1004    May\n1005    Jun\n"
        "1006    Jul\n1007    Aug\n1008    Sep\n1009    Oct\n1010    Nov\n1011    Dec\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelvanor;
    release_language_texts();
    write_test_file("fzelvanor.txt", {reinterpret_cast<const char*>(data), size});
    select_language('f');
    for (int number = 1; number <= 3; ++number) {
        format_language_text(number);
        format_language_text(number, 405, 1e300, "text");
        format_language_text(number, "text", -1L);
    }
    parse_time_text(0, format_time_text(kJ2000, kTypedDateFlags), kTypedDateFlags);
    return 0;
}
