/*
 * Setters store a value with its empty and mixed flags, then repaint through Show. A click seeds a
 * modal dialog from the stored value and passes the choice to the owner through OnColourChosen or
 * OnFontChosen, leaving the button's own fields alone. The owner therefore has to call SetColour
 * or SetFont for the new value to appear. The font button also remembers the divisors of the last
 * SetFont, since its click handler needs them to undo the scaling.
 */
#include "propview/PVWColourButton.h"

// The colour and font buttons of the property views: a swatch or a sample that opens the common
// dialog, with the chosen value reported to the view and shown only once the view applies it, and a
// mixed state for a selection whose values differ.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/ui/CommonDialogs.h"
#include "propview/PVWFontMaintainer.h"
#include "propview/PropertiesViewWindows.h"

namespace {

std::string DialogTitle(const PropertiesViewWindows& owner, int labelId) {
    return owner.HasItem(labelId) ? LabelToDialogTitle(owner.Item(labelId).Text()) : std::string();
}

// value x factor, rounded half away from zero.
std::int32_t Multiplied(std::int32_t value, double factor) {
    // Adding the half away from zero keeps both signs symmetric: -5 x 0.5 = -2.5 becomes
    // ceil(-3.0) = -3, as 2.5 becomes 3. The clamp comes before the cast because converting an
    // out-of-range double to an integer is undefined.
    const double product = value * factor;
    const double rounded = product > 0 ? std::floor(product + 0.5) : product < 0 ? std::ceil(product - 0.5) : 0.0;
    return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

}  // namespace

PVWColourButton::PVWColourButton(PropertiesViewWindows* owner, int controlId, int labelId)
    : PVWControl(owner, controlId), labelId_(labelId) {}

void PVWColourButton::SetColour(const Colour& colour) {
    colour_ = colour;
    empty_ = false;
    mixed_ = false;
    Show();
}

void PVWColourButton::Clear() {
    empty_ = true;
    mixed_ = false;
    Show();
}

void PVWColourButton::SetMixed() {
    // The grey replaces the stored colour, so GetColour returns it and the colour dialog opens on
    // it.
    colour_ = kMixedGrey;
    mixed_ = true;
    Show();
}

void PVWColourButton::Show() {
    // Values set before the window exists are only stored; SetupWindow calls Show again to display
    // them.
    if (!Owner()->IsCreated()) return;
    Item().SetSwatch(empty_ ? std::nullopt : std::optional<ui::Colour>(colour_));
}

bool PVWColourButton::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    PropertiesViewWindows& owner = *Owner();
    ui::ColourRequest request{DialogTitle(owner, labelId_), colour_, &CustomColours(),
                              [&owner] { owner.ShowHelpTopic(kColourDialogHelpTopic); }};
    owner.EnableOtherWindows(false);
    if (ui::ChooseColour(&owner, request)) {
        Colour chosen = request.colour;
        owner.OnColourChosen(chosen, Id());
    }
    owner.EnableOtherWindows(true);
    return true;
}

PVWFontButton::PVWFontButton(PropertiesViewWindows* owner, int controlId, int labelId, const char* sample)
    : PVWControl(owner, controlId), labelId_(labelId), sample_(sample) {}

void PVWFontButton::SetFont(const FontRecord& value, const Colour& background, double xDivisor, double yDivisor) {
    shown_ = value;
    ScaleFontRecord(shown_, xDivisor, yDivisor);
    background_ = background;
    xDivisor_ = xDivisor;
    yDivisor_ = yDivisor;
    empty_ = false;
    mixed_ = false;
    Show();
}

// Compares at the shown scale, so rounding done by the scaling applies to both sides. The result
// covers the font record only: a differing background greys the swatch but does not make it false.
bool PVWFontButton::MatchesFont(const FontRecord& value, const Colour& background, double xDivisor, double yDivisor) {
    FontRecord scaled = value;
    ScaleFontRecord(scaled, xDivisor, yDivisor);
    if (background != background_) {
        background_ = PVWColourButton::kMixedGrey;
        Show();
    }
    return scaled == shown_;
}

void PVWFontButton::Clear() {
    empty_ = true;
    mixed_ = false;
    Show();
}

void PVWFontButton::SetMixed() {
    mixed_ = true;
    Show();
}

void PVWFontButton::Show() {
    if (!Owner()->IsCreated()) return;
    if (empty_ || mixed_) {
        Item().ClearFace();
    } else {
        Item().SetSample(sample_ != nullptr ? sample_ : "", shown_.font, shown_.textColour, background_);
    }
}

bool PVWFontButton::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    PropertiesViewWindows& owner = *Owner();
    ui::FontRequest request{DialogTitle(owner, labelId_), shown_.font, shown_.textColour,
                            [&owner] { owner.ShowHelpTopic(kFontDialogHelpTopic); }, true};
    owner.EnableOtherWindows(false);
    if (ui::ChooseFont(&owner, request)) {
        FontRecord chosen{request.colour, request.font};
        // The view receives the font at the document's scale.
        chosen.font.width = Multiplied(chosen.font.width, xDivisor_);
        chosen.font.height = Multiplied(chosen.font.height, yDivisor_);
        owner.OnFontChosen(chosen, Id());
    }
    // Runs after a cancelled dialog too, otherwise the other windows would stay disabled.
    owner.EnableOtherWindows(true);
    return true;
}
