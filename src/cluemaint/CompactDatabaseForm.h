#pragma once
// Compacting Database: says that the open database is being compacted while the work blocks the
// program, then reports the outcome until OK. The main window stays disabled until then.
#include <functional>
#include <string>

#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"

class TCompactDatabaseForm : public ui::Dialog {
public:
    enum ControlId : int { Message = 1801, Supplementary };
    // A piece of work that answers whether it succeeded, with an error text when not.
    using Work = std::function<bool(std::string& error)>;

    explicit TCompactDatabaseForm(ui::Window& mainWindow);

    void Compact(KZDatabaseList& databases, int index);
    // The same steps around any work.
    void Run(const Work& work);

    bool OnCommand(int id) override;

private:
    ui::Window& mainWindow_;
};
