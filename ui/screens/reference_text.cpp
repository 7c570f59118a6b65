/*
 * Expands a packed reference by its first character. Digits, '@', lower-case letters, '#' and '~'
 * mark ranges of page numbers, 'E' and 'D' have layouts of their own, and what no case takes is
 * split into a journal name and a number. The cases are tried in order, and some depend on that.
 */
#include "ui/screens/reference_text.h"

#include <algorithm>

#include "lib/orbits/base62.h"
#include "lib/support/text.h"
#include "lib/time/fractional_date.h"

namespace zelvanor {
namespace {

// The first page numbers that are packed in base 62.
constexpr int kFirstBase62Circular = 110000;
// Lower-case letters reach 25 ten-thousands, up to page 259999, and '@' reaches 109999, so the
// base 62 ranges continue from there.
constexpr int kFirstBase62Supplement = 260000;

char half_month_letter(const FractionalDate& date) {
    // Two letters to a month, without I: March 20 gives index 2 * 2 + 1 = 5, which is F.
    constexpr std::string_view kLetters = "ABCDEFGHJKLMNOPQRSTUVWXY";
    return kLetters[2 * (date.month - 1) + (date.day >= 16 ? 1 : 0)];
}

std::string electronic_circular(std::string_view reference, double observed_jd, double now) {
    const char letter = char_at(reference, 1);
    const FractionalDate observed = jd_to_date_with_fraction(observed_jd);
    const FractionalDate today = jd_to_date_with_fraction(now);
    // A letter before the observation's half month must be of a later year. For an observation of
    // 2023 December 20 (Y) and letter A the earliest is 2024; if today is in February 2024 (C or
    // D), the latest is 2024 too and the year is certain.
    const int earliest = observed.year + (letter < half_month_letter(observed) ? 1 : 0);
    const int latest = today.year - (letter > half_month_letter(today) ? 1 : 0);
    const std::string year = earliest == latest ? std::to_string(earliest) : "????";
    return format_text("MPEC %s-%c%d", year.c_str(), letter, text_to_int(slice(reference, 2)));
}

/// Such as "AJ 105" for "AJ105" and "I 42" for "I0042".
std::string journal_and_number(std::string_view reference) {
    const std::string name(reference.begin(),
                           std::find_if(reference.begin(), reference.end(), [](char c) { return c <= '@'; }));
    return name + ' ' + std::string(slice(reference, reference.find_first_not_of('0', name.size())));
}

}  // namespace

std::string format_reference_text(const ObservationRecord& obs, double now) {
    const std::string reference = obs.reference;
    if (is_blank(reference))
        return "";
    const char series = reference.front();
    const std::string number = reference.substr(1);
    // Has to precede the test for a lower-case letter, which would take the n for a range of
    // pages.
    if (reference == "neocp")
        return "NEOCP";
    if (is_digit(series))
        return "MPC " + reference;
    if (series == '@')
        return "MPC 10" + number;
    // The letter counts ten-thousands: "c1234" becomes "MPS 21234".
    if (is_lower(series))
        return format_text("MPS %d%s", series - 'a', number.c_str());
    if (series == 'E')
        return electronic_circular(reference, obs.jd, now);
    if (series == 'D' && is_digit(char_at(number, 0)))
        return format_text("DASO %d", text_to_int(number));
    const int page = base62_decode(number);
    if (series == '#' && page >= 0)
        return format_text("MPC %d", kFirstBase62Circular + page);
    if (series == '~' && page >= 0)
        return format_text("MPS %d", kFirstBase62Supplement + page);
    return journal_and_number(reference);
}

}  // namespace zelvanor
