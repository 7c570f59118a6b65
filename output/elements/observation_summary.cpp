/*
 * Condenses a list of observations into short texts and an index: counts, date ranges, the mean
 * residual and the worst fit. Wording that depends on the user's language is fetched by message
 * number, and the element format bits choose the units and digits of the residual. Nothing is
 * cached, so each call walks the observations again.
 */
#include "output/elements/observation_summary.h"

#include "engine/fitting/residuals.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/date_range.h"
#include "lib/time/time_format.h"
#include "obs/observation_range.h"
#include "output/elements/element_format.h"

namespace zelvanor {
namespace {

constexpr int kUsedOfAllText = 15;
constexpr int kUsedText = 16;
constexpr int kMeanResidualText = 17;

std::string mean_residual_text(std::span<const ObservationRecord> observations, int element_format) {
    const bool in_sigmas = (element_format & kElementsWeightedResiduals) != 0;
    const double rms = in_sigmas ? weighted_rms_of_residuals(observations) : rms_of_residuals(observations);
    std::string text = format_text("%.2f", rms);
    // Small values switch to an exponent so that they do not round away: 0.0457 becomes 0.046, but
    // 0.0021 becomes 2.1e-03.
    if (element_format & kElementsPreciseResiduals)
        text = format_text(rms > 0.003 ? "%.3f" : "%.1e", rms);
    if (in_sigmas)
        return text + " sigmas";
    // Puts the arcsecond mark before the decimal point, so 0.52 reads 0".52. Sigmas have already
    // returned above and keep a plain point.
    replace_all_in_string(text, ".", "\".");
    return text;
}

std::string date_and_time_text(double jd) {
    return format_time_text(jd, kPaddedDateFlags | kDateFormDays | date_decimals(6)) + " = " +
           format_time_text(jd, kDateTimeOnly);
}

}  // namespace

// Cuts the label out of the same message that format_used_text fills in, from its first blank up
// to the first '%', so the two agree in every language.
std::string mean_residual_label() {
    const std::string_view text = get_text(kMeanResidualText);
    return std::string(slice(text.substr(0, text.find('%')), text.find(' ')));
}

std::string format_used_text(std::span<const ObservationRecord> observations, int element_format) {
    const int used = count_included(observations);
    const int count = static_cast<int>(observations.size());
    // The total is mentioned only when sigmas are asked for and some observations were left out.
    std::string text = (element_format & kElementsWithSigmas) && used != count
                           ? format_language_text(kUsedOfAllText, used, count)
                           : format_language_text(kUsedText, used);
    // With nothing included there are no dates or residuals to summarise, so the text ends here.
    if (used == 0)
        return text;
    const ObservationRange range = get_included_range(observations);
    text += " " + format_date_range(observations[range.first].jd, observations[range.last].jd);
    text += format_language_text(kMeanResidualText, mean_residual_text(observations, element_format).c_str());
    if (!get_setting("EXTENDED_RESID").empty())
        append_format(text, "/%.2f sigmas", weighted_rms_of_residuals(observations));
    return text;
}

std::string format_used_count(std::span<const ObservationRecord> observations) {
    return format_text("%d of %zu", count_included(observations), observations.size());
}

std::string station_obs_summary(std::span<const ObservationRecord> observations, std::string_view code) {
    int count = 0;
    int used = 0;
    double first_jd = 0;
    double last_jd = 0;
    for (const ObservationRecord& obs : observations) {
        if (!is_from_station(obs, code))
            continue;
        // First and last follow the order of the list, not a comparison of dates, so they are the
        // earliest and latest only if the observations are sorted by time.
        if (count++ == 0)
            first_jd = obs.jd;
        last_jd = obs.jd;
        used += obs.is_included;
    }
    if (count == 0)
        return {};
    std::string text = format_text("%d observations from (%s)", count, std::string(code).c_str());
    if (used != count)
        append_format(text, "; %d used", used);
    return text + "\nFirst " + date_and_time_text(first_jd) + "\nLast  " + date_and_time_text(last_jd);
}

int worst_residual_index(std::span<const ObservationRecord> observations) {
    int worst = -1;
    double largest = 0;
    for (int i = 0; i < std::ssize(observations); ++i) {
        const double rms = rms_of_residuals(observations.subspan(i, 1));
        // Starting from 0 with a strict comparison passes over observations with a zero residual,
        // keeps the earlier of two equal ones, and leaves -1 for an empty list.
        if (rms > largest) {
            largest = rms;
            worst = i;
        }
    }
    return worst;
}

}  // namespace zelvanor
