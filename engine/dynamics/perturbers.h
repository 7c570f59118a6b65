#pragma once
/// The planets and satellites that act on an object at one moment.

#include <array>

#include "engine/dynamics/orbit_model.h"
#include "lib/support/fatal.h"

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

    /// Fills a list from its start. Its cursor stays in a register while the list is built, where the
    /// list's own count would go through memory at every perturber.
    class Appender {
    public:
        explicit Appender(PerturberList& list) : list_(list), next_(list.perturbers_.data()) {}
        ~Appender() { list_.count_ = static_cast<size_t>(next_ - list_.perturbers_.data()); }
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        void add(const Perturber& perturber) {
            ZELVANOR_ASSERT(next_ < list_.perturbers_.data() + kCapacity);
            *next_++ = perturber;
        }

    private:
        PerturberList& list_;
        Perturber* next_;
    };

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
