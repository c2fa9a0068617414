#pragma once
// Where the test entries (Testing.h) reach into the window layer's modal runs and common dialogs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTextBrowser;

namespace ui {
class Dialog;
}

namespace ui::detail {

// Runs the first waiting test step for a modal dialog that has just started, if any.
std::function<void(Dialog&)> TakeModalStep();
// Runs a test step in its started dialog; a step that fails closes the dialog if it is still open.
void RunModalStep(Dialog& dialog, const std::function<void(Dialog&)>& step);
// The help window, null until help is first shown.
QTextBrowser* HelpBrowser();
// The first waiting test step for a colour or font dialog that is about to show, if any.
std::function<void()> TakeCommonDialogStep();

}  // namespace ui::detail

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"

namespace ui::detail {

test::AnswerMessageBoxes* MessageBoxAnswerer();
std::function<bool(ColourRequest&)>* ColourAnswerer();
std::function<bool(FontRequest&)>* FontAnswerer();
// Answers with the chosen id; the point is where the menu would show, kept on the screen.
std::function<int(const Menu&, Point)>* PopupMenuAnswerer();
std::function<bool(FileDialogKind, FileRequest&)>* FileAnswerer();
// Where urls for the desktop go instead while a test records them; null otherwise.
std::vector<std::string>* DesktopUrlRecorder();

}  // namespace ui::detail
