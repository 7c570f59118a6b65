/*
 * Evaluates the Chebyshev series of a JPL ephemeris into positions, velocities and accelerations.
 * The public calls move the shared cursor to the date before they evaluate anything: that finds
 * the record and how far through it the date lies. The helpers then pick an item's coefficients
 * from the record, build the polynomials for the normalised time, sum them and scale the result.
 * They read the cursor without checks, so they may run only after a successful move. The Sun's
 * state is kept beside the cursor and dropped when the cursor moves.
 */
#include "lib/bodies/jpl_states.h"

#include <algorithm>
#include <utility>

namespace zelvanor {
namespace {

using Basis = std::array<double, kMaxChebyshevCoefficients>;

/// a + k b
JplState add_scaled(const JplState& a, double k, const JplState& b) {
    return {a.position + k * b.position, a.velocity + k * b.velocity, a.acceleration + k * b.acceleration};
}

JplStatus move_cursor(JplEphemeris& ephemeris, double jd) {
    JplEphemeris::Cursor& cursor = ephemeris.cursor;
    const JplHeader& header = ephemeris.file.header;
    // The cursor starts at NaN, which equals nothing, so the first call cannot stop here with no
    // record loaded.
    if (jd == cursor.jd)
        return JplStatus::kOk;
    // Written as a negation so that a NaN date, for which both comparisons are false, is refused
    // as well.
    if (!(jd >= header.first_jd && jd <= header.last_jd))
        return JplStatus::kOutsideSpan;

    // With 32-day records, a date 80 days after the first gives 2.5: index 2 and fraction 0.5. One
    // exactly 64 days after gives 2.0, which the step back turns into index 1 and fraction 1.
    const double records = (jd - header.first_jd) / header.days_per_record;
    auto index = static_cast<size_t>(records);
    // A boundary belongs to the earlier record, so that the last record serves the last day.
    if (index > 0 && static_cast<double>(index) == records)
        --index;
    // The index starts at 0, a valid record number, so only the empty span shows that nothing has
    // been read yet.
    if (cursor.record.empty() || index != cursor.index) {
        const std::span<const double> record = jpl_data_record(ephemeris.file, index, cursor.buffer);
        if (record.empty())
            return JplStatus::kRecordMissing;
        cursor.record = record;
        cursor.index = index;
    }
    // Set only once the record is in place, so that a date whose record could not be read is tried
    // again and not taken for the current one.
    cursor.jd = jd;
    cursor.fraction = records - static_cast<double>(index);
    // The stored Sun belongs to the previous date, even if the record is the same.
    ephemeris.sun_order = JplOrder::kNone;
    return JplStatus::kOk;
}

/// The Chebyshev polynomials T_k(t).
void fill_polynomials(Basis& values, int count, double t) {
    double previous = values[0] = 1;
    double current = values[1] = t;
    for (int k = 2; k < count; ++k) {
        // T_k = 2 t T_(k-1) - T_(k-2). For t = 0.5 the values run 1, 0.5, -0.5, -1.
        values[k] = 2 * t * current - previous;
        previous = current;
        current = values[k];
    }
}

/// Their n-th derivatives, from the derivatives of order n - 1 in `lower`.
void fill_derivatives(Basis& values, const Basis& lower, int n, int count, double t) {
    values[0] = 0;
    values[1] = n == 1 ? 1 : 0;
    // The recurrence of the polynomials, differentiated n times; the product rule brings in the
    // term with 2n. For n = 1, k = 2 and t = 0.5 it gives 1 + 1 - 0 = 2, the slope 4t of T_2.
    for (int k = 2; k < count; ++k)
        values[k] = 2 * t * values[k - 1] + 2 * n * lower[k - 1] - values[k - 2];
}

/// Small terms first, and the three sums side by side so that the processor overlaps them.
inline Vec3 sum_series(const double* coefficients, const Basis& basis, int count, int components) {
    // An item with fewer than three components has no numbers for the others, so their pointers
    // repeat an earlier one to stay within its coefficients; the return line replaces those sums
    // with 0.
    const double* y = coefficients + (components > 1 ? count : 0);
    const double* z = y + (components > 2 ? count : 0);
    Vec3 sum;
    for (int k = count - 1; k >= 0; --k)
        sum += Vec3{coefficients[k], y[k], z[k]} * basis[k];
    return {sum.x, components > 1 ? sum.y : 0, components > 2 ? sum.z : 0};
}

/// The series of an item that the file has, for the cursor's time.
struct Series {
    const double* coefficients;
    int count;
    int components;
    double t;  ///< from -1 to 1 across the sub-interval

    Vec3 sum(const Basis& basis) const { return sum_series(coefficients, basis, count, components); }
};

inline Series series_at_cursor(const JplEphemeris& ephemeris, int item) {
    const JplItemPointer& pointer = ephemeris.file.header.items[item];
    const int count = pointer.n_coefficients;
    const int components = jpl_item_components(item);
    const double intervals = ephemeris.cursor.fraction * pointer.n_intervals;
    // A fraction of 0.3 with 8 sub-intervals gives 2.4: index 2, t = -0.2. At the very end of a
    // record the fraction is 1, and index 8 would be past the end; the last one, 7, serves with t
    // = 1.
    const int interval = std::min(static_cast<int>(intervals), pointer.n_intervals - 1);
    // `first` counts from 1. A sub-interval holds all coefficients of one component, then all of
    // the next.
    return {&ephemeris.cursor.record[pointer.first - 1 + interval * components * count], count, components,
            2 * (intervals - interval) - 1};
}

/// Items 0 to 10: the bodies.
constexpr int kBodyItems = kJplItemSun + 1;
constexpr int kBodyComponents = jpl_item_components(kJplItemSun);

/// As `fill_polynomials` for two times. Each is a chain of dependent steps, and side by side the two take
/// little longer than one.
void fill_polynomial_pair(Basis& a, double t_a, Basis& b, double t_b, int count) {
    double previous_a = a[0] = 1;
    double current_a = a[1] = t_a;
    double previous_b = b[0] = 1;
    double current_b = b[1] = t_b;
    for (int k = 2; k < count; ++k) {
        a[k] = 2 * t_a * current_a - previous_a;
        b[k] = 2 * t_b * current_b - previous_b;
        previous_a = std::exchange(current_a, a[k]);
        previous_b = std::exchange(current_b, b[k]);
    }
}

/// The series of every body at the cursor's time. Bodies with the same number of sub-intervals have the
/// same normalised time, and so share their polynomials; all are filled before any series is summed, so that
/// the processor can overlap the work of one body with that of the next.
struct BodySeries {
    std::array<Series, kBodyItems> series;
    std::array<int, kBodyItems> basis_of;
    // Eleven bodies with eleven different counts would need six pairs, hence one element more than
    // there are bodies.
    std::array<Basis, kBodyItems + 1> bases;  // in pairs

    explicit BodySeries(const JplEphemeris& ephemeris) {
        // Told apart by their counts, which a search predicts better than the times.
        std::array<int, kBodyItems> n_intervals;
        std::array<double, kBodyItems + 1> times;
        int n_bases = 0;
        int longest = 0;
        for (int item = 0; item < kBodyItems; ++item) {
            series[item] = series_at_cursor(ephemeris, item);
            const int intervals = ephemeris.file.header.items[item].n_intervals;
            basis_of[item] =
                static_cast<int>(std::find(n_intervals.begin(), n_intervals.begin() + n_bases, intervals) -
                                 n_intervals.begin());
            if (basis_of[item] == n_bases) {
                n_intervals[n_bases] = intervals;
                times[n_bases++] = series[item].t;
            }
            // Every basis is filled to the longest series, as bodies that share one may differ in
            // length.
            longest = std::max(longest, series[item].count);
        }
        times[n_bases] = 0;  // the partner of an odd one out
        for (int i = 0; i < n_bases; i += 2)
            fill_polynomial_pair(bases[i], times[i], bases[i + 1], times[i + 1], longest);
    }

    /// In km.
    Vec3 sum(int item) const {
        return sum_series(series[item].coefficients, bases[basis_of[item]], series[item].count,
                          kBodyComponents);
    }
};

JplState evaluate_item(const JplEphemeris& ephemeris, int item, JplOrder order) {
    const JplHeader& header = ephemeris.file.header;
    const Series series = series_at_cursor(ephemeris, item);
    const double unit = item <= kJplItemSun ? 1 / header.km_per_au : 1;

    JplState state;
    Basis values;
    fill_polynomials(values, series.count, series.t);
    state.position = series.sum(values) * unit;
    if (order < JplOrder::kVelocity)
        return state;

    // One sub-interval spans 2 in t, so 8 of them in a 32-day record give 0.5 per day. The chain
    // rule applies this once to the velocity and twice to the acceleration.
    const double t_per_day = 2 * header.items[item].n_intervals / header.days_per_record;
    Basis slopes;
    fill_derivatives(slopes, values, 1, series.count, series.t);
    state.velocity = series.sum(slopes) * (unit * t_per_day);
    if (order < JplOrder::kAcceleration)
        return state;

    Basis curvatures;
    fill_derivatives(curvatures, slopes, 2, series.count, series.t);
    state.acceleration = series.sum(curvatures) * (unit * t_per_day * t_per_day);
    return state;
}

const JplState& sun_state(JplEphemeris& ephemeris, JplOrder order) {
    // Only the same order will do: a state of higher order would hand back derivatives that were
    // not asked for, and those must be 0.
    if (ephemeris.sun_order != order) {
        ephemeris.sun = evaluate_item(ephemeris, kJplItemSun, order);
        ephemeris.sun_order = order;
    }
    return ephemeris.sun;
}

JplState earth_or_moon_state(const JplEphemeris& ephemeris, int body, JplOrder order) {
    // The Moon's part of the joint mass, about 0.012 for a ratio near 81.3. The Earth lies that
    // share of the Earth-Moon vector behind the barycentre, the Moon the remainder ahead.
    const double moon_share = 1 / (1 + ephemeris.file.header.earth_moon_mass_ratio);
    return add_scaled(evaluate_item(ephemeris, kJplItemEarthMoonBarycentre, order),
                      body == kJplEarth ? -moon_share : 1 - moon_share,
                      evaluate_item(ephemeris, kJplItemMoon, order));
}

JplState barycentric_state(JplEphemeris& ephemeris, int body, JplOrder order) {
    switch (body) {
        case kJplSolarSystemBarycentre:
            return {};
        case kJplSun:
            return sun_state(ephemeris, order);
        case kJplEarthMoonBarycentre:
            return evaluate_item(ephemeris, kJplItemEarthMoonBarycentre, order);
        case kJplEarth:
        case kJplMoon:
            return earth_or_moon_state(ephemeris, body, order);
        default:
            return evaluate_item(ephemeris, body - 1, order);
    }
}

JplState relative_state(JplEphemeris& ephemeris, int target, int centre, JplOrder order) {
    // Taken directly, the geocentric Moon loses no digits to the Earth's distance from the Sun.
    if (target == kJplMoon && centre == kJplEarth)
        return evaluate_item(ephemeris, kJplItemMoon, order);
    if (target == kJplEarth && centre == kJplMoon)
        return add_scaled({}, -1, evaluate_item(ephemeris, kJplItemMoon, order));
    return add_scaled(barycentric_state(ephemeris, target, order), -1,
                      barycentric_state(ephemeris, centre, order));
}

bool is_body(int number) {
    return number >= 1 && number <= kJplEarthMoonBarycentre;
}

}  // namespace

JplResult jpl_interpolate(JplEphemeris& ephemeris, double jd, int item, JplOrder order, bool barycentric) {
    if (item < 0 || item >= kJplItemCount || ephemeris.file.header.items[item].n_coefficients == 0)
        return {JplStatus::kItemAbsent};
    const JplStatus status = move_cursor(ephemeris, jd);
    if (status != JplStatus::kOk || order == JplOrder::kNone)
        return {status};
    const JplState state = evaluate_item(ephemeris, item, order);
    // The Moon's item is geocentric and those after it are not planets, so the Sun is not taken
    // off.
    if (barycentric || item > kJplItemPluto)
        return {status, state};
    return {status, add_scaled(state, -1, sun_state(ephemeris, order))};
}

JplStatus jpl_planet_positions(JplEphemeris& ephemeris, double jd, std::span<Vec3, kJplMoon> positions) {
    if (const JplStatus status = move_cursor(ephemeris, jd); status != JplStatus::kOk)
        return status;
    const double unit = 1 / ephemeris.file.header.km_per_au;
    const BodySeries bodies(ephemeris);
    const Vec3 sun = bodies.sum(kJplItemSun) * unit;
    for (int item = 0; item < kJplItemMoon; ++item)
        positions[item] = bodies.sum(item) * unit - sun;
    positions[kJplItemMoon] = bodies.sum(kJplItemMoon) * unit;
    return JplStatus::kOk;
}

JplResult jpl_body_state(JplEphemeris& ephemeris, double jd, int target, int centre, JplOrder order) {
    // These four map in order onto the items from the nutations on; the centre is ignored and the
    // units stay as filed.
    if (target >= kJplNutations && target <= kJplTtMinusTdb)
        return jpl_interpolate(ephemeris, jd, kJplItemNutations + target - kJplNutations, order, true);
    // Settled before the numbers or the date are checked, so a body relative to itself is zero
    // even outside the span.
    if (target == centre || order == JplOrder::kNone)
        return {};
    if (!is_body(target) || !is_body(centre))
        return {JplStatus::kBadBody};
    if (const JplStatus status = move_cursor(ephemeris, jd); status != JplStatus::kOk)
        return {status};
    return {JplStatus::kOk, relative_state(ephemeris, target, centre, order)};
}

}  // namespace zelvanor
