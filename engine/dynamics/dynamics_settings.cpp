/*
 * Keeps one parsed copy of the settings store and hands out a reference to it. Each call compares
 * the store's revision with the one last parsed and reads everything again only when they differ,
 * so later changes show through a reference already held. Zero or unusable entries are replaced by
 * defaults during parsing.
 */
#include "engine/dynamics/dynamics_settings.h"

#include <algorithm>
#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kDefaultMinStepDays = 0.00001;
constexpr int kDefaultGeoTerms = 3;

/// "r0,m,n,k", of which any leading part may be given. Constants that make no law are not taken.
CometLaw parse_comet_law(std::string_view text) {
    CometLaw law;
    for (double* constant : {&law.r0, &law.m, &law.n, &law.k}) {
        // The text "1.5,2" sets r0 to 1.5 and m to 2, then stops for want of a comma; n and k keep
        // their defaults.
        const std::optional<double> value = take_double(text);
        *constant = value.value_or(*constant);
        if (!value || !text.starts_with(','))
            break;
        text.remove_prefix(1);
    }
    // Zero, subnormal, infinite and NaN values fail here, because the next step divides by g(1) to
    // make the law equal 1 at 1 AU.
    if (!std::isnormal(law(1)))
        law = {};
    law.scale = 1 / law(1);
    return law;
}

DynamicsSettings read_dynamics_settings() {
    const double min_step = setting_as_double("MIN_STEPSIZE") / kSecondsPerDay;
    const int geo_terms = setting_as_int("GEO_TERMS");
    return {.fixed_step = std::max(setting_as_double("FIXED_STEPSIZE"), 0.),
            .min_step = min_step > 0 ? min_step : kDefaultMinStepDays,
            .encke = setting_as_int("ENCKE") != 0,
            .geo_terms = geo_terms != 0 ? geo_terms : kDefaultGeoTerms,
            .drag = !get_setting("DRAG_SHUTOFF").starts_with('1'),
            .comet_law = parse_comet_law(get_setting("COMET_CONSTANTS"))};
}

}  // namespace

double CometLaw::operator()(double r) const {
    const double x = r / r0;
    return scale * std::pow(x, -m) * std::pow(1 + std::pow(x, n), -k);
}

const DynamicsSettings& dynamics_settings() {
    static DynamicsSettings settings;
    static unsigned revision = 0;
    if (revision != settings_revision()) {
        settings = read_dynamics_settings();
        revision = settings_revision();
    }
    return settings;
}

}  // namespace zelvanor
