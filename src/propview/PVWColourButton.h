#pragma once
#include <string>

#include "persist/SettingValues.h"
#include "propview/PVWControl.h"

// A button showing a colour swatch that opens the colour dialog; the chosen colour goes to the view,
// which sets it back when it has applied it.
// The help topics of the colour and font dialogs, shown by their Help buttons.
inline constexpr int kColourDialogHelpTopic = 11290;
inline constexpr int kFontDialogHelpTopic = 11280;

class PVWColourButton : public PVWControl {
public:
    static constexpr Colour kMixedGrey = 0x808080;

    // labelId: the dialog's label naming the button; its text titles the colour dialog.
    PVWColourButton(PropertiesViewWindows* owner, int controlId, int labelId);

    Colour GetColour() const { return colour_; }
    void SetColour(const Colour& colour);
    void Clear();
    void SetMixed();
    bool IsEmpty() const { return empty_; }
    bool IsMixed() const { return mixed_; }

    void SetupWindow() override { Show(); }
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    void Show();

    int labelId_;
    bool mixed_ = true;
    Colour colour_ = 0;
    bool empty_ = true;
};

// A button showing a sample text in a font on a background colour that opens the font dialog; the
// font is shown divided by the divisors, and the chosen font is multiplied back before it is reported.
class PVWFontButton : public PVWControl {
public:
    PVWFontButton(PropertiesViewWindows* owner, int controlId, int labelId, const char* sample);

    void SetFont(const FontRecord& value, const Colour& background, double xDivisor, double yDivisor);
    // Whether the value, scaled as SetFont would, is the font shown; a different background turns
    // the shown background grey.
    bool MatchesFont(const FontRecord& value, const Colour& background, double xDivisor, double yDivisor);
    void Clear();
    void SetMixed();
    const FontRecord& ShownFont() const { return shown_; }
    Colour Background() const { return background_; }
    bool IsEmpty() const { return empty_; }
    bool IsMixed() const { return mixed_; }

    void SetupWindow() override { Show(); }
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    void Show();

    int labelId_;
    const char* sample_;
    bool mixed_ = true;
    FontRecord shown_;
    Colour background_ = 0;
    double xDivisor_ = 1.0;
    double yDivisor_ = 1.0;
    bool empty_ = true;
};
