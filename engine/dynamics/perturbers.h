#pragma once
/// The planets and satellites that act on an object at one moment.

#include <array>

#include "engine/dynamics/orbit_model.h"

namespace zelvanor {

struct Perturber {
    int body = 0;
    double mass_ratio = 0;  ///< solar masses
    Vec3 position;          ///< heliocentric, ecliptic J2000
};

/// A list that needs no allocation. Each force evaluation makes one, and zeroing its unused places would
/// cost a tenth of the evaluation.
class PerturberList {
public:
    static constexpr size_t kCapacity = kIapetus;

    PerturberList() {}  // NOLINT: the union member stays uninitialised
    void add(const Perturber& perturber) { perturbers_[count_++] = perturber; }
    const Perturber* begin() const { return perturbers_.data(); }
    const Perturber* end() const { return begin() + count_; }
    size_t size() const { return count_; }

private:
    union {
        std::array<Perturber, kCapacity> perturbers_;
    };
    size_t count_ = 0;  // not an int, which the bodies' numbers could alias
};

/// The bodies of `mask`, less those of `self_exclusion`, for an object at a heliocentric position. Close
/// to the Earth, Jupiter or Saturn, the system is taken apart into the planet and its satellites; the
/// satellites of the two giants act only then.
PerturberList active_perturbers(PerturberMask mask, double jd, const Vec3& object);

}  // namespace zelvanor
