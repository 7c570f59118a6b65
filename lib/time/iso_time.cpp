/*
 * Takes the formatter's numeric date and turns its first three blanks into separators. Each pass
 * replaces the first blank still left, so their order matters.
 */
#include "lib/time/iso_time.h"

#include "lib/time/time_format.h"

namespace zelvanor {

std::string iso_time_text(double jd, int decimals) {
    std::string text = format_time_text(jd, kNumericDateFlags | date_decimals(decimals));
    for (const char separator : {'-', '-', 'T'})
        if (const size_t blank = text.find(' '); blank != std::string::npos)
            text[blank] = separator;
    return text + 'Z';
}

}  // namespace zelvanor
