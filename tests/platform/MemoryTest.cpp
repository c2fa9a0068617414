#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using platform::AllocateLarge;
using platform::FreeLarge;
using platform::kLargeBufferBytes;
using platform::LargeBufferAllocator;

// Sizes around the large pages' and a size that is none of their multiples: each comes zeroed and
// every byte of it, the last included, can be written and read back.
TEST(LargeMemory, ABufferComesZeroedAndHoldsEveryByteAskedFor) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    for (const std::size_t bytes : {kLargeBufferBytes, 2 * kMegabyte - 1, 2 * kMegabyte, 5 * kMegabyte + 3}) {
        auto* memory = static_cast<unsigned char*>(AllocateLarge(bytes));
        ASSERT_NE(memory, nullptr) << bytes;
        EXPECT_TRUE(std::all_of(memory, memory + bytes, [](unsigned char b) { return b == 0; })) << bytes;
        for (std::size_t k = 0; k < bytes; ++k) memory[k] = static_cast<unsigned char>(k * 7);
        bool same = true;
        for (std::size_t k = 0; k < bytes; ++k) same = same && memory[k] == static_cast<unsigned char>(k * 7);
        EXPECT_TRUE(same) << bytes;
        FreeLarge(memory, bytes);
    }
}

// A vector that grows from the heap's sizes past the large ones and shrinks back keeps its
// elements at every step: each block goes back the way it came.
TEST(LargeMemory, AVectorGrowingPastTheLargeSizeKeepsItsElements) {
    std::vector<std::uint32_t, LargeBufferAllocator<std::uint32_t>> values;
    constexpr std::size_t kCount = 3 * kLargeBufferBytes / sizeof(std::uint32_t);
    for (std::uint32_t k = 0; k < kCount; ++k) values.push_back(k);
    std::vector<std::uint32_t> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0u);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin(), expected.end()));
    values.resize(16);
    values.shrink_to_fit();
    EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin(), expected.begin() + 16));
}

}  // namespace
