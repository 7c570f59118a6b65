#pragma once
/// A vector for large tables that are reserved once and filled as time goes on. Faulting such a table in by
/// small pages can cost more than computing what it holds, above all in a virtual machine.

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <vector>

namespace zelvanor {

template <typename T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr std::align_val_t kHugePage{size_t{1} << 21};

    T* allocate(size_t count) {
        void* const memory = ::operator new(count * sizeof(T), kHugePage);
        madvise(memory, count * sizeof(T), MADV_HUGEPAGE);  // only a hint
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t /*count*/) { ::operator delete(memory, kHugePage); }

    bool operator==(const HugePageAllocator&) const = default;
};

template <typename T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace zelvanor
