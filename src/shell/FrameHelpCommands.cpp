// The main frame's help: the Help menu and F1 in its menus.
#include <string>

#include "gridedit/GridViewWindows.h"
#include "persist/ProjectLinks.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Help.h"
#include "shell/FrameHelp.h"
#include "shell/FrameMenus.h"
#include "shell/GridAboutBoxViewWindows.h"
#include "shell/LorivaneFrameWindow.h"

namespace {

constexpr const char* kHelpCaption = "Lorivane Help";

}  // namespace

// Every mode but the grid mode uses the layout table, so the same command can lead to different
// pages: a popup recognised by item 9600 gets context 4210 in the grid mode and 10950 in the
// others.
int LorivaneFrameWindow::PopupHelpContext(const ui::Menu& popup) const {
    return framehelp::PopupContextOf(
        popup, viewMode_ == shellcmd::GridMode ? framehelp::GridPopupContexts() : framehelp::LayoutPopupContexts());
}

// Command ids double as help topics, except that 9500 to 9549 all lead to 9500.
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
            // The opener is passed as a function so that OpenOrTell can start it with its own end
            // handler; the last argument is the text for a desktop without a mail program.
            ui::OpenOrTell(
                [](const ui::OpenerEnded& ended) { return ui::StartDesktopOpener(links::SupportMail, ended); },
                kHelpCaption, links::NoMailProgramText(links::SupportAddress));
            break;
        // The help that ships with the program, in the browser: it is there without a network.
        case shellcmd::OnlineHelp:
            ui::OpenOrTell(
                [](const ui::OpenerEnded& ended) { return ui::Help::Instance().OpenContentsInBrowser(ended); },
                kHelpCaption, links::NoBrowserText(ui::Help::Instance().Folder(), "Lorivane"));
            break;
        case shellcmd::HelpAbout: {
            // The lock needs a name to last until the dialog's Execute returns, and the braces
            // keep its declaration out of reach of the default label.
            const ToolWindowsLock lock(*this);
            GridAboutBoxViewWindows(this, gridView_.get()).Execute();
            break;
        }
        default:
            break;
    }
}
