#pragma once
/// The storage of the planet cache. A repeated integration asks for the same times in the same order, so
/// rows are kept in the order of their first use: most requests find their row close to where the last one
/// did, and never touch the hash table.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "lib/frames/vector3.h"
#include "lib/support/huge_page_vector.h"

namespace zelvanor {

/// Rows of the answers for `Bodies` consecutive bodies at one time. At `MaxRows`, a power of two, the table
/// empties itself.
template <size_t Bodies, size_t MaxRows>
class AnswerTable {
public:
    static constexpr size_t kSlotsPerRow = 2;

    struct Row {
        std::uint64_t jd_bits = 0;
        int first_body = 0;
        std::uint32_t known = 0;  ///< one bit per answer
        std::array<Vec3, Bodies> answers{};
    };

    std::int64_t n_answers = 0;  ///< counted by whoever fills the rows

    /// The most that the table ever holds: its rows and the slots that lead to them.
    static constexpr size_t kMostBytes = MaxRows * (sizeof(Row) + kSlotsPerRow * sizeof(std::uint32_t));

    /// A new row has nothing known. The reference lasts until the next call.
    Row& row_for(int first_body, double jd) {
        const auto jd_bits = std::bit_cast<std::uint64_t>(jd);
        // The stages of a Runge-Kutta step are not in time order, and its end is asked for again.
        for (const int offset : {1, 0, -1, 2})
            if (const size_t row = last_row_ + offset; row < rows_.size() && holds(row, first_body, jd_bits))
                return rows_[last_row_ = row];
        return rows_[last_row_ = find_or_add_row(first_body, jd_bits)];
    }

private:
    static constexpr size_t kFewestSlots = 1 << 14;
    static_assert(std::has_single_bit(MaxRows));

    bool holds(size_t row, int first_body, std::uint64_t jd_bits) const {
        return rows_[row].jd_bits == jd_bits && rows_[row].first_body == first_body;
    }

    /// A slot holds its row's number + 1 in its low bits, or 0, and bits of the row's hash above them: the
    /// slot of another row is mostly told apart without reading that row.
    static constexpr int kRowBits = std::bit_width(MaxRows);
    static constexpr std::uint32_t kRowMask = (std::uint32_t{1} << kRowBits) - 1;
    static_assert(kRowBits <= 24, "too few bits of the hash would be left in a slot");

    struct Probe {
        std::uint32_t& slot;  ///< the one that leads to the row, or the empty one that would
        std::uint32_t hash_bits;
    };

    Probe probe(int first_body, std::uint64_t jd_bits) {
        constexpr std::uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
        const std::uint64_t mixed = ((jd_bits ^ jd_bits >> 32) * kGoldenRatio + first_body) * kGoldenRatio;
        // The top bits choose the slot, and bits below them are kept in it.
        const auto hash_bits = static_cast<std::uint32_t>(mixed >> 8) & ~kRowMask;
        size_t slot = mixed >> (64 - std::countr_zero(slots_.size()));
        for (;; slot = (slot + 1) & (slots_.size() - 1)) {
            const std::uint32_t content = slots_[slot];
            if (content == 0 ||
                ((content & ~kRowMask) == hash_bits && holds((content & kRowMask) - 1, first_body, jd_bits)))
                return {slots_[slot], hash_bits};
        }
    }

    void make_room() {
        rows_.reserve(MaxRows);  // costs no memory until it is used
        if (rows_.size() == MaxRows) {
            rows_.clear();
            n_answers = 0;
        }
        slots_ = {};  // before the larger one is taken
        slots_.resize(std::max(2 * kSlotsPerRow * rows_.size(), kFewestSlots));
        for (std::uint32_t row = 0; row < rows_.size(); ++row) {
            const Probe probed = probe(rows_[row].first_body, rows_[row].jd_bits);
            probed.slot = probed.hash_bits | (row + 1);
        }
    }

    /// Out of line, so that a look-up that finds its row near the last stays small enough to be inlined.
    [[gnu::noinline]] size_t find_or_add_row(int first_body, std::uint64_t jd_bits) {
        if (kSlotsPerRow * rows_.size() == slots_.size())
            make_room();
        const Probe probed = probe(first_body, jd_bits);
        if (probed.slot == 0) {
            Row& row = rows_.emplace_back();
            row.jd_bits = jd_bits;
            row.first_body = first_body;
            probed.slot = probed.hash_bits | static_cast<std::uint32_t>(rows_.size());
        }
        return (probed.slot & kRowMask) - 1;
    }

    HugePageVector<Row> rows_;
    /// Open addressing. Small beside the rows, and rebuilt as it grows: on huge pages it would cost a whole
    /// page of zeros at the start.
    std::vector<std::uint32_t> slots_;
    size_t last_row_ = 0;
};

}  // namespace zelvanor
