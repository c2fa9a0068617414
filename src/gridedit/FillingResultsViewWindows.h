#pragma once
#include <string>

#include "persist/SettingValues.h"
#include "platform/ui/DialogTemplate.h"
#include "propview/PVWButtons.h"
#include "propview/PVWControl.h"
#include "propview/PVWRichEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal Filling Result box after a fill: the result text, the time taken, the result font and
// whether the box comes after every fill or only when a grid cannot be filled.
class FillingResultsViewWindows : public PropertiesViewWindows {
public:
    // The dialog template this window is built from.
    static ui::DialogTemplate Template();
    enum : int { kResult = 2200, kTime = 8190, kFont = 13940, kOnlyUnfillable = 8200 };
    static constexpr const char* kDefaultFont = "0,0,0,-15,0,0,0,400,0,0,0,0,3,2,1,49,Courier New";

    FillingResultsViewWindows(GridViewWindows* view, bool showEveryFill, const std::string& result,
                              const std::string& time);

    void OnClicked(PVWControl& control, int id) override;
    void LayoutControls() override;
    const FontRecord& ResultFont() const { return font_; }

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void ShowResult();

    bool showEveryFill_;
    std::string result_;
    std::string time_;
    FontRecord font_;
    GridViewWindows* view_;
    PVWRichEdit resultEdit_{this, kResult, true};
    PVWPushButton fontButton_{this, kFont};
    PVWCheckBox onlyUnfillable_{this, kOnlyUnfillable};
};
