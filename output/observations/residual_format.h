#pragma once
/// The `residual_format` word, which chooses the form of observation and residual lines. The front end
/// keeps it between runs.

#include "lib/support/quantity_text.h"

namespace zelvanor {

enum ResidualFormat : int {
    kResidualLineFormBits = 0x3,  ///< 0 is the full line. Stored as 3; each user puts in the form it needs
    kResidualShortLine = 0x2,
    kResidualFourDigitYear = 0x4,
    kResidualTimeAndCross = 0x8,  ///< time and cross-track residuals instead of RA and dec
    kResidualMagnitudes = 0x20,
    kResidualPrecise = kMotionPrecise,
    kResidualSuperPrecise = kMotionSiPrefixes,
    kResidualComputerFriendly = kMotionSixDecimals,
    kResidualExtraColumns = 0x200,
    kResidualInSigmas = 0x400,
    kResidualTimeFormBits = 0x3800,
    kResidualRaDecFormBits = 0x1c000,
    kResidualShowDesignations = 0x20000,  ///< on the screen, in place of the sigmas
};

/// Values of the field `kResidualTimeFormBits`.
enum ResidualTimeForm : int {
    kTimeAsObserved = 0,
    kTimeAsDecimalDay = 0x800,
    kTimeAsClockTime = 0x1000,
    kTimeAsMjd = 0x1800,
};

/// Values of the field `kResidualRaDecFormBits`.
enum ResidualRaDecForm : int {
    kRaDecAsObserved = 0,
    kRaDecInDegrees = 0x4000,
    kRaDecInHoursAndDegrees = 0x8000,
    kRaDecSexagesimal = 0xc000,
};

/// Rebuilt observation lines carry the position sigmas in columns 57-65.
inline bool show_sigmas_in_obs_lines = false;

}  // namespace zelvanor
