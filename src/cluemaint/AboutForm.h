#pragma once
// About Pelmarsh: the program's name and version, and the maker's support address and home page
// as links.
#include "platform/ui/Dialog.h"

inline constexpr const char* kSupportAddress = "support@lorivane.example";
inline constexpr const char* kHomePage = "https://www.lorivane.example/";
inline constexpr const char* kSupportSubject = "Lorivane Support Request";

class TAboutForm : public ui::Dialog {
public:
    enum ControlId : int {
        ProgramName = 2101,
        Version,
        Notice,
        MailLabel,
        MailSupportLink,
        HomeLabel,
        HomePageLink,
        Picture
    };

    explicit TAboutForm(ui::Window* parent);

    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;
    bool OnKeyDown(int key, unsigned keyState) override;

    // What the links do; the Help menu uses them as well.
    static bool MailSupportLinkClick();
    static bool HomePageLinkClick();

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
};
