#pragma once
// Crossword Info: the file of a clue's crossword, with its title, author and description to edit.
#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"

class TCrosswordInfoForm : public ui::Dialog {
public:
    enum ControlId : int {
        CrosswordBox = 1901,
        TitleBox,
        AuthorBox,
        DescriptionBox,
        HelpButton,
        CrosswordLabel,
        TitleLabel,
        AuthorLabel,
        DescriptionLabel
    };

    explicit TCrosswordInfoForm(ui::Window* parent);

    // On OK the row takes the edited texts, and an unchanged row is marked changed.
    int Edit(KZDatabaseList::CrosswordRow& row);

protected:
    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    KZDatabaseList::CrosswordRow* row_ = nullptr;
};
