#pragma once
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace platform {

// Rounding and narrowing of the numbers that pass between measures in floating point and the
// integer positions, sizes and settings the documents and devices take. Two rounding rules are
// in use, and they differ only for negative halves: the layout's positions round half up, as the
// layout always has, so that a line moves by whole steps the same way on either side of zero;
// measures read from the toolkit round half away from zero, as the C library's lround does.

// -2.5 becomes -2, 2.5 becomes 3.
template <std::integral Int = int>
Int RoundHalfUp(double value) {
    return static_cast<Int>(std::floor(value + 0.5));
}

// -2.5 becomes -3, 2.5 becomes 3.
inline int RoundHalfAwayFromZero(double value) { return static_cast<int>(std::lround(value)); }

// Positions and lengths from documents may be anything up to 10^9 twips and their sums and
// products beyond; what is stored in 32 bits is kept inside them.
inline std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace platform
