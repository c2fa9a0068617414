#include "dictionary/Pattern.h"

#include <algorithm>

int Pattern::Add(const PatternProgram& item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found != items_.end()) return static_cast<int>(found - items_.begin());
    if (Count() >= kCapacity) return -1;
    items_.push_back(item);
    return Count() - 1;
}
