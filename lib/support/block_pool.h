#pragma once
/// A pool for many small pieces that are freed together. What it hands out never moves.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zelvanor {

struct BlockPool {
    size_t block_size = 16384;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    size_t used = 0;  ///< bytes handed out from the last block
};

BlockPool block_pool_create(size_t block_size);

/// Memory aligned for pointers and doubles; the second form fills it with zeros.
void* block_pool_alloc(BlockPool& pool, size_t bytes);
void* block_pool_calloc(BlockPool& pool, size_t bytes);

/// A NUL-terminated copy of a text.
char* block_pool_copy(BlockPool& pool, std::string_view text);

/// Frees everything that was handed out, as the pool's destructor does. The pool can be used again.
void block_pool_free(BlockPool& pool);

}  // namespace zelvanor
