#include "platform/SystemQueries.h"

#include <algorithm>

namespace platform {
namespace {
SystemQueries gQueries;

long long Overlap(const ScreenArea& a, const ScreenArea& b) {
    const long long width = std::min<long long>(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long height = std::min<long long>(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}
}  // namespace

void SetSystemQueries(const SystemQueries& queries) { gQueries = queries; }

std::optional<PrinterPaper> DefaultPrinterPaper() {
    return gQueries.defaultPaper ? gQueries.defaultPaper() : std::nullopt;
}

bool LocaleUsesUsUnits() { return gQueries.usesUsUnits && gQueries.usesUsUnits(); }

std::vector<ScreenArea> MonitorWorkAreas() {
    std::vector<ScreenArea> areas;
    if (gQueries.workAreas) areas = gQueries.workAreas();
    if (areas.empty()) areas.push_back({0, 0, 1024, 768});
    return areas;
}

bool IsPlacementOnMonitor(const ScreenArea& window) {
    if (window.width <= 0 || window.height <= 0) return false;
    long long best = 0;
    for (const ScreenArea& area : MonitorWorkAreas()) best = std::max(best, Overlap(window, area));
    return best * 8 >= static_cast<long long>(window.width) * window.height;
}

}  // namespace platform
