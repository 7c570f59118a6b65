#include "engine/fitting/arc_growth.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/arc_extension.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/line_of_variations.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "obs/observation_range.h"

namespace zelvanor {

double auto_arc_length() {
    const double days = setting_as_double("AUTO_ARC_LEN");
    return days == 0 ? 3650 : days;
}

void grow_arc(GrowingArc&) {}

}  // namespace zelvanor
