/*
 * Shows one template of the grid view's appearance at a time and writes an edited text back late.
 * A keystroke ticks the Customized box, and StoreValue hands the text to the view when another
 * template is selected, when it is saved as the default or when the dialog is destroyed. The index
 * shown_ ties the list, the edit and the buttons together, with -1 for no template. BeginChange
 * opens the undo step at the first change, and Destroy closes it after the last store.
 */
#include "export/HTMLPropertiesViewWindows.h"

// The HTML Properties dialog over the fifteen templates of the HTML export: each shown as in force,
// customised for the crossword, saved as the default or reset, with one opening one undo step.

#include <algorithm>

#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using H = HTMLPropertiesViewWindows;

// Rectangles are left, top, right, bottom: the Value group runs from 130 to 324 in a dialog 330
// wide. Close carries the cancel id, yet a customised text survives it, since Destroy stores
// whatever id it gets.
ui::DialogTemplate HtmlTemplate() {
    return ui::DialogTemplate{
        H::kDialogId,
        "HTML Properties",
        Rect{0, 0, 330, 176},
        {},
        false,
        {
            {ControlKind::GroupBox, 111, "&Property", Rect{6, 4, 124, 150}},
            {ControlKind::ListBox, H::kTemplates, "", Rect{12, 14, 118, 144}},
            {ControlKind::GroupBox, 105, "&Value", Rect{130, 4, 324, 150}},
            {ControlKind::MultiLineEdit, H::kText, "", Rect{136, 14, 318, 110}},
            {ControlKind::CheckBox, H::kCustomized, "Customized", Rect{136, 114, 230, 124}, ui::StyleAutoCheck},
            {ControlKind::PushButton, H::kSaveDefault, "&Save as default", Rect{136, 130, 224, 144}},
            {ControlKind::PushButton, H::kBuiltIn, "&Use built-in default", Rect{230, 130, 318, 144}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{110, 156, 160, 170}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{166, 156, 216, 170}},
        }};
}

const ui::TemplateRegistration kHtmlTemplateRegistration(HtmlTemplate);

// Line breaks typed into a template become blanks: the stored texts are one line each. The edit
// ends its lines with CR LF or, as the desktop's edits do, with LF alone.
std::string OneLine(std::string text) {
    // Pairs go first so that each becomes a single blank; replacing LF first would leave the CR
    // behind in the text.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, " ");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

HTMLPropertiesViewWindows::HTMLPropertiesViewWindows(ui::Window* parent, GridViewWindows* view)
    : PropertiesViewWindows("HTMLProperties", parent, view, HtmlTemplate(), false, false),
      view_(view),
      // Typing stops at the limit where the caret is; a longer text from a document is kept whole.
      text_(this, kText, kTypingLimit + 1),
      customized_(this, kCustomized),
      saveDefault_(this, kSaveDefault),
      builtIn_(this, kBuiltIn) {}

void HTMLPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    ui::Control list = Item(kTemplates);
    // Items are added in template order because SelectProperty uses the list position directly as
    // the template index.
    for (int tag = 0; tag < GridViewAppearance::TagCount; ++tag)
        list.AddItem(AppearanceNames[static_cast<std::size_t>(GridTableStartTags + tag)]);
    list.SetSelection(0);
    SelectProperty();
}

// The old text must be stored before shown_ moves on, or it would land in the newly selected
// template. On the first call shown_ is still -1, so nothing is stored.
void HTMLPropertiesViewWindows::SelectProperty() {
    StoreValue();
    const int selection = Item(kTemplates).Selection();
    shown_ = selection >= 0 && selection < GridViewAppearance::TagCount ? selection : -1;
    const bool shown = shown_ >= 0;
    if (shown) {
        const bool own = view_->Appearance().tagOverrides.at(static_cast<std::size_t>(shown_)).has_value();
        Item(kCustomized).SetCheck(own ? ui::Checked : ui::Unchecked);
        typed_ = view_->GetStringSetting(shown_);
        text_.SetText(typed_);
    }
    for (int id : {static_cast<int>(kText), static_cast<int>(kCustomized), static_cast<int>(kBuiltIn)})
        Item(id).Enable(shown);
    Item(kSaveDefault).Enable(shown && Customized());
}

// The check box decides: an unticked text is merely the one in force and must not become the
// crossword's own.
void HTMLPropertiesViewWindows::StoreValue() {
    if (shown_ < 0 || !Customized()) return;
    const std::string text = OneLine(Item(kText).Text());
    view_->SetStringSetting(shown_, &text);
}

void HTMLPropertiesViewWindows::BeginChange() {
    if (changeBegun_) return;
    changeBegun_ = true;
    view_->CheckpointUndo("HTML Property Changes");
}

void HTMLPropertiesViewWindows::OnClicked(PVWControl& control, int id) {
    if (id != kBuiltIn && id != kSaveDefault && id != kCustomized) {
        PropertiesViewWindows::OnClicked(control, id);
        return;
    }
    BeginChange();
    if (id == kBuiltIn) {
        // The built-in text becomes a customisation like a typed one: with the box ticked, the
        // next StoreValue writes it for this crossword.
        typed_ = view_->Appearance().builtInTags.at(static_cast<std::size_t>(shown_));
        text_.SetText(typed_);
        Item(kCustomized).SetCheck(ui::Checked);
    } else if (id == kSaveDefault) {
        // StoreValue has to run while the box is still ticked; once it is cleared, StoreValue
        // would return without passing on the typed text.
        StoreValue();
        view_->Profile().SaveHtmlTag(shown_);
        Item(kCustomized).SetCheck(ui::Unchecked);
    } else if (!Customized()) {
        // A null text removes the crossword's own one, and the edit then shows what is in force
        // without it. Ticking the box needs no step here, as StoreValue picks the text up later.
        view_->SetStringSetting(shown_, nullptr);
        typed_ = view_->GetStringSetting(shown_);
        text_.SetText(typed_);
    }
    Item(kSaveDefault).Enable(Customized());
}

void HTMLPropertiesViewWindows::OnEditChanged(PVWControl& control, int id) {
    if (id != kText) {
        PropertiesViewWindows::OnEditChanged(control, id);
        return;
    }
    typed_ = Item(kText).Text();
    BeginChange();
    Item(kCustomized).SetCheck(ui::Checked);
    Item(kSaveDefault).Enable(true);
}

bool HTMLPropertiesViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kTemplates && what == ui::Notification::SelectionChanged) {
        SelectProperty();
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

// The last text is stored while the controls still exist and before the undo step is closed. The
// closing call is made only if BeginChange opened a step.
void HTMLPropertiesViewWindows::Destroy(int id) {
    StoreValue();
    if (changeBegun_) view_->CheckpointUndo(nullptr);
    PropertiesViewWindows::Destroy(id);
}
