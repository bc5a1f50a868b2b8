#include "engine/core/BlockPool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define BW_BLOCK_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BW_BLOCK_POOL_OFF 1
#endif

namespace eng {
namespace {

// Blocks come in sizes of whole granules up to LargestPooledBlock; larger ones come from the heap.
constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t LargestPooledBlock = 512;
constexpr std::size_t SizeClasses = LargestPooledBlock / Granule;
constexpr std::size_t ChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Every chunk ever carved, so blocks on a free list stay reachable memory (chunks are never returned).
std::vector<void*>& Chunks() {
    static auto* chunks = new std::vector<void*>();
    return *chunks;
}
std::mutex& ChunksMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// Each thread keeps its own free lists, so no lock is taken per block. A block freed on another thread
// than the one that made it simply joins that thread's lists.
struct ThreadBlocks {
    FreeBlock* free[SizeClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;

    void* Carve(std::size_t bytes) {
        if (static_cast<std::size_t>(end - cursor) < bytes) {
            cursor = static_cast<char*>(::operator new(ChunkBytes));
            end = cursor + ChunkBytes;
            std::lock_guard lock(ChunksMutex());
            Chunks().push_back(cursor);
        }
        void* block = cursor;
        cursor += bytes;
        return block;
    }
};

[[maybe_unused]] thread_local ThreadBlocks blocks;

[[maybe_unused]] std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / Granule;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
#ifdef BW_BLOCK_POOL_OFF
    return ::operator new(size);
#else
    if (size > LargestPooledBlock) return ::operator new(size);
    std::size_t index = ClassOf(size);
    if (FreeBlock* block = blocks.free[index]) {
        blocks.free[index] = block->next;
        // The next block of this size is read by the next allocation: fetch it while this one is used.
        if (block->next) __builtin_prefetch(block->next, 1);
        return block;
    }
    return blocks.Carve((index + 1) * Granule);
#endif
}

void BlockPool::Release(void* memory, std::size_t size) noexcept {
    if (!memory) return;
#ifdef BW_BLOCK_POOL_OFF
    (void)size;
    ::operator delete(memory);
#else
    if (size > LargestPooledBlock) {
        ::operator delete(memory);
        return;
    }
    std::size_t index = ClassOf(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = blocks.free[index];
    blocks.free[index] = block;
#endif
}

}  // namespace eng
