#pragma once
/// From an orbit to an ephemeris file and the files that go with it.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"
#include "output/ephemeris/ephemeris_options.h"

namespace zelvanor {

/// The usual name of the file, before `make_process_file_name`.
inline constexpr std::string_view kEphemerisFileName = "ephemeri.txt";

inline constexpr double kDefaultEphemerisMagnitudeLimit = 22;

struct EphemerisRequest {
    std::string file_name;  ///< in the configuration directory, unless it holds a '/'
    /// At least one, the nominal orbit first. The others give the sigma columns: a second one alone lies
    /// one sigma away, and more are a sample of the possible orbits.
    std::span<const OrbitVector> orbits;
    double epoch = 0;  ///< JD (TT) of all the orbits
    /// They give the object's name and brightness, and must hold the distances of the nominal orbit.
    std::span<ObservationRecord> observations;
    /// UTC; but TT for vectors and elements, and while the setting TT_EPHEMERIS is not empty.
    double start_jd = 0;
    std::string step_text = "1d";  ///< see step_text.h
    int step_count = 0;            ///< not used for "Obs" and for a file of times
    /// Anything that `lookup_observer_station` knows; a spacecraft needs its elements in "eph_<code>.txt".
    /// "CSS" asks for the precovery search instead.
    std::string location = "500";
    EphemerisOptions options = kDefaultEphemerisOptions;
    double magnitude_limit = kDefaultEphemerisMagnitudeLimit;  ///< fainter steps are left out
};

enum class EphemerisStatus {
    kDone = 0,
    kFileError = -1,  ///< the ephemeris file could not be written, or no precovery index could be read
    kUnusableStep = -2,
    kUnknownObserver = -3,    ///< not a known location, or one whose position cannot be had
    kIntegrationFailed = -4,  ///< or interrupted; the file ends with a line that says where
    /// Between a step and the step loop only: the object has hit a body, and the ephemeris ends there with a
    /// line that says so.
    kObjectHitBody = -5,
};

/// How a run ended.
struct EphemerisOutcome {
    EphemerisStatus status = EphemerisStatus::kDone;
    /// Where the steps ended before the last, because the object met a body; in the time scale of
    /// `EphemerisRequest::start_jd`.
    std::optional<double> early_end_jd{};
    /// The object met a body on the way to the first step, or there was none: no step was written.
    bool no_step_reached = false;
};

/// Writes the ephemeris. Observables and fake astrometry also leave "alt_eph.txt", "ephemeri.json",
/// "combined.json" and the OFFSET_FILES lists; element ephemerides leave the elements file and its
/// siblings as of the last step. A side file that cannot be written is reported and skipped.
EphemerisOutcome make_station_ephemeris(const EphemerisRequest& request);

/// The same, for a caller that needs only its status.
EphemerisStatus write_station_ephemeris(const EphemerisRequest& request);

/// What a vector ephemeris covers, as JDs: from its first step to its last, or to where the object met a
/// body.
struct VectorSpan {
    double start_jd = 0;
    double end_jd = 0;
};

/// Appends to a finished vector ephemeris when it was made, its span unless it wrote no step, its frame and
/// the elements file.
void write_vector_file_header(FILE* file, const std::optional<VectorSpan>& span);

/// True for a known location that is not the centre of its body.
bool station_is_topocentric(std::string_view location);

}  // namespace zelvanor
