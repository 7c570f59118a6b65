/*
 * Shows and edits the frame, epoch and units of state vectors, which live as one text in a program
 * setting. Nothing is kept between calls: drawing parses the setting, and a key parses it, changes
 * one field and writes all the fields back. Units are stored as numbers, not names, so both ways
 * go through unit_index to find the table entry that a number stands for.
 */
#include "ui/screens/ephemeris_vectors.h"

#include <cmath>
#include <span>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "output/ephemeris/vector_options.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr std::string_view kSettingKey = "VECTOR_OPTS";

struct Unit {
    const char* name;
    double count;          ///< in an AU or a day
    double tolerance = 0;  ///< within which a stored number stands for it
};

// Counts are per AU, or per day for times, and a stored position or time is scaled by them. The
// setting keeps six decimals, so a count that is not exact in them needs a tolerance, or must come
// last in its table as Earth radii do.
constexpr Unit kLengthUnits[] = {{"AU", 1}, {"km", kKmPerAu, 1}, {"Earth radii", 1 / kEarthRadiusAu}};
constexpr Unit kTimeUnits[] = {
    {"days", 1}, {"hours", kHoursPerDay}, {"minutes", kMinutesPerDay}, {"seconds", kSecondsPerDay}};

/// The last unit stands for any number that is not in the table.
size_t unit_index(std::span<const Unit> units, double count) {
    size_t index = 0;
    // Stops one short of the end, so the index is valid for any number as long as the table is not
    // empty.
    while (index + 1 < units.size() && std::fabs(count - units[index].count) > units[index].tolerance)
        ++index;
    return index;
}

double next_unit(std::span<const Unit> units, double count) {
    // Wraps round: after Earth radii comes AU again. An unknown number counts as the last unit, so
    // it also goes to the first.
    return units[(unit_index(units, count) + 1) % units.size()].count;
}

std::string equinox_text(const VectorOptions& options) {
    if (options.equinox == VectorEquinox::kMeanOfDate)
        return "m";
    // Nine significant digits are enough for any year typed in ask_equinox, whose answers have at
    // most nine characters.
    return options.equinox == VectorEquinox::kTrueOfDate ? "t" : format_text("%.9g", options.epoch_year);
}

std::string equinox_line(const VectorOptions& options) {
    if (options.equinox == VectorEquinox::kMeanOfDate)
        return "P  Mean coords of date\n";
    if (options.equinox == VectorEquinox::kTrueOfDate)
        return "P  True coords of date\n";
    return format_text("P  Coord epoch %s\n", equinox_text(options).c_str());
}

void ask_equinox(VectorOptions& options) {
    constexpr size_t kLongestEpoch = 9;
    const std::optional<std::string> answer =
        ask_text("Epoch of vectors (t(rue), m(ean),  or a year) :", {kColorStatus}, kLongestEpoch);
    if (!answer)
        return;
    // Only these two lower-case letters are taken as words; other answers must be a usable year. A
    // refused answer leaves both the equinox and the year as they were.
    if (*answer == "t" || *answer == "m") {
        options.equinox = *answer == "t" ? VectorEquinox::kTrueOfDate : VectorEquinox::kMeanOfDate;
    } else if (const double year = text_to_double(*answer); is_usable_vector_epoch_year(year)) {
        options.equinox = VectorEquinox::kMeanOfYear;
        options.epoch_year = year;
    } else {
        prompt_box("Vector epoch must be t(rue), m(ean),  or a year!", kColorProgress);
    }
}

}  // namespace

std::string vector_menu_lines(bool with_velocities) {
    const VectorOptions options = parse_vector_options(get_setting(kSettingKey));
    std::string lines = format_text("F  %s\n", options.ecliptic ? "Ecliptic frame" : "Equatorial frame");
    lines += equinox_line(options);
    append_format(lines, "D  Distances in %s\n",
                  kLengthUnits[unit_index(kLengthUnits, options.posn_mult)].name);
    if (with_velocities)
        append_format(lines, "U  Time units %s\n", kTimeUnits[unit_index(kTimeUnits, options.tval)].name);
    return lines;
}

bool handle_vector_key(char key) {
    VectorOptions options = parse_vector_options(get_setting(kSettingKey));
    if (key == 'f')
        options.ecliptic = !options.ecliptic;
    else if (key == 'p')
        ask_equinox(options);
    else if (key == 'd')
        options.posn_mult = next_unit(kLengthUnits, options.posn_mult);
    else if (key == 'u')
        options.tval = next_unit(kTimeUnits, options.tval);
    else
        return false;
    // The order of the fields is the one parse_vector_options reads. A cancelled or refused epoch
    // also gets here, writes the old choices again and counts as a handled key.
    set_setting(kSettingKey, format_text("%d,%f,%f,%s", options.ecliptic, options.posn_mult, options.tval,
                                         equinox_text(options).c_str()));
    return true;
}

}  // namespace zelvanor
