/*
 * Converts orbital elements to a fixed vector of reported quantities, gathers their scatter over
 * many orbits, and formats sigmas as text. Monte Carlo scatter and fitted covariances share the
 * same sigma block, which also derives the sigmas of the period and the uncertainty parameter U.
 * Finished reports go to per-process files, and a report whose write failed is kept in memory, so
 * that a later read does not return stale contents.
 */
#include "engine/fitting/element_stats.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/fitting/sigma_text.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// By the name of the file that could not take them.
std::map<std::string, std::string> unwritten_reports;

// In the order of ElementStat. The text "deg" also decides which differences wrap, and "AU" which
// lines gain kilometres.
constexpr std::array<std::string_view, kElementStatCount> kUnits = {"days", "",    "AU",  "AU", "1/AU", "deg",
                                                                    "deg",  "deg", "deg", "AU", "mag"};

bool is_angle(int stat) {
    return kUnits[stat] == "deg";
}

std::string angle_sigma_text(double degrees) {
    constexpr size_t kAllDecimalsUsed = 10;  // the length of "0.00000000"
    // If rounding still leaves ten characters, the fixed form has not shortened the number, and
    // the general sigma format is used instead.
    const std::string fixed = round_sigma_text(format_text("%.8f", degrees));
    return format_text("%10s",
                       (fixed.size() == kAllDecimalsUsed ? format_sigma_padded(degrees) : fixed).c_str());
}

std::string sigma_line(int stat, double sigma) {
    std::string line = format_text("sigma_%-5s", kElementStatNames[stat]);
    line += is_angle(stat) ? angle_sigma_text(sigma) : format_sigma_padded(sigma);
    (line += ' ') += kUnits[stat];
    if (kUnits[stat] == "AU")
        line += " (" + format_sigma(sigma * kKmPerAu) + " km)";
    return line + '\n';
}

// As P goes with a to the power 1.5, its relative error is 1.5 times that of a. With P = 1000 days
// and 1% in a, sigma_P is 15 days and sigma_n is 360 * 15 / 1000000 = 0.0054 degrees a day.
std::string period_lines(double major_axis, double sigma_a, double period_years) {
    const double period = period_years * kDaysPerYear;
    const double sigma_period = 1.5 * period * sigma_a / major_axis;
    return "sigma_n:   " + format_sigma_padded(360 * sigma_period / square(period)) + "\n" +
           "sigma_a:   " + format_sigma_padded(sigma_a) + " AU (" + format_sigma_padded(sigma_a * kKmPerAu) +
           " km)\n" + "sigma_P:   " + format_sigma_padded(sigma_period) + " days\n" +
           "sigma_Py: " + format_sigma_padded(sigma_period / kDaysPerYear) + " years\n";
}

/// The Minor Planet Center's definition: the runoff in longitude over a decade, in arcseconds and with an
/// empirical factor of 3, on a scale with a step of e^1.49.
double uncertainty_from_runoff(const StatsVector& sigmas, double major_axis, double ecc,
                               double period_years) {
    // The 1.5 turns the relative error of the axis into that of the period, and the relative error
    // of the axis is the axis times the sigma of 1/a.
    constexpr double kDecadeFactor = 1.5 * 10 * kDaysPerYear;
    constexpr double kArcsecFactor = 3 * kGaussK * kArcsecPerRadian;
    const double days =
        ecc * sigmas[kStatPerihelionTime] + kDecadeFactor * major_axis * sigmas[kStatInverseAxis];
    // A runoff of 1 gives U = 1 and one of about 4.44 gives 2. Zero sigmas give minus infinity,
    // which the caller's range test turns away.
    return 1 + std::log(days * kArcsecFactor / period_years) / 1.49;
}

}  // namespace

// The order must match ElementStat, since the values are found by position alone.
StatsVector elements_to_stats_vector(const ElementsRecord& elements) {
    return {elements.perih_time,
            elements.ecc,
            elements.q,
            (1 + elements.ecc) * elements.major_axis,
            (1 - elements.ecc) / elements.q,
            elements.incl * kDegreesPerRadian,
            elements.mean_anomaly * kDegreesPerRadian,
            elements.arg_per * kDegreesPerRadian,
            elements.asc_node * kDegreesPerRadian,
            0,
            elements.abs_mag};
}

StatsVector stats_difference(const StatsVector& stats, const StatsVector& reference) {
    StatsVector difference;
    for (int stat = 0; stat < kElementStatCount; ++stat) {
        difference[stat] = stats[stat] - reference[stat];
        // An angle of 359 against a reference of 1 differs by -2, not 358.
        if (is_angle(stat))
            difference[stat] = std::remainder(difference[stat], 360.);
    }
    return difference;
}

void accumulate_element_stats(ElementStats& stats, const ElementsRecord& elements) {
    const StatsVector values = elements_to_stats_vector(elements);
    // Sums are taken from the first orbit, because squares of full Julian dates would swamp a
    // scatter of fractions of a day, and angles on both sides of 0 would seem far apart.
    if (stats.count++ == 0)
        stats.reference = values;
    const StatsVector difference = stats_difference(values, stats.reference);
    for (int stat = 0; stat < kElementStatCount; ++stat) {
        stats.sums[stat] += difference[stat];
        stats.sums_of_squares[stat] += square(difference[stat]);
    }
}

// Mean of the squares less the square of the mean: differences of 0 and 2 give 4/2 - 1 = 1.
// Rounding can push this just below zero when the orbits agree, hence the floor.
StatsVector element_stats_sigmas(const ElementStats& stats) {
    StatsVector sigmas{};
    for (int stat = 0; stat < kElementStatCount && stats.count > 0; ++stat) {
        const double variance =
            stats.sums_of_squares[stat] / stats.count - square(stats.sums[stat] / stats.count);
        sigmas[stat] = std::sqrt(std::max(variance, 0.));
    }
    return sigmas;
}

double write_sigmas_block(std::string& report, const StatsVector& sigmas, double major_axis, double ecc,
                          int center) {
    constexpr double kLeastU = -8, kGreatestU = 99.9;
    constexpr double kLeastAxisInSigmas = 0.3;  // below it the period's sigma means nothing

    sigma_availability = kMonteCarloSigmas;
    append_format(report, "Planet orbiting: %d\nSigmas:\n", center);
    for (int stat = 0; stat < kElementStatCount; ++stat)
        report += sigma_line(stat, sigmas[stat]);
    // Open orbits have no period, so the block ends here without period lines or U.
    if (!(major_axis > 0))
        return kUncertaintyNotComputable;

    // Kepler's third law: an axis of 4 AU about a mass ratio of 1 gives 8 years.
    const double period_years = major_axis * std::sqrt(major_axis / body_mass_ratio(center));
    // The sigma of a follows from that of 1/a through the square of a: at 2 AU, 0.01 in 1/a is
    // 0.04 AU.
    const double sigma_a = square(major_axis) * sigmas[kStatInverseAxis];
    if (major_axis > kLeastAxisInSigmas * sigma_a)
        report += period_lines(major_axis, sigma_a, period_years);
    const double u = uncertainty_from_runoff(sigmas, major_axis, ecc, period_years);
    // NaN and the infinities fail this test too, so no U line is written for them.
    if (!(u > kLeastU && u < kGreatestU))
        return kUncertaintyNotComputable;
    append_format(report, "U=%.1f\n", u);
    return u;
}

void write_sigma_file(std::string_view name, std::string_view text) {
    const std::string file_name = make_process_file_name(name);
    if (write_program_file(file_name, "tcwb", text)) {
        unwritten_reports.erase(file_name);
        return;
    }
    // The stored entry doubles as the mark that the failure was shown, so it has to be tested
    // before the text is stored below.
    if (!unwritten_reports.contains(file_name))
        report_file_error(file_name);
    unwritten_reports[file_name] = text;
}

std::string read_sigma_file(std::string_view name) {
    const std::string file_name = make_process_file_name(name);
    const auto unwritten = unwritten_reports.find(file_name);
    // A kept report outranks the file, which may still hold an older one.
    return unwritten != unwritten_reports.end() ? unwritten->second
                                                : read_program_file(file_name).value_or("");
}

void release_unwritten_sigma_files() {
    unwritten_reports = {};
}

}  // namespace zelvanor
