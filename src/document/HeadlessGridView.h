#pragma once
#include "dictionary/KillList.h"
#include "document/GridView.h"
#include "document/GridViewAppearance.h"
#include "document/GridViewProfileWindows.h"
#include "wordsearch/QELViewProfileWindows.h"

// A grid view without a window: it holds the appearance values and the kill list, carries the
// profile lines of documents through its profile, and lets every notice pass. Command-line
// tools use it to read and write documents as the program does. It is made after its grid and
// goes before it.
class HeadlessGridView : public GridView {
public:
    // Registers itself with the grid and lends it the kill list; loads the user's defaults, but
    // no window places, and writes no settings.
    explicit HeadlessGridView(Grid* grid);
    ~HeadlessGridView() override;

    GridViewAppearance& Appearance() { return appearance_; }
    GridViewProfileWindows& Profile() { return profile_; }
    QELViewProfileWindows& WordSearchProfile() { return wordSearch_; }
    KillListWindows& Kills() { return killList_; }

    FillStepCode FillProgress(std::int32_t*, std::int32_t, int, const char*, const std::uint32_t*) override {
        return FillStepCode::Continue;
    }
    FillStepCode RunInteractiveFilling(InteractiveFillingFrame*, int) override { return FillStepCode::Continue; }
    void GridChanged() override {}
    void GeometryChanged() override {}
    void LightRemoved(Light*) override {}
    void ResetProfile() override {
        appearance_.DropOverrides();
        wordSearch_.LoadPatternSettings();
    }
    void UpdateCaption() override {}
    void ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) override;
    void WriteGridProfile(std::ostream& out, NativeWriteMode mode) override { profile_.WriteProfile(out, mode); }
    void WriteLightProfile(std::ostream& out, const Light* light) override { profile_.WriteLightProfile(out, light); }
    void WriteCellProfile(std::ostream& out, const Cell* cell) override { profile_.WriteCellProfile(out, cell); }
    bool ReadGridProfileLine(const std::string& line, NativeReadMode mode) override {
        return profile_.ReadProfileLine(line, mode);
    }
    bool ReadLightProfileLine(const std::string& line, Light* light) override {
        return profile_.ReadLightProfileLine(line, light);
    }
    bool ReadCellProfileLine(const std::string& line, Cell* cell) override {
        return profile_.ReadCellProfileLine(line, cell);
    }
    void SetCellTextColour(const Colour* colour, Cell* cell) override { appearance_.SetCellTextColour(colour, cell); }
    bool CellTextColour(const Cell& cell, Colour* colour) const override {
        return appearance_.CellTextColour(cell, colour);
    }

private:
    GridViewAppearance appearance_;
    KillListWindows killList_;
    QELViewProfileWindows wordSearch_;
    GridViewProfileWindows profile_;
};
