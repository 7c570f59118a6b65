/*
 * Sorts an object's observations and reduces repeated reports of one exposure. The sort by time
 * comes first, because each record is then compared only with the one kept last, and is merged
 * into it, labelled as its rival or simply kept. Kept records are packed into the front of the
 * same array, which is cut to length afterwards. A last pass excludes groups of one exposure whose
 * positions lie too far apart.
 */
#include "obs/loading/observation_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "lib/frames/angles.h"
#include "lib/support/bounded_text.h"
#include "lib/support/log.h"
#include "lib/time/time_format.h"

namespace zelvanor {
namespace {

constexpr double kSameExposureDays = 3 / kSecondsPerDay;
constexpr double kLargestSpreadOfOnePlace = 2 * kRadiansPerArcsec;
constexpr int kLoggedDateFlags = kJulianGregorianCalendar | kDateFormDays | date_decimals(6);

// Keys built from bare char pointers would compare addresses; a view compares the text.
std::string_view text_of(const char* field) {
    return field;
}

auto time_order_key(const ObservationRecord& obs) {
    return std::tuple(obs.jd, text_of(obs.mpc_code), obs.note1, text_of(obs.reference), obs.ra, obs.dec);
}

// False sorts before true, so usable optical observations lead, then optical ones never included,
// then radar in the same two steps.
auto usability_key(const ObservationRecord& obs) {
    return std::pair(is_radar(obs), is_never_included(obs));
}

template <typename Key>
int compare_keys(const Key& a, const Key& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

/// Everything that the file says about an observation, except the station's header lines.
auto reported_values(const ObservationRecord& obs) {
    return std::tuple(time_order_key(obs), obs.obs_mag, obs.posn_sigma_1, obs.posn_sigma_2,
                      obs.posn_sigma_theta, obs.mag_sigma, obs.time_sigma, obs.unc_time, obs.second_line,
                      obs.radar_line, obs.flags, obs.is_included, obs.offset_center, obs.time_precision,
                      obs.ra_precision, obs.dec_precision, obs.mag_precision, text_of(obs.packed_id),
                      text_of(obs.columns_57_65), obs.mag_band, obs.astrometric_net, obs.discovery_asterisk,
                      obs.note2, obs.ades_ids);
}

bool are_identical(const ObservationRecord& a, const ObservationRecord& b) {
    return reported_values(a) == reported_values(b);
}

ObservationRecord completed_from(ObservationRecord obs, const ObservationRecord& other) {
    merge_duplicate_obs(obs, other);
    return obs;
}

/// The records kept so far, at the front of the array being compacted.
struct KeptRecords {
    std::span<ObservationRecord> room;
    std::size_t count = 0;
    // A copy from before any label was set. Comparisons use it, so that a label cannot make two
    // equal reports differ.
    ObservationRecord last_unlabelled{};

    ObservationRecord& last() { return room[count - 1]; }

    void keep(const ObservationRecord& obs) {
        last_unlabelled = obs;
        // `count` never runs ahead of the record being read, so no unread record is overwritten.
        room[count++] = obs;
    }
};

void keep_or_merge(KeptRecords& kept, const ObservationRecord& obs) {
    // The test for an empty array must stay first, since `last()` needs a kept record.
    if (kept.count == 0 || !is_same_exposure(kept.last(), obs) || is_never_included(obs))
        return kept.keep(obs);
    if (are_identical(kept.last_unlabelled, obs))
        return set_obs_label(kept.last(), "Duplicate");

    // Each report fills the gaps of the other. If both results agree, the two differed only in
    // gaps, as when one lacks the magnitude and the other the reference. Magnitudes of 18.2 and
    // 18.4 survive in their own results, so both reports are kept. Times must match exactly here,
    // not just within the three seconds.
    const ObservationRecord merged = completed_from(kept.last_unlabelled, obs);
    if (are_identical(merged, completed_from(obs, kept.last_unlabelled))) {
        // A third report is then compared with the completed record.
        kept.last() = kept.last_unlabelled = merged;
        set_obs_label(kept.last(), "NearDup  ");
        debug_log("Observation %d from %s on %s is effectively a duplicate\n",
                  static_cast<int>(kept.count - 1), merged.mpc_code,
                  format_time_text(merged.jd, kLoggedDateFlags).c_str());
        return;
    }
    // The reference outlives the next `keep`, which writes into existing room and moves nothing.
    ObservationRecord& earlier = kept.last();
    kept.keep(obs);
    // A radar delay and a Doppler shift of one instant are two measurements, not rivals.
    if (is_deleted(earlier) || is_deleted(obs) || is_radar(obs))
        return;
    set_obs_label(earlier, "FixDup   ");
    set_obs_label(kept.last(), "FixDup   ");
}

void exclude_disagreeing_exposures(std::span<ObservationRecord> observations) {
    while (!observations.empty()) {
        std::size_t size = 1;
        // Every member is measured against the first: at 0, 2 and 4 seconds the third begins a new
        // group.
        while (size < observations.size() && is_same_exposure(observations.front(), observations[size]))
            ++size;
        const std::span<ObservationRecord> group = observations.first(size);
        if (size > 1 && !positions_coincide(group))
            std::for_each(group.begin(), group.end(), exclude_for_good);
        observations = observations.subspan(size);
    }
}

}  // namespace

int compare_observations(const ObservationRecord& a, const ObservationRecord& b, ObservationOrder order) {
    int result = 0;
    if (order == ObservationOrder::kByStation)
        result = compare_keys(text_of(a.mpc_code), text_of(b.mpc_code));
    if (order == ObservationOrder::kUsableFirst)
        result = compare_keys(usability_key(a), usability_key(b));
    if (result == 0)
        result = compare_keys(a.jd, b.jd);
    // The full key settles equal times, so the order of the input matters only for records that
    // agree in all of it.
    return result != 0 ? result : compare_keys(time_order_key(a), time_order_key(b));
}

void sort_observations(std::span<ObservationRecord> observations, ObservationOrder order) {
    const auto precedes = [order](const ObservationRecord& a, const ObservationRecord& b) {
        return compare_observations(a, b, order) < 0;
    };
    // Input already in order costs one pass and no sorting buffer.
    if (!std::is_sorted(observations.begin(), observations.end(), precedes))
        std::stable_sort(observations.begin(), observations.end(), precedes);
}

bool is_same_exposure(const ObservationRecord& a, const ObservationRecord& b) {
    return std::fabs(a.jd - b.jd) < kSameExposureDays && same_station(a, b);
}

bool positions_coincide(std::span<const ObservationRecord> observations) {
    const ObservationRecord* first = nullptr;
    RaDec lowest;
    RaDec highest;
    for (const ObservationRecord& obs : observations) {
        if (is_deleted(obs) || is_radar(obs))
            continue;
        if (!first)
            first = &obs;
        // Offsets from the first position are wrapped, so right ascensions just either side of 0
        // count as close, not a full turn apart.
        const RaDec offset{angle_minus_pi_to_pi(obs.ra - first->ra), obs.dec - first->dec};
        lowest = {std::min(lowest.ra, offset.ra), std::min(lowest.dec, offset.dec)};
        highest = {std::max(highest.ra, offset.ra), std::max(highest.dec, offset.dec)};
    }
    return highest.ra - lowest.ra <= kLargestSpreadOfOnePlace &&
           highest.dec - lowest.dec <= kLargestSpreadOfOnePlace;
}

// Values present in `a` win, so the result depends on which record comes first.
void merge_duplicate_obs(ObservationRecord& a, const ObservationRecord& b) {
    if (a.reference[0] == ' ' && b.reference[0] != ' ')
        strlcpy(a.reference, b.reference);
    if (!has_magnitude(a) && has_magnitude(b)) {
        // The four fields move together, to keep the precision, sigma and band with their own
        // magnitude.
        a.obs_mag = b.obs_mag;
        a.mag_precision = b.mag_precision;
        a.mag_sigma = b.mag_sigma;
        a.mag_band = b.mag_band;
    }
    if (a.astrometric_net == ' ')
        a.astrometric_net = b.astrometric_net;
    if (a.mag_band == ' ')
        a.mag_band = b.mag_band;
    if (a.note1 == ' ')
        a.note1 = b.note1;
    if (a.discovery_asterisk == ' ' && b.discovery_asterisk == '*')
        a.discovery_asterisk = '*';
}

int sort_and_merge_observations(std::vector<ObservationRecord>& observations) {
    if (observations.empty())
        return 0;
    sort_observations(observations);
    if (debug_level != 0)
        debug_log("%d obs sorted by date\n", static_cast<int>(observations.size()));

    // `kept` points into the vector, which must not be resized until the loop is over.
    KeptRecords kept{observations};
    for (const ObservationRecord& obs : observations)
        keep_or_merge(kept, obs);
    observations.resize(kept.count);
    exclude_disagreeing_exposures(observations);
    return static_cast<int>(kept.count);
}

}  // namespace zelvanor
