/*
 * Hands out pieces from the front of the newest block and starts another when the request does not
 * fit; the blocks live until the whole pool is freed.
 */
#include "lib/support/block_pool.h"

#include <algorithm>
#include <cstring>

namespace zelvanor {

BlockPool block_pool_create(size_t block_size) {
    return {block_size};
}

void* block_pool_alloc(BlockPool& pool, size_t bytes) {
    constexpr size_t kAlignment = alignof(double);
    // Rounding every size up keeps `used` a multiple of the alignment; if that is 8, 13 bytes take
    // 16.
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (pool.blocks.empty() || pool.used + bytes > pool.block_size) {
        // A request above the block size gets a block of its own length, after which the next
        // nonempty one starts a new block. Growing the vector moves the pointers, not the blocks.
        pool.blocks.emplace_back(new std::byte[std::max(bytes, pool.block_size)]);
        pool.used = 0;
    }
    std::byte* piece = pool.blocks.back().get() + pool.used;
    pool.used += bytes;
    return piece;
}

void* block_pool_calloc(BlockPool& pool, size_t bytes) {
    return std::memset(block_pool_alloc(pool, bytes), 0, bytes);
}

char* block_pool_copy(BlockPool& pool, std::string_view text) {
    auto* copy = static_cast<char*>(block_pool_alloc(pool, text.size() + 1));
    copy[text.copy(copy, text.size())] = '\0';
    return copy;
}

void block_pool_free(BlockPool& pool) {
    // Assigning an empty pool destroys the old blocks, so every pointer handed out becomes
    // invalid.
    pool = block_pool_create(pool.block_size);
}

}  // namespace zelvanor
