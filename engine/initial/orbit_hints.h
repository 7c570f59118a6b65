// The hints file holds what the columns of a stored-orbit table cannot: one line per object with
// its packed designation and then " p=<hex mask>", " model=<hex code>", " A<k>=<value>" and
// " Constraint=<text>" as they apply. The word "ignore" disables the object's stored orbits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

inline constexpr char kHintsFile[] = "hints.txt";

struct OrbitHint {
    static constexpr int kMaxExtraParams = 5;

    bool ignore = false;
    std::optional<unsigned> perturbers;
    std::optional<unsigned> model;
    std::array<double, kMaxExtraParams> extra_params{};
    int n_extra_params = 0;  ///< the highest k of an " A<k>=" item
};

/// The hint for the object whose packed designation (or packed number) is `key`, from "hints.txt"
/// or else "hints.def". An object without a line gets an empty hint.
OrbitHint find_orbit_hint(std::string_view key);

/// The hint line for `orbit` under the current force model and perturbers; empty when a table
/// line says everything.
std::string format_orbit_hint(std::string_view packed_id, const OrbitVector& orbit,
                              std::string_view constraint);

/// Makes `line` the object's line in "hints.txt"; an empty `line` removes it. False when the file
/// had to change and could not be written.
bool store_orbit_hint(std::string_view packed_id, std::string_view line);

}  // namespace zelvanor
