#pragma once
/// The storage of the planet cache. A repeated integration asks for the same times in the same order, so
/// rows are kept in the order of their first use: most requests find their row close to where the last one
/// did, and never touch the hash table.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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

    /// The slot that leads to the row, or the empty one that would.
    std::uint32_t& slot_for(int first_body, std::uint64_t jd_bits) {
        constexpr std::uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
        const std::uint64_t mixed = (jd_bits ^ jd_bits >> 32) * kGoldenRatio + first_body;
        size_t slot = mixed * kGoldenRatio >> (64 - std::countr_zero(slots_.size()));
        while (slots_[slot] != 0 && !holds(slots_[slot] - 1, first_body, jd_bits))
            slot = (slot + 1) & (slots_.size() - 1);
        return slots_[slot];
    }

    void make_room() {
        rows_.reserve(MaxRows);  // costs no memory until it is used
        slots_.reserve(kSlotsPerRow * MaxRows);
        if (rows_.size() == MaxRows) {
            rows_.clear();
            n_answers = 0;
        }
        slots_.assign(std::max(2 * kSlotsPerRow * rows_.size(), kFewestSlots), 0);
        for (std::uint32_t row = 0; row < rows_.size(); ++row)
            slot_for(rows_[row].first_body, rows_[row].jd_bits) = row + 1;
    }

    size_t find_or_add_row(int first_body, std::uint64_t jd_bits) {
        if (kSlotsPerRow * rows_.size() == slots_.size())
            make_room();
        std::uint32_t& slot = slot_for(first_body, jd_bits);
        if (slot == 0) {
            rows_.push_back({jd_bits, first_body});
            slot = static_cast<std::uint32_t>(rows_.size());
        }
        return slot - 1;
    }

    HugePageVector<Row> rows_;
    HugePageVector<std::uint32_t> slots_;  ///< row number + 1, or 0; open addressing
    size_t last_row_ = 0;
};

}  // namespace zelvanor
