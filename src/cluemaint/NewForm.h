#pragma once
// Create New Clue Database: the folder, name, description and alphabet mapping file of a new
// clue database. The main window makes the database from what the dialog hands back.
#include <string>

#include "platform/ui/Dialog.h"

// Whether a database name holds none of the characters a file name of the other desktop refuses
// (\ " < > : / | * ?) nor a full stop.
bool IsValidDatabaseName(const std::string& name);

class TNewForm : public ui::Dialog {
public:
    enum ControlId : int {
        FolderBox = 1701,
        FolderBrowse,
        DatabaseBox,
        DescriptionBox,
        MappingBox,
        MappingChange,
        HelpButton,
        FolderLabel,
        DatabaseLabel,
        DescriptionLabel,
        MappingLabel
    };

    explicit TNewForm(ui::Window* parent);

    // After result 1: what the new database is made of.
    const std::string& DatabasePath() const { return path_; }
    const std::string& Description() const { return description_; }
    const std::string& MappingPath() const { return mapping_; }

    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void FileNameChanged();
    void Create();

    std::string folder_;
    std::string description_;
    std::string mapping_;
    std::string path_;
};
