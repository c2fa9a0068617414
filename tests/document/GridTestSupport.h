/*
 * Builds small grids for the document tests and turns them back into text that can be compared.
 * FullGrid and BlockedGrid allocate the cells, set the checking type, make the lights and refresh,
 * in that order. BlockPattern and Describe then write the grid's state as strings, so two grids or
 * two moments can be compared at once. RecordingView attaches itself to a grid and logs notices
 * from then on, so a test that wants only later ones creates it after building.
 */
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "document/Grid.h"
#include "document/GridView.h"

namespace testing_support {

// A grid of the given size with a light along every row and column.
inline void FullGrid(Grid& grid, int width, int height, bool blocked) {
    grid.AllocateCells(width, height);
    // The checking type is in place before the lights are made: 1 for a blocked grid, 0 otherwise.
    grid.Setting(GridSetting::CheckingType).SetOverride(blocked ? 1 : 0);
    grid.CreateLightPattern(1);
    grid.Refresh();
}

// Rows of '#' (block) and '.' (light cell); every maximal run of two or more light cells
// becomes a light, as a blocked grid keeps them.
inline void BlockedGrid(Grid& grid, const std::vector<std::string>& rows) {
    // There must be at least one row, and the others must be as long as the first, because the
    // width comes from rows[0] and is used to index them all.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    grid.AllocateCells(width, height);
    grid.Setting(GridSetting::CheckingType).SetOverride(1);
    grid.Setting(GridSetting::SymmetryType).SetOverride(0);
    // Outside the grid counts as closed. The bounds are tested first, so asking for column -1 or
    // the one past the end never indexes a row.
    const auto open = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && rows[y][x] == '.'; };
    std::vector<Extent> extents;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A light starts where the left neighbour is closed and the right one open. "..."
            // gives one from 0 to 2, while the single cells of ".#." start none.
            if (open(x, y) && !open(x - 1, y) && open(x + 1, y)) {
                int end = x;
                while (open(end + 1, y)) ++end;
                extents.push_back({x, y, end, y, 1, 0});
            }
            // The same test downwards; a corner cell can start both an across and a down light.
            if (open(x, y) && !open(x, y - 1) && open(x, y + 1)) {
                int end = y;
                while (open(x, end + 1)) ++end;
                extents.push_back({x, y, x, end, 0, 1});
            }
        }
    // The lights are made one at a time in reading order of their first cells, across before down
    // where both start in the same cell.
    for (const Extent& e : extents) grid.CreateLights({e});
    grid.Refresh();
}

// A light along the top row of a 3 by 3 grid reads "(0,0)-(2,0) 1,0".
inline std::string ExtentText(const Extent& e) {
    std::ostringstream out;
    out << '(' << e.x1 << ',' << e.y1 << ")-(" << e.x2 << ',' << e.y2 << ") " << e.dx << ',' << e.dy;
    return out.str();
}

// The block pattern: '#' for a cell without light, '.' otherwise.
inline std::vector<std::string> BlockPattern(const Grid& grid) {
    std::vector<std::string> rows;
    for (int y = 0; y < grid.Height(); ++y) {
        std::string row;
        // Judged by lights, not by block type: an open cell in no light also comes out as '#', so
        // a lone '.' given to BlockedGrid does not come back as it went in.
        for (int x = 0; x < grid.Width(); ++x) row += grid.CellAt(x, y)->LightCount() == 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Everything a geometry change must carry along, as text, in reading order of cells and
// in list order of lights.
inline std::string Describe(const Grid& grid) {
    std::ostringstream out;
    out << grid.Width() << 'x' << grid.Height() << '\n';
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            // A missing value prints as "-" and an empty one as nothing, so the two stay apart in
            // a comparison.
            const Cell& c = *grid.CellAt(x, y);
            out << x << ',' << y << " t=" << c.Text().value_or("-") << " n=" << c.GetNumberText(0).value_or("-")
                << " b=" << c.BlockType() << " m=" << c.Marker();
            for (int side = 0; side < 4; ++side) out << ' ' << grid.EdgeValue(c, side);
            out << " num=" << c.GetComputedNumber().value_or("-") << " let=" << c.GetLetters().value_or("-") << '\n';
        }
    for (const Light* light : grid.Lights()) {
        out << ExtentText(light->Extent()) << " text=" << light->Text().value_or("-")
            << " clue=" << light->Clue().value_or("-");
        // Only slots that hold a fill are printed. The answer is read without a test, so a stored
        // fill must have one; its text may be missing.
        for (int slot = 0; slot < Light::FillSlots; ++slot)
            if (const Light::FillAnswer* fill = light->StoredFill(slot))
                out << " fill" << slot << '=' << *fill->answer << '/' << fill->text.value_or("-");
        out << '\n';
    }
    return out.str();
}

// A view that records what the document tells it.
class RecordingView : public GridView {
public:
    explicit RecordingView(Grid* grid) : GridView(grid) {
        grid->SetView(this);
        grid->SetViewActive(true);
    }
    // Answering Continue means this view never stops a fill.
    FillStepCode FillProgress(std::int32_t*, std::int32_t, int, const char*, const std::uint32_t*) override {
        return FillStepCode::Continue;
    }
    FillStepCode RunInteractiveFilling(InteractiveFillingFrame*, int) override { return FillStepCode::Continue; }
    void GridChanged() override { events.push_back("changed"); }
    void GeometryChanged() override { events.push_back("geometry"); }
    // Keeps the bare pointer for comparison only, as the light is on its way out.
    void LightRemoved(Light* light) override { removed.push_back(light); }
    void ResetProfile() override { events.push_back("reset"); }
    void UpdateCaption() override { events.push_back("caption"); }
    // Hands the pattern back unexpanded, so results do not depend on a view's own tokens.
    void ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) override {
        expanded = pattern;
        ignoreUnusedPunctuation = true;
    }
    void WriteGridProfile(std::ostream&, NativeWriteMode) override {}
    void WriteLightProfile(std::ostream&, const Light*) override {}
    void WriteCellProfile(std::ostream&, const Cell*) override {}
    bool ReadGridProfileLine(const std::string&, NativeReadMode) override { return false; }
    bool ReadLightProfileLine(const std::string&, Light*) override { return false; }
    bool ReadCellProfileLine(const std::string&, Cell*) override { return false; }
    void SetCellTextColour(const Colour*, Cell*) override {}

    std::vector<std::string> events;
    std::vector<Light*> removed;
};

}  // namespace testing_support
