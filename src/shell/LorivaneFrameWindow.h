#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/NewCrosswordContext.h"
#include "gridedit/GridViewFrame.h"
#include "platform/ui/DecoratedFrame.h"

class Grid;
class GridViewWindows;

// The main window: the grid view as its client, the menus and status bar around it, the current
// puzzle type, the document's opening, saving and closing, and the undo steps with the view mode.
class LorivaneFrameWindow : public ui::DecoratedFrame, public GridViewFrame {
public:
    static constexpr int ToolSlotCount = 10;
    // The status bar's panes.
    enum Pane { MessagePane, FillCountPane, SizePane, ElapsedPane, OvertypePane, PaneCount };

    // Takes the grid view over as its client; opens the document the arguments name, else the
    // puzzle type's stock template, else an empty document.
    LorivaneFrameWindow(Grid* grid, std::unique_ptr<GridViewWindows> gridView, const std::vector<std::string>& arguments);
    ~LorivaneFrameWindow() override;

    // After the window was shown: the view's first refresh and the focus.
    void StartUp();

    bool OpenDocument(bool readOnly, bool keepName, const std::string& path, const NewCrosswordContext* context);
    // Shows the message of the lowest result bit; answers the icon (0x30 failure, 0x40 otherwise).
    int ReportOpenErrors(int bits, const std::string& path);
    // Asks to save a modified document; false when the caller must not go on.
    bool SaveModified();
    bool CanClose();
    bool CmFileSave();
    bool CmFileSaveAs();

    // The grid view's frame.
    void CheckpointUndo(const char* label) override;
    void SetCaption(const std::string& caption) override;
    void ShowStatus(const StatusTexts& texts) override;
    void CloseFrame() override { OnCloseRequest(); }
    std::string DefaultDictionarySpec() const override {
        return currentContext_.names[NewCrosswordContext::DictionaryKind];
    }

    // Window events.
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    void OnMenuOpening(ui::Menu& popup) override;
    void OnCloseRequest() override;
    void OnDropFiles(const std::vector<std::string>& paths) override;

    GridViewWindows& GridView() { return *gridView_; }
    int ViewMode() const { return viewMode_; }
    const NewCrosswordContext& CurrentContext() const { return currentContext_; }
    // Whether the close was agreed and the window taken down.
    bool IsClosed() const { return closed_; }
    // Saves (mode 1) which tool windows are open, under each slot's name and "ViewOpen".
    void RestoreToolWindows(int mode);
    void EnableToolWindows(bool enable);

private:
    void LoadStartupState(const std::vector<std::string>& arguments);
    void CmFileOpen();
    void CmOpenRecentFile(int id);
    void CmUndoRedo(int id);
    void SwitchView(int id);
    void CmClueMaintainer();
    bool WriteDocument(const std::string& path);
    void InsertRecentFiles(ui::Menu& popup);
    void SavePlacement();
    bool IsFrameCommandEnabled(int id) const;

    Grid* grid_;
    std::unique_ptr<GridViewWindows> gridView_;
    int viewMode_ = 3;
    bool closed_ = false;
    std::string fileName_;  // the file dialogs' name, kept between uses
    std::array<ui::Window*, ToolSlotCount> toolWindows_{};
    NewCrosswordContext currentContext_;
};
