#pragma once

#include "obs/observation.h"

namespace zelvanor {

/// An observed value of 0 means that it was not measured.
struct RadarDetails {
    double computed_doppler = 0.;  ///< Hz, negative for a receding object
    double observed_doppler = 0.;
    double doppler_sigma = 0.;
    double freq_hz = 0.;         ///< of the transmitter
    double computed_delay = 0.;  ///< round-trip time, seconds
    double observed_delay = 0.;
    double delay_sigma = 0.;
};

/// `obs` must be a radar record with its pair of lines, and with `r`, `obj_posn` and `obj_vel`
/// computed for the moment of reflection. An unknown transmitter is shown in a box once in a run, is
/// the object's first warning whenever there is none before it, and is taken to be at the centre of the
/// Earth.
RadarDetails compute_radar_details(const ObservationRecord& obs);

/// Forgets which unknown transmitters were reported.
void release_radar_details();

}  // namespace zelvanor
