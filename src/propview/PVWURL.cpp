#include "propview/PVWURL.h"

// A read-only edit that shows a web or mail address as a link and opens it through its view, with
// the address shown without its "mailto:" and subject parts.

#include "propview/PropertiesViewWindows.h"

std::string UrlDisplayText(const std::string& url) {
    std::string shown = url;
    const std::string mail = "mailto:";
    if (const auto at = shown.find(mail); at != std::string::npos) shown.erase(0, at + mail.size());
    if (const auto at = shown.find("?Subject="); at != std::string::npos) shown.erase(at);
    return shown;
}

PVWURL::PVWURL(PropertiesViewWindows* owner, int controlId, const std::string& url, bool linkStyle)
    : PVWControl(owner, controlId), url_(url), linkStyle_(linkStyle) {}

void PVWURL::SetupWindow() {
    ui::Control edit = Item();
    if (const std::string shown = UrlDisplayText(url_); !shown.empty()) edit.SetText(shown);
    edit.SetLinkLook(linkStyle_);
}

bool PVWURL::Handle(ui::Notification what, ui::NotifyData& data) {
    const bool openKey = what == ui::Notification::KeyDown && (data.key == ui::KeyReturn || data.key == ui::KeySpace);
    if (what != ui::Notification::Clicked && !openKey) return false;
    Owner()->OnOpenLink(Id(), url_);
    return true;
}
