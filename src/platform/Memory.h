#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

// Memory for buffers of megabytes that are written through soon after they are taken: mapped
// whole, aligned to the system's large pages and advised to use them where it has them, for the
// system otherwise takes a fault on every small page first written, which a virtual machine makes
// dear. The memory comes zeroed. AllocateLarge throws std::bad_alloc when it cannot map it;
// FreeLarge takes the size it was given. Under AddressSanitizer both take the ordinary allocator,
// so that its checks reach these buffers too.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* memory, std::size_t bytes) noexcept;

// Buffers from this size up are worth their own mapping; smaller ones come from the heap.
inline constexpr std::size_t kLargeBufferBytes = std::size_t{1} << 20;

// An allocator for containers that may grow to megabytes: their large blocks through
// AllocateLarge, the small ones as std::allocator gives them.
template <class T>
struct LargeBufferAllocator {
    using value_type = T;
    LargeBufferAllocator() = default;
    template <class U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < kLargeBufferBytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kLargeBufferBytes)
            std::allocator<T>().deallocate(p, n);
        else
            FreeLarge(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const LargeBufferAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
