#pragma once
/// The frame and units of state-vector and position ephemerides: the setting VECTOR_OPTS.

#include <string>
#include <string_view>

namespace zelvanor {

enum class VectorEquinox {
    kStandard,    ///< J2000, when none was given
    kMeanOfDate,  ///< "m"
    kTrueOfDate,  ///< "t"
    kMeanOfYear,  ///< a number
};

struct VectorOptions {
    bool ecliptic = false;
    double posn_mult = 1;  ///< units of length in an AU
    double tval = 1;       ///< units of time in a day
    VectorEquinox equinox = VectorEquinox::kStandard;
    double epoch_year = 2000;    ///< for `kMeanOfYear`
    bool had_bad_value = false;  ///< a unit was 0 or the equinox unusable; its default stands in
};

constexpr bool is_usable_vector_epoch_year(double year) {
    return year > 1700 && year < 2300;
}

/// Reads "frame,length,time,equinox", such as "1,149597870.7,86400,m". Fields may be missing from the end.
VectorOptions parse_vector_options(std::string_view text);

}  // namespace zelvanor
