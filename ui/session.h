#pragma once
/// Everything that the front end keeps for one run. The lower layers get its parts as arguments.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/orbits/state_vector.h"
#include "obs/loading/object_id.h"
#include "obs/loading/observation_order.h"
#include "obs/observation.h"
#include "output/observations/residual_format.h"
#include "ui/screens/station_colors.h"
#include "ui/terminal/command_file.h"
#include "ui/terminal/mouse.h"

namespace zelvanor {

struct InputFile {
    std::string name;                       ///< of the file that `objects` were found in
    std::vector<ObjectId> objects;          ///< empty until a file has been opened
    bool keep_single_observations = false;  ///< also list objects with fewer than two observations
    bool wrote_temporary_file = false;      ///< `temp_obs_path` is ours to delete
};

enum StationLegendSize : int { kLegendOneRow = 0, kLegendNormal = 1, kLegendLarge = 2 };

struct DisplayOptions {
    int residual_format = kResidualLineFormBits;  ///< `ResidualFormat` bits
    int element_format = 0;                       ///< `ElementFormat` bits
    int element_digits = 5;
    int mpc_code_list_size = kLegendNormal;
    int n_residual_colors = 5;
    bool use_unicode_text = true;
    int menu_lines = 1;         ///< allowed; each redraw replaces it by the number used
    bool comment_view = false;  ///< the elements area shows the '#' lines of the elements file
    bool mouse_debug = false;
    ObservationOrder order = ObservationOrder::kByTime;  ///< of the list; the array stays in time order
};

inline constexpr int kFewestElementDigits = 1;
inline constexpr int kMostElementDigits = 15;

/// What the ephemeris menu shows and the settings keep.
struct EphemerisChoices {
    std::string location = "500";
    std::string start_text = "+0";
    std::string step_text = "1";
    int step_count = 20;
    std::uint64_t options = 0;  ///< EphemerisOptions
    double magnitude_limit = 22;
};

/// The observation list on the screen. A *position* is a place in that list, an *index* one in the array.
struct ListView {
    int current = 0;      ///< index of the cursor's observation; the main display clamps it after a command
    int first_shown = 0;  ///< position of the top row; clamped likewise
    int page_height = 1;  ///< rows at the last redraw, at least 1
    std::vector<int> index_at_position;  ///< as of the last redraw
};

/// What started the command that is running.
struct CommandTrigger {
    int key = 0;
    int previous_key = 0;
    int wheel = 0;  ///< lines that the wheel asked for, negative upward; 0 for a key or a click
    ScreenPoint pointer;
};

/// How far the commands that give one solution after another have got with the loaded object.
struct SolutionSteps {
    int gauss_root = 0;         ///< of Gauss's polynomial, that the next Gauss solution takes
    int circular_solution = 0;  ///< that the next circular orbit takes
    /// The last Kreutz guess took the far crossing of its line of sight, so the next takes the near one.
    bool kreutz_far_crossing = false;
    double lov_sigmas = 0;  ///< stepped along the line of variations since the load, or since 0 was asked for
};

struct Session {
    InputFile input;

    ObjectId object;                              ///< the one that is loaded
    std::vector<ObservationRecord> observations;  ///< in time order; never empty while a command runs
    StationColorTable station_colors;

    OrbitVector orbit{};
    double epoch = 0;        ///< JD (TT) of `orbit`
    double epoch_shown = 0;  ///< JD (TT) of the elements
    double r1 = 0;           ///< AU from the observer at the first real observation, for Herget's method
    double r2 = 0;           ///< the same at the last one
    std::string constraints;
    SolutionSteps steps;
    double monte_carlo_noise = 1;
    double spare_setting = 2.5;  ///< a field of SETTINGS that is only carried along

    DisplayOptions display;
    EphemerisChoices ephemeris;
    ListView list;
    CommandTrigger trigger;
    KeyRemapTable key_remaps;

    int observation_count() const { return static_cast<int>(observations.size()); }
    ObservationRecord& current_observation() { return observations[list.current]; }
    const ObservationRecord& current_observation() const { return observations[list.current]; }
};

inline bool is_selected(const ObservationRecord& obs) {
    return (obs.flags & OBS_SELECTED) != 0;
}

inline void set_selected(ObservationRecord& obs, bool selected) {
    obs.flags = selected ? obs.flags | OBS_SELECTED : obs.flags & ~OBS_SELECTED;
}

int count_selected(const Session& session);

/// Sets `r1` and `r2` from the distances that the orbit gives.
void refresh_herget_distances(Session& session);

/// For after observations were loaded, added or removed: colours their stations and lists them anew.
void note_changed_observations(Session& session);

/// Brings `index_at_position` into the order that the display options ask for.
void order_observation_list(Session& session);

int position_in_list(const Session& session, int index);

/// Puts the cursor on a row of the list, or on its nearer end.
void move_cursor_to_position(Session& session, int position);

/// Moves the cursor down the list, or up for a negative number, whatever order the list is in.
void move_cursor_by_rows(Session& session, int rows);

/// Moves the cursor forward (`step` 1) or backward (-1) in time, round the ends, to the nearest other
/// observation that qualifies. It stays, and the result is false, when there is none.
template <typename Predicate>
bool move_cursor_cyclically(Session& session, int step, Predicate qualifies) {
    const int count = session.observation_count();
    for (int distance = 1; distance < count; ++distance) {
        const int index = (session.list.current + step * distance + count) % count;
        if (qualifies(session.observations[index])) {
            session.list.current = index;
            return true;
        }
    }
    return false;
}

/// `move_cursor_cyclically` to an observation from a station.
bool move_cursor_to_station(Session& session, int step, std::string_view code);

}  // namespace zelvanor
