#include "layout/SchemaChangeWarningViewWindows.h"

// The warning before an edit that would change a light schema, which every clue line repeats, with
// the choice to switch such warnings off recorded as an undo step of its own.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using S = SchemaChangeWarningViewWindows;

constexpr const char* kSuppressedCaption = "Suppressing Schema Warnings";
constexpr const char* kSuppressedText =
    "To see the schema warnings again, use the Properties command on the View menu,\nthen check the 'Warn when a "
    "schema will be changed' setting";

ui::DialogTemplate WarningTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        S::kResource,
        "Schema Change Warning",
        Rect{0, 0, 262, 84},
        {},
        false,
        {
            {ControlKind::Static, S::kIcon, "", Rect{10, 8, 32, 30}, ui::StyleWarningIcon},
            {ControlKind::Static, 0,
             "This action will change the appearance of all the clues.\nIf you click on OK to continue with the "
             "action you can undo it using the Undo option on the Edit menu.",
             Rect{40, 8, 252, 44}},
            {ControlKind::CheckBox, S::kDontShowAgain, "&Don't show me this again", Rect{10, 48, 252, 58},
             ui::StyleAutoCheck},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{92, 64, 142, 78}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{147, 64, 197, 78}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{202, 64, 252, 78}},
        }};
}

const ui::TemplateRegistration kWarningTemplateRegistration(WarningTemplate);

}  // namespace

SchemaChangeWarningViewWindows::SchemaChangeWarningViewWindows(ui::Window* parent, PropertyViewHost* view,
                                                               std::function<void()> suppress,
                                                               std::function<void()> suppressed)
    : PropertiesViewWindows("SchemaChangeWarning", parent, view, WarningTemplate(), false, false),
      suppress_(std::move(suppress)),
      suppressed_(std::move(suppressed)) {
    // It comes up on the first key of a word being typed: the rest of the word must neither tick
    // the box nor press a button.
    IgnoreKeysAtFirst(kTypingGuardMilliseconds);
}

void SchemaChangeWarningViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Item(ui::IdOk).SetFocus();
}

void SchemaChangeWarningViewWindows::Destroy(int id) {
    if (Item(kDontShowAgain).Check() == ui::Checked) {
        suppress_();
        ui::MessageBox(this, kSuppressedText, kSuppressedCaption, ui::ButtonsOk | ui::IconInformation);
        suppressed_();
    }
    PropertiesViewWindows::Destroy(id);
}
