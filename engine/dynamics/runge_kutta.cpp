/*
 * Advances an orbit by one explicit Runge-Kutta step and estimates the error of that step. Both
 * public functions pick a tableau at compile time and go through the same templates, which
 * integrate either the full state or, given a reference orbit, only the departure from it. Each
 * stage starts from the step's start plus the slopes found so far, asks the force model for an
 * acceleration there, and stores it for the stages after it. Nothing carries over between steps,
 * and the orbit passed in stays unchanged, so a caller can drop a result and try again with a
 * shorter step.
 */
#include "engine/dynamics/runge_kutta.h"

#include <cmath>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/reference_orbit.h"

namespace zelvanor {

// clang-format off
constexpr ButcherTableau<6> kFehlberg45Tableau = {
    .a = {{{},
           {2.L / 9},
           {1.L / 12, 1.L / 4},
           {69.L / 128, -243.L / 128, 135.L / 64},
           {-17.L / 12, 27.L / 4, -27.L / 5, 16.L / 15},
           {65.L / 432, -5.L / 16, 13.L / 16, 4.L / 27, 5.L / 144}}},
    .weights = {47.L / 450, 0, 12.L / 25, 32.L / 225, 1.L / 30, 6.L / 25},
    .embedded_weights = {1.L / 9, 0, 9.L / 20, 16.L / 45, 1.L / 12, 0}};

// Entries left out at the end of a row are zero. Stages two to five have no weight in either
// result and only serve later stages. The last stage counts in the higher order alone, so its
// whole weight of 1/4 enters the error estimate.
constexpr ButcherTableau<13> kPrinceDormand87Tableau = {
    .a = {{{},
           {1.L / 18},
           {1.L / 48, 1.L / 16},
           {1.L / 32, 0, 3.L / 32},
           {5.L / 16, 0, -75.L / 64, 75.L / 64},
           {3.L / 80, 0, 0, 3.L / 16, 3.L / 20},
           {29443841.L / 614563906, 0, 0, 77736538.L / 692538347, -28693883.L / 1125000000,
            23124283.L / 1800000000},
           {16016141.L / 946692911, 0, 0, 61564180.L / 158732637, 22789713.L / 633445777,
            545815736.L / 2771057229, -180193667.L / 1043307555},
           {39632708.L / 573591083, 0, 0, -433636366.L / 683701615, -421739975.L / 2616292301,
            100302831.L / 723423059, 790204164.L / 839813087, 800635310.L / 3783071287},
           {246121993.L / 1340847787, 0, 0, -37695042795.L / 15268766246, -309121744.L / 1061227803,
            -12992083.L / 490766935, 6005943493.L / 2108947869, 393006217.L / 1396673457,
            123872331.L / 1001029789},
           {-1028468189.L / 846180014, 0, 0, 8478235783.L / 508512852, 1311729495.L / 1432422823,
            -10304129995.L / 1701304382, -48777925059.L / 3047939560, 15336726248.L / 1032824649,
            -45442868181.L / 3398467696, 3065993473.L / 597172653},
           {185892177.L / 718116043, 0, 0, -3185094517.L / 667107341, -477755414.L / 1098053517,
            -703635378.L / 230739211, 5731566787.L / 1027545527, 5232866602.L / 850066563,
            -4093664535.L / 808688257, 3962137247.L / 1805957418, 65686358.L / 487910083},
           {403863854.L / 491063109, 0, 0, -5068492393.L / 434740067, -411421997.L / 543043805,
            652783627.L / 914296604, 11173962825.L / 925320556, -13158990841.L / 6184727034,
            3936647629.L / 1978049680, -160528059.L / 685178525, 248638103.L / 1413531060}}},
    .weights = {14005451.L / 335480064, 0, 0, 0, 0, -59238493.L / 1068277825, 181606767.L / 758867731,
                561292985.L / 797845732, -1041891430.L / 1371343529, 760417239.L / 1151165299,
                118820643.L / 751138087, -528747749.L / 2220607170, 1.L / 4},
    .embedded_weights = {13451932.L / 455176623, 0, 0, 0, 0, -808719846.L / 976000145,
                         1757004468.L / 5645159321, 656045339.L / 265891186, -3867574721.L / 1518517206,
                         465885868.L / 322736535, 53011238.L / 667516719, 2.L / 45, 0}};
// clang-format on

namespace {

// The same type as a tableau's Row, so that `increment` takes rows, weights and error weights
// alike.
template <size_t Stages>
using Weights = std::array<long double, Stages>;

// Derives the times from the rows, so they cannot disagree with the coefficients. Fehlberg's
// fourth row gives (69 - 243 + 270) / 128 = 3/4 of the step.
template <size_t Stages>
constexpr Weights<Stages> stage_times(const ButcherTableau<Stages>& tableau) {
    Weights<Stages> times{};
    for (size_t stage = 0; stage < Stages; ++stage)
        for (const long double a : tableau.a[stage])
            times[stage] += a;
    return times;
}

// Subtracting the weights beforehand gives the error in one sum, without forming two nearly equal
// states and losing digits in their difference. Fehlberg's first stage gets 47/450 - 1/9 = -1/150.
template <size_t Stages>
constexpr Weights<Stages> error_weights(const ButcherTableau<Stages>& tableau) {
    Weights<Stages> weights{};
    for (size_t stage = 0; stage < Stages; ++stage)
        weights[stage] = tableau.weights[stage] - tableau.embedded_weights[stage];
    return weights;
}

/// The states at which the slopes of a step are taken, and the accelerations found there. The slope of the
/// position is the stage's own velocity, so only the accelerations need room of their own: in extended
/// precision every copy costs as much as a multiplication.
template <size_t Count>
struct StepStages {
    StepStages() {}  // NOLINT: each stage is written before it is read, and zeroing them would cost as much
    // A union does not construct its member by itself, which is what leaves the array unwritten.
    // The two arrays need separate unions because both are in use at once.
    union {
        std::array<ExtendedState, Count> states;
    };
    union {
        std::array<Vec3L, Count> accelerations;
    };
};

/// h times the weighted sum of the first `count` slopes.
template <size_t Stages>
ExtendedState increment(const Weights<Stages>& weights, const StepStages<Stages>& stages, size_t count,
                        long double h) {
    // One vector at a time, because the x87 has too few registers for six running sums.
    const auto sum_of = [&](auto slope) {
        // For a step's first stage `count` is 0 and this starting value is the whole sum, so a new
        // Vec3L has to be zero.
        Vec3L sum;
#pragma GCC unroll 13
        // The unroll count above matches the larger tableau; one with more stages would need it
        // raised.
        for (size_t stage = 0; stage < count; ++stage)
            if (weights[stage] != 0)
                sum += weights[stage] * slope(stage);
        return h * sum;
    };
    // The explicit reference return types avoid a copy of each slope, which a plain lambda would
    // make.
    return {sum_of([&](size_t stage) -> const Vec3L& { return stages.states[stage].velocity; }),
            sum_of([&](size_t stage) -> const Vec3L& { return stages.accelerations[stage]; })};
}

/// One step of x'' = acceleration(t, (x, x')), taken as the first-order system in (x, x'). It is unrolled
/// so that the zeros of the tableau cost nothing.
template <const auto& kTableau, typename Acceleration>
[[gnu::flatten]] IntegrationStep embedded_step(long double t, const ExtendedState& start, long double h,
                                               Acceleration acceleration) {
    // Being compile-time constants, these let the unrolled loops drop the tests for zero weights.
    static constexpr auto kTimes = stage_times(kTableau);
    static constexpr auto kErrorWeights = error_weights(kTableau);
    constexpr size_t kStages = kTimes.size();

    StepStages<kStages> stages;
#pragma GCC unroll 13
    for (size_t stage = 0; stage < kStages; ++stage) {
        // Only the slopes before `stage` are read, so the stages must run in ascending order; any
        // other order would read unwritten storage.
        stages.states[stage] = start + increment(kTableau.a[stage], stages, stage, h);
        stages.accelerations[stage] = acceleration(t + kTimes[stage] * h, stages.states[stage]);
    }
    // The length is the same for steps forward and back. A NaN in this sum reaches the returned
    // error, on which `take_step` gives up.
    const ExtendedState error = increment(kErrorWeights, stages, kStages, h);
    return {start + increment(kTableau.weights, stages, kStages, h),
            std::sqrt(vec3_dot(error.position, error.position) + vec3_dot(error.velocity, error.velocity))};
}

template <const auto& kTableau>
IntegrationStep encke_step(long double t, const ElementsRecord& reference, const ExtendedOrbit& orbit,
                           long double h) {
    // The force model needs the full state, so the departure is put back on the reference first.
    // Taking off the reference's own acceleration leaves what makes the departure grow.
    const auto departure_acceleration = [&](long double jd, const ExtendedState& departure) {
        const ReferenceMotion motion = two_body_reference_state(reference, jd);
        return force_model_acceleration(jd, motion.state + departure, orbit.extra, reference.central_obj) -
               motion.acceleration;
    };
    const ExtendedState departure = orbit.state - two_body_reference_state(reference, t).state;
    IntegrationStep step = embedded_step<kTableau>(t, departure, h, departure_acceleration);
    // The reference has moved on during the step, so it is taken at `t + h` here. The error needs
    // no such correction: the same reference would be added to both orders and cancel in their
    // difference.
    step.state = step.state + two_body_reference_state(reference, t + h).state;
    return step;
}

template <const auto& kTableau>
IntegrationStep runge_kutta_step(long double t, const ElementsRecord* reference, const ExtendedOrbit& orbit,
                                 long double h) {
    if (reference)
        return encke_step<kTableau>(t, *reference, orbit, h);
    return embedded_step<kTableau>(t, orbit.state, h, [&](long double jd, const ExtendedState& state) {
        return force_model_acceleration(jd, state, orbit.extra);
    });
}

}  // namespace

IntegrationStep fehlberg_45_step(long double t, const ElementsRecord* reference, const ExtendedOrbit& orbit,
                                 long double h) {
    return runge_kutta_step<kFehlberg45Tableau>(t, reference, orbit, h);
}

// Costs thirteen force evaluations a step against Fehlberg's six. With a reference orbit, that
// orbit is evaluated fifteen times: once a stage, and once at each end of the step.
IntegrationStep prince_dormand_87_step(long double t, const ElementsRecord* reference,
                                       const ExtendedOrbit& orbit, long double h) {
    return runge_kutta_step<kPrinceDormand87Tableau>(t, reference, orbit, h);
}

}  // namespace zelvanor
