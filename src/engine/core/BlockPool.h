#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Recycles the memory of scene objects and components by size, so building and tearing down a scene of
// thousands of them reuses the blocks of the last one instead of going through the general heap.
class BlockPool {
  public:
    static void* Allocate(std::size_t size);
    // Size must be the one the block was allocated with.
    static void Release(void* memory, std::size_t size) noexcept;

    // A standard allocator over the pool, for the shared blocks of life tokens.
    template <typename T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <typename U>
        Allocator(const Allocator<U>&) {}
        T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
        void deallocate(T* memory, std::size_t count) noexcept { Release(memory, count * sizeof(T)); }
        template <typename U>
        bool operator==(const Allocator<U>&) const {
            return true;
        }
    };
};

// A list whose storage comes from the block pool, as the scene objects' own memory does.
template <typename T>
using PooledList = std::vector<T, BlockPool::Allocator<T>>;

}  // namespace eng
