#pragma once
#include <string>

#include "propview/PVWControl.h"

// A read-only edit showing a url as a link: a click, Enter or Space opens it through the view.
class PVWURL : public PVWControl {
public:
    PVWURL(PropertiesViewWindows* owner, int controlId, const std::string& url, bool linkStyle);

    bool IsLinkStyle() const { return linkStyle_; }

    void SetupWindow() override;
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    std::string url_;
    bool linkStyle_;
};

// The url as a link shows it: without a leading "mailto:" and without a "?Subject=" part.
std::string UrlDisplayText(const std::string& url);
