#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/OwnerDrawControl.h"
#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class Grid;
class GridViewWindows;

// The "Grid Statistics" tool window: counts of the grid's cells and lights, the lights that break
// the unch model, letter points and a bar chart of one distribution. Its figures and bars are links
// that select in the grid view what they count; it changes nothing in the document.
class GridStatisticsViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 630,
        kColumns = 3270,
        kRows = 3110,
        kTotalCells = 15050,
        kTotalCellsLabel = 15060,
        kUnused = 11790,
        kUnusedLabel = 14990,
        kUnchecked = 3130,
        kUncheckedLabel = 15000,
        kChecked = 3250,
        kCheckedLabel = 15010,
        kLights = 3120,
        kLightsLabel = 14980,
        kAcross = 3210,
        kAcrossLabel = 14960,
        kDown = 3220,
        kDownLabel = 14970,
        kAverageLength = 5080,
        kPoints = 3140,
        kPointAverage = 3145,
        kConsecutive = 3200,
        kOverunched = 3160,
        kUnderunched = 3180,
        kLengths = 5610,
        kLetters = 5620,
        kDictionaries = 9310,
        kCommitted = 13470,
        kNatural = 5630,
        kFrequency = 5640,
        kChart = 11190,
    };
    enum Distribution { LightLengths = 0, Letters = 1, Dictionaries = 2, CommittedLetters = 3 };

    // The bar chart: up to 256 entries of a key and a count, in display order; a negative count
    // hides the entry, key k >= 1 names label k - 1.
    class Chart : public gdi::OwnerDrawControl {
    public:
        static constexpr int kEntries = 256;
        struct Entry {
            int key = 0;
            int count = 0;
        };

        Chart();
        void Clear();
        // The entries drawn: from first, count of them.
        void VisibleRange(int* first, int* count) const;
        // The visible row under a point of the chart, or -1.
        int HitTest(gdi::Point point) const;
        void Paint(gdi::DeviceContext& dc, const gdi::Rect& rect) override;
        void OnMouseMove(gdi::Point point) override {
            if (onMouseMove) onMouseMove(point);
        }
        void OnMouseDown(gdi::Point point) override {
            if (onMouseDown) onMouseDown(point);
        }
        // Logical pixels per inch down, for the font: the screen's unless set (tests).
        void SetPixelsPerInch(int pixels) { pixelsPerInch_ = pixels; }
        // The height in pixels of the dialog's font, below which the chart's texts never shrink,
        // so that they stay as readable as the dialog's own; 0 for no such floor.
        void SetLeastFontHeight(int pixels) { leastFontHeight_ = pixels; }

        std::array<Entry, kEntries> entries;
        std::vector<std::string> labels;
        gdi::Rect plot;  // of the last paint
        std::function<void(gdi::Point)> onMouseMove;
        std::function<void(gdi::Point)> onMouseDown;

    private:
        int FontHeight(int height) const { return std::max(height, leastFontHeight_); }

        int pixelsPerInch_ = 0;
        int leastFontHeight_ = 0;
    };

    GridStatisticsViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName);

    // Recomputes every figure and the chart from the grid, which it keeps for the radio buttons.
    void Compute(Grid* grid);
    Chart& DistributionChart() { return chart_; }

    void OnClicked(PVWControl& control, int id) override;
    void OnStaticClicked(PVWControl& control, int id) override;
    void LayoutControls() override;
    // The mouse over the chart, in the chart's client pixels.
    void OnChartMouseDown(gdi::Point point);
    void OnChartMouseMove(gdi::Point point);

protected:
    void SetupWindow() override;

private:
    void CountLights(Grid& grid, int distribution);
    void CountCells(Grid& grid, int distribution);
    void HideEntries(Grid& grid, int distribution);
    // The entry under a point, when it counts something.
    const Chart::Entry* EntryAt(gdi::Point point) const;
    int AddLabel(const std::string& name);

    GridViewWindows* view_;
    Grid* grid_ = nullptr;
    int distribution_ = Letters;
    int order_ = 0;
    Chart chart_;
    std::vector<std::unique_ptr<PVWStatic>> figures_;
    std::vector<std::unique_ptr<PVWRadioButton>> radios_;
    // Running totals of one computation.
    int letterTotal_ = 0;
    int lettersCounted_ = 0;
    int points_ = 0;
};
