#pragma once

#include <memory>
#include <vector>

#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"
#include "wordsearch/LookupConfiguration.h"

// The modal "Lookup Methods" dialog: edits the external lookup entries in memory as the user
// types and clicks. A three-state box per entry shows it disabled, enabled and the default, or
// enabled; only "Save as defaults" writes the entries to the settings.
class LookupPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 5150,
        kTestWord = 5590,
        kTestLookup = 5600,
        kSaveDefaults = 5340,
        kNoEncodingText = 5320,
        kHexEncodingText = 5330,
    };

    LookupPropertiesViewWindows(ui::Window* parent, PropertyViewHost* host);
    ~LookupPropertiesViewWindows() override;

    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnSelectionChanged(int index, int id) override;
    std::string LoadResourceString(int id) override;

    struct EntryControls;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void RefreshCheckBoxes();
    EntryControls* RowOf(int id);
    void Browse(EntryControls& row);

    LookupConfiguration& config_;
    std::vector<std::unique_ptr<EntryControls>> rows_;
    PVWEdit testWord_;
    PVWPushButton testLookup_;
    PVWPushButton saveDefaults_;
};
