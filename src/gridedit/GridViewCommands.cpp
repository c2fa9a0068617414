// The grid view's commands: which are enabled for the selection and while a fill runs, and what
// each does to the document as one undo step. Kept apart from painting and input so that menus,
// toolbar and keys all reach the same code.
#include <algorithm>
#include <iterator>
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
    // The first four counts come from the grid as a whole, while the three selected ones below
    // cover just the lights in the view's selection.
    int showingFill = 0;
    int incomplete = 0;
    int across = 0;
    int down = 0;
    // A selected light with status 1 counts as complete and one with status 2 as showing a fill; a
    // light with another status adds to none of these three.
    int selectedComplete = 0;
    int selectedShowingFill = 0;
    int selectedWithStoredFill = 0;
};

// The grid fills its own four counts and the loop adds the selection's. With no light selected
// those three stay 0, which turns off the commands that ask for more than 0.
LightCounts CountFor(const Grid& grid, const std::vector<Light*>& selected) {
    LightCounts counts;
    grid.CountLights(&counts.showingFill, &counts.incomplete, &counts.across, &counts.down);
    for (const Light* light : selected) {
        const int status = light->Status();
        if (status == 1) ++counts.selectedComplete;
        if (status != 2) continue;
        ++counts.selectedShowingFill;
        // Tested only for lights of status 2, so selectedWithStoredFill never exceeds
        // selectedShowingFill. The fill asked for is the grid's current one, so stepping to
        // another fill can change the answer.
        if (light->StoredFill(grid.CurrentFill()) != nullptr) ++counts.selectedWithStoredFill;
    }
    return counts;
}

// The commands a fill leaves available; stepping through fills only once there are several.
bool EnabledWhileFilling(int id, const Grid& grid) {
    // This list allows rather than forbids: an id not named here is disabled for as long as the
    // fill runs, so a new command that must work during a fill has to be added.
    switch (id) {
        case gridcmd::ShowGraticule:
        case gridcmd::ViewProperties:
        case gridcmd::Statistics:
        case gridcmd::Lookup:
        case gridcmd::AbandonFill:
        case gridcmd::PauseFill:
        case gridcmd::ShowNumbers:
        case gridcmd::Copy:
            return true;
        case gridcmd::PreviousFill:
        case gridcmd::NextFill:
            return grid.FillCount() > 1;
        default:
            return false;
    }
}

// The ids the enabler decides; those whose subsystem is not built stay disabled.
constexpr int kViewCommands[] = {
    gridcmd::BlockCell,
    gridcmd::ShowGraticule,
    gridcmd::Resize,
    gridcmd::UnchModel,
    gridcmd::KillWord,
    gridcmd::ViewProperties,
    gridcmd::CellProperties,
    gridcmd::CommitFill,
    gridcmd::Fill,
    gridcmd::FillingProperties,
    gridcmd::RefillUnches,
    gridcmd::RemoveAllFills,
    gridcmd::KillList,
    gridcmd::GridProperties,
    gridcmd::Statistics,
    gridcmd::ClearAllLights,
    gridcmd::NextLightFill,
    gridcmd::ClearLight,
    gridcmd::RemoveLightFill,
    gridcmd::CommitLightFill,
    gridcmd::DeleteLight,
    gridcmd::LightProperties,
    gridcmd::Reversed,
    gridcmd::Rotate,
    gridcmd::Reflect,
    gridcmd::Lookup,
    gridcmd::WordSearch,
    gridcmd::KillAllWords,
    gridcmd::HTMLProperties,
    gridcmd::FillFromLight,
    gridcmd::SelectionProperties,
    gridcmd::BlockSelection,
    gridcmd::BlockLight,
    gridcmd::PreviousFill,
    gridcmd::NextFill,
    gridcmd::BarsAllowed,
    gridcmd::AbandonFill,
    gridcmd::PauseFill,
    gridcmd::SelectAllLights,
    gridcmd::SelectAcrossLights,
    gridcmd::SelectDownLights,
    gridcmd::SelectAllCells,
    gridcmd::ClueWorkshop,
    gridcmd::InteractiveFilling,
    gridcmd::ShowNumbers,
    gridcmd::InsertAnyCharacter,
    LookupConfiguration::kDefaultCommand,
    gridcmd::LookupInNewWindow,
    gridcmd::SelectLightsWithinArea,
    gridcmd::SelectCellsWithinArea,
    gridcmd::FillSelectedLights,
    gridcmd::Cut,
    gridcmd::Copy,
    gridcmd::Paste,
};

// Symmetry, restart and lookup menu commands are recognised by range, because their ids carry a
// parameter; other ids must stand in the table. An id that fails all of these makes
// CmCommandEnable return false with the state untouched.
bool IsViewCommand(int id) {
    return std::find(std::begin(kViewCommands), std::end(kViewCommands), id) != std::end(kViewCommands) ||
           gridcmd::IsSymmetry(id) || gridcmd::IsRestart(id) ||
           (id >= LookupConfiguration::kFirstMenuCommand && id <= LookupConfiguration::kLastMenuCommand);
}

}  // namespace

// The dialog follows the grid's selection font at each paint; the characters are typed into the
// selected light without letter mapping.
void GridViewWindows::CmInsertAnyCharacter() {
    InsertSymbolViewWindows dialog(
        this, this,
        [this]() -> std::optional<platform::LogFont> {
            FontRecord font;
            // An empty result tells the dialog that the selection yields no font, so the unfilled
            // record is never handed on.
            if (!SelectionFont(&font)) return std::nullopt;
            return font.font;
        },
        [this](char c) { TypeCharacter(c, false); });
    // Both callbacks capture this view, and the dialog that receives them is a local, so it is
    // gone before the method returns.
    dialog.Execute();
}

// What the enabler's groups decide on, taken once per question.
struct GridViewWindows::CommandFacts {
    // A reference, not a copy: the facts serve one question and must not be kept beyond it.
    const Grid& grid;
    LightCounts counts;
    bool lightSelected;
    bool anySelected;
};

// Returns false for an id that is not the view's and true once it has decided. While a fill runs
// EnabledWhileFilling alone sets the enabled flag; otherwise the groups are asked in turn.
bool GridViewWindows::CmCommandEnable(ui::CommandState& state) const {
    if (!IsViewCommand(state.id)) return false;
    const Grid& grid = *ViewedGrid();
    if (IsFilling()) {
        state.enabled = EnabledWhileFilling(state.id, grid);
        return true;
    }
    const CommandFacts facts{grid, CountFor(grid, selectedLights_), !selectedLights_.empty(),
                             !selectedLights_.empty() || !selectedCells_.empty()};
    // The first group that returns true ends the search, so an id belongs in just one group; a
    // second case for it in a later group would never be reached.
    static constexpr CommandGroup kGroups[] = {
        &GridViewWindows::ToggleCommandState,    &GridViewWindows::ClipboardCommandState,
        &GridViewWindows::SelectionCommandState, &GridViewWindows::LightCommandState,
        &GridViewWindows::FillCommandState,
    };
    // Set before the groups run, so a command that no group claims, such as Rotate, stays enabled,
    // and a group that only sets the tick need not enable its commands itself.
    state.enabled = true;
    for (const CommandGroup group : kGroups) {
        if ((this->*group)(state, facts)) break;
    }
    return true;
}

// The settings the menu shows ticked; always available.
bool GridViewWindows::ToggleCommandState(ui::CommandState& state, const CommandFacts& facts) const {
    const int id = state.id;
    if (gridcmd::IsSymmetry(id)) {
        // Symmetry ids run on from NoSymmetry, so the difference is the setting's value: id
        // NoSymmetry + 2 is ticked when the setting is 2. CmSymmetry stores the same difference,
        // and the two must agree.
        state.checked = facts.grid.SettingValue(GridSetting::SymmetryType) == id - gridcmd::NoSymmetry;
        return true;
    }
    switch (id) {
        case gridcmd::BarsAllowed:
            // The tick means value 0 here, whereas for interactive filling below it means value 1.
            state.checked = facts.grid.SettingValue(GridSetting::CheckingType) == 0;
            return true;
        case gridcmd::InteractiveFilling:
            state.checked = facts.grid.SettingValue(GridSetting::StartManual) == 1;
            return true;
        case gridcmd::ShowGraticule:
            state.checked = ShowGraticule();
            return true;
        case gridcmd::ShowNumbers:
            state.checked = showNumbers_ != 0;
            return true;
        default:
            return false;
    }
}

// Decides the clipboard commands and the character dialog. Cut and Copy are enabled on the same
// condition their handlers check again before acting.
bool GridViewWindows::ClipboardCommandState(ui::CommandState& state, const CommandFacts& facts) const {
    switch (state.id) {
        case gridcmd::Cut:
        case gridcmd::Copy:
            state.enabled = facts.anySelected;
            return true;
        case gridcmd::Paste:
            // The clipboard is read only when something is selected, since the first operand ends
            // the test otherwise.
            state.enabled = facts.anySelected && !ui::ClipboardText().empty();
            return true;
        case gridcmd::InsertAnyCharacter:
            // No selected light is accepted as well as one; only a selection of two or more
            // disables the dialog.
            state.enabled = selectedLights_.size() <= 1;
            return true;
        default:
            return false;
    }
}

// Selecting lights, looking one up and resizing at a cell.
bool GridViewWindows::SelectionCommandState(ui::CommandState& state, const CommandFacts& facts) const {
    const int id = state.id;
    if (id >= LookupConfiguration::kFirstMenuCommand && id <= LookupConfiguration::kLastMenuCommand) {
        // Looking up works on a single light, so neither an empty selection nor a selection of
        // several will do.
        state.enabled = selectedLights_.size() == 1;
        return true;
    }
    switch (id) {
        case gridcmd::SelectAllLights:
        case gridcmd::SelectLightsWithinArea:
        case gridcmd::LightProperties:
            // These depend on the lights in the grid, not on the selection: one light in either
            // direction is enough, and a grid without lights disables them.
            state.enabled = facts.counts.across + facts.counts.down > 0;
            return true;
        case gridcmd::SelectAcrossLights:
            state.enabled = facts.counts.across > 0;
            return true;
        case gridcmd::SelectDownLights:
            state.enabled = facts.counts.down > 0;
            return true;
        case gridcmd::Lookup:
        case gridcmd::LookupInNewWindow:
        case LookupConfiguration::kDefaultCommand:
            state.enabled = selectedLights_.size() == 1;
            return true;
        case gridcmd::Resize:
            // Exactly one cell, because CmResize measures the new extent from that cell's column
            // and row; it repeats this test itself.
            state.enabled = selectedCells_.size() == 1;
            return true;
        default:
            return false;
    }
}

// Editing the selected lights and cells.
bool GridViewWindows::LightCommandState(ui::CommandState& state, const CommandFacts& facts) const {
    switch (state.id) {
        case gridcmd::BlockLight:
        case gridcmd::ClearLight:
            state.enabled = facts.lightSelected;
            return true;
        case gridcmd::Reversed:
            state.enabled = facts.lightSelected && !facts.grid.ReversedLightsSuppressed();
            // The first selected light stands for the whole selection: the tick shows when its
            // step is negative in either direction. Testing lightSelected first keeps front() from
            // being called on an empty vector.
            state.checked =
                facts.lightSelected && (selectedLights_.front()->Dx() < 0 || selectedLights_.front()->Dy() < 0);
            return true;
        case gridcmd::DeleteLight:
            // When the grid suppresses bars, at least one selected light must have an unch;
            // otherwise any selected light is enough.
            state.enabled = facts.lightSelected && (!facts.grid.BarsSuppressed() || SomeLightHasUnch());
            return true;
        case gridcmd::BlockCell: {
            bool allBlocks = false;
            // CanToggleBlocks answers twice: its result enables the command, and the flag it is
            // given, false to begin with, becomes the tick.
            state.enabled = CanToggleBlocks(&allBlocks);
            state.checked = allBlocks;
            return true;
        }
        default:
            return false;
    }
}

// Filling, the fills a light or the grid shows, and the kill list.
bool GridViewWindows::FillCommandState(ui::CommandState& state, const CommandFacts& facts) const {
    const LightCounts& counts = facts.counts;
    switch (state.id) {
        case gridcmd::KillWord:
            // A word to kill can come from a completed light or from a shown fill; one such light
            // in the selection is enough, even if the others have neither.
            state.enabled = counts.selectedComplete + counts.selectedShowingFill > 0;
            return true;
        case gridcmd::NextLightFill:
            // The size test comes first, so front() is only called when there is exactly one
            // light; a complete light has no next fill to ask for.
            state.enabled = selectedLights_.size() == 1 && selectedLights_.front()->Status() != 1;
            return true;
        case gridcmd::RemoveLightFill:
            state.enabled = counts.selectedWithStoredFill > 0;
            return true;
        case gridcmd::CommitLightFill:
            state.enabled = counts.selectedShowingFill > 0;
            return true;
        case gridcmd::Fill:
            state.enabled = counts.showingFill + counts.incomplete > 0;
            return true;
        case gridcmd::FillFromLight:
            state.enabled = counts.showingFill + counts.incomplete > 0 && selectedLights_.size() == 1;
            return true;
        case gridcmd::FillSelectedLights:
            // At least one selected light must still be open: with 3 selected and 2 complete, 2 <
            // 3 enables the command, while with all 3 complete it is off.
            state.enabled = facts.lightSelected && counts.selectedComplete < static_cast<int>(selectedLights_.size());
            return true;
        case gridcmd::PauseFill:
        case gridcmd::AbandonFill:
            // This group is asked only when no fill is running, so there is nothing to pause or
            // abandon; EnabledWhileFilling enables both during a fill.
            state.enabled = false;
            return true;
        case gridcmd::RefillUnches:
        case gridcmd::RemoveAllFills:
        case gridcmd::CommitFill:
            state.enabled = counts.showingFill > 0;
            return true;
        case gridcmd::PreviousFill:
        case gridcmd::NextFill:
            // The same test as during a fill: with a single fill, stepping would come back to
            // where it started.
            state.enabled = facts.grid.FillCount() > 1;
            return true;
        default:
            return false;
    }
}

// UnchStatus reports four values and only the number of unches matters here; the rest are received
// and dropped. An empty selection gives false.
bool GridViewWindows::SomeLightHasUnch() const {
    return std::any_of(selectedLights_.begin(), selectedLights_.end(), [](const Light* light) {
        bool runTooLong = false;
        int state = 0, unches = 0, length = 0;
        light->UnchStatus(&runTooLong, &state, &unches, &length);
        return unches > 0;
    });
}

// Dispatches an id to its handler; true means the id was recognised, not that anything changed,
// since a handler may return early. The ranges are tested before the switch because their ids have
// no cases of their own. Enabled states are not consulted here, so handlers check what they cannot
// do without.
bool GridViewWindows::RunCommand(int id) {
    if (gridcmd::IsSymmetry(id))
        CmSymmetry(id);
    else if (gridcmd::IsRestart(id))
        CmRestart(id);
    else if (id >= LookupConfiguration::kFirstMenuCommand && id <= LookupConfiguration::kLastMenuCommand)
        CmLookup(id);
    else
        switch (id) {
            case gridcmd::BarsAllowed:
                CmToggleBars();
                break;
            case gridcmd::Resize:
                CmResize();
                break;
            case gridcmd::UnchModel:
                CmUnchModel();
                break;
            case gridcmd::ViewProperties:
                ShowViewWindow();
                break;
            case gridcmd::Statistics:
                ShowStatisticsWindow();
                break;
            case gridcmd::GridProperties:
                // Repeats the enabler's rule, so the window stays shut during a fill even if the
                // command arrives without the enabler having been asked.
                if (!IsFilling()) ShowAppearanceWindow();
                break;
            case gridcmd::InteractiveFilling:
                CmToggleInteractiveFilling();
                break;
            case gridcmd::ShowGraticule:
                SetShowGraticule(!ShowGraticule());
                break;
            case gridcmd::ShowNumbers:
                // Any non-zero value counts as shown, so the toggle passes true only when the
                // value is 0.
                SetShowNumbers(showNumbers_ == 0);
                break;
            case gridcmd::InsertAnyCharacter:
                CmInsertAnyCharacter();
                break;
            case gridcmd::Reflect:
                CmReflect();
                break;
            case gridcmd::Rotate:
                CmRotate();
                break;
            case gridcmd::Reversed:
                CmReverseLight();
                break;
            case gridcmd::DeleteLight:
                CmDeleteLight();
                break;
            case gridcmd::ClearLight:
                CmClearLight();
                break;
            case gridcmd::ClearAllLights:
                CmClearAllLights();
                break;
            case gridcmd::KillWord:
                CmKillWords(false);
                break;
            case gridcmd::KillAllWords:
                CmKillWords(true);
                break;
            case gridcmd::PreviousFill:
            case gridcmd::NextFill:
                CmStepFill(id);
                break;
            case gridcmd::RemoveAllFills:
                CmRemoveFills();
                break;
            case gridcmd::RemoveLightFill:
                CmRemoveLightFill();
                break;
            case gridcmd::CommitLightFill:
                CmCommitLightFill();
                break;
            case gridcmd::Cut:
                CmCutProperties();
                break;
            case gridcmd::Copy:
                CmCopyProperties();
                break;
            case gridcmd::Paste:
                CmPasteProperties();
                break;
            case gridcmd::KillList:
                CmKillList();
                break;
            // These three and the lookup menu range share one handler, which receives the id to
            // tell them apart.
            case LookupConfiguration::kDefaultCommand:
            case gridcmd::Lookup:
            case gridcmd::LookupInNewWindow:
                CmLookup(id);
                break;
            case gridcmd::Fill:
            case gridcmd::FillFromLight:
            case gridcmd::FillSelectedLights:
                CmFill(id);
                break;
            case gridcmd::AbandonFill:
                CmStopFill();
                break;
            case gridcmd::PauseFill:
                CmInterruptFill();
                break;
            case gridcmd::CommitFill:
                CmCommitFill();
                break;
            case gridcmd::RefillUnches:
                CmRefillUnches();
                break;
            case gridcmd::NextLightFill:
                CmNextLightFill();
                break;
            case gridcmd::SelectAllLights:
            case gridcmd::SelectAcrossLights:
            case gridcmd::SelectDownLights:
            case gridcmd::SelectAllCells:
                SelectByCriterion(id, 0);
                break;
            default:
                // Reached by ids without a case above; the caller learns that the command was not
                // carried out here.
                return false;
        }
    return true;
}

// ---- Grid ----

void GridViewWindows::CmSymmetry(int id) {
    // The checkpoint comes before the change, so that undo has the earlier state to return to. The
    // other handlers that edit the document keep this order too.
    CheckpointUndo("Grid Property Change");
    ViewedGrid()->Setting(GridSetting::SymmetryType).SetOverride(id - gridcmd::NoSymmetry);
    // Setting the override is followed by a recalculation, so that what depends on the symmetry is
    // worked out from the new value.
    ViewedGrid()->Recalculate();
}

void GridViewWindows::CmToggleBars() {
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Grid Property Change");
    // Value 0 becomes 1 and any other value becomes 0, so two calls in a row bring back a setting
    // that was 0 or 1.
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
    // Any answer but Yes leaves before the checkpoint, so declining adds no undo step.
    if (answer != ui::IdYes) return;
    CheckpointUndo("Restart Grid");
    // Restart ids run on from RestartAllBlack, and the offset tells the grid which kind of restart
    // is wanted: the id RestartAllBlack itself passes 0.
    ViewedGrid()->Restart(id - gridcmd::RestartAllBlack);
    SelectFirstCell();
    CheckpointUndo(nullptr);
}

void GridViewWindows::TransposeGrid(Grid::Transposition transposition, const char* label) {
    CheckpointUndo(label);
    // The selection is taken from the view before the cells move, handed to the grid along with
    // the transposition, and put back from the same state afterwards. Capturing it after Transpose
    // would describe the turned grid instead.
    Grid::SelectionState state = SelectionFromView();
    ViewedGrid()->Transpose(transposition, state);
    RestoreSelection(state);
    CheckpointUndo(nullptr);
}

// ---- Lights ----

void GridViewWindows::CmReverseLight() {
    CheckpointUndo("Reverse Light");
    // The loop walks a copy, so it stays valid even if reversing a light changes the view's
    // selection.
    const std::vector<Light*> lights = selectedLights_;
    for (Light* light : lights) ViewedGrid()->ReverseLight(light);
}

void GridViewWindows::CmDeleteLight() {
    CheckpointUndo("Delete Light");
    Light* nearest = nullptr;
    // The loop relies on the selection shrinking as the grid deletes its lights, so it takes the
    // front one each time instead of iterating. Three selected lights go 3, 2, 1, 0, and nearest
    // ends up as the result of the last deletion.
    while (!selectedLights_.empty()) {
        const std::size_t before = selectedLights_.size();
        nearest = ViewedGrid()->DeleteLight(selectedLights_.front());
        // If a call leaves the selection as large as before, the loop ends here; without this test
        // it would ask for the same light forever.
        if (selectedLights_.size() >= before) break;
    }
    // The light returned by the last deletion becomes the current one. When there is none, the
    // first cell is selected, so the view is not left without a selection.
    if (nearest != nullptr)
        SetCurrentLight(nearest, 0, SelectionChange::Replace);
    else
        SelectFirstCell();
    CheckpointUndo(nullptr);
}

void GridViewWindows::CmClearLight() {
    CheckpointUndo("Clear Light");
    const std::vector<Light*> lights = selectedLights_;
    for (Light* light : lights) ViewedGrid()->ClearLight(light);
    // The letters up to the old typing position have been cleared, so typing starts again from
    // position 0.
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
    if (!killList_.WritesFile()) CheckpointUndo(all ? "Kill All Words" : "Kill Word");
    // A null light asks for the answers of the whole grid. Otherwise the selected lights are
    // walked through a copy, so a change to the selection during the loop does no harm. The kill
    // list is checked after either branch.
    if (all)
        ViewedGrid()->KillAnswers(nullptr);
    else
        for (Light* light : std::vector<Light*>(selectedLights_)) ViewedGrid()->KillAnswers(light);
    CheckKillList(this);
}

void GridViewWindows::CmUnchModel() {
    // The tool windows are disabled for as long as the dialog runs and enabled again afterwards;
    // the two calls must stay paired around Execute, or the windows would remain disabled.
    EnableToolWindows(false, nullptr);
    UnchModelViewWindows(this, this, ViewedGrid(), nullptr).Execute();
    EnableToolWindows(true, nullptr);
}

void GridViewWindows::CmResize() {
    // Checked here as well as in the enabler, because front() below needs a selected cell.
    if (selectedCells_.size() != 1) return;
    EnableToolWindows(false, nullptr);
    GridResizeViewWindows dialog(this);
    const bool ok = dialog.Execute() == ui::IdOk;
    // Done before the result is looked at, so that cancelling also gives the tool windows back.
    EnableToolWindows(true, nullptr);
    if (!ok) return;
    const GridResizeViewWindows::Result& r = dialog.GetResult();
    Grid& grid = *ViewedGrid();
    // The cell's position is kept as numbers, because after the resize a cell is looked up afresh
    // by position rather than through the old selection.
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
    // The arguments must stay the same as those given to ResizedSize, or the check above would
    // have approved a different size.
    grid.Resize(r.columns, column + r.columnsAfter, r.rows, row + r.rowsAfter);
    // The old position is limited to the new grid: if column 12 was selected and the width is now
    // 10, column 9 is taken. Without the limit a shrunken grid would be asked for a cell it does
    // not have.
    SetCurrentCell(grid.CellAt(std::min(column, grid.Width() - 1), std::min(row, grid.Height() - 1)),
                   SelectionChange::Replace);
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
    // Stepping wraps at both ends: with 3 fills, going on from 2 gives 3 and so 0, and going back
    // from 0 gives -1 and so 2. No checkpoint is taken, so a step between fills is not an undo
    // step of its own.
    int n = grid.CurrentFill() + (id == gridcmd::NextFill ? 1 : -1);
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
    // Complete lights in a mixed selection are passed over. The temporary copy lives until the
    // loop ends, so changes to the selection cannot upset the iteration.
    for (Light* light : std::vector<Light*>(selectedLights_))
        if (light->Status() != 1) ViewedGrid()->RemoveLightFill(light);
}

void GridViewWindows::CmCommitLightFill() {
    CheckpointUndo("Commit Light Fill");
    // Only lights showing a fill have something to commit; the others are left as they are.
    for (Light* light : std::vector<Light*>(selectedLights_))
        if (light->Status() == 2) ViewedGrid()->CommitLightFill(light);
}

// ---- Clipboard ----

namespace {

// A copied light is its answer as the grid shows it: the shown fill when there is one, spelled by
// the light's dictionary without the characters outside its alphabet.
constexpr int kGridAnswerStyle = 0;
constexpr std::size_t kCopiedAnswerRoom = 1001;

// Lights across first, then down, each group in reading order of the first cells.
std::vector<Light*> ReadingOrder(std::vector<Light*> lights) {
    // The vector is a copy, so the caller's order is untouched. Each light must have at least one
    // cell, since its first cell is read. Lights that agree in direction, row and column keep the
    // order they came in.
    std::stable_sort(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
        const Cell* first = a->Cells().front();
        const Cell* second = b->Cells().front();
        // Direction outranks position: an across light starting in row 9 comes before a down light
        // starting in row 0.
        if (a->IsAcross() != b->IsAcross()) return a->IsAcross();
        if (first->Row() != second->Row()) return first->Row() < second->Row();
        return first->Column() < second->Column();
    });
    return lights;
}

// Splits at carriage return plus line feed only and drops empty lines; a line feed on its own
// stays inside its line. "AB\r\n\r\nC" yields "AB" and "C".
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        // Steps over the two separator characters. After the last line this puts start beyond the
        // size of the text, which ends the loop.
        start = end + 2;
    }
    return lines;
}

}  // namespace

// Selected lights take precedence, and selected cells are used only when there are none. Each
// light gives one line, in the order PasteText later hands lines out.
std::string GridViewWindows::CopiedText() const {
    std::string text;
    if (!selectedLights_.empty()) {
        const std::vector<Light*> ordered = ReadingOrder(selectedLights_);
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            if (i > 0) text += "\r\n";
            std::string answer;
            ordered[i]->AnswerText(answer, kCopiedAnswerRoom, kGridAnswerStyle);
            text += answer;
        }
        return text;
    }
    // The value -1 means nothing has been written yet, so the text does not begin with a line
    // break.
    int lastRow = -1;
    for (int row = 0; row < ViewedGrid()->Height(); ++row)
        for (int column = 0; column < ViewedGrid()->Width(); ++column) {
            const Cell* cell = ViewedGrid()->CellAt(column, row);
            // Walking the grid and testing membership puts the cells in reading order, whatever
            // order they were selected in.
            if (std::find(selectedCells_.begin(), selectedCells_.end(), cell) == selectedCells_.end()) continue;
            // A break is written only when a selected cell lies in another row than the last one,
            // so rows without selected cells leave no blank lines: cells in rows 2 and 5 give two
            // lines.
            if (lastRow != -1 && lastRow != row) text += "\r\n";
            lastRow = row;
            // A cell that belongs to no light has no letter to copy, so a space or a dot keeps its
            // place in the line, depending on its block hole value.
            if (cell->LightCount() == 0)
                text += cell->GetBlockHole() == 1 ? ' ' : '.';
            else
                text += cell->GetDisplayText();
        }
    return text;
}

// Describes only the first selected light, or the first selected cell when no light is selected.
// Something must be selected, as CmCopyProperties makes sure before calling.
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
    // The clipboard gets both forms at once, the plain text and the property lines;
    // CmPasteProperties looks for the properties first and falls back on the text.
    ui::SetClipboardText(CopiedText(), CopiedProperties());
}

void GridViewWindows::CmCutProperties() {
    if (selectedLights_.empty() && selectedCells_.empty()) return;
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Cut Properties");
    // Copying has to come before the clearing below, or the clipboard would receive emptied lights
    // or cells.
    CmCopyProperties();
    if (!selectedLights_.empty()) {
        // The lights are cleared one by one, and the grid is updated once after the last of them.
        for (Light* light : selectedLights_) light->Clear();
        grid.Update();
        return;
    }
    for (Cell* cell : selectedCells_) {
        cell->Clear();
        // Cutting a cell also sets its north and west edge values to 0, in addition to what Clear
        // does.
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
        // A longer line keeps its first 1000 characters. The rest is skipped rather than read as a
        // line of its own, because the next start is counted from the line feed.
        std::string line = lines.substr(start, std::min(end - start, kLongestLine));
        // Lines ending in carriage return plus line feed are accepted like those ending in a line
        // feed alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view value;
        int index = 0;
        const int id = MatchKeyword(line, &value, &index);
        // A line without a known keyword is skipped, so stray text among the properties does not
        // stop the lines after it.
        if (id < 0) continue;
        const std::string valueText(value);
        // Each property goes to every selected light and cell, so what was copied from one can be
        // given to many. The update waits until all lines have been read.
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
        // Sorting all the grid's lights and skipping the unselected ones hands the lines out in
        // reading order, not in the order of selection.
        for (Light* light : ReadingOrder(grid.Lights())) {
            // Once the lines run out, the remaining selected lights keep their text; lines beyond
            // the last selected light are ignored.
            if (next == lines.size()) break;
            if (std::find(selectedLights_.begin(), selectedLights_.end(), light) == selectedLights_.end()) continue;
            light->ReplaceText(lines[next++], RenewBoth);
        }
        grid.Update();
        return;
    }
    for (int row = 0; row < grid.Height() && static_cast<std::size_t>(row) < lines.size(); ++row) {
        std::size_t next = 0;
        // An unselected cell uses up no character: with "XY" and columns 1 and 3 selected, column
        // 1 gets X and column 3 gets Y. When the line ends early, the cells to the right keep what
        // they have.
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
    // Properties win over plain text when the clipboard offers both, and plain text is tried only
    // when there are none.
    if (const std::optional<std::string> properties = ui::ClipboardDisplayText()) {
        CheckpointUndo("Paste Properties");
        PasteProperties(*properties);
        return;
    }
    const std::string text = ui::ClipboardText();
    // Tested before the checkpoint, so an empty clipboard adds no undo step.
    if (text.empty()) return;
    CheckpointUndo("Paste Properties");
    PasteText(text);
}
