#include "cluemaint/AboutForm.h"

// Pelmarsh's About box, with the support and home page links that open only as a mail message and a
// web page, and the links' actions shared with the Help menu.

#include "cluemaint/FormPlacement.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using A = TAboutForm;

const char* const kFormName = "AboutForm";

ui::DialogTemplate AboutTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    // The addresses are lines of text that Tab and their labels' letters reach, to be selected and
    // copied; a click opens them.
    constexpr unsigned kLink = ui::StyleReadOnly | ui::StyleBorderless;
    return ui::DialogTemplate{
        100,
        "About Pelmarsh",
        Rect{0, 0, 226, 104},
        {},
        false,
        {
            {ControlKind::Static, A::Picture, "", Rect{10, 8, 30, 28}, ui::StyleProgramIcon},
            {ControlKind::Static, A::ProgramName, "Pelmarsh", Rect{36, 8, 216, 18}},
            {ControlKind::Static, A::Version, "v3.4.0, 23 July 2011", Rect{36, 20, 216, 28}},
            {ControlKind::Static, A::Notice, "A clue database maintainer for Lorivane crosswords.",
             Rect{36, 32, 216, 40}},
            {ControlKind::Static, A::MailLabel, "&Email support:", Rect{36, 50, 88, 58}},
            {ControlKind::Edit, A::MailSupportLink, kSupportAddress, Rect{90, 50, 216, 58}, kLink},
            {ControlKind::Static, A::HomeLabel, "Home &page:", Rect{36, 62, 88, 70}},
            {ControlKind::Edit, A::HomePageLink, kHomePage, Rect{90, 62, 216, 70}, kLink},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{88, 82, 138, 96}, ui::StyleDefault},
        }};
}

const ui::TemplateRegistration kAboutTemplateRegistration(AboutTemplate);

}  // namespace

TAboutForm::TAboutForm(ui::Window* parent) : ui::Dialog(parent, AboutTemplate()) {}

bool TAboutForm::MailSupportLinkClick() { return ui::SendMailTo(kSupportAddress, kSupportSubject); }

bool TAboutForm::HomePageLinkClick() { return ui::OpenLink(kHomePage); }

void TAboutForm::SetupWindow() {
    for (const int link : {MailSupportLink, HomePageLink}) Item(link).SetLinkLook(true);
    SetHints(*this,
             {{MailSupportLink, "Send an email to Lorivane support"}, {HomePageLink, "View the Lorivane web page"}});
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kFormName, false);
    Item(ui::IdOk).SetFocus();
}

// Escape presses OK: both end the box the same way.
void TAboutForm::Destroy(int) {
    Persist settings(Persist::kWrite);
    SavePlacement(*this, settings, kFormName, false);
    ui::Dialog::Destroy(ui::IdOk);
}

bool TAboutForm::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

bool TAboutForm::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    if (what == ui::Notification::Clicked && (id == MailSupportLink || id == HomePageLink)) {
        if (id == MailSupportLink)
            MailSupportLinkClick();
        else
            HomePageLinkClick();
        return true;
    }
    return ui::Dialog::OnNotify(id, what, data);
}
