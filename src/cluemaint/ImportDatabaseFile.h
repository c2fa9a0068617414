#pragma once
// Import Clue Database: copies the clues of another clue database whose answers and comments
// match two patterns, as new rows in the open database's letters.
#include <string>
#include <vector>

#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"

class ClueDatabaseModel;

class TImportDatabaseFile : public ui::Dialog {
public:
    enum ControlId : int {
        DatabaseFile = 1601,
        DatabaseFileBrowse,
        AnswerPattern,
        CommentPattern,
        HelpButton,
        DatabaseLabel,
        AnswerLabel,
        CommentLabel
    };

    TImportDatabaseFile(ui::Window* parent, ClueDatabaseModel& model);

    // rows receives the imported rows, and only with result 1; 2 after Cancel.
    int Execute(std::vector<KZDatabaseList::ClueRow>& rows);

    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void Import();
    void Browse();

    ClueDatabaseModel& model_;
    std::vector<KZDatabaseList::ClueRow>* rows_ = nullptr;
};
