#pragma once
// Clue Database Information: where the open database is, how many answers and clues it holds,
// and its description to change.
#include <string>

#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"

// The most characters typing may give a database description.
inline constexpr int kDescriptionLimit = 256;

class TPropertiesForm : public ui::Dialog {
public:
    enum ControlId : int {
        DatabaseBox = 2001,
        AnswersBox,
        CluesBox,
        DescriptionBox,
        HelpButton,
        DatabaseLabel,
        AnswersLabel,
        CluesLabel,
        DescriptionLabel
    };

    explicit TPropertiesForm(ui::Window* parent);

    // Shows database n of the list; on OK a changed description is written.
    int ShowDatabase(KZDatabaseList& databases, int n);

protected:
    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void ShowAccessError(const std::string& error);

    KZDatabaseList* databases_ = nullptr;
    int index_ = 0;
    std::string description_;  // as read
};
