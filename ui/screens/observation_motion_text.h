#pragma once
/// The first two lines about a selected observation: its geometry and motion, or its radar echo.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// Elongation, phase angle, rates in RA and dec and the residual along the track, or with `show_ellipse` the
/// error ellipse that the fit uses. For radar, the measured delay and Doppler shift.
std::string format_geometry_line(const ObservationRecord& obs, bool show_ellipse);

/// Total rate, radial velocity, the residual across the track, and the age at `now` (JD, UTC) of a recent
/// observation. For radar, the computed delay and Doppler shift.
std::string format_motion_line(const ObservationRecord& obs, double now);

/// A rate given in arcminutes per hour, in that unit or in degrees per hour, minute or second. UTF-8.
std::string format_motion_rate(double rate);

/// A residual along the track, given in seconds: "-.250 sec", "2.50 min", "194 hr".
std::string format_along_track_time(double seconds);

/// A text that holds a decimal point without the zeros at its end, and without its first point if that is
/// then the last character.
std::string without_trailing_zeros(std::string text);

}  // namespace zelvanor
