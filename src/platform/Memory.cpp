#include "platform/Memory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define LV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LV_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__linux__) && !defined(LV_ADDRESS_SANITIZER)
#include <sys/mman.h>
#define LV_LARGE_PAGES 1
#endif

namespace platform {

#if defined(LV_LARGE_PAGES)

namespace {
// The large pages of x86-64 and of most other systems' defaults; where they are larger the
// memory is still aligned to whole small pages, and where the system has none it keeps small ones.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
}  // namespace

void* AllocateLarge(std::size_t bytes) {
    const std::size_t size = Rounded(bytes);
    if (size < bytes || size + kLargePage < size) throw std::bad_alloc();
    // Mapped one large page over, so that the aligned part can be kept and the rest given back.
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t tail = aligned + size;
    if (start + size + kLargePage > tail) ::munmap(reinterpret_cast<void*>(tail), start + size + kLargePage - tail);
    // Refused advice leaves small pages, which work as well, only slower.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* memory, std::size_t bytes) noexcept {
    if (memory != nullptr) ::munmap(memory, Rounded(bytes));
}

#else

void* AllocateLarge(std::size_t bytes) {
    void* memory = std::calloc(bytes, 1);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void FreeLarge(void* memory, std::size_t) noexcept { std::free(memory); }

#endif

}  // namespace platform
