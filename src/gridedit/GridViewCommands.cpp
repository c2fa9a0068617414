#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

#include "document/NativeFormat.h"
#include "gridedit/GridResizeViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/KillListViewWindows.h"
#include "gridedit/UnchModelViewWindows.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"
#include "propview/InsertSymbolViewWindows.h"
#include "wordsearch/LookupConfiguration.h"

namespace {

// The counts the enabler decides on, taken once per question.
struct LightCounts {
    int showingFill = 0;
    int incomplete = 0;
    int across = 0;
    int down = 0;
    int selectedComplete = 0;
    int selectedShowingFill = 0;
    int selectedWithStoredFill = 0;
};

LightCounts CountFor(const Grid& grid, const std::vector<Light*>& selected) {
    LightCounts counts;
    grid.CountLights(&counts.showingFill, &counts.incomplete, &counts.across, &counts.down);
    for (const Light* light : selected) {
        const int status = light->Status();
        if (status == 1) ++counts.selectedComplete;
        if (status != 2) continue;
        ++counts.selectedShowingFill;
        if (light->StoredFill(grid.CurrentFill()) != nullptr) ++counts.selectedWithStoredFill;
    }
    return counts;
}

// The commands a fill leaves available; stepping through fills only once there are several.
bool EnabledWhileFilling(int id, const Grid& grid) {
    switch (id) {
        case 60:
        case 950:
        case 1760:
        case 4060:
        case 9140:
        case 9150:
        case 12390:
        case 24323:
            return true;
        case 8260:
        case 8270:
            return grid.FillCount() > 1;
        default:
            return false;
    }
}

// The ids the enabler decides; those whose subsystem is not built stay disabled.
constexpr std::array kViewCommands = {
    40,    60,    660,   840,   870,   950,   1610,  1690,  1700,  1710,  1720,  1730,  1740, 1750,
    1760,  1780,  1790,  1791,  1792,  1793,  1800,  1810,  1820,  3740,  3750,  4060,  4240, 6170,
    6350,  6360,  6560,  6570,  6580,  8260,  8270,  8280,  9140,  9150,  9180,  9190,  9200, 9210,
    11270, 11480, 12390, 12460, 12710, 12940, 14040, 14050, 14060, 24322, 24323, 24324,
};

bool IsViewCommand(int id) {
    return std::find(kViewCommands.begin(), kViewCommands.end(), id) != kViewCommands.end() ||
           (id >= 610 && id <= 619) || (id >= 10140 && id <= 10145) || (id >= 13120 && id <= 13131);
}

}  // namespace

// The dialog follows the grid's selection font at each paint; the characters are typed into the
// selected light without letter mapping.
void GridViewWindows::CmInsertAnyCharacter() {
    InsertSymbolViewWindows dialog(
        this, this,
        [this]() -> std::optional<platform::LogFont> {
            FontRecord font;
            if (!SelectionFont(&font)) return std::nullopt;
            return font.font;
        },
        [this](char c) { TypeCharacter(c, false); });
    dialog.Execute();
}

bool GridViewWindows::CmCommandEnable(ui::CommandState& state) const {
    const int id = state.id;
    if (!IsViewCommand(id)) return false;
    const Grid& grid = *ViewedGrid();
    if (IsFilling()) {
        state.enabled = EnabledWhileFilling(id, grid);
        return true;
    }
    const LightCounts counts = CountFor(grid, selectedLights_);
    const bool lightSelected = !selectedLights_.empty();
    const bool anySelected = lightSelected || !selectedCells_.empty();
    const bool hasLight = counts.across + counts.down > 0;
    bool enabled = true;
    if (id >= 610 && id <= 619) state.checked = grid.SettingValue(GridSetting::SymmetryType) == id - 610;
    switch (id) {
        case 8280:
            state.checked = grid.SettingValue(GridSetting::CheckingType) == 0;
            break;
        case 11480:
            state.checked = grid.SettingValue(GridSetting::StartManual) == 1;
            break;
        case 60:
            state.checked = ShowGraticule();
            break;
        case 12390:
            state.checked = showNumbers_ != 0;
            break;
        case 24322:
        case 24323:
            enabled = anySelected;
            break;
        case 24324:
            enabled = anySelected && !ui::ClipboardText().empty();
            break;
        case kInsertAnyCharacterCommand:
            enabled = selectedLights_.size() <= 1;
            break;
        case 9180:
        case 14040:
        case 1810:
        case kWordSearchCommand:
            enabled = hasLight;
            break;
        case 9190:
            enabled = counts.across > 0;
            break;
        case 9200:
            enabled = counts.down > 0;
            break;
        case 4060:
        case 12940:
        case 12710:
            enabled = selectedLights_.size() == 1;
            break;
        case 660:
            enabled = selectedCells_.size() == 1;
            break;
        case 6580:
        case 1791:
            enabled = lightSelected;
            break;
        case 1820:
            enabled = lightSelected && !grid.ReversedLightsSuppressed();
            state.checked = lightSelected && (selectedLights_.front()->Dx() < 0 || selectedLights_.front()->Dy() < 0);
            break;
        case 1800:
            enabled = lightSelected && (!grid.BarsSuppressed() || SomeLightHasUnch());
            break;
        case 870:
            enabled = counts.selectedComplete + counts.selectedShowingFill > 0;
            break;
        case 1790:
            enabled = selectedLights_.size() == 1 && selectedLights_.front()->Status() != 1;
            break;
        case 1792:
            enabled = counts.selectedWithStoredFill > 0;
            break;
        case 1793:
            enabled = counts.selectedShowingFill > 0;
            break;
        case 40: {
            bool allBlocks = false;
            enabled = CanToggleBlocks(&allBlocks);
            state.checked = allBlocks;
            break;
        }
        case 1700:
            enabled = counts.showingFill + counts.incomplete > 0;
            break;
        case 6360:
            enabled = counts.showingFill + counts.incomplete > 0 && selectedLights_.size() == 1;
            break;
        case 14060:
            enabled = lightSelected && counts.selectedComplete < static_cast<int>(selectedLights_.size());
            break;
        case 9150:
        case 9140:
            enabled = false;
            break;
        case 1720:
        case 1730:
        case 1690:
            enabled = counts.showingFill > 0;
            break;
        case 8260:
        case 8270:
            enabled = grid.FillCount() > 1;
            break;
        default:
            if (id >= 13120 && id <= 13131) enabled = selectedLights_.size() == 1;
            break;
    }
    state.enabled = enabled;
    return true;
}

bool GridViewWindows::SomeLightHasUnch() const {
    return std::any_of(selectedLights_.begin(), selectedLights_.end(), [](const Light* light) {
        bool runTooLong = false;
        int state = 0, unches = 0, length = 0;
        light->UnchStatus(&runTooLong, &state, &unches, &length);
        return unches > 0;
    });
}

bool GridViewWindows::RunCommand(int id) {
    if (id >= 610 && id <= 619)
        CmSymmetry(id);
    else if (id >= 10140 && id <= 10145)
        CmRestart(id);
    else if (id >= LookupConfiguration::kFirstMenuCommand && id <= LookupConfiguration::kLastMenuCommand)
        CmLookup(id);
    else
        switch (id) {
            case 8280:
                CmToggleBars();
                break;
            case 660:
                CmResize();
                break;
            case 840:
                CmUnchModel();
                break;
            case kViewPropertiesCommand:
                ShowViewWindow();
                break;
            case kStatisticsCommand:
                ShowStatisticsWindow();
                break;
            case kGridPropertiesCommand:
                if (!IsFilling()) ShowAppearanceWindow();
                break;
            case 11480:
                CmToggleInteractiveFilling();
                break;
            case 60:
                SetShowGraticule(!ShowGraticule());
                break;
            case 12390:
                SetShowNumbers(showNumbers_ == 0);
                break;
            case kInsertAnyCharacterCommand:
                CmInsertAnyCharacter();
                break;
            case 3750:
                CmReflect();
                break;
            case 3740:
                CmRotate();
                break;
            case 1820:
                CmReverseLight();
                break;
            case 1800:
                CmDeleteLight();
                break;
            case 1791:
                CmClearLight();
                break;
            case 1780:
                CmClearAllLights();
                break;
            case 870:
                CmKillWords(false);
                break;
            case 6170:
                CmKillWords(true);
                break;
            case 8260:
            case 8270:
                CmStepFill(id);
                break;
            case 1730:
                CmRemoveFills();
                break;
            case 1792:
                CmRemoveLightFill();
                break;
            case 1793:
                CmCommitLightFill();
                break;
            case 24322:
                CmCutProperties();
                break;
            case 24323:
                CmCopyProperties();
                break;
            case 24324:
                CmPasteProperties();
                break;
            case 1740:
                CmKillList();
                break;
            case LookupConfiguration::kDefaultCommand:
            case 4060:
            case 12940:
                CmLookup(id);
                break;
            case 1700:
            case 6360:
            case 14060:
                CmFill(id);
                break;
            case 9140:
                CmStopFill();
                break;
            case 9150:
                CmInterruptFill();
                break;
            case 1690:
                CmCommitFill();
                break;
            case 1720:
                CmRefillUnches();
                break;
            case 1790:
                CmNextLightFill();
                break;
            case 9180:
            case 9190:
            case 9200:
            case 9210:
                SelectByCriterion(id, 0);
                break;
            default:
                return false;
        }
    return true;
}

// ---- Grid ----

void GridViewWindows::CmSymmetry(int id) {
    CheckpointUndo("Grid Property Change");
    ViewedGrid()->Setting(GridSetting::SymmetryType).SetOverride(id - 610);
    ViewedGrid()->Recalculate();
}

void GridViewWindows::CmToggleBars() {
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Grid Property Change");
    grid.Setting(GridSetting::CheckingType).SetOverride(grid.SettingValue(GridSetting::CheckingType) == 0 ? 1 : 0);
    grid.Recalculate();
}

void GridViewWindows::CmToggleInteractiveFilling() {
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Filling Property Change");
    grid.Setting(GridSetting::StartManual).SetOverride(grid.SettingValue(GridSetting::StartManual) == 0 ? 1 : 0);
    grid.Recalculate();
}

void GridViewWindows::CmRestart(int id) {
    const int answer =
        ui::MessageBox(this, LoadResourceString(12410), "Confirm Grid Restart", ui::ButtonsYesNo | ui::IconQuestion);
    if (answer != ui::IdYes) return;
    CheckpointUndo("Restart Grid");
    ViewedGrid()->Restart(id - 10140);
    SelectFirstCell();
    CheckpointUndo(nullptr);
}

void GridViewWindows::TransposeGrid(int mode, const char* label) {
    CheckpointUndo(label);
    Grid::SelectionState state = SelectionFromView();
    ViewedGrid()->Transpose(mode, state);
    RestoreSelection(state);
    CheckpointUndo(nullptr);
}

// ---- Lights ----

void GridViewWindows::CmReverseLight() {
    CheckpointUndo("Reverse Light");
    const std::vector<Light*> lights = selectedLights_;
    for (Light* light : lights) ViewedGrid()->ReverseLight(light);
}

void GridViewWindows::CmDeleteLight() {
    CheckpointUndo("Delete Light");
    Light* nearest = nullptr;
    while (!selectedLights_.empty()) {
        const std::size_t before = selectedLights_.size();
        nearest = ViewedGrid()->DeleteLight(selectedLights_.front());
        if (selectedLights_.size() >= before) break;
    }
    if (nearest != nullptr)
        SetCurrentLight(nearest, 0, 1);
    else
        SelectFirstCell();
    CheckpointUndo(nullptr);
}

void GridViewWindows::CmClearLight() {
    CheckpointUndo("Clear Light");
    const std::vector<Light*> lights = selectedLights_;
    for (Light* light : lights) ViewedGrid()->ClearLight(light);
    typingPosition_ = 0;
    CheckpointUndo(nullptr);
}

void GridViewWindows::CmClearAllLights() {
    CheckpointUndo("Clear All Lights");
    typingPosition_ = 0;
    ViewedGrid()->ClearAllLights();
    CheckpointUndo(nullptr);
}

void GridViewWindows::CmKillWords(bool all) {
    // A kill file is shared by crosswords and outside any one document's undo.
    if (!killList_.FileName()) CheckpointUndo(all ? "Kill All Words" : "Kill Word");
    if (all)
        ViewedGrid()->KillAnswers(nullptr);
    else
        for (Light* light : std::vector<Light*>(selectedLights_)) ViewedGrid()->KillAnswers(light);
    CheckKillList(this);
}

void GridViewWindows::CmUnchModel() {
    EnableToolWindows(false, nullptr);
    UnchModelViewWindows(this, this, ViewedGrid(), nullptr).Execute();
    EnableToolWindows(true, nullptr);
}

void GridViewWindows::CmResize() {
    if (selectedCells_.size() != 1) return;
    EnableToolWindows(false, nullptr);
    GridResizeViewWindows dialog(this);
    const bool ok = dialog.Execute() == ui::IdOk;
    EnableToolWindows(true, nullptr);
    if (!ok) return;
    const GridResizeViewWindows::Result& r = dialog.GetResult();
    Grid& grid = *ViewedGrid();
    const int column = selectedCells_.front()->Column();
    const int row = selectedCells_.front()->Row();
    int width = 0;
    int height = 0;
    // A size the grid refuses leaves no empty step behind.
    if (!grid.ResizedSize(r.columns, column + r.columnsAfter, r.rows, row + r.rowsAfter, &width, &height)) {
        statusText_ = "The grid cannot be resized to " + std::to_string(width) + " x " + std::to_string(height) +
                      ": each side must be 1 to " + std::to_string(Grid::MaxSize) + " cells.";
        PublishStatus();
        return;
    }
    CheckpointUndo("Resize Grid");
    grid.Resize(r.columns, column + r.columnsAfter, r.rows, row + r.rowsAfter);
    SetCurrentCell(grid.CellAt(std::min(column, grid.Width() - 1), std::min(row, grid.Height() - 1)), 1);
    CheckpointUndo(nullptr);
}

void GridViewWindows::CmKillList() {
    EnableToolWindows(false, nullptr);
    KillListViewWindows(this, *ViewedGrid(), killList_).Execute();
    EnableToolWindows(true, nullptr);
}

// ---- Stored fills ----

void GridViewWindows::CmStepFill(int id) {
    Grid& grid = *ViewedGrid();
    int n = grid.CurrentFill() + (id == 8270 ? 1 : -1);
    if (n >= grid.FillCount()) n = 0;
    if (n < 0) n = grid.FillCount() - 1;
    grid.SetCurrentFill(n);
}

void GridViewWindows::CmRemoveFills() {
    CheckpointUndo("Remove Fills");
    ViewedGrid()->RemoveFills();
}

void GridViewWindows::CmRemoveLightFill() {
    CheckpointUndo("Remove Light Fill");
    for (Light* light : std::vector<Light*>(selectedLights_))
        if (light->Status() != 1) ViewedGrid()->RemoveLightFill(light);
}

void GridViewWindows::CmCommitLightFill() {
    CheckpointUndo("Commit Light Fill");
    for (Light* light : std::vector<Light*>(selectedLights_))
        if (light->Status() == 2) ViewedGrid()->CommitLightFill(light);
}

// ---- Clipboard ----

namespace {

// Lights across first, then down, each group in reading order of the first cells.
std::vector<Light*> ReadingOrder(std::vector<Light*> lights) {
    std::stable_sort(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
        const Cell* first = a->Cells().front();
        const Cell* second = b->Cells().front();
        if (a->IsAcross() != b->IsAcross()) return a->IsAcross();
        if (first->Row() != second->Row()) return first->Row() < second->Row();
        return first->Column() < second->Column();
    });
    return lights;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

std::string GridViewWindows::CopiedText() const {
    std::string text;
    if (!selectedLights_.empty()) {
        const std::vector<Light*> ordered = ReadingOrder(selectedLights_);
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            if (i > 0) text += "\r\n";
            text += ordered[i]->Answer(true).value_or(std::string());
        }
        return text;
    }
    int lastRow = -1;
    for (int row = 0; row < ViewedGrid()->Height(); ++row)
        for (int column = 0; column < ViewedGrid()->Width(); ++column) {
            const Cell* cell = ViewedGrid()->CellAt(column, row);
            if (std::find(selectedCells_.begin(), selectedCells_.end(), cell) == selectedCells_.end()) continue;
            if (lastRow != -1 && lastRow != row) text += "\r\n";
            lastRow = row;
            if (cell->LightCount() == 0)
                text += cell->GetBlockHole() == 1 ? ' ' : '.';
            else
                text += cell->GetDisplayText();
        }
    return text;
}

std::string GridViewWindows::CopiedProperties() {
    std::ostringstream lines;
    if (!selectedLights_.empty())
        ViewedGrid()->WriteLightKeys(lines, selectedLights_.front());
    else
        ViewedGrid()->WriteCellKeys(lines, selectedCells_.front(), true);
    return lines.str();
}

void GridViewWindows::CmCopyProperties() {
    if (selectedLights_.empty() && selectedCells_.empty()) return;
    ui::SetClipboardText(CopiedText(), CopiedProperties());
}

void GridViewWindows::CmCutProperties() {
    if (selectedLights_.empty() && selectedCells_.empty()) return;
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Cut Properties");
    CmCopyProperties();
    if (!selectedLights_.empty()) {
        for (Light* light : selectedLights_) light->Clear();
        grid.Update();
        return;
    }
    for (Cell* cell : selectedCells_) {
        cell->Clear();
        grid.SetEdgeValue(*cell, North, 0);
        grid.SetEdgeValue(*cell, West, 0);
    }
    grid.UpdateCells();
}

void GridViewWindows::PasteProperties(const std::string& lines) {
    // Only whole lines count: a last line without its line feed may have been cut short.
    constexpr std::size_t kLongestLine = 1000;
    Grid& grid = *ViewedGrid();
    std::size_t start = 0;
    for (std::size_t end = lines.find('\n'); end != std::string::npos; start = end + 1, end = lines.find('\n', start)) {
        std::string line = lines.substr(start, std::min(end - start, kLongestLine));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view value;
        int index = 0;
        const int id = MatchKeyword(line, &value, &index);
        if (id < 0) continue;
        const std::string valueText(value);
        for (Light* light : selectedLights_) grid.ReadLightKey(line, id, valueText, index, light);
        for (Cell* cell : selectedCells_) grid.ReadCellKey(line, id, valueText, cell);
    }
    if (!selectedLights_.empty())
        grid.Update();
    else
        grid.UpdateCells();
}

void GridViewWindows::PasteText(const std::string& text) {
    Grid& grid = *ViewedGrid();
    const std::vector<std::string> lines = SplitCrLf(text);
    if (!selectedLights_.empty()) {
        std::size_t next = 0;
        for (Light* light : ReadingOrder(grid.Lights())) {
            if (next == lines.size()) break;
            if (std::find(selectedLights_.begin(), selectedLights_.end(), light) == selectedLights_.end()) continue;
            light->ReplaceText(lines[next++], RenewBoth);
        }
        grid.Update();
        return;
    }
    for (int row = 0; row < grid.Height() && static_cast<std::size_t>(row) < lines.size(); ++row) {
        std::size_t next = 0;
        for (int column = 0; column < grid.Width() && next < lines[row].size(); ++column) {
            Cell* cell = grid.CellAt(column, row);
            if (std::find(selectedCells_.begin(), selectedCells_.end(), cell) != selectedCells_.end())
                cell->EnterLetter(lines[row][next++]);
        }
    }
    grid.UpdateCells();
}

void GridViewWindows::CmPasteProperties() {
    if (selectedLights_.empty() && selectedCells_.empty()) return;
    if (const std::optional<std::string> properties = ui::ClipboardDisplayText()) {
        CheckpointUndo("Paste Properties");
        PasteProperties(*properties);
        return;
    }
    const std::string text = ui::ClipboardText();
    if (text.empty()) return;
    CheckpointUndo("Paste Properties");
    PasteText(text);
}
