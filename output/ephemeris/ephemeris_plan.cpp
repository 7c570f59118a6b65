/*
 * Works a request out into the fixed plan that the step loop and the writers read.
 * make_ephemeris_plan looks up the station, makes the schedule of steps and then narrows the
 * requested switches to those that can mean something for this type, observer and number of
 * orbits.
 */
#include "output/ephemeris/ephemeris_plan.h"

#include "lib/support/escaping.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "obs/loading/designation_names.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/station_line.h"
#include "output/ephemeris/group_sites.h"

namespace zelvanor {
namespace {

constexpr size_t kMaxNoteBytes = 200;
constexpr EphemerisOptions kSigmaSwitches = kEphemPositionSigma | kEphemRangeSigmas;

/// The geocentre, with the horizon of whichever place on the Earth suits the object best.
constexpr std::string_view kOptimalSiteCode = "Opt";

std::string make_note(const EphemerisRequest& request, std::string_view station_line) {
    std::string note = "(" + request.location + ") ";
    note += trim_trailing_blanks(station_line_name(station_line));
    if (!request.observations.empty())
        note += ": " + designation_display_name(request.observations.front().packed_id);
    return printable_text(utf8_cut(note, kMaxNoteBytes));
}

// A body's centre has no horizon of its own, but one is assumed when a group or the observations
// supply the sites, for the optimal site, and while GEO_QUANTITIES is not 0.
bool has_horizon(const EphemerisPlan& plan) {
    return !is_body_center(plan.observer) || !plan.group.empty() ||
           plan.steps.size.kind == StepKind::kObservations || plan.request.location == kOptimalSiteCode ||
           setting_as_int("GEO_QUANTITIES") != 0;
}

EphemerisOptions narrow_options(const EphemerisPlan& plan) {
    EphemerisOptions options = plan.request.options;
    if (!shows_observables(plan.type) || !has_horizon(plan))
        options &= ~kEphemSiteSwitches;
    if (!shows_observables(plan.type) || plan.request.orbits.size() < 2)
        options &= ~kSigmaSwitches;
    return options;
}

}  // namespace

EphemerisPlan make_ephemeris_plan(const EphemerisRequest& request) {
    const StationLookup found = lookup_observer_station(request.location);
    EphemerisPlan plan{request, ephemeris_type(request.options)};
    plan.steps = make_step_schedule(request);
    plan.code = slice(request.location, 0, 3);
    plan.packed_id = request.observations.empty() ? "" : request.observations.front().packed_id;
    plan.note = make_note(request, found.line);
    plan.observer_known = found.status >= 0 || found.status == kStationNameOnly;
    plan.observer = found.station;
    plan.group = read_group_sites(plan.code);
    // Reads the type, steps, observer and group, so it has to follow them; the orbits below depend
    // in turn on the narrowed switches.
    plan.options = narrow_options(plan);
    // Without a sigma switch only the nominal orbit is integrated: of 100 orbits in a request, 99
    // are then left out.
    plan.orbits = plan.has(kSigmaSwitches) ? request.orbits : request.orbits.first(1);
    plan.earth_surface_height = setting_as_double("COLLISION_ALTITUDE");
    return plan;
}

}  // namespace zelvanor
