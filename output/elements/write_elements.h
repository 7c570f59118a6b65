// From an orbit to the elements file and the files that are kept in step with it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"
#include "output/elements/element_format.h"

namespace zelvanor {

/// Result of `write_elements`: 0 for an ordinary orbit, `kNoElements`, or the warning bits.
enum ElementsResult : int {
    kNoElements = -1,
    kElementsTooHyperbolic = 1,  ///< heliocentric e above 1.2, and not known to be interstellar
    kElementsTooDistant = 2      ///< heliocentric q above 90 AU
};

/// The orbit of the last `write_elements`, for the links of the pseudo-MPEC page.
struct SavedPageState {
    StateVector state{};  ///< heliocentric ecliptic J2000, AU and AU/day
    double abs_mag = 0.;
    double slope = 0.;  ///< G, or K for a comet
    double epoch = 0.;  ///< JD (TT)
};
inline SavedPageState saved_page_state;

/// While set, `write_elements` also keeps a freshly fitted orbit for re-use ("orbits.sof").
inline bool save_orbit_requested = false;

enum class SaveOutcome { kSaved, kNoCovariance, kFileError };
/// What became of the last such request.
inline SaveOutcome save_orbit_outcome = SaveOutcome::kNoCovariance;

/// The elements file, before `make_process_file_name`; it lies in the configuration directory.
inline std::string elements_file_name = "elements.txt";
/// While set, each orbit's text follows the one before instead of replacing it.
inline bool append_to_elements_file = false;

/// Writes the elements at `output_epoch` of `orbit`, a heliocentric ecliptic J2000 state with its
/// extra parameters at `epoch` (both JD, TT), into the elements file (`elements_file_name`), and
/// brings its siblings up to date: stored-orbit tables, one-line records and JSON documents.
///
/// `observations` must hold the residuals of this orbit; their computed magnitudes are set.
/// `constraint` is the constraint text of the fit, `precision` the decimals of the angles, and
/// `element_format` a set of `ElementFormat` bits. A variant is one of a run of Monte Carlo or
/// statistical-ranging orbits, which are also collected in files of their own.
///
/// When an epoch is 0 or the orbit cannot be carried to `output_epoch`, the file says that there
/// are no elements and no sibling is touched. A file that cannot be written is reported and
/// skipped.
int write_elements(const OrbitVector& orbit, double epoch, double output_epoch,
                   std::span<ObservationRecord> observations, std::string_view constraint, int precision,
                   bool is_variant, int element_format);

/// The text of the elements file. When the last write failed, it is the text that was to be written and not
/// what an earlier orbit left there. Empty when there is neither.
std::string read_elements_text();

struct ElementTexts {
    std::string elements;     ///< the whole elements file
    std::string mpcorb_line;  ///< with its line end; empty when the orbit has no such line
};

/// What `write_elements` would put into the elements file and "mpc_fmt.txt" for an unconstrained
/// orbit at its own epoch, without writing any file: for the steps of an element ephemeris.
std::optional<ElementTexts> compose_element_texts(const OrbitVector& orbit, double epoch,
                                                  std::span<ObservationRecord> observations, int precision,
                                                  int element_format);

/// Lets the engine's variant generators write their orbits through `write_elements`.
void install_elements_writer();

/// Drops the text of an elements file that could not be written.
void release_unwritten_elements();

}  // namespace zelvanor
