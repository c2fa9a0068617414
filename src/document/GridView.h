#pragma once
#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "persist/SettingValues.h"

class Grid;
class Light;
class Cell;
struct InteractiveFillingFrame;

// How much of the document the native writer writes: the Grid section without the macros and
// without the kill list, dictionaries, clue databases and quarantine days; with the macros; or
// everything. Ordered: each writes what the one before it writes.
enum NativeWriteMode : int { WriteBasic = 0, WriteMacros = 1, WriteComplete = 2 };
// What the native reader takes: only the macros and the Grid section's profile lines (a layout
// template), or everything.
enum NativeReadMode : int { ReadLayout = 1, ReadComplete = 2 };

// The step and callback codes of filling, as the view answers a progress poll.
enum class FillStepCode : std::uint32_t {
    Continue = 0x80000000u,
    Next = 0x80000001u,
    Back = 0x80000002u,
    Abandon = 0x80000003u,
};

// Paces the filler's polls, as every view of a running fill does: the poll interval (in search
// steps) doubles while polls come within kPollMilliseconds of each other and halves, down to
// kMinimumSteps, while they come later. So polling, and the cell letters written at each poll,
// cost the search little however fast it runs.
class FillPollPacer {
public:
    static constexpr std::uint32_t kMinimumSteps = 64;
    static constexpr std::uint32_t kPollMilliseconds = 50;

    // A new fill: the first poll only sets the clock.
    void Start() { last_ = 0; }
    void Adapt(std::int32_t* pollInterval, std::uint32_t nowMilliseconds) {
        if (last_ != 0 && static_cast<std::int32_t>(nowMilliseconds - last_) >= 0) {
            auto interval = static_cast<std::uint32_t>(*pollInterval);
            if (nowMilliseconds - last_ <= kPollMilliseconds)
                interval = interval << 1 != 0 ? interval << 1 : kMinimumSteps;
            else
                interval = std::max(interval >> 1, kMinimumSteps);
            *pollInterval = static_cast<std::int32_t>(interval);
        }
        last_ = nowMilliseconds;
    }

private:
    std::uint32_t last_ = 0;
};

// The document's one view. The document calls the change notices only while the view's
// notifications are switched on (Grid::SetViewActive); the rest whenever it needs them.
class GridView {
public:
    explicit GridView(Grid* grid) : grid_(grid) {}
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;
    // Leaves the grid without a view, so a grid may outlive its view.
    virtual ~GridView();

    virtual void NotifyUnused() {}
    virtual FillStepCode FillProgress(std::int32_t* pollInterval, std::int32_t event, int count, const char* format,
                                      const std::uint32_t* memory) = 0;
    virtual FillStepCode RunInteractiveFilling(InteractiveFillingFrame* frame, int slot) = 0;
    virtual void GridChanged() = 0;
    virtual void GeometryChanged() = 0;
    virtual void LightRemoved(Light* light) = 0;
    virtual void ResetProfile() = 0;
    virtual void UpdateCaption() = 0;
    virtual void ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) = 0;
    virtual void GetZeroInsets(int& left, int& top, int& right, int& bottom) { left = top = right = bottom = 0; }
    virtual void WriteGridProfile(std::ostream& out, NativeWriteMode mode) = 0;
    virtual void WriteLightProfile(std::ostream& out, const Light* light) = 0;
    virtual void WriteCellProfile(std::ostream& out, const Cell* cell) = 0;
    virtual bool ReadGridProfileLine(const std::string& line, NativeReadMode mode) = 0;
    virtual bool ReadLightProfileLine(const std::string& line, Light* light) = 0;
    virtual bool ReadCellProfileLine(const std::string& line, Cell* cell) = 0;
    virtual void SetCellTextColour(const Colour* colour, Cell* cell) = 0;
    // The square's text colour where it differs from the view's own; false when it does not.
    virtual bool CellTextColour(const Cell&, Colour*) const { return false; }

protected:
    Grid* ViewedGrid() const { return grid_; }

private:
    Grid* grid_;
};
