/*
 * Picks the screen work area for a rectangle, the one it overlaps most or else the nearest, out of
 * the toolkit's screens or the list a test has put in their place.
 */
#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "platform/ui/Testing.h"

namespace ui {

namespace {

std::optional<std::vector<Rect>>& AreasForTests() {
    static std::optional<std::vector<Rect>> areas;
    return areas;
}

long long Overlap(const Rect& a, const Rect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The squared gap between two areas: 3 across and 4 down give 25. An axis on which they meet or
// overlap counts 0.
long long Distance(const Rect& a, const Rect& b) {
    const long long dx = std::max({0, b.left - a.right, a.left - b.right});
    const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

std::vector<Rect> MonitorWorkAreas() {
    if (AreasForTests()) return *AreasForTests();
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back(Rect::FromSize(r.x(), r.y(), r.width(), r.height()));
    }
    return areas;
}

// Empty when there are no areas. Both comparisons are strict, so the earlier area wins a tie, and
// once one area overlaps, distance no longer counts.
std::optional<Rect> NearestWorkArea(const Rect& area) {
    std::optional<Rect> nearest;
    long long bestOverlap = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const Rect& work : MonitorWorkAreas()) {
        const long long overlap = Overlap(area, work);
        const long long distance = Distance(area, work);
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            nearest = work;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return nearest;
}

namespace test {

void SetMonitorWorkAreas(std::optional<std::vector<Rect>> areas) { AreasForTests() = std::move(areas); }

}  // namespace test

}  // namespace ui
