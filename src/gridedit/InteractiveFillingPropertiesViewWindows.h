#pragma once
#include "persist/SettingValues.h"
#include "propview/PVWColourButton.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;
class RunningPropertiesViewWindows;

// The setup of the Interactive Filling window: which optional columns its list shows, the list's
// font and which kinds of candidate it hides. OK applies the choice to the shared options.
class InteractiveFillingPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kColumns = 11680,
        kFontLabel = 4800,
        kFont = 4780,
        kShowDeadEnds = 11672,
        kShowDuplicates = 11671,
        kShowKilled = 11670,
    };
    static constexpr int kOptionalColumns = 6;

    InteractiveFillingPropertiesViewWindows(RunningPropertiesViewWindows* owner, GridViewWindows* view);

    void OnFontChosen(FontRecord& font, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    void ApplyColumns();

    FontRecord font_;
    PVWFontButton fontButton_{this, kFont, kFontLabel, "answer"};
    RunningPropertiesViewWindows* owner_;
};
