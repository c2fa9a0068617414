#include "layoutwindows/PageSetup.h"

// The page setup of a crossword: the document's paper settings turned into the dialog's units and
// back, so that the paper and margins the layouts paginate on are the document's own and travel
// with it.

#include <cmath>

#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"

namespace layout {

namespace {

// The paper settings count in 1/365760 of an inch.
constexpr double kUnitsPerInch = 365760.0;
constexpr double kThousandthsPerInch = 1000.0;
constexpr double kHundredthsOfMillimetrePerInch = 2540.0;
constexpr int kFirstMetricUnit = 3;  // millimetres and centimetres
// The same title from the File menu and from the Print Crossword dialog: the setter set up pages.
constexpr const char* kTitle = "Page Setup";
constexpr int kMargins[] = {MarginLeft, MarginTop, MarginRight, MarginBottom};

double DialogUnitsPerSetting(bool metric) {
    return (metric ? kHundredthsOfMillimetrePerInch : kThousandthsPerInch) / kUnitsPerInch;
}

int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

print::PageSetupRequest PageSetupFromDocument(const GridViewWindows& view) {
    print::PageSetupRequest request;
    request.title = kTitle;
    request.metric = view.GetIntSetting(LayoutUnitType) >= kFirstMetricUnit;
    const double f = DialogUnitsPerSetting(request.metric);
    for (std::size_t i = 0; i < request.margins.size(); ++i)
        request.margins[i] = RoundHalfUp(view.GetIntSetting(kMargins[i]) * f);
    request.paperWidth = RoundHalfUp(view.GetIntSetting(PaperWidth) * f);
    request.paperLength = RoundHalfUp(view.GetIntSetting(PaperHeight) * f);
    if (view.GetIntSetting(PaperSize) >= 0) {
        request.fields |= print::PageSetupRequest::kPaperSize;
        request.paperSize = view.GetIntSetting(PaperSize);
    }
    if (view.GetIntSetting(PaperOrientation) >= 0) {
        request.fields |= print::PageSetupRequest::kOrientation;
        request.orientation = view.GetIntSetting(PaperOrientation);
    }
    return request;
}

void StorePageSetup(GridViewWindows& view, const print::PageSetupRequest& request) {
    const double f = DialogUnitsPerSetting(request.metric);
    for (std::size_t i = 0; i < request.margins.size(); ++i)
        view.Dimension(kMargins[i]).SetOverride(RoundHalfUp(request.margins[i] / f));
    view.Dimension(PaperWidth).SetOverride(RoundHalfUp(request.paperWidth / f));
    view.Dimension(PaperHeight).SetOverride(RoundHalfUp(request.paperLength / f));
    if ((request.fields & print::PageSetupRequest::kPaperSize) != 0)
        view.Dimension(PaperSize).SetOverride(request.paperSize);
    if ((request.fields & print::PageSetupRequest::kOrientation) != 0)
        view.Dimension(PaperOrientation).SetOverride(request.orientation);
}

bool RunPageSetup(ui::Window* parent, GridViewWindows& view) {
    print::PageSetupRequest request = PageSetupFromDocument(view);
    if (!view.Printer()->Setup(parent, request)) return false;
    StorePageSetup(view, request);
    return true;
}

void RunPrinterSetup(ui::Window* parent, GridViewWindows& view) {
    print::PageSetupRequest request = PageSetupFromDocument(view);
    view.Printer()->Setup(parent, request);
}

}  // namespace layout
