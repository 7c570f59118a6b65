#pragma once
/// The panel that shows how a long integration is getting on.

#include "lib/orbits/elements.h"

namespace zelvanor {

struct IntegrationProgress {
    double t0, t, t1;  ///< JDs
    double step_size;  ///< days
    int n_steps;
    int n_rejected;
    int n_doublings;  ///< in the whole run of the program
    double last_error;
    double doubling_level;
    StateVector state;
    const ElementsRecord* reference;  ///< null without Encke's method
};

/// What an integration's previous panel showed, for the rates.
struct PanelHistory {
    int n_steps = 0;  ///< 0 before the first panel
    double t = 0;
};

/// Draws the panel, unless one was drawn in this second of the wall clock. True when it was drawn.
bool show_integration_panel(const IntegrationProgress& progress, PanelHistory& history);

/// Forgets when the last panel was drawn.
void release_integration_panel();

}  // namespace zelvanor
