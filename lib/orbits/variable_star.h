#pragma once
/// The traditional designations of a constellation's variable stars: R to Z, RR to ZZ, AA to QZ (never J),
/// then V335 onward.

#include <string>
#include <string_view>

namespace zelvanor {

/// For numbers from 1 to 9999.
std::string variable_star_name(int number);

/// The number of the designation that the text starts with, or -1. The Bayer letters A to Q, a to q and u
/// get numbers above 9100.
int variable_star_number(std::string_view text);

}  // namespace zelvanor
