// The sigmas of the current orbit, as the engine worded them in "covar.txt" or "monte.txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

/// The lines of the sigma file that hold a sigma, such as "sigma_q       1.2e-7 AU (18 km)".
struct SigmaTexts {
    std::vector<std::string> lines;
};

/// Reads the file that `sigma_availability` points to. Empty without sigmas or without that file.
SigmaTexts load_sigma_texts();

enum class SigmaUnit { kOwn, kKilometres };

/// The sigma on the first line with this key ("sigma_e", "Sigma_A1:", ...).
std::optional<std::string> get_sigma_text(const SigmaTexts& sigmas, std::string_view key,
                                          SigmaUnit unit = SigmaUnit::kOwn);

/// The key of the extra parameter with this index (0 for A1).
std::string extra_param_sigma_key(int index);

/// Writes " +/- " and the sigma `key` after the value that follows `label` in `line`, over the blanks that
/// stand there. A value's "km" gives way to the sigma, which is then in kilometres too. Does nothing when
/// the label or the sigma is missing.
void insert_sigma_text(std::string& line, std::string_view label, const SigmaTexts& sigmas,
                       std::string_view key);

}  // namespace zelvanor
