// The main frame's help: the Help menu and F1 in its menus.
#include "gridedit/GridViewWindows.h"
#include "persist/ProjectLinks.h"
#include "platform/ui/Application.h"
#include "shell/FrameHelp.h"
#include "shell/FrameMenus.h"
#include "shell/GridAboutBoxViewWindows.h"
#include "shell/LorivaneFrameWindow.h"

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
        // Whether the desktop could open a link is not the user's concern here.
        case shellcmd::OnlineTutorial:
            ui::OpenWithDesktop(links::TutorialPage);
            break;
        case shellcmd::EmailSupport:
            ui::OpenWithDesktop(links::SupportMail);
            break;
        case shellcmd::OnlineHelp:
            ui::OpenWithDesktop(links::HomePage);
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
