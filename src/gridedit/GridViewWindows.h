#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "dictionary/KillList.h"
#include "document/Grid.h"
#include "document/GridView.h"
#include "document/GridViewAppearance.h"
#include "document/GridViewProfileWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewFrame.h"
#include "layout/LayoutGridSource.h"
#include "persist/SettingValues.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "wordsearch/QELViewProfileWindows.h"
#include "wordsearchwindows/DefinitionViewHost.h"
#include "wordsearchwindows/QELViewWindows.h"

// The grid editing view: paints the grid, edits it with mouse and keyboard, keeps the selection,
// the view's appearance settings, the filling display and the zoom. The grid is shared, not owned.
class LightPropertiesViewWindows;
class CellPropertiesViewWindows;
class FillingPropertiesViewWindows;
class GridPropertiesViewWindows;
class GridStatisticsViewWindows;
class RunningPropertiesViewWindows;
class ViewPropertiesViewWindows;
class WordplayViewWindows;
namespace print {
class Printer;
}

class DefinitionFrames;
class DefinitionViewFrame;

class GridViewWindows : public gdi::CanvasWindow, public GridView, public DefinitionViewHost, public LayoutGridSource {
public:
    struct Cr {
        int column = 0;
        int row = 0;
        friend bool operator==(const Cr&, const Cr&) = default;
    };
    // What a drag of the grid does: draw a new light (or, left where it began, select the cell),
    // move a light's first end, its last end or the whole light, or select the lights or the cells
    // within an area that the Select menu armed.
    enum class DragMode { None, Create, MoveFirstEnd, MoveLastEnd, MoveWhole, AreaLights, AreaCells };
    // Every drag there is: each mode but None.
    static constexpr std::array kDragModes{DragMode::Create,    DragMode::MoveFirstEnd, DragMode::MoveLastEnd,
                                           DragMode::MoveWhole, DragMode::AreaLights,   DragMode::AreaCells};
    enum class DragBy { Keyboard, Mouse };
    // One drag: what a press at a point would begin, or the drag under way. Cells are (column,
    // row); an area's corners are picture pixels, its start INT_MAX until the first press.
    struct Drag {
        DragBy by = DragBy::Mouse;
        DragMode mode = DragMode::None;
        Light* light = nullptr;  // the light a move changes
        Cr start;                // a new light's first cell, a moved end's fixed other end, a moved light's first cell
        Cr end;                  // where the drag has reached: the moving end, a moved light's last cell
        Cr grabOffset;           // a moved light: the grabbed cell's distance from its first cell
        Cr direction;
    };

    explicit GridViewWindows(Grid* grid, ui::Window* parent = nullptr);
    ~GridViewWindows() override;

    // The document's notices.
    FillStepCode FillProgress(std::int32_t* pollInterval, std::int32_t event, int count, const char* format,
                              const std::uint32_t* memory) override;
    FillStepCode RunInteractiveFilling(InteractiveFillingFrame* frame, int slot) override;
    void GridChanged() override;
    void GeometryChanged() override;
    void LightRemoved(Light* light) override;
    void ResetProfile() override;
    void UpdateCaption() override;
    void ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) override;
    void WriteGridProfile(std::ostream& out, NativeWriteMode mode) override;
    void WriteLightProfile(std::ostream& out, const Light* light) override;
    void WriteCellProfile(std::ostream& out, const Cell* cell) override;
    bool ReadGridProfileLine(const std::string& line, NativeReadMode mode) override;
    bool ReadLightProfileLine(const std::string& line, Light* light) override;
    bool ReadCellProfileLine(const std::string& line, Cell* cell) override;
    void SetCellTextColour(const Colour* colour, Cell* cell) override;

    // What the property views ask of the view.
    std::string LoadResourceString(int id) override;
    std::string RegistryRoot() override;
    void ShowHelp(int topic) override;
    void EnableToolWindows(bool enable, PropertiesViewWindows* caller) override;
    void HandleFocusKey(int key, ui::Window* parent) override;
    void SetActiveDialog(PropertiesViewWindows* view) override { activeDialog_ = view; }
    PropertiesViewWindows* ActiveDialog() const { return activeDialog_; }
    void PropertyChanged() override;
    void OpenUrl(const std::string& url) override;
    bool LookupWord(const LookupOwner& owner, int command, const std::string& word,
                    const std::string& preferredPath = {}, const std::string& keySuffix = {}) override;
    void FillLookupMenu(ui::Menu& popup) override;
    void ShowLookupSetup(ui::Window* owner) override;

    // What the definition windows ask of the view.
    void FindDefinitions(const std::string& word, std::vector<Definition>& definitions) override;
    bool NextWordSearchResult(ui::Window* owner, int direction, bool test) override;
    void FocusActiveDialog() override;
    ui::Window* MainWindow() override { return this; }
    // The frame's definition window: without newWindow the one activated last among those shown,
    // else (and with newWindow) a hidden one or a new one.
    DefinitionViewFrame& DefinitionWindow(bool newWindow);

    // Window events.
    void OnPaint(gdi::DeviceContext& dc, const ui::Rect& clip) override;
    void OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnMouseMove(ui::Point client, unsigned keyState) override;
    void OnDoubleClick(ui::Point client, unsigned keyState) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnKeyUp(int key, unsigned keyState) override;
    void OnChar(char character, unsigned keyState) override;
    void OnFocusLost() override;
    void OnSize(ui::Size client) override;
    bool OnCommand(int id) override;

    // Painting (modes: 0 screen, 1 layout, 2 bitmap, 3 metafile, 4 twips with y up).
    void PaintGrid(gdi::DeviceContext& dc, bool erase, const ui::Rect& clip, int mode, bool letters, bool numbers,
                   const Colour* page) override;
    ui::Image MakeGridBitmap(bool letters, bool numbers, const gdi::TextMeasure* measure = nullptr);
    void PaintGridTwips(gdi::DeviceContext& dc, bool letters, bool numbers);
    // Paints the picture for a metafile: anisotropic mapping over the grid's size in twips. Gives
    // that size in hundredths of a millimetre, as the picture's header reports it.
    ui::Size MakeGridMetafile(gdi::DeviceContext& dc, bool letters, bool numbers);
    // The grid picture's size in a layout (0 blank, 1 publication, 2 solution), in twips.
    // A fixed size of 0 or less counts as none.
    ui::Size LayoutGridExtent(int layoutKind) const override;
    void SetLayoutGridSize(int layoutKind, int width, int height);
    ui::Size GridExtent(double xScale, double yScale) const override;
    void DrawSelection(gdi::DeviceContext& dc, int cw, int ch, int bw, int bh, int gx, int gy);
    void DrawTypingCaret(gdi::DeviceContext& dc, int cw, int ch, int x0, int y0, int tx, int ty);
    // The drag outline is an overlay: a change repaints the parts it covered and covers.
    void DrawDragOutline(gdi::DeviceContext* dc);

    // Settings.
    int GetIntSetting(int index) const override;
    void SetIntSetting(int index, int value);
    GridDimension& Dimension(int index) { return appearance_.Dimension(index); }
    const GridDimension& Dimension(int index) const {
        return appearance_.dimensions.at(static_cast<std::size_t>(index));
    }
    // The seven view colours by index 0 (EditingCursorColor) to 6 (WindowBackgroundColor).
    Colour GetColourSetting(int index) const;
    void SetColourSetting(int index, Colour colour);
    std::string GetStringSetting(int index) const;
    const std::string* SetStringSetting(int index, const std::string* text);
    void StepZoom(int step);
    void GetPageMargins(int margins[4]) const;
    bool CellTextColour(const Cell& cell, Colour* colour) const override;
    GridViewAppearance& Appearance() { return appearance_; }
    GridViewProfileWindows& Profile() { return *profile_; }
    QELViewProfileWindows& WordSearchProfile() override { return *wordSearch_; }
    // A view colour by its setting, EditingCursorColor to WindowBackgroundColor.
    ColourWindows& ViewColourSetting(AppearanceSetting setting) {
        return appearance_.viewColours.at(static_cast<std::size_t>(setting - EditingCursorColor));
    }
    Colour ViewColour(AppearanceSetting setting) const {
        return appearance_.viewColours.at(static_cast<std::size_t>(setting - EditingCursorColor)).Get();
    }
    bool ShowGraticule() const { return showGraticule_ != 0; }
    void SetShowGraticule(bool show);
    void SetShowNumbers(bool show);

    // Selection.
    const std::vector<Light*>& SelectedLights() const { return selectedLights_; }
    const std::vector<Cell*>& SelectedCells() const { return selectedCells_; }
    Light* CurrentLight() const { return currentLight_; }
    Cell* CurrentCell() const { return currentCell_; }
    int TypingPosition() const { return typingPosition_; }
    // How making a light or cell current changes the selection: not at all, to it alone, or by
    // adding it or taking it out again (Ctrl).
    enum class SelectionChange { None, Replace, Toggle };
    void SetCurrentLight(Light* light, int cursor, SelectionChange change);
    void SetCurrentCell(Cell* cell, SelectionChange change);
    void SelectLights(const std::vector<Light*>& lights, int cursor);
    void SelectCells(const std::vector<Cell*>& cells);
    void UpdateLightSelection(Light* light, SelectionChange change);
    void UpdateCellSelection(Cell* cell, SelectionChange change);
    void MoveSelection(bool wrap, int dc, int dr, unsigned keyState = 0);
    void JumpSelection(int horizontal, int vertical, unsigned keyState = 0);
    void SelectFirstCell();
    // The first across light, or the first down light when there is none across.
    void SelectFirstLight();
    void StepSelection(int step) { MoveSelection(true, step, 0); }
    void SyncLayoutSelection() {
        if (frame_ != nullptr) frame_->SyncLayoutSelection();
    }
    void CycleSelectionKind(int step);
    void SelectByCriterion(int criterion, int value);
    // The lights whose shown fill came from the dictionary of that name.
    void SelectLightsByDictionary(const std::string& name);
    std::string SelectedLightsText() const;
    std::string SelectedCellsText() const;
    bool SelectionFont(FontRecord* font) const;
    // Arms an area selection of lights (14040) or cells (14050); the next press starts it.
    void CmSelectArea(int id);
    // Drives the armed area selection to a picture point, or with INT_MAX twice cancels any drag,
    // putting back the selection an area drag replaced.
    void TrackAreaSelection(int x, int y, unsigned keyState = 0);
    ui::Rect SelectionRect() const;
    Grid::SelectionState SelectionFromView() const;
    int RestoreSelection(const Grid::SelectionState& state);
    void CheckpointUndo(const char* label) override;
    // The frame takes the caption, the status texts and the undo steps from now on; none gives them
    // back to the view's own keeping.
    void AttachFrame(GridViewFrame* frame);
    GridViewFrame* Frame() const { return frame_; }
    void EndTyping();
    void DocumentChanged();

    // The single-cell light question: its text and its help context.
    static constexpr int kSingleCellQuestion = 12960;
    // The Light and Cell tool windows: made on first request, then kept, shown and hidden; the
    // Light and Cell menus' Properties commands show them. Properties of the selection gives the
    // Light window for lights, the Cell window for cells, else the Appearance window.
    LightPropertiesViewWindows& LightWindow();
    CellPropertiesViewWindows& CellWindow();
    // What the Properties commands select first when nothing of the window's kind is selected.
    void SelectForLightWindow();
    void SelectForCellWindow();
    // The Properties commands: the selection above, then the window.
    void ShowLightWindow();
    void ShowCellWindow();
    // The window shown, filled from the selection as it is (a window reopened at start-up).
    void OpenLightWindow();
    void OpenCellWindow();
    QELViewWindows& WordSearchWindow();
    // Opens the word search on the selected lights; run: search at once, as its command does.
    void ShowWordSearchWindow(bool run);
    // The Clue Workshop, kept in the same way; it works on the single selected light, and gives
    // the activation back to the return window (the Light window's button) when it closes.
    WordplayViewWindows& ClueWorkshopWindow();
    void ShowClueWorkshopWindow(ui::Window* returnWindow = nullptr);
    // The same from a tool window's button: through the frame's slot where there is a frame.
    void OpenClueWorkshop(ui::Window* returnWindow);
    // The clue maintainer program the Clue Workshop starts on a clue.
    void SetClueMaintainerProgram(std::string program) { clueMaintainer_ = std::move(program); }
    // The Appearance (Grid Properties), Statistics and View tool windows, kept in the same way;
    // the frame opens them through its slots.
    GridPropertiesViewWindows& AppearanceWindow();
    GridStatisticsViewWindows& StatisticsWindow();
    ViewPropertiesViewWindows& ViewWindow();
    void ShowAppearanceWindow();
    void ShowStatisticsWindow();
    void ShowViewWindow();
    // Refills the shown tool windows from the selection and the document.
    void UpdateToolWindows();
    // Stores in the document what a tool window holds that has not reached it yet (the clue or
    // explanation being typed); called before saving, closing, undoing and filling.
    void FlushToolWindows();
    // After the Interactive Filling dialog changed the first selected light's letters.
    void RefreshCurrentLight();
    // The Filling tool window, made on first request and then kept; Filling > Properties shows it.
    FillingPropertiesViewWindows& FillingWindow();
    void ShowFillingWindow();
    // The Interactive Filling window: made hidden on first use, kept with the view.
    RunningPropertiesViewWindows& GetInteractiveFillingWindow();
    RunningPropertiesViewWindows* InteractiveFillingWindow() const { return runningWindow_.get(); }

    // Editing.
    void TypeCharacter(char character, bool map);
    void KeyboardDrag(int key, unsigned keyState);
    void FinishKeyboardDrag();
    // The cell the keys work at: the selected cell, or the current light's cell at the caret.
    const Cell* KeyCell() const;
    bool IsInsertMode() const { return !insertToggle_; }
    // The drag a press at a picture point would begin; it changes nothing.
    Drag HitTestDrag(int x, int y) const;
    void CmBlock();
    bool CanToggleBlocks(bool* allBlocks) const;
    // The cursor and the tooltip text for a picture point; true when the text changed.
    bool UpdateMouseFeedback(int x, int y);
    // The shape of one of the grid's cursors; without one, the cross while an area selection is
    // armed or running, else the arrow.
    gdi::CursorShape CursorShapeOf(int cursor) const;
    // A mouse drag under way follows the mouse: the outline of the light, or the area.
    void FollowMouseDrag(ui::Point client, unsigned keyState);
    const std::string& TooltipText() const { return tooltipText_; }
    int CursorId() const { return cursorId_; }
    std::string DescribeLight(Light& light) const;
    // The light or cell menu at a client point, or without one at the selection's lower right.
    void ShowContextMenu(std::optional<ui::Point> client);
    // Ends a drag without applying it: Escape, a command, the loss of the focus.
    void CancelDrag();
    const std::optional<Drag>& DragUnderWay() const { return drag_; }

    // Refresh and zoom.
    void UpdateView();
    void UpdateGeometry();
    void ScaleForZoom(int zoom, double* xScale, double* yScale) const;
    int TextFontBodyHeight() const;
    int ZoomInUse() const { return zoomInUse_; }
    double XScale() const { return xScale_; }
    double YScale() const { return yScale_; }
    int GridOrigin() const { return gridOrigin_; }
    // Pixels per inch used for the zoom and for measuring the text font; the screen's unless set (tests).
    void SetScreenResolution(ui::Size pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    ui::Size ScreenResolution() const { return pixelsPerInch_ ? *pixelsPerInch_ : ScreenPixelsPerInch(); }

    // Filling display.
    bool SetFillingState(bool start);
    bool IsFilling() const { return fillingState_ != 0; }
    std::string ElapsedTimeText() const;
    FillStepCode PendingStepCode() const { return pendingStepCode_; }
    void SetPendingStepCode(FillStepCode code) { pendingStepCode_ = code; }
    // The millisecond tick; tests set their own clock.
    void SetTickSource(std::uint32_t (*tick)()) { tick_ = tick; }

    // Texts.
    // The parts of the document's path that DocumentName keeps besides the name.
    enum NameParts : int { NameOnly = 0, WithFolder = 1, WithExtension = 2 };
    std::string DocumentName(int parts) const;
    std::string DocumentTitle() const;
    // The printer that printing, preview and page setup share, made on first use.
    print::Printer* Printer();
    std::string Caption() const { return caption_; }
    const std::string& StatusText() const { return statusText_; }
    // The picture's size, or the filler's memory figure while a fill runs.
    const std::string& SizeText() const { return sizeText_; }
    const std::string& ElapsedText() const { return elapsedText_; }
    const std::string& FillCountText() const { return fillCountText_; }

    // Commands of the Grid, Light, Cell, Select and Filling menus. The enabler answers false for an
    // id that is none of the view's; RunCommand false for one it does not handle.
    bool CmCommandEnable(ui::CommandState& state) const;
    bool RunCommand(int id);
    void CmSymmetry(int id);
    void CmToggleBars();
    void CmToggleInteractiveFilling();
    void CmRestart(int id);
    void CmReflect() { TransposeGrid(Grid::Transposition::Reflect, "Reflect Grid"); }
    void CmRotate() { TransposeGrid(Grid::Transposition::Rotate, "Rotate Grid"); }
    void CmReverseLight();
    void CmInsertAnyCharacter();
    void CmDeleteLight();
    void CmClearLight();
    void CmClearAllLights();
    void CmKillWords(bool all);
    void CmStepFill(int id);
    void CmRemoveFills();
    void CmRemoveLightFill();
    void CmCommitLightFill();
    void CmCopyProperties();
    void CmCutProperties();
    void CmPasteProperties();
    void CmKillList();
    void CmResize();
    void CmUnchModel();
    // Filling: a run inside the command, its report, and the fills it leaves.
    void CmFill(int id);
    void CmRefillUnches();
    bool FillWithinMemory(const std::function<void()>& fill);
    void CmStopFill() { pendingStepCode_ = FillStepCode::Abandon; }
    // Hands the run over to stepping in the Interactive Filling window.
    void CmInterruptFill();
    void CmCommitFill();
    void CmNextLightFill();
    // Whether the program may close now; during a fill it abandons the run and closes after it.
    bool QueryClose();
    void SetResultDialog(int value) { ViewedGrid()->Setting(GridSetting::ResultDialog).SetOverride(value); }

    // Dictionaries and the kill list of the document.
    void SetDictionaries(const std::vector<Light*>* lights, bool across, const MaybeText& spec);
    KZDictionaryList* CurrentDictionaryList() const override;
    // Reports a problem once until the dictionary settings change; true when every list is valid.
    // Only where the setter has just chosen the across list may an unreadable one give way to the
    // default; otherwise the crossword keeps its setting and its stored fills.
    bool CheckDictionaries(bool mayFallBack = false);
    // The check before Fill, Refill Unches, Next Fill and Lookup, which tells a problem every time.
    bool CheckDictionariesAskedFor();
    // Looks up the selected light's word with a lookup command.
    void CmLookup(int id);
    bool CheckKillList(ui::Window* owner);
    void SetClueDatabases(const std::string& spec);
    KillListWindows& ViewKillList() { return killList_; }

private:
    void TransposeGrid(Grid::Transposition transposition, const char* label);
    bool SomeLightHasUnch() const;
    // The command enabler's groups: each decides the state of its own commands and says whether
    // the command was one of them.
    struct CommandFacts;
    using CommandGroup = bool (GridViewWindows::*)(ui::CommandState&, const CommandFacts&) const;
    bool ToggleCommandState(ui::CommandState& state, const CommandFacts& facts) const;
    bool ClipboardCommandState(ui::CommandState& state, const CommandFacts& facts) const;
    bool SelectionCommandState(ui::CommandState& state, const CommandFacts& facts) const;
    bool LightCommandState(ui::CommandState& state, const CommandFacts& facts) const;
    bool FillCommandState(ui::CommandState& state, const CommandFacts& facts) const;
    void ReportFill(int result, Light* failed, const std::string& explanation, const std::string& elapsed);
    std::string CopiedText() const;
    std::string CopiedProperties();
    void PasteText(const std::string& text);
    void PasteProperties(const std::string& lines);

    void ClosePendingOutline();
    std::vector<ui::Rect> DragOutlineRects();
    ui::Rect CellBox(int column, int row, int columns, int rows) const;
    Light* LightAt(int column, int row, bool across) const;
    static bool IsAreaDrag(DragMode mode);
    // The extent a drag gives the light it draws or moves.
    static Extent DragExtent(const Drag& drag);
    void SelectAsPressed(const Drag& pressed, unsigned keyState);
    void ApplyMouseDrag(const Drag& drag, unsigned keyState);
    static int EndCursor(const Light& light, DragMode mode);
    // The cursor for a picture point, and the text naming the light a press there would take.
    int DragCursor(std::string* text, int x, int y) const;
    // The drag the keys begin at the selection, or none where nothing is selected or current.
    std::optional<Drag> KeyboardDragAtSelection(bool ctrl) const;
    bool AskSingleCell();
    void MoveSelectionOfLight(bool wrap, int dc, int dr, SelectionChange change);
    void UpdateSelectionStatus();
    void TypeIntoLight(char character, bool map);
    void DeleteAfterCaret();
    bool TakeKey(int key, unsigned keyState);
    void ScrollKeyCellIntoView();
    void InvalidateRect(const ui::Rect& picture);
    std::uint32_t Tick() const;
    void UpdateFillGadget();
    void PublishStatus();
    // A fill locks the tool windows that would change the document under it. The Light and Cell
    // windows are locked only where they show something and unlock as they are refilled.
    void EnableToolsForFill(bool enable);

    GridViewAppearance appearance_;
    int showGraticule_ = 1;
    int showNumbers_ = 1;
    int gridOrigin_ = 0;
    int outlineWidth_ = 0;
    int focusInset_ = 0;
    int edgeTolerance_ = 0;
    int cornerSize_ = 0;
    int zoomInUse_ = 0;
    double xScale_ = 0;
    double yScale_ = 0;
    Light* currentLight_ = nullptr;
    Cell* currentCell_ = nullptr;
    std::vector<Light*> selectedLights_;
    std::vector<Cell*> selectedCells_;
    int typingPosition_ = 0;
    bool typingGroupOpen_ = false;
    // Taken when a drag begins and dropped when it ends; the mouse feedback never writes it, so
    // that what a drag does depends on nothing the pointer happens to rest over.
    std::optional<Drag> drag_;
    ui::Point lastMouse_;   // where the mouse was last seen over the view, in picture pixels
    ui::Point lastClient_;  // the same in client pixels
    std::vector<ui::Rect> shownOutline_;
    std::vector<Light*> areaSavedLights_;
    std::vector<Cell*> areaSavedCells_;
    int areaSavedTypingPosition_ = 0;
    int fillingState_ = 0;
    FillStepCode pendingStepCode_ = FillStepCode::Continue;
    std::time_t fillStartTime_ = 0;
    FillPollPacer pollPacer_;
    std::uint32_t nextProgressSync_ = 0;
    std::uint32_t (*tick_)() = nullptr;
    bool insertToggle_ = true;  // on: typing overwrites
    std::optional<ui::Size> pixelsPerInch_;
    std::string caption_;
    std::string statusText_;
    std::string sizeText_;
    std::string elapsedText_;
    std::string fillCountText_;
    std::string tooltipText_;
    int cursorId_ = 0;
    PropertiesViewWindows* activeDialog_ = nullptr;
    std::unique_ptr<QELViewProfileWindows> wordSearch_;
    std::unique_ptr<GridViewProfileWindows> profile_;
    std::unique_ptr<print::Printer> printer_;
    GridViewFrame* frame_ = nullptr;
    std::unique_ptr<LightPropertiesViewWindows> lightWindow_;
    std::unique_ptr<CellPropertiesViewWindows> cellWindow_;
    std::unique_ptr<QELViewWindows> wordSearchWindow_;
    // The definition windows of a view that no frame holds.
    std::unique_ptr<DefinitionFrames> ownDefinitionFrames_;
    std::vector<Light*> wordSearchLights_;  // the lights the word search last had
    std::unique_ptr<WordplayViewWindows> clueWorkshopWindow_;
    Light* clueWorkshopLight_ = nullptr;  // the light the Clue Workshop last had
    std::string clueMaintainer_;
    std::unique_ptr<GridPropertiesViewWindows> appearanceWindow_;
    std::unique_ptr<GridStatisticsViewWindows> statisticsWindow_;
    std::unique_ptr<ViewPropertiesViewWindows> viewWindow_;
    std::unique_ptr<FillingPropertiesViewWindows> fillingWindow_;
    std::unique_ptr<RunningPropertiesViewWindows> runningWindow_;
    KillListWindows killList_;
    std::string reportedDictionaryProblem_;
};
