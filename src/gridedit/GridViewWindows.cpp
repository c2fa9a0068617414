/*
 * Holds what the user has selected in a crossword grid and keeps the tool windows, the undo states
 * and the frame's caption and status in step with it. Selections are two lists, lights and cells,
 * whose front entry is the current one. A change through the setters first closes any open typing
 * group, then alters the list, and ends in UpdateSelectionStatus, which refreshes the tool windows
 * unless a fill is running and publishes the status text. Notices from the grid come in through
 * GridChanged, GeometryChanged and LightRemoved, which must drop raw pointers before the tool
 * windows read the selection again. The frame is optional, so calls to it are guarded.
 */
#include "gridedit/GridViewWindows.h"

// The grid view's life and its tool windows: made on first use and kept while the view lives, they
// are emptied and closed with it, so that no window outlives the grid it edits.

#include "wordsearchwindows/DefinitionFrames.h"

#include <algorithm>
#include <initializer_list>

#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/DictionaryListViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/KZDictionarySaveDialog.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "gridedit/resources.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Help.h"
#include "propview/PropertiesViewWindows.h"

// The grid only borrows this view and its kill list; the destructor takes the list back. The base
// class GridView is given the grid before the body runs, so the body can already work on it.
GridViewWindows::GridViewWindows(Grid* grid, ui::Window* parent) : gdi::CanvasWindow(parent), GridView(grid) {
    grid->SetView(this);
    const std::string across = LoadResourceString(150);
    const std::string down = LoadResourceString(151);
    // The first char of each string becomes an axis letter, so both must hold at least one char;
    // if either is empty, SetAxisLetters is not called at all.
    if (!across.empty() && !down.empty()) SetAxisLetters(across[0], down[0]);
    wordSearch_ = std::make_unique<QELViewProfileWindows>(SettingsRootKey);
    // The profile is handed the raw pointer of wordSearch_, so the word search settings must be
    // made first.
    profile_ = std::make_unique<GridViewProfileWindows>(grid, &appearance_, wordSearch_.get());
    UpdateGeometry();
    UpdateCaption();
    grid->SetKillList(&killList_);
    grid->SetViewActive(true);
}

// Histories are stored while the windows still exist, then the windows go, and only then is the
// grid let go, since the windows were made with pointers to this view and some of them to the
// grid.
GridViewWindows::~GridViewWindows() {
    ownDefinitionFrames_.reset();
    // The window goes with the view: its entries are saved, there is nothing left to empty, unless
    // the program's close took them already.
    for (PropertiesViewWindows* window :
         std::initializer_list<PropertiesViewWindows*>{lightWindow_.get(), fillingWindow_.get()})
        if (window != nullptr && !window->ClosedWithProgram()) window->StoreDictionaryHistory(false);
    runningWindow_.reset();
    fillingWindow_.reset();
    lightWindow_.reset();
    cellWindow_.reset();
    wordSearchWindow_.reset();
    clueWorkshopWindow_.reset();
    appearanceWindow_.reset();
    statisticsWindow_.reset();
    viewWindow_.reset();
    // With no grid left there is nothing to detach from, and the calls below would go through a
    // null pointer.
    if (ViewedGrid() == nullptr) return;
    ViewedGrid()->SetViewActive(false);
    // The kill list is a member of this view, so the grid must not keep its address after the view
    // is gone. If another list has been set meanwhile, it is left in place.
    if (ViewedGrid()->GetKillList() == &killList_) ViewedGrid()->SetKillList(nullptr);
}

// ---- Tool windows ----

namespace {

// A word search pane's words as the dictionary save dialog reads them.
class MatchListSaveEntries : public DictionarySaveEntries {
public:
    // Only a reference is kept, so the match list must outlive this object. The word search's save
    // service below makes it on the stack and runs the dialog before returning, which meets that.
    explicit MatchListSaveEntries(const MatchList& list) : list_(list) {}
    int Count() const override { return list_.GetCount(); }
    std::string KeyText(int entry) const override { return std::string(list_.GetEntry(entry)->Key()); }

private:
    const MatchList& list_;
};

}  // namespace

LightPropertiesViewWindows& GridViewWindows::LightWindow() {
    if (!lightWindow_) {
        // The Light and Filling windows share the history of dictionary lists: the new one starts
        // from the other's latest entries.
        if (fillingWindow_) fillingWindow_->StoreDictionaryHistory(false);
        lightWindow_ = std::make_unique<LightPropertiesViewWindows>(Parent(), this, "Light", ViewedGrid());
    }
    return *lightWindow_;
}

// Mirror of LightWindow: here an existing Light window stores its history first, so that the new
// Filling window finds it. Storing happens only when the window is made, not on later calls.
FillingPropertiesViewWindows& GridViewWindows::FillingWindow() {
    if (!fillingWindow_) {
        if (lightWindow_) lightWindow_->StoreDictionaryHistory(false);
        fillingWindow_ = std::make_unique<FillingPropertiesViewWindows>(Parent(), this, "Filling");
    }
    return *fillingWindow_;
}

// The accessor must come first: it guarantees that fillingWindow_ is set, which the next line uses
// directly. The other Show and Open methods rely on the same order.
void GridViewWindows::ShowFillingWindow() {
    FillingWindow().ShowView();
    fillingWindow_->UpdateFromGrid(ViewedGrid());
}

RunningPropertiesViewWindows& GridViewWindows::GetInteractiveFillingWindow() {
    if (!runningWindow_) {
        // Unlike the other tool windows, this one gets no parent. Create belongs inside this
        // branch so that it runs once for each window made.
        runningWindow_ = std::make_unique<RunningPropertiesViewWindows>(nullptr, this, ViewedGrid());
        runningWindow_->Create();
    }
    return *runningWindow_;
}

void GridViewWindows::CmInterruptFill() {
    // Called for its effect only: the window exists afterwards, and the result is not needed here.
    GetInteractiveFillingWindow();
    pendingStepCode_ = FillStepCode::Next;
}

// Locks or unlocks the tool windows around a fill. Windows not yet made are null in the list and
// skipped, so one first opened during a run has to be locked by its own Show method or by
// GridChanged.
void GridViewWindows::EnableToolsForFill(bool enable) {
    const std::initializer_list<PropertiesViewWindows*> locked = {fillingWindow_.get(), appearanceWindow_.get(),
                                                                  wordSearchWindow_.get(), clueWorkshopWindow_.get()};
    for (PropertiesViewWindows* window : locked)
        if (window != nullptr) window->EnableControls(enable);
    // The Light and Cell windows are only ever locked here, and only if something of their kind is
    // selected. With enable true neither is touched by this method.
    if (!enable && lightWindow_ && !selectedLights_.empty()) lightWindow_->EnableControls(false);
    if (!enable && cellWindow_ && !selectedCells_.empty()) cellWindow_->EnableControls(false);
    if (frame_ != nullptr) frame_->EnableToolsForFill(enable);
}

CellPropertiesViewWindows& GridViewWindows::CellWindow() {
    if (!cellWindow_) cellWindow_ = std::make_unique<CellPropertiesViewWindows>(Parent(), this, "Cell", ViewedGrid());
    return *cellWindow_;
}

QELViewWindows& GridViewWindows::WordSearchWindow() {
    if (wordSearchWindow_) return *wordSearchWindow_;
    // The services are the word search window's way back to the view. Each lambda captures this,
    // so the window must not outlive the view; the destructor resets it while the other members
    // are still there.
    QELViewServices services;
    services.dictionaries = [this] { return CurrentDictionaryList(); };
    services.chooseDictionaries = [this](ui::Window* owner, const std::string& spec) -> std::optional<std::string> {
        DictionaryListViewWindows dialog(owner, this, spec, kDictionaryFiles);
        // A cancelled dialog gives nullopt, which the caller can tell apart from a confirmed
        // choice that is an empty string.
        if (dialog.Execute() != ui::IdOk) return std::nullopt;
        return dialog.Selection();
    };
    services.saveAsDictionary = [this](ui::Window* owner, const MatchList& list, KZDictionaryList* dictionaries,
                                       int pane, const std::string& path, const std::string& pattern, int shortest,
                                       int longest) {
        // Wraps the caller's list without copying it, so the dialog has to finish inside this
        // call.
        const MatchListSaveEntries entries(list);
        KZDictionarySaveQELDialog dialog(owner, this, entries, dictionaries, pane, path, pattern, shortest, longest);
        dialog.Execute();
    };
    services.printer = [this] { return Printer(); };
    services.pageMargins = [this](std::array<int, 4>& margins) { GetPageMargins(margins.data()); };
    services.refreshDefinitions = [this] {
        // Definition frames may belong to the frame, to this view, or to both, so each set is
        // refreshed if it exists.
        if (frame_ != nullptr) frame_->RefreshDefinitionFrames();
        if (ownDefinitionFrames_) ownDefinitionFrames_->RefreshAll();
    };
    wordSearchWindow_ = std::make_unique<QELViewWindows>(Parent(), this, *wordSearch_, std::move(services));
    return *wordSearchWindow_;
}

void GridViewWindows::ShowWordSearchWindow(bool run) {
    WordSearchWindow().ShowView();
    // Recording the selection makes the next UpdateToolWindows find it unchanged. Without this it
    // would call SetLights again with run false, although the window has just been given these
    // lights.
    wordSearchLights_ = selectedLights_;
    wordSearchWindow_->SetLights(&selectedLights_, run);
    wordSearchWindow_->RefreshPropertyDialogs();
}

WordplayViewWindows& GridViewWindows::ClueWorkshopWindow() {
    if (!clueWorkshopWindow_)
        clueWorkshopWindow_ = std::make_unique<WordplayViewWindows>(Parent(), this, ViewedGrid(), clueMaintainer_);
    return *clueWorkshopWindow_;
}

void GridViewWindows::ShowClueWorkshopWindow(ui::Window* returnWindow) {
    ClueWorkshopWindow().ShowView();
    // The workshop works on one light: with none or with two or more selected it is given null.
    // The light is remembered so that UpdateToolWindows can tell whether it has changed.
    clueWorkshopLight_ = selectedLights_.size() == 1 ? selectedLights_.front() : nullptr;
    clueWorkshopWindow_->SetLight(returnWindow, clueWorkshopLight_, true);
}

void GridViewWindows::OpenClueWorkshop(ui::Window* returnWindow) {
    // The frame has the first chance to show the workshop. With no frame, or when the frame
    // returns false, the view opens its own window.
    if (frame_ == nullptr || !frame_->ShowClueWorkshop(returnWindow)) ShowClueWorkshopWindow(returnWindow);
}

// Each Properties command shows the selection of its window's kind: asked for while the other
// kind is selected, it first selects the first light, or the top-left cell.
void GridViewWindows::SelectForLightWindow() {
    if (!selectedLights_.empty() || ViewedGrid()->HasNoLights()) return;
    // Both current pointers are cleared so that the jump does not start from a cell or light that
    // was current before.
    currentCell_ = nullptr;
    currentLight_ = nullptr;
    JumpSelection(-1, -1);
}

void GridViewWindows::SelectForCellWindow() {
    if (selectedCells_.empty()) SelectFirstCell();
}

void GridViewWindows::ShowLightWindow() {
    // The selection has to be made before the window opens, because OpenLightWindow refreshes the
    // controls straight after showing it.
    SelectForLightWindow();
    OpenLightWindow();
}

void GridViewWindows::ShowCellWindow() {
    SelectForCellWindow();
    OpenCellWindow();
}

void GridViewWindows::OpenLightWindow() {
    LightWindow().ShowView();
    lightWindow_->UpdateControls(true);
}

void GridViewWindows::OpenCellWindow() {
    CellWindow().ShowView();
    cellWindow_->UpdateControls(true);
}

GridPropertiesViewWindows& GridViewWindows::AppearanceWindow() {
    if (!appearanceWindow_)
        appearanceWindow_ = std::make_unique<GridPropertiesViewWindows>(Parent(), this, "Appearance", ViewedGrid());
    return *appearanceWindow_;
}

GridStatisticsViewWindows& GridViewWindows::StatisticsWindow() {
    if (!statisticsWindow_)
        statisticsWindow_ = std::make_unique<GridStatisticsViewWindows>(Parent(), this, "Statistics");
    return *statisticsWindow_;
}

ViewPropertiesViewWindows& GridViewWindows::ViewWindow() {
    if (!viewWindow_) viewWindow_ = std::make_unique<ViewPropertiesViewWindows>(Parent(), this, "View");
    return *viewWindow_;
}

void GridViewWindows::ShowAppearanceWindow() {
    AppearanceWindow().ShowView();
    // EnableToolsForFill skips a window that does not exist yet, so one first opened during a run
    // must be locked here.
    appearanceWindow_->EnableControls(!IsFilling());
    appearanceWindow_->UpdateControls(ViewedGrid());
}

void GridViewWindows::ShowStatisticsWindow() {
    StatisticsWindow().ShowView();
    statisticsWindow_->Compute(ViewedGrid());
}

void GridViewWindows::ShowViewWindow() {
    ViewWindow().ShowView();
    viewWindow_->UpdateControls();
}

// Refreshes the windows that are made and shown; a hidden one is brought up to date by its Show or
// Open method. The exception is the word search's property dialogs, which are refreshed even while
// its window is hidden.
void GridViewWindows::UpdateToolWindows() {
    if (lightWindow_ && lightWindow_->IsViewShown()) lightWindow_->UpdateControls(false);
    if (cellWindow_ && cellWindow_->IsViewShown()) cellWindow_->UpdateControls(false);
    // The word search takes a new pattern only from a new selection; a refresh keeps its results' message,
    // unless the dictionaries it searched are no longer the current ones (another crossword, a new setting).
    if (wordSearchWindow_ && wordSearchWindow_->IsViewShown()) {
        // The lists are compared in order, so the same lights in another order count as a new
        // selection. The copy is updated first, and run is false, unlike in ShowWordSearchWindow,
        // where the caller chooses.
        if (wordSearchLights_ != selectedLights_) {
            wordSearchLights_ = selectedLights_;
            wordSearchWindow_->SetLights(&selectedLights_, false);
        } else {
            wordSearchWindow_->FollowDictionaries();
        }
    }
    if (wordSearchWindow_) wordSearchWindow_->RefreshPropertyDialogs();
    if (fillingWindow_ && fillingWindow_->IsViewShown()) fillingWindow_->UpdateFromGrid(ViewedGrid());
    // Zero or several lights count as null. Going from two selected lights to three therefore
    // leaves the workshop alone, while going from one to two clears its light.
    Light* single = selectedLights_.size() == 1 ? selectedLights_.front() : nullptr;
    if (clueWorkshopWindow_ && clueWorkshopWindow_->IsViewShown() && single != clueWorkshopLight_) {
        clueWorkshopLight_ = single;
        clueWorkshopWindow_->SetLight(nullptr, single, false);
    }
}

// Hands over text that is still waiting in the Light window, shown or not, so that a checkpoint
// taken next does not miss it.
void GridViewWindows::FlushToolWindows() {
    if (lightWindow_) lightWindow_->ApplyPendingText();
}

// ---- Undo checkpoints and the selection primitives ----

Grid::SelectionState GridViewWindows::SelectionFromView() const {
    Grid::SelectionState state;
    state.viewMode = 3;
    state.fillShown = ViewedGrid()->CurrentFill();
    // Cells win if both lists hold something. Kind 2 is a cell, 0 an across light and 1 a down
    // light, and RestoreSelection reads the same codes.
    if (!selectedCells_.empty()) {
        for (const Cell* cell : selectedCells_) {
            state.columns.push_back(cell->Column());
            state.rows.push_back(cell->Row());
            state.kinds.push_back(2);
        }
    } else if (!selectedLights_.empty()) {
        for (const Light* light : selectedLights_) {
            // A light is saved by its first cell and its direction, not by its address, so it can
            // be found again after lights have been remade. An across light starting at column 4,
            // row 2 becomes 4, 2 and kind 0. Each light needs at least one cell.
            state.columns.push_back(light->Cells().front()->Column());
            state.rows.push_back(light->Cells().front()->Row());
            state.kinds.push_back(light->IsAcross() ? 0 : 1);
        }
        state.typingPosition = typingPosition_;
    }
    return state;
}

// The reverse of SelectionFromView, resolved against the grid as it is now. Returns the typing
// position, or 0 if no light could be restored.
int GridViewWindows::RestoreSelection(const Grid::SelectionState& state) {
    selectedCells_.clear();
    selectedLights_.clear();
    currentCell_ = nullptr;
    currentLight_ = nullptr;
    int result = 0;
    Grid& grid = *ViewedGrid();
    // A state without entries selects the top-left cell, if the grid has one.
    if (state.kinds.empty()) {
        if (Cell* first = grid.CellAt(0, 0)) selectedCells_.push_back(first);
    }
    // Stops at the shortest of the three lists, so lists of unequal length are not read past their
    // end. Positions outside the grid, and cells without a light in the saved direction, are
    // skipped.
    for (std::size_t i = 0; i < state.kinds.size() && i < state.columns.size() && i < state.rows.size(); ++i) {
        Cell* cell = grid.CellAt(state.columns[i], state.rows[i]);
        if (cell == nullptr) continue;
        if (state.kinds[i] == 2) {
            selectedCells_.push_back(cell);
        } else if (Light* light = cell->GetLight(state.kinds[i] == 0)) {
            selectedLights_.push_back(light);
            result = state.typingPosition;
        }
    }
    // A null argument with Toggle leaves both lists as just filled. These two calls are made for
    // their side effects: closing the typing group and refreshing the tool windows and the status.
    SetCurrentCell(nullptr, SelectionChange::Toggle);
    SetCurrentLight(nullptr, 0, SelectionChange::Toggle);
    // The setters above have cleared the current pointers and set the typing position to 0, so all
    // three can only be put back after them.
    currentCell_ = selectedCells_.empty() ? nullptr : selectedCells_.front();
    currentLight_ = selectedLights_.empty() ? nullptr : selectedLights_.front();
    typingPosition_ = result;
    Invalidate();
    return result;
}

// Takes an undo checkpoint, through the frame if there is one, otherwise directly on the grid with
// the view's selection. A null label skips both the flush and the typing group and goes straight
// to the checkpoint.
void GridViewWindows::CheckpointUndo(const char* label) {
    // Any other change (a command, a fill) starts after the clue being typed has reached the light.
    if (label != nullptr && std::string_view(label) != "Light Property Change") FlushToolWindows();
    if (label != nullptr && std::string_view(label) == "Light Typing") {
        // A run of typing makes one undo step: for five letters in a row the first call takes the
        // checkpoint and the other four return here, until EndTyping closes the group.
        if (typingGroupOpen_) return;
        typingGroupOpen_ = true;
    } else if (label != nullptr) {
        EndTyping();
    }
    if (frame_ != nullptr)
        frame_->CheckpointUndo(label);
    else
        ViewedGrid()->Checkpoint(SelectionFromView(), label);
}

// Caption and status may have been worked out while there was no frame to show them, so both are
// sent again once it is known.
void GridViewWindows::AttachFrame(GridViewFrame* frame) {
    frame_ = frame;
    UpdateCaption();
    PublishStatus();
}

void GridViewWindows::PublishStatus() {
    if (frame_ != nullptr) frame_->ShowStatus({statusText_, sizeText_, fillCountText_, elapsedText_, !IsInsertMode()});
}

// Closes the typing group and brings the grid up to date with the typed light, taken to be the
// front of the selection. The setters therefore call it before they change the list.
void GridViewWindows::EndTyping() {
    if (!typingGroupOpen_) return;
    // Cleared before Refresh, so that a further call arriving during the refresh returns at once.
    typingGroupOpen_ = false;
    if (!selectedLights_.empty()) {
        selectedLights_.front()->MarkDirty(RenewOwn);
        ViewedGrid()->Refresh();
    }
}

// Takes picture coordinates and subtracts the scroll position to get window coordinates: with the
// view scrolled down by 100, a top of 250 is invalidated at 150.
void GridViewWindows::InvalidateRect(const ui::Rect& picture) {
    const ui::Point scroll = ScrollPosition();
    Invalidate(
        ui::Rect{picture.left - scroll.x, picture.top - scroll.y, picture.right - scroll.x, picture.bottom - scroll.y});
}

// Gives the picture rectangle around everything current or selected. The range is collected in
// cell units and scaled only at the end. It is a bounding box, so two distant cells also cover all
// that lies between them.
ui::Rect GridViewWindows::SelectionRect() const {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const auto cover = [&](int c1, int r1, int c2, int r2) {
        // Both ends go into each minimum and maximum, so the corners may come in any order.
        left = std::min({left, c1, c2});
        right = std::max({right, c1, c2});
        top = std::min({top, r1, r2});
        bottom = std::max({bottom, r1, r2});
    };
    const auto coverLight = [&](const Light* light) {
        const Extent e = light->Extent();
        cover(e.x1, e.y1, e.x2, e.y2);
    };
    if (currentLight_) coverLight(currentLight_);
    for (const Light* light : selectedLights_) coverLight(light);
    if (currentCell_) cover(currentCell_->Column(), currentCell_->Row(), currentCell_->Column(), currentCell_->Row());
    for (const Cell* cell : selectedCells_) cover(cell->Column(), cell->Row(), cell->Column(), cell->Row());
    // The start value is still there only if nothing was covered, and the sums below would
    // overflow with it.
    if (left == INT_MAX) return {};
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    const int x = gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_) + left * cw;
    const int y = gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_) + top * ch;
    // The ranges are inclusive, hence the + 1: columns 2 to 4 in row 1 start at 2 * cw and are 3 *
    // cw wide and one ch high.
    return ui::Rect::FromSize(x, y, cw * (right - left + 1), ch * (bottom - top + 1));
}

ui::Rect GridViewWindows::CellBox(int column, int row, int columns, int rows) const {
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    // The box is pulled in from the cell's edges for the outline. With a cell width of 30 and an
    // outline of 2, a single cell's box starts 1 past the cell's left edge and is 30 - 4 = 26
    // wide.
    const int left = Dimension(BorderWidth).GetScaled(xScale_) + gridOrigin_ + cw * column + outlineWidth_ - 1;
    const int top = Dimension(BorderHeight).GetScaled(yScale_) + gridOrigin_ + ch * row + outlineWidth_ - 1;
    return ui::Rect::FromSize(left, top, columns * cw - 2 * outlineWidth_, rows * ch - 2 * outlineWidth_);
}

// Makes a light current and, unless change is None, updates the selection with it. The area is
// invalidated before and after, since the first call covers what is to be erased and the second
// what is to be drawn.
void GridViewWindows::SetCurrentLight(Light* light, int cursor, SelectionChange change) {
    InvalidateRect(SelectionRect());
    currentLight_ = light;
    // Lights and cells exclude each other here: a real light empties the cell selection.
    // SetCurrentCell does the same the other way round, and the recursion ends because the inner
    // call passes null.
    if (light != nullptr) SetCurrentCell(nullptr, SelectionChange::Replace);
    if (change != SelectionChange::None) {
        UpdateLightSelection(light, change);
        // The cursor counts only if the light is now at the front of the selection. If Toggle has
        // just removed it, or light is null, typing starts at 0.
        typingPosition_ = light != nullptr && !selectedLights_.empty() && selectedLights_.front() == light ? cursor : 0;
    }
    InvalidateRect(SelectionRect());
}

void GridViewWindows::SetCurrentCell(Cell* cell, SelectionChange change) {
    InvalidateRect(SelectionRect());
    currentCell_ = cell;
    if (cell != nullptr) SetCurrentLight(nullptr, 0, SelectionChange::Replace);
    if (change != SelectionChange::None) UpdateCellSelection(cell, change);
    InvalidateRect(SelectionRect());
}

void GridViewWindows::SelectLights(const std::vector<Light*>& lights, int cursor) {
    // An unchanged selection returns before anything is touched, so the typing group stays open
    // and the cursor argument is ignored.
    if (lights == selectedLights_) return;
    EndTyping();
    selectedCells_.clear();
    selectedLights_ = lights;
    currentCell_ = nullptr;
    currentLight_ = nullptr;
    currentLight_ = selectedLights_.empty() ? nullptr : selectedLights_.front();
    typingPosition_ = cursor;
    UpdateSelectionStatus();
    Invalidate();
}

void GridViewWindows::SelectCells(const std::vector<Cell*>& cells) {
    if (cells == selectedCells_) return;
    EndTyping();
    selectedLights_.clear();
    selectedCells_ = cells;
    currentCell_ = nullptr;
    currentLight_ = nullptr;
    currentCell_ = selectedCells_.empty() ? nullptr : selectedCells_.front();
    typingPosition_ = 0;
    UpdateSelectionStatus();
    Invalidate();
}

// New lights go to the front, which makes the latest one the light that typing and the status use.
// With A and B selected, toggling B leaves A, and then toggling C gives C, A. Null with Replace
// just empties the list; null with Toggle changes nothing in it.
void GridViewWindows::UpdateLightSelection(Light* light, SelectionChange change) {
    EndTyping();
    if (change == SelectionChange::Replace) selectedLights_.clear();
    if (light != nullptr) {
        // Searched only after a possible clear, which would have made the iterator invalid.
        const auto found = std::find(selectedLights_.begin(), selectedLights_.end(), light);
        if (change == SelectionChange::Toggle && found != selectedLights_.end())
            selectedLights_.erase(found);
        else
            selectedLights_.insert(selectedLights_.begin(), light);
    }
    UpdateSelectionStatus();
}

void GridViewWindows::UpdateCellSelection(Cell* cell, SelectionChange change) {
    EndTyping();
    if (change == SelectionChange::Replace) selectedCells_.clear();
    if (cell != nullptr) {
        const auto found = std::find(selectedCells_.begin(), selectedCells_.end(), cell);
        if (change == SelectionChange::Toggle && found != selectedCells_.end())
            selectedCells_.erase(found);
        else
            selectedCells_.insert(selectedCells_.begin(), cell);
    }
    UpdateSelectionStatus();
}

void GridViewWindows::UpdateSelectionStatus() {
    // The run's own selection of the light it hands over leaves the locked windows as they are.
    if (!IsFilling()) UpdateToolWindows();
    std::string text;
    if (!selectedLights_.empty()) {
        text = gridedit::LoadString(4670);
        if (selectedLights_.size() == 1) text += DescribeLight(*selectedLights_.front());
    } else if (!selectedCells_.empty()) {
        text = gridedit::LoadString(4680);
        if (selectedCells_.size() == 1) text += SelectedCellsText();
    }
    // Only a single selected item is described; more are counted, so three lights end in "3
    // selected". With nothing selected the text is empty, which clears the old status.
    const std::size_t count = selectedLights_.size() + selectedCells_.size();
    if (count > 1) text += std::to_string(count) + " selected";
    statusText_ = text;
    PublishStatus();
}

void GridViewWindows::SelectFirstCell() {
    EndTyping();
    // A grid without cells keeps its present selection. Otherwise Replace, together with the light
    // reset in SetCurrentCell, leaves this cell as the only selection.
    if (Cell* first = ViewedGrid()->CellAt(0, 0)) SetCurrentCell(first, SelectionChange::Replace);
}

void GridViewWindows::RefreshCurrentLight() {
    if (selectedLights_.empty()) return;
    // Reduces a multiple selection to its front light and sends the cursor to 0. The pointer is
    // passed by value, so it stays good when the list it came from is cleared.
    SetCurrentLight(selectedLights_.front(), 0, SelectionChange::Replace);
    Invalidate();
}

void GridViewWindows::DocumentChanged() {
    // With the Light window open the setter starts on a light, which the window can show.
    if (lightWindow_ && lightWindow_->IsViewShown() && !ViewedGrid()->HasNoLights())
        SelectFirstLight();
    else
        SelectFirstCell();
    // The setter hears of a kill file that is left alone, or of a dictionary that is missing or
    // damaged, as the crossword opens, not at a later kill or fill.
    CheckKillList(this);
    CheckDictionaries();
    if (appearanceWindow_) appearanceWindow_->SnapshotSettings();
}

// ---- The document's notices ----

void GridViewWindows::GridChanged() {
    GridDimension& textOffsetX = Dimension(TextOffsetX);
    // An overridden text offset is turned into an offset from the cell's middle: 20 in a cell 30
    // wide becomes 20 - 15 = 5. Dropping the override flag afterwards keeps the next notice from
    // converting it again. This has to happen before UpdateView draws with the result.
    if (textOffsetX.IsOverridden()) {
        Dimension(GlyphOffsetX).SetOverride(textOffsetX.Get() - GetIntSetting(CellWidth) / 2);
        textOffsetX.SetOverridden(false);
    }
    GridDimension& textOffsetY = Dimension(TextOffsetY);
    if (textOffsetY.IsOverridden()) {
        // The vertical offset also allows for the height of the text: 25 in a cell 30 high with a
        // body height of 10 becomes 25 - 20 = 5.
        Dimension(GlyphOffsetY).SetOverride(textOffsetY.Get() - (GetIntSetting(CellHeight) + TextFontBodyHeight()) / 2);
        textOffsetY.SetOverridden(false);
    }
    UpdateView();
    UpdateToolWindows();
    if (viewWindow_ && viewWindow_->IsViewShown()) viewWindow_->UpdateControls();
    // Statistics depend on the grid, not on the selection, so they are computed here and not in
    // UpdateToolWindows, which also runs on each selection change outside a fill.
    if (statisticsWindow_ && statisticsWindow_->IsViewShown()) statisticsWindow_->Compute(ViewedGrid());
    if (frame_ != nullptr) frame_->RefreshLayoutTools();
    // A window refilled in the middle of a run (another stored fill shown) stays locked.
    if (IsFilling()) EnableToolsForFill(false);
}

// The lists are emptied before the setters run, so that EndTyping finds no light to mark and the
// tool windows see an empty selection instead of lights from the old geometry.
void GridViewWindows::GeometryChanged() {
    selectedLights_.clear();
    selectedCells_.clear();
    currentLight_ = nullptr;
    currentCell_ = nullptr;
    SetCurrentCell(nullptr, SelectionChange::Toggle);
    SetCurrentLight(nullptr, 0, SelectionChange::Toggle);
}

// Removes the light's address from the drag, the saved area selection, the tool windows' records
// and the selection, so that none of them is left pointing at it.
void GridViewWindows::LightRemoved(Light* light) {
    if (drag_ && drag_->light == light) drag_->light = nullptr;
    std::erase(areaSavedLights_, light);
    // A light made later may come at the same address: the tool windows must not take it for this one.
    // The word search's light stands as none, which no selection holds, so that the next selection
    // (an empty one after File > New too) reaches the window and its caption names no light gone.
    std::replace(wordSearchLights_.begin(), wordSearchLights_.end(), light, static_cast<Light*>(nullptr));
    if (clueWorkshopLight_ == light) {
        clueWorkshopLight_ = nullptr;
        if (clueWorkshopWindow_) clueWorkshopWindow_->SetLight(nullptr, nullptr, false);
    }
    if (currentLight_ == light) currentLight_ = nullptr;
    if (std::find(selectedLights_.begin(), selectedLights_.end(), light) != selectedLights_.end()) {
        // If the typed light is the one removed, the group is closed here without EndTyping, which
        // would mark that light and refresh the grid. Typing in another light stays open and is
        // finished by the next call.
        typingGroupOpen_ = typingGroupOpen_ && selectedLights_.front() != light;
        // The light is known to be in the list, so Toggle takes it out.
        UpdateLightSelection(light, SelectionChange::Toggle);
    }
}

void GridViewWindows::ResetProfile() {
    selectedLights_.clear();
    selectedCells_.clear();
    currentCell_ = nullptr;
    currentLight_ = nullptr;
    // Cleared directly, because EndTyping could refresh the grid while its settings are being
    // reset.
    typingGroupOpen_ = false;
    appearance_.DropOverrides();
    wordSearch_->LoadPatternSettings();
}

// Builds the caption from the title, the read-only and modified marks and a fixed ending, and
// keeps it in caption_. It goes to the frame if there is one, otherwise to the parent window, so
// it has to be called again when one of these parts changes.
void GridViewWindows::UpdateCaption() {
    const Grid& grid = *ViewedGrid();
    std::string caption = DocumentTitle();
    if (grid.IsReadOnly()) caption += " " + gridedit::LoadString(5650);
    if (grid.IsModified()) caption += " [Save Required]";
    caption += gridedit::LoadString(350);
    caption_ = caption;
    if (frame_ != nullptr)
        frame_->SetCaption(caption);
    else if (Parent() != nullptr)
        Parent()->SetText(caption);
}

void GridViewWindows::ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) {
    expanded = QELViewProfileWindows::ExpandPattern(*wordSearch_, pattern);
    ignoreUnusedPunctuation = wordSearch_->ignoreUnusedPunctuation;
}

// The profile methods from here on pass straight to profile_, which works on the appearance and
// word search settings it was given in the constructor.
void GridViewWindows::WriteGridProfile(std::ostream& out, NativeWriteMode mode) { profile_->WriteProfile(out, mode); }
void GridViewWindows::WriteLightProfile(std::ostream& out, const Light* light) {
    profile_->WriteLightProfile(out, light);
}
void GridViewWindows::WriteCellProfile(std::ostream& out, const Cell* cell) { profile_->WriteCellProfile(out, cell); }
bool GridViewWindows::ReadGridProfileLine(const std::string& line, NativeReadMode mode) {
    return profile_->ReadProfileLine(line, mode);
}
bool GridViewWindows::ReadLightProfileLine(const std::string& line, Light* light) {
    return profile_->ReadLightProfileLine(line, light);
}
bool GridViewWindows::ReadCellProfileLine(const std::string& line, Cell* cell) {
    return profile_->ReadCellProfileLine(line, cell);
}

void GridViewWindows::SetCellTextColour(const Colour* colour, Cell* cell) {
    appearance_.SetCellTextColour(colour, cell);
}

// ---- What the property views ask of the view ----

std::string GridViewWindows::LoadResourceString(int id) { return gridedit::LoadString(id); }

std::string GridViewWindows::RegistryRoot() { return SettingsRootKey; }

// The program's help pages come later; the tool windows and their focus keys are the frame's.
void GridViewWindows::ShowHelp(int topic) { ui::Help::Instance().Show(this, topic); }
void GridViewWindows::EnableToolWindows(bool enable, PropertiesViewWindows* caller) {
    if (frame_ != nullptr) frame_->EnableToolWindowsFor(enable, caller);
}
void GridViewWindows::HandleFocusKey(int key, ui::Window* parent) {
    if (frame_ != nullptr) frame_->HandleFocusKey(key, parent);
}

// The grid is refreshed first, so that the frame hears of the change when the grid is already up
// to date.
void GridViewWindows::PropertyChanged() {
    ViewedGrid()->Refresh();
    if (frame_ != nullptr) frame_->PropertyChanged();
}

void GridViewWindows::OpenUrl(const std::string& url) { ui::OpenWithDesktop(url); }

// ---- Texts ----

std::string GridViewWindows::DocumentName(int parts) const {
    const MaybeText& path = ViewedGrid()->FilePath();
    std::string name = path ? *path : std::string();
    // Both kinds of slash count as separators. With neither flag, "work/may.v2/easy.txt" gives
    // "easy"; with WithFolder alone it gives "work/may.v2/easy". A document without a path gives
    // an empty name.
    const std::size_t slash = name.find_last_of("\\/");
    if ((parts & WithFolder) == 0 && slash != std::string::npos) name.erase(0, slash + 1);
    if ((parts & WithExtension) == 0) {
        // Only a dot inside the last path component starts an extension.
        const std::size_t lastSlash = name.find_last_of("\\/");
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos && (lastSlash == std::string::npos || dot > lastSlash)) name.erase(dot);
    }
    return name;
}

print::Printer* GridViewWindows::Printer() {
    // Made on first request and kept by the view, so callers get a borrowed pointer and all share
    // the same printer object.
    if (!printer_) printer_ = std::make_unique<print::Printer>();
    return printer_.get();
}

std::string GridViewWindows::DocumentTitle() const {
    const std::string name = DocumentName(NameOnly);
    if (name.empty()) return gridedit::LoadString(360);
    const MaybeText& path = ViewedGrid()->FilePath();
    // The kind is taken from the full path, since name has already lost its folder and extension.
    switch (TemplateKindOfFile(path ? *path : std::string())) {
        case TemplateKind::Grid:
            return gridedit::LoadString(6090) + name;
        case TemplateKind::Layout:
            return gridedit::LoadString(11630) + name;
        default:
            return name;
    }
}

// ---- Settings ----

int GridViewWindows::GetIntSetting(int index) const { return Dimension(index).Get(); }

// Stores an override and redraws only as far as the setting requires. Settings not named in the
// switch are stored without a redraw here.
void GridViewWindows::SetIntSetting(int index, int value) {
    GridDimension& zoomMode = Dimension(ZoomMode);
    const int oldMode = zoomMode.Get();
    GridDimension& setting = Dimension(index);
    const int oldValue = setting.Get();
    // A zoom factor also sets the zoom mode to 0, which is why both old values are compared below.
    // Setting factor 100 when it is already 100 still counts as a change if the mode was 2.
    if (index == ZoomFactor) zoomMode.SetOverride(0);
    setting.SetOverride(value);
    if (zoomMode.Get() == oldMode && setting.Get() == oldValue) return;
    switch (index) {
        case ZoomMode:
        case ZoomFactor:
            GridChanged();
            break;
        case ArrowMode:
            Invalidate();
            break;
        case UnitType:
            UpdateView();
            break;
        default:
            break;
    }
}

Colour GridViewWindows::GetColourSetting(int index) const {
    return appearance_.viewColours.at(static_cast<std::size_t>(index)).Get();
}

void GridViewWindows::SetColourSetting(int index, Colour colour) {
    appearance_.viewColours.at(static_cast<std::size_t>(index)).SetOverride(colour);
    Invalidate();
}

std::string GridViewWindows::GetStringSetting(int index) const { return appearance_.TagText(index); }

const std::string* GridViewWindows::SetStringSetting(int index, const std::string* text) {
    appearance_.SetTagOverride(index, text ? MaybeText(*text) : std::nullopt);
    // The result points into the appearance's own table, not at the caller's text, so it is good
    // only until that entry changes. It is null when no override is stored.
    const MaybeText& stored = appearance_.tagOverrides.at(static_cast<std::size_t>(index));
    return stored ? &*stored : nullptr;
}

bool GridViewWindows::CellTextColour(const Cell& cell, Colour* colour) const {
    return appearance_.CellTextColour(cell, colour);
}

// Goes on by step until the scaled cell width or height really changes, so that each zoom command
// is visible. If 101 and 102 still give the width and height of 100 and 103 does not, one step of
// 1 from 100 ends at 103.
void GridViewWindows::StepZoom(int step) {
    if (step == 0) return;
    int zoom = zoomInUse_;
    // The limit ends the search when the cell size does not react to the zoom; the zoom is then
    // 100 steps away and is stored all the same.
    for (int changes = 0; changes < 100; ++changes) {
        zoom += step;
        double x = 0;
        double y = 0;
        ScaleForZoom(zoom, &x, &y);
        if (Dimension(CellWidth).GetScaled(x) != Dimension(CellWidth).GetScaled(xScale_) ||
            Dimension(CellHeight).GetScaled(y) != Dimension(CellHeight).GetScaled(yScale_))
            break;
    }
    SetIntSetting(ZoomFactor, zoom);
}

void GridViewWindows::GetPageMargins(int margins[4]) const {
    for (int i = 0; i < 4; ++i) {
        // Relies on the four margin settings having consecutive indexes from MarginLeft on. The
        // caller's array needs room for four values, and a margin that scales to 0 is handed out
        // as 1.
        const int value = Dimension(MarginLeft + i).GetScaled(365.76);
        margins[i] = value == 0 ? 1 : value;
    }
}

void GridViewWindows::SetShowGraticule(bool show) {
    // Changes only how this view draws, so a repaint is enough and the grid is not told.
    showGraticule_ = show ? 1 : 0;
    Invalidate();
}

void GridViewWindows::SetShowNumbers(bool show) {
    showNumbers_ = show ? 1 : 0;
    Invalidate();
}
