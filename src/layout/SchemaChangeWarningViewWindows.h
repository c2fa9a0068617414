#pragma once
#include <functional>

#include "propview/PropertiesViewWindows.h"

// The warning shown before an edit that would change a light schema, the text every clue line
// repeats: OK goes on with the edit, Cancel abandons it. Checking "Don't show me this again"
// switches the warnings off, whichever button closes the dialog.
class SchemaChangeWarningViewWindows : public PropertiesViewWindows {
public:
    enum : int { kDontShowAgain = 12490, kResource = 12480, kIcon = 12491 };
    // How long after the warning shows the keys typed still belong to the edit that raised it.
    static constexpr int kTypingGuardMilliseconds = 500;

    // suppress switches the warnings off as an undo step of its own; suppressed then shows the
    // setting switched off where a window shows it.
    SchemaChangeWarningViewWindows(ui::Window* parent, PropertyViewHost* view, std::function<void()> suppress,
                                   std::function<void()> suppressed);

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    std::function<void()> suppress_;
    std::function<void()> suppressed_;
};
