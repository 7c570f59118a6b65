/*
 * Lets the user choose the forces and the integrator. The choices live in globals such as
 * `perturber_mask`, `force_model` and `integration_tolerance`, which the commands change without
 * recomputing the orbit. Two paths also alter the session: a new force model rebuilds the orbit
 * vector and drops the covariance, and the radar answer to the J2 question thins out the
 * observations. `check_integration` tries the present choices on a copy of the orbit, so the
 * session keeps its own.
 */
#include "ui/commands/model_commands.h"

#include <algorithm>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"
#include "ui/commands/typed_numbers.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextForceModelMenu = 2060;
constexpr int kTextImpulseQuestion = 2099;
// The Moon is left out because it has a toggle of its own.
constexpr PerturberMask kAllPlanets = kPlanetsAndMoon & ~perturber_bit(kMoon);

// The menu lists the models in the order of `kForceModels`, so an index serves as an entry and
// back. A model that is not in the table gives the table's size, one past the last entry.
int force_model_entry() {
    return static_cast<int>(std::find(kForceModels.begin(), kForceModels.end(), force_model) -
                            kForceModels.begin());
}

/// Asks for the parameters of `kImpulse`. False unless the time lies among the observations.
bool ask_impulse(Session& session) {
    constexpr std::string_view kVelocityMark = "v=";
    constexpr size_t kAxes = 3;
    const std::string answer = ask_text(get_text(kTextImpulseQuestion)).value_or("");
    // Without the mark, `find` gives `npos`, which the minimum turns into the length of the
    // answer, so that the whole answer is read as the time.
    const size_t mark = std::min(answer.find(kVelocityMark), answer.size());
    const double first_jd = session.observations.front().jd;
    const ParsedTime time = parse_time_text(first_jd, trim(slice(answer, 0, mark)), kTypedDateFlags);
    // Both ends count as inside. The orbit has not been touched yet, so a refused answer leaves no
    // half-set parameters. The list must not be empty, here or at `front()` above.
    if (!time.ok() || time.jd < first_jd || time.jd > session.observations.back().jd)
        return false;
    const std::vector<double> velocity = parse_number_list(slice(answer, mark + kVelocityMark.size()));
    // Takes at most three components and ignores further numbers. When fewer are typed, the other
    // slots keep what the orbit vector already held. The time goes into the fourth slot after the
    // state.
    std::copy_n(velocity.begin(), std::min(velocity.size(), kAxes), session.orbit.begin() + kStateParams);
    session.orbit[kStateParams + kAxes] = time.jd;
    return true;
}

CommandResult keep_only_radar(Session& session) {
    // Checked before erasing, since the erasure would otherwise empty the list.
    if (std::none_of(session.observations.begin(), session.observations.end(), is_radar))
        return {"There are no radar observations"};
    std::erase_if(session.observations, [](const ObservationRecord& obs) { return !is_radar(obs); });
    note_changed_observations(session);
    return {.update_elements = true};
}

}  // namespace

CommandResult choose_force_model(Session& session) {
    const std::string menu = get_text(kTextForceModelMenu);
    const std::optional<int> entry =
        choose_menu_entry(menu, force_model_entry(), kForceModels.size(),
                          {.color = kColorMenu, .prompt_help_file = "nongravs.txt"});
    if (!entry)
        return {};
    set_force_model(kForceModels[*entry]);
    // Carries over the state alone, because the slots after it held parameters of the previous
    // model.
    session.orbit = make_orbit_vector(state_of(session.orbit));
    // The covariance of the last fit is that of other parameters.
    sigma_availability = kNoSigmas;
    // While this is empty, `compute_orbital_monte_carlo` refuses to draw variants.
    eigenvects.clear();
    if (force_model == kImpulse && !ask_impulse(session))
        set_force_model(kGravityOnly);
    // The entry is looked up again, not taken from the menu's answer, so that the message names
    // the gravity-only model after a refused impulse.
    return {menu_entry_name(menu, force_model_entry())};
}

CommandResult set_comet_constants(Session&) {
    constexpr char kKey[] = "COMET_CONSTANTS";
    const std::string answer =
        ask_text(format_text("Enter comet r0, m, n, k (current values are %s):", get_setting(kKey).c_str()))
            .value_or("");
    if (!answer.empty())
        set_setting(kKey, answer);
    return {};
}

CommandResult set_j2_multiplier(Session& session) {
    const std::string answer = ask_text("J2 multiplier: ").value_or("");
    // Tested before the text is converted, so an answer that begins with "r" leaves the multiplier
    // alone.
    if (answer.starts_with('r'))
        return keep_only_radar(session);
    if (!answer.empty())
        j2_multiplier = text_to_double(answer);
    return {};
}

CommandResult toggle_planet(Session& session) {
    // Key '4' gives the number 4, and the exclusive or flips that planet's bit while the others
    // stay.
    perturber_mask ^= perturber_bit(session.trigger.key - '0');
    return {};
}

CommandResult toggle_moon(Session&) {
    perturber_mask ^= perturber_bit(kMoon);
    return {};
}

CommandResult toggle_all_planets(Session&) {
    // Replaces the whole mask, so the bits of other perturbers are lost too. With all planets and
    // the Moon on, the first call leaves just the planets and the second leaves nothing.
    perturber_mask = perturber_mask == kAllPlanets ? 0 : kAllPlanets;
    return {};
}

CommandResult toggle_asteroids(Session&) {
    perturber_mask ^= kAsteroidPerturbers;
    return {"Asteroids toggled", (perturber_mask & kAsteroidPerturberBit) != 0};
}

CommandResult use_automatic_perturbers(Session&) {
    perturber_mask = kAutomaticPerturbers;
    return {};
}

CommandResult switch_integrator(Session&) {
    integration_method = integration_method == kFehlberg45 ? kPrinceDormand87 : kFehlberg45;
    return {integration_method == kFehlberg45 ? "Using RKF" : "Using PD89"};
}

CommandResult set_integration_tolerance(Session&) {
    const double tolerance =
        ask_number(format_text("Integration tolerance: (currently %.4g)", integration_tolerance)).value_or(0);
    // A cancelled prompt arrives here as 0 and, like a negative number, keeps the old tolerance.
    if (tolerance > 0)
        integration_tolerance = tolerance;
    return {};
}

CommandResult toggle_all_reasonable(Session&) {
    return flip_switch(all_orbits_reasonable, "'All reasonable'");
}

CommandResult check_integration(Session& session) {
    constexpr unsigned long kNanosecondsPerSecond = 1'000'000'000;
    const std::optional<std::string> answer = ask_text("Time span: ");
    if (!answer)
        return {};
    // A negative span is allowed and integrates backwards first: -30 goes to 30 days before the
    // epoch and returns.
    const double far_jd = session.epoch + text_to_double(*answer);
    if (!allowed_jd_range.contains(far_jd))
        return {"That span leaves the range of the setting TIME_RANGE"};

    const auto start_ns = current_time_ns();
    OrbitVector orbit = session.orbit;
    // Each leg updates `orbit` in place, so the second starts from the result of the first. If the
    // first fails, the second is not tried.
    if (propagate_orbit_double(orbit, session.epoch, far_jd) != kIntegrationDone ||
        propagate_orbit_double(orbit, far_jd, session.epoch) != kIntegrationDone)
        return {"The integration did not finish"};
    const unsigned long elapsed_ns = current_time_ns() - start_ns;
    const double change = vec3_length(position_of(orbit) - position_of(session.orbit));
    // The time covers both legs. Padding to nine digits keeps the leading zeros of the fraction:
    // 2050000000 ns gives 2 and 50000000, printed as 2.050000000.
    return {format_text("Change = %.3e AU = %.3e km; %lu.%09lu seconds JD %.4f to %.4f", change,
                        change * kKmPerAu, elapsed_ns / kNanosecondsPerSecond,
                        elapsed_ns % kNanosecondsPerSecond, session.epoch, far_jd)};
}

}  // namespace zelvanor
