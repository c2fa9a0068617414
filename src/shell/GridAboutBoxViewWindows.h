#pragma once
#include "propview/PVWURL.h"
#include "propview/PropertiesViewWindows.h"

// Help > About: the program's name, version and the support and home page links.
class GridAboutBoxViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 4010,
        kTitleLine = 4011,
        kVersionLine = 4012,
        kEmailLabel = 4013,
        kHomeLabel = 4014,
        kIcon = 4015,
        kHomePage = 29990,
        kEmailSupport = 29991,
    };

    GridAboutBoxViewWindows(ui::Window* parent, PropertyViewHost* view);

protected:
    void SetupWindow() override;

private:
    PVWURL homePage_;
    PVWURL emailSupport_;
};

// The version line: the program's version as the build gives it.
std::string AboutVersionLine();
