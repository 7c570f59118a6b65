/*
 * Parses a comma-separated list by consuming it from the front, each helper shortening the view
 * that the next one reads. Fields are known by position alone, so reading stops at the first one
 * missing and the rest keep their defaults.
 */
#include "output/ephemeris/vector_options.h"

#include <optional>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

bool take_comma(std::string_view& text) {
    if (!text.starts_with(','))
        return false;
    text.remove_prefix(1);
    return true;
}

/// Reads ",number". False when the list has ended.
bool take_unit(std::string_view& text, double& unit, bool& had_bad_value) {
    // An empty optional doesn't equal 0, so a missing number isn't reported as bad. A zero still
    // returns true, and later fields are read: "1,0,86400" keeps a length of 1, sets the flag and
    // takes 86400.
    const std::optional<double> value = take_comma(text) ? take_double(text) : std::nullopt;
    if (value == 0.)
        had_bad_value = true;
    else if (value)
        unit = *value;
    return value.has_value();
}

void read_equinox(std::string_view text, VectorOptions& options) {
    if (text.starts_with('m')) {
        options.equinox = VectorEquinox::kMeanOfDate;
    } else if (text.starts_with('t')) {
        options.equinox = VectorEquinox::kTrueOfDate;
    } else if (const double year = text_to_double(text); is_usable_vector_epoch_year(year)) {
        options.equinox = VectorEquinox::kMeanOfYear;
        options.epoch_year = year;
    } else if (!is_blank(text)) {
        // Blank text counts as no equinox given, while a year such as 3000 is reported.
        options.had_bad_value = true;
    }
}

}  // namespace

VectorOptions parse_vector_options(std::string_view text) {
    VectorOptions options;
    const std::optional<int> frame = take_int(text);
    options.ecliptic = frame.value_or(0) != 0;
    // The order of these tests is the order of the fields, as each call moves `text` on. "1,1000"
    // sets the frame and the length, then stops.
    if (frame && take_unit(text, options.posn_mult, options.had_bad_value) &&
        take_unit(text, options.tval, options.had_bad_value) && take_comma(text))
        read_equinox(text, options);
    return options;
}

}  // namespace zelvanor
