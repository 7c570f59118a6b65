#pragma once
/// The settings that the force model and the integrator consult in their inner loops, ready parsed.

namespace zelvanor {

/// g(r) = scale (r / r0)^-m (1 + (r / r0)^n)^-k. The defaults describe the sublimation of water ice.
struct CometLaw {
    double r0 = 2.808;  ///< AU
    double m = 2.15;
    double n = 5.093;
    double k = 4.6142;
    double scale = 1;

    double operator()(double r) const;
};

struct DynamicsSettings {
    double fixed_step = 0;  ///< days; 0 for adaptive steps
    double min_step = 0;    ///< days
    bool encke = false;
    int geo_terms = 0;  ///< negative for zonal terms only
    bool drag = true;
    CometLaw comet_law;
};

/// Parsed again whenever the settings store has changed.
const DynamicsSettings& dynamics_settings();

}  // namespace zelvanor
