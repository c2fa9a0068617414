/*
 * Compares, joins and prints runs given by two end cells and a step. The code relies on one step
 * being 0 and the other 1 or -1, with the ends in the order the step runs; Contains reads the step
 * to tell which end is lower, and Covers and Merge build on it. FormatExtent takes its letter from
 * a pair shared by the whole process.
 */
#include "document/Extent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

// The arithmetic of straight runs of cells (containment, merging, reversing, length) and their
// text as shown in status texts and messages, with the direction letters the program's strings set.

namespace {
std::string& AxisLetterStore() {
    static std::string letters = "XY";
    return letters;
}

bool Between(int low, int value, int high) { return low <= value && value <= high; }
}  // namespace

bool Extent::SameCells(const Extent& other) const {
    if (*this == other) return true;
    Extent reversed = other;
    reversed.Reverse();
    return *this == reversed;
}

void Extent::Reverse() {
    std::swap(x1, x2);
    std::swap(y1, y2);
    dx = -dx;
    dy = -dy;
}

void Extent::Normalise() {
    if (dx < 0 || dy < 0) Reverse();
}

bool Extent::Contains(int x, int y) const {
    if (dx == 1) return Between(x1, x, x2) && y == y1;
    if (dx == -1) return Between(x2, x, x1) && y == y1;
    if (dy == 1) return Between(y1, y, y2) && x == x1;
    return Between(y2, y, y1) && x == x1;
}

bool Extent::Covers(const Extent& other) const {
    return dx == other.dx && dy == other.dy && Contains(other.x1, other.y1) && Contains(other.x2, other.y2);
}

bool Extent::Merge(const Extent& other) {
    const bool across = dy == 0;
    if (across != (other.dy == 0)) return false;
    if (across ? y1 != other.y1 : x1 != other.x1) return false;
    // The runs must share a cell: 0 to 2 and 2 to 5 become 0 to 5, but 0 to 2 and 3 to 5 stay
    // apart. Testing both ways round also catches a run lying wholly inside the other.
    const bool touching = Contains(other.x1, other.y1) || Contains(other.x2, other.y2) || other.Contains(x1, y1) ||
                          other.Contains(x2, y2);
    if (!touching) return false;
    const bool backward = dx < 0 || dy < 0;
    if (across) {
        const int low = std::min({x1, x2, other.x1, other.x2});
        const int high = std::max({x1, x2, other.x1, other.x2});
        x1 = backward ? high : low;
        x2 = backward ? low : high;
    } else {
        const int low = std::min({y1, y2, other.y1, other.y2});
        const int high = std::max({y1, y2, other.y1, other.y2});
        y1 = backward ? high : low;
        y2 = backward ? low : high;
    }
    return true;
}

// One coordinate is equal at both ends and cancels out: x 2 to 5 at y 3 gives |5 - 8| + 1 = 4.
int Extent::Length() const { return std::abs(x1 + y1 - x2 - y2) + 1; }

std::string FormatExtent(const Extent& e, bool withLength) {
    char buffer[96];
    const char letter = AxisLetters()[e.dy == 0 ? 0 : 1];
    // Row comes before column, each raised by 1: y 2 with x 0 to 4 prints as (3,1)-(3,5) and the
    // across letter.
    int n = std::snprintf(buffer, sizeof buffer, "(%d,%d)-(%d,%d)%c", e.y1 + 1, e.x1 + 1, e.y2 + 1, e.x2 + 1, letter);
    if (withLength) std::snprintf(buffer + n, sizeof buffer - n, " (%d)", e.Length());
    return buffer;
}

const std::string& AxisLetters() { return AxisLetterStore(); }

void SetAxisLetters(char across, char down) { AxisLetterStore() = {across, down}; }

void ResetAxisLetters() { AxisLetterStore() = "XY"; }
