#pragma once
/// The way up to the elements writer, which lives above the engine. The output layer installs its
/// functions in `variant_output`; the defaults do nothing.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Receives the elements of a whole set of variants.
inline constexpr char kVariantElementsFile[] = "sr_elems.txt";

/// One call of `write_elements` with the variant flag, no constraints, and `kVariantElementsFile` in place
/// of the elements file.
struct VariantElements {
    OrbitVector orbit{};
    double epoch = 0;           ///< JD (TT) of `orbit`
    double elements_epoch = 0;  ///< JD (TT) at which the elements are wanted
    std::span<ObservationRecord> observations;
    int precision = 0;
    int element_format = 0;
    bool is_first = true;  ///< of its set: the file starts afresh, where the others append
    bool is_last = true;   ///< of its set: files that each call replaces need be written only now
};

struct VariantOutputHooks {
    void (*write_variant_elements)(const VariantElements& variant) = [](const VariantElements&) {};
    /// Sets the counts of written and of impacting variants to 0; called when an object has been read.
    void (*clear_variant_counts)() = [] {};
};
inline VariantOutputHooks variant_output;

}  // namespace zelvanor
