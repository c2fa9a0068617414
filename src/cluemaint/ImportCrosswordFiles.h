#pragma once
// Import Crossword Files: gathers the clues of the crossword documents in a folder tree, showing
// the walk in the progress window "Searching for Crosswords", whose Stop ends it early.
#include <memory>
#include <string>
#include <vector>

#include "cluemaint/CrosswordHarvest.h"
#include "platform/ui/Dialog.h"

class ClueDatabaseModel;

// The progress window: a modeless child of the import dialog, so that it takes input while the
// modal dialog is up. Stop and the close box hide it, which ends the walk.
class TSearchProgress : public ui::Dialog {
public:
    enum ControlId : int { FolderBox = 1501, CrosswordBox, CluesBox, FolderLabel, CrosswordLabel, CluesLabel };

    explicit TSearchProgress(ui::Window* parent);
    ~TSearchProgress() override;

    // Shows the folder (when given), the document's title (when given) and the count.
    void Report(const std::string* folder, const std::string* file, std::size_t clues);
    bool OnKeyDown(int key, unsigned keyState) override;

protected:
    void Destroy(int id) override;
};

class TImportCrosswordFiles : public ui::Dialog {
public:
    enum ControlId : int { FolderGroup = 1521, FolderBox, FolderBrowse, IncludeSubfolders, HelpButton };

    TImportCrosswordFiles(ui::Window* parent, ClueDatabaseModel& model);
    ~TImportCrosswordFiles() override;

    // rows receives the harvested rows, and only with result 1; 2 after Cancel.
    int Execute(std::vector<KZDatabaseList::ClueRow>& rows);
    // Made at the first harvest.
    TSearchProgress* Progress() { return progress_.get(); }

    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void Harvest();
    bool ShowProgress(const std::string* folder, const std::string* file);

    ClueDatabaseModel& model_;
    CrosswordHarvest harvest_;
    std::unique_ptr<TSearchProgress> progress_;
    std::vector<KZDatabaseList::ClueRow>* rows_ = nullptr;
    std::string folder_;
    bool includeSubfolders_ = true;
};
