#pragma once

#include <string>

namespace zelvanor {

/// "Size is probably 270 to 600 meters": the diameters of an object of absolute magnitude
/// `abs_mag` for albedos of 25 and 5 percent, in round numbers.
std::string size_estimate_text(double abs_mag);

}  // namespace zelvanor
