#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the engine asks of the system about paper, units, screens and the user's date formats. The
// window layer installs the answers at start-up; without them the engine sees no printer, metric
// units, one 1024 x 768 screen and a fixed long date and time.

// The default printer's paper as a printer's device settings hold it: which fields are known,
// the paper code, the orientation (1 portrait, 2 landscape) and the paper's size in tenths of
// a millimetre.
struct PrinterPaper {
    static constexpr unsigned kOrientation = 0x1;
    static constexpr unsigned kPaperSize = 0x2;
    static constexpr unsigned kPaperLength = 0x4;
    static constexpr unsigned kPaperWidth = 0x8;

    unsigned fields = 0;
    int paperSize = 0;
    int orientation = 1;
    int paperWidth = 0;
    int paperLength = 0;

    bool operator==(const PrinterPaper&) const = default;
};

// A rectangle of the desktop in pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenArea&) const = default;
};

struct SystemQueries {
    std::optional<PrinterPaper> (*defaultPaper)() = nullptr;
    bool (*usesUsUnits)() = nullptr;
    std::vector<ScreenArea> (*workAreas)() = nullptr;  // the primary screen's first
    std::string (*localDateTime)(std::int64_t secondsSinceEpoch) = nullptr;
};
void SetSystemQueries(const SystemQueries& queries);

std::optional<PrinterPaper> DefaultPrinterPaper();
// A moment in local time as the user's long date format, one blank, and the user's time format.
std::string LocalDateTimeText(std::int64_t secondsSinceEpoch);
// True when the user's locale measures in inches (the U.S. system).
bool LocaleUsesUsUnits();
// The work areas of the screens (the desktop less task bars), the primary screen's first; never empty.
std::vector<ScreenArea> MonitorWorkAreas();
// The work area of the monitor nearest to the window: the one it overlaps most, else the closest.
ScreenArea NearestWorkArea(const ScreenArea& window);
// Whether a stored window rectangle lies far enough on a monitor to be used: a size above 0, and
// more than an eighth of its width and of its height inside the nearest work area on every side.
bool IsPlacementOnMonitor(const ScreenArea& window);

}  // namespace platform
