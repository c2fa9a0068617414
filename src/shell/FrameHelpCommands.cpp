// The main frame's help: the Help menu and F1 in its menus.
#include <string>

#include "gridedit/GridViewWindows.h"
#include "persist/ProjectLinks.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "shell/FrameHelp.h"
#include "shell/FrameMenus.h"
#include "shell/GridAboutBoxViewWindows.h"
#include "shell/LorivaneFrameWindow.h"

namespace {

constexpr const char* kHelpCaption = "Lorivane Help";

std::string NoMailProgramText() {
    return std::string("No mail program took the message to ") + links::SupportAddress +
           ".\n\nWrite to that address from the mail program you use.";
}

std::string NoBrowserText() {
    return "No web browser took the help pages in\n" + ui::Help::Instance().Folder() +
           "\n\nHelp > Contents shows them in Lorivane.";
}

// Tells that the desktop took nothing: at once when its opener could not start, else when the
// opener ends in failure, which may be seconds later; the windows do not wait for it meanwhile.
template <typename Open>
void OpenOrTell(Open open, const std::string& failure) {
    const auto tell = [failure] { ui::MessageBox(nullptr, failure, kHelpCaption, ui::IconExclamation); };
    if (!open([tell](bool taken) {
            if (!taken) tell();
        }))
        tell();
}

}  // namespace

int LorivaneFrameWindow::PopupHelpContext(const ui::Menu& popup) const {
    return framehelp::PopupContextOf(
        popup, viewMode_ == shellcmd::GridMode ? framehelp::GridPopupContexts() : framehelp::LayoutPopupContexts());
}

void LorivaneFrameWindow::OnMenuHelp(int context) { gridView_->ShowHelp(framehelp::MenuHelpTopic(context)); }

void LorivaneFrameWindow::CmHelp(int id) {
    switch (id) {
        case shellcmd::HelpContents:
            gridView_->ShowHelp(0);
            break;
        case shellcmd::QuickStart:
            gridView_->ShowHelp(framehelp::QuickStartTopic);
            break;
        case shellcmd::OnlineTutorial:
            ui::OpenWithDesktop(links::TutorialPage);
            break;
        case shellcmd::EmailSupport:
            OpenOrTell([](const ui::OpenerEnded& ended) { return ui::StartDesktopOpener(links::SupportMail, ended); },
                       NoMailProgramText());
            break;
        // The help that ships with the program, in the browser: it is there without a network.
        case shellcmd::OnlineHelp:
            OpenOrTell([](const ui::OpenerEnded& ended) { return ui::Help::Instance().OpenContentsInBrowser(ended); },
                       NoBrowserText());
            break;
        case shellcmd::HelpAbout: {
            const ToolWindowsLock lock(*this);
            GridAboutBoxViewWindows(this, gridView_.get()).Execute();
            break;
        }
        default:
            break;
    }
}
