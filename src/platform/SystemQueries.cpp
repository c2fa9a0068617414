/*
 * Each query goes through one process-wide table of function pointers, and an entry left null
 * selects a built-in answer here. Installing a table replaces the whole of the earlier one, so it
 * has to come before the queries that depend on it. A placement check picks one work area first,
 * by overlap and then by distance, and measures the window against that area alone.
 */
#include "platform/SystemQueries.h"

// The engine's view of paper, units, screens and date formats, answered by the window layer once it
// starts; the placement checks work in 64 bits because stored window rectangles come from a settings
// file.

#include <algorithm>
#include <ctime>
#include <limits>

namespace platform {
namespace {
SystemQueries gQueries;

// Edges in 64 bits: stored placements come from a settings file and may hold any number.
struct Edges {
    long long left, top, right, bottom;
    // The right and bottom sums read members already set, so left and top must stay declared
    // first.
    explicit Edges(const ScreenArea& a) : left(a.left), top(a.top), right(left + a.width), bottom(top + a.height) {}
};

long long Overlap(const Edges& a, const Edges& b) {
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// Squared gap between the rectangles, 0 on an axis where they touch or overlap: gaps of 30 and 40
// give 2500.
long long Distance(const Edges& a, const Edges& b) {
    const long long dx = std::max({0LL, b.left - a.right, a.left - b.right});
    const long long dy = std::max({0LL, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}
}  // namespace

void SetSystemQueries(const SystemQueries& queries) { gQueries = queries; }

std::optional<PrinterPaper> DefaultPrinterPaper() {
    return gQueries.defaultPaper ? gQueries.defaultPaper() : std::nullopt;
}

std::string LocalDateTimeText(std::int64_t secondsSinceEpoch) {
    if (gQueries.localDateTime) return gQueries.localDateTime(secondsSinceEpoch);
    const auto seconds = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return {};
    char text[100];
    // strftime returns 0 when the text does not fit, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%A, %d %B %Y %H:%M:%S", &local);
    return std::string(text, length);
}

bool LocaleUsesUsUnits() { return gQueries.usesUsUnits && gQueries.usesUsUnits(); }

std::vector<ScreenArea> MonitorWorkAreas() {
    std::vector<ScreenArea> areas;
    if (gQueries.workAreas) areas = gQueries.workAreas();
    // NearestWorkArea takes front() unchecked and relies on this entry.
    if (areas.empty()) areas.push_back({0, 0, 1024, 768});
    return areas;
}

ScreenArea NearestWorkArea(const ScreenArea& window) {
    const Edges edges(window);
    const std::vector<ScreenArea> areas = MonitorWorkAreas();
    ScreenArea nearest = areas.front();
    long long bestOverlap = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const ScreenArea& area : areas) {
        const long long overlap = Overlap(edges, Edges(area));
        const long long distance = Distance(edges, Edges(area));
        // Once an area overlaps, distance no longer counts; on a tie the earlier area stays.
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            nearest = area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return nearest;
}

bool IsPlacementOnMonitor(const ScreenArea& window) {
    if (window.width <= 0 || window.height <= 0) return false;
    const Edges w(window);
    const Edges work(NearestWorkArea(window));
    // For a width of 800 on a work area from 0 to 1024, left must be between -699 and 923.
    const long long w8 = window.width / 8;
    const long long h8 = window.height / 8;
    return w.left < work.right - w8 && w.top < work.bottom - h8 && work.left + w8 < w.right && work.top + h8 < w.bottom;
}

}  // namespace platform
