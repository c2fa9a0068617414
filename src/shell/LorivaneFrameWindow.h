#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/NewCrosswordContext.h"
#include "gridedit/GridViewFrame.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/ToolBar.h"
#include "shell/FrameToolbars.h"
#include "wordsearchwindows/DefinitionFrames.h"

class GridOutputWindows;
class GridMacroViewWindows;
class LayoutViewPropertiesViewWindows;

class Grid;
class GridViewWindows;
class LayoutViewWindows;
class Light;
class Ruler;
struct WindowPlacement;

// The clue maintainer that Tools > Clue Maintainer starts: the one built into the program folder.
std::string ClueMaintainerPath();

// The main window: the grid view as its client, the menus and status bar around it, the current
// puzzle type, the document's opening, saving and closing, and the undo steps with the view mode.
class LorivaneFrameWindow : public ui::DecoratedFrame, public GridViewFrame {
public:
    static constexpr int ToolSlotCount = 10;
    // The fixed tool windows, one slot each.
    enum ToolSlot {
        AppearanceSlot,
        StatisticsSlot,
        CellSlot,
        ViewSlot,
        FillingSlot,
        LayoutViewSlot,
        WordSearchSlot,
        ClueWorkshopSlot,
        LightSlot,
        FieldsSlot
    };
    // The layouts' own windows, shown only while a layout is; the others are the grid's or shared.
    static constexpr bool IsLayoutToolSlot(int slot) { return slot == LayoutViewSlot || slot == FieldsSlot; }
    // Shows a slot's window filled from the selection, making it first when needed; answers it.
    using ToolWindowMaker = std::function<ui::Window*()>;
    // The status bar's text panes; the mode indicators follow them. While a fill runs the progress
    // box and the elapsed time stand in for the indicators.
    enum Pane { MessagePane, FillCountPane, SizePane, PaneCount, ElapsedPane = PaneCount };

    // Takes the grid view over as its client; opens the document the arguments name, else the
    // puzzle type's stock template, else an empty document.
    LorivaneFrameWindow(Grid* grid, std::unique_ptr<GridViewWindows> gridView,
                        const std::vector<std::string>& arguments);
    ~LorivaneFrameWindow() override;

    // After the window was shown: the view's first refresh and the focus.
    void StartUp();
    // The document's exporter, whose reason for a failed export File > Export tells the user.
    void UseExporter(GridOutputWindows& exporter) { exporter_ = &exporter; }

    bool OpenDocument(bool readOnly, bool keepName, const std::string& path, const NewCrosswordContext* context);
    // Shows the message of the lowest result bit, with the warning icon for a failure or a file
    // cut short.
    void ReportOpenErrors(int bits, const std::string& path);
    // Asks to save a modified document; false when the caller must not go on.
    bool SaveModified();
    bool CanClose();
    bool CmFileSave();
    bool CmFileSaveAs();

    // The grid view's frame.
    void CheckpointUndo(const char* label) override;
    void SetCaption(const std::string& caption) override;
    void ShowStatus(const StatusTexts& texts) override;
    void StepProgress(int fillNumber) override;
    void CloseFrame() override { OnCloseRequest(); }
    // The stored current puzzle type's dictionaries, read afresh: a type chosen in the wizard
    // without being saved as the default is not the current type.
    std::string DefaultDictionarySpec() const override;
    bool ClueTextFormat(CharFormat& format, bool across, bool explanation) const override;
    void PropertyChanged() override;
    // In a layout mode the layout's selection follows the lights selected in the grid.
    void SyncLayoutSelection() override;
    // The document changed: the shown Field Properties and Layout View Properties fill again.
    void RefreshLayoutTools() override;
    void EnableToolsForFill(bool enable) override;
    // In a layout mode, the layout on show built again from the document's fields.
    void RefreshLayoutView();
    // Field Properties on a macro: with create opened first, else refilled only when shown.
    void UpdateFieldWindow(bool create, int macroIndex);

    // Window events.
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    void OnMenuOpening(ui::Menu& popup) override;
    int PopupHelpContext(const ui::Menu& popup) const override;
    void OnMenuHelp(int context) override;
    void OnCloseRequest() override;
    void OnActivate(bool active) override;
    void OnActivateApp(bool active) override;
    void OnSystemColoursChanged() override;
    void OnDropFiles(const std::vector<std::string>& paths) override;

    GridViewWindows& GridView() { return *gridView_; }
    LayoutViewWindows& LayoutView() { return *layoutView_; }
    // The ruler above the layouts; none while the grid is shown.
    Ruler* GetRuler() const { return ruler_.get(); }
    int ViewMode() const { return viewMode_; }
    const NewCrosswordContext& CurrentContext() const { return currentContext_; }
    // The toolbars of the current view mode that are stored as shown, each edge's in their stored
    // order from the frame's edge inwards.
    void CreateToolbars();
    // Shows or hides the toolbar (View menu), stores its state, or shows it as stored.
    enum class ToolbarAction { Toggle, Store, ShowAsStored };
    void ShowToolbar(ToolbarAction action, int n);
    // The user closed toolbar n: its place is kept for when it is shown again.
    void ToolbarClosed(int n);
    // Stores and takes down every toolbar.
    void DestroyToolbars();
    // After the frame's size changed: an edge's toolbars fall into lines that fit it again.
    void ArrangeToolbars();
    // Toolbar n, or null while it was not made.
    ui::ToolBar* Toolbar(int n) const { return toolbars_.at(static_cast<std::size_t>(n)).get(); }
    void OnSize(ui::Size client) override;

    // Whether the close was agreed and the window taken down.
    bool IsClosed() const { return closed_; }
    ui::MultiStatusBar& GetStatusBar() { return StatusBar(); }

    // Tool windows. The maker of a slot is how the frame opens its window again at start-up.
    void SetToolWindowMaker(int slot, ToolWindowMaker maker);
    // The slot's settings name: its window's settings, and the start of its "ViewOpen" value.
    static std::string ToolSlotName(int slot);
    // A window that opened itself takes its place in its slot.
    void SetToolWindow(int slot, ui::Window* window);
    // Without create: the slot's window or null. With create: the window shown on top, made first
    // when needed (null when the slot has no maker yet).
    ui::Window* GetToolWindow(int slot, bool create);
    // Stores which tool windows are open, under each slot's name and "ViewOpen", or opens those
    // windows again.
    enum class ToolWindowAction { Store, Reopen };
    void RestoreToolWindows(ToolWindowAction action);
    // Every tool window but except; with except (a tool window's own modal dialog) the frame too.
    // The calls pair up: each enabling gives back only what its disabling took, so a dialog opened
    // while the others are held (a font chosen in a running fill's Setup) leaves them held.
    void EnableToolWindows(bool enable, ui::Window* except = nullptr);
    std::vector<ui::Window*> LockableWindows(ui::Window* except);
    // The tool windows and toolbars locked for the life of one of the frame's modal dialogs.
    class ToolWindowsLock {
    public:
        explicit ToolWindowsLock(LorivaneFrameWindow& frame) : frame_(frame) { frame_.EnableToolWindows(false); }
        ~ToolWindowsLock() { frame_.EnableToolWindows(true); }
        ToolWindowsLock(const ToolWindowsLock&) = delete;
        ToolWindowsLock& operator=(const ToolWindowsLock&) = delete;

    private:
        LorivaneFrameWindow& frame_;
    };
    // F5 and F6: from a tool window (window given) F5 returns to the frame; F5 from the frame goes to
    // the top-most tool window; F6 cycles through the visible tool windows.
    void CycleToolWindowFocus(int key, ui::Window* window);
    void HandleFocusKey(int key, ui::Window* window) override { CycleToolWindowFocus(key, window); }
    void EnableToolWindowsFor(bool enable, ui::Window* except) override { EnableToolWindows(enable, except); }
    DefinitionViewFrame* GetDefinitionFrame(bool newWindow) override;
    void RefreshDefinitionFrames() override { definitionFrames_->RefreshAll(); }
    bool ShowClueWorkshop(ui::Window* returnWindow) override;
    ui::Window* CommandWindow() override { return this; }
    DefinitionFrames& DefinitionWindows() { return *definitionFrames_; }

private:
    void LoadStartupState(const std::vector<std::string>& arguments);
    // The New Crossword wizard, then the new document it describes.
    void CmFileNew();
    void CmFileOpen();
    void CmOpenRecentFile(int id);
    void CmUndoRedo(int id);
    void SwitchView(int id);
    bool InLayoutMode() const;
    void ShowLayoutContextMenu(int menuId, ui::Point screen);
    void CmClueMaintainer();
    // Print (the Print Crossword dialog) and Print Preview, on the three layouts laid out afresh.
    void CmPrint(int id);
    void CmPageSetup();
    void CmExport();
    // File > Switch Layout: another layout template for the crossword, as one undo step.
    void CmSwitchLayout();
    void SetUpLayoutToolWindows();
    void BuildToolbar(int n);
    // The shown toolbars docked on the edge (but the one excepted), in their lines.
    frametoolbars::BarLines EdgeLines(int location, int except) const;
    // Docks the toolbars of the edge in those lines, which the edge holds in the current ones.
    void DockInLines(int location, const frametoolbars::BarLines& lines, const frametoolbars::BarLines& current);
    // A toolbar made again while hidden, shown at its stored place on the edge.
    void DockAtStoredPlace(int n, int location, const WindowPlacement& stored);
    // The Formatting toolbar's font boxes: a choice sets the layout's font, and they show the caret's.
    bool FontBoxChanged(int id, ui::Notification what, const ui::NotifyData& data);
    bool FontBoxKey(int id, int key);
    void FocusLayoutView();
    void ShowCaretFont();
    // A command's status-bar hint, then after a newline its tooltip.
    std::string CommandText(int id) const;
    bool IsToolbarOfViewMode(int n) const;
    // Help menu: the pages, the links and the About box.
    void CmHelp(int id);
    bool WriteDocument(const std::string& path);
    void InsertRecentFiles(ui::Menu& popup);
    void SavePlacement();
    bool IsFrameCommandEnabled(int id) const;
    void ShowProgress();
    void RaiseToolWindow(ui::Window* window);
    void NoteRaised(ui::Window* window);
    bool IsToolWindow(ui::Window* window) const;
    std::vector<ui::Window*> ShownToolWindows() const;

    Grid* grid_;
    std::unique_ptr<GridViewWindows> gridView_;
    // The tool windows brought to the top, by the frame or a lookup or the user activating a
    // definition window, the latest first: the stacking order the frame knows. Before the
    // definition frames, which report to it until they go.
    std::vector<ui::Window*> raised_;
    // After the grid view they serve, so that they go first.
    std::unique_ptr<DefinitionFrames> definitionFrames_;
    // The application's, made after the frame and outliving it; none until then.
    GridOutputWindows* exporter_ = nullptr;
    bool proposeExportName_ = true;  // until the document opened last is exported: then the stored names
    // The document last printed, none before the first print: its next print keeps the printer's file.
    std::optional<std::string> printedDocument_;
    class LayoutHost;
    std::unique_ptr<LayoutHost> layoutHost_;
    std::unique_ptr<LayoutViewWindows> layoutView_;
    std::unique_ptr<LayoutViewPropertiesViewWindows> layoutViewProperties_;
    std::unique_ptr<GridMacroViewWindows> fieldWindow_;
    // Above the layouts while one is shown.
    std::unique_ptr<Ruler> ruler_;
    int viewMode_ = 3;
    // Which tool windows of the other mode's group were open when the mode was left.
    std::array<bool, ToolSlotCount> shownBeforeSwitch_{};
    bool closed_ = false;
    std::string fileName_;  // the file dialogs' name, kept between uses
    std::array<ui::Window*, ToolSlotCount> toolWindows_{};
    // What each disabling still open took, the latest last.
    std::vector<std::vector<ui::Window*>> disabledWindows_;
    std::array<ToolWindowMaker, ToolSlotCount> toolMakers_{};
    bool runWordSearch_ = false;                // the Word Search command opens the window: it searches at once
    ui::Window* clueWorkshopReturn_ = nullptr;  // the window the Clue Workshop being opened goes back to
    NewCrosswordContext currentContext_;
    bool openWizard_ = true;  // start-up runs File > New
    std::array<std::unique_ptr<ui::ToolBar>, 5> toolbars_;
    // While toolbars are made: the coordinate of the line each edge received last.
    std::array<std::optional<int>, 5> lastLine_;
    // The toolbars that a too narrow frame moved onto a new line, which go back up once they fit.
    frametoolbars::Wraps wraps_ = frametoolbars::NoWraps;
};
