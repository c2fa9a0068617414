#include "dictionary/Pattern.h"

// The interning of the subprograms and choice lists one compile makes, so that equal ones share an
// index and the program stays within the operands it can hold.

#include <algorithm>

int Pattern::Add(const PatternProgram& item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found != items_.end()) return static_cast<int>(found - items_.begin());
    if (Count() >= kCapacity) return -1;
    items_.push_back(item);
    return Count() - 1;
}
