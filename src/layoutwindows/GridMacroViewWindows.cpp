/*
 * Lists the document's named fields, adds and removes them by name, and edits the selected one's
 * value. Two members carry the state between calls: currentEdit_ is the id of the edit box whose
 * undo step is open, 0 for none, and rememberedName_ is the name the next refill is to select.
 * Typing opens the step in OnEditChanged; the description goes to the document at once, the value
 * only when OnEditKillFocus calls StoreValue. Adding, removing and toggling the schemas end in
 * FillFieldList, which goes on to ShowFieldValue unless a value is still being typed.
 */
#include "layoutwindows/GridMacroViewWindows.h"

// The Field Properties tool window over the crossword's description, user fields and light schemas,
// each change one undo step; the value being typed is stored before anything else is shown, so that
// switching fields never loses an edit.

#include <sstream>
#include <vector>

#include "document/Grid.h"
#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/ToolWindowSupport.h"
#include "layout/LayoutModel.h"
#include "platform/ui/TemplateRegistration.h"
#include "richtext/Outputter.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using M = GridMacroViewWindows;

constexpr int kDescriptionLimit = 1000;  // 999 characters
constexpr int kNameLimit = 51;           // 50 characters
// Longer list items are not compared with the names: they could not have come from a field.
constexpr std::size_t kLongItem = 1000;
// A stored value counts as formatted exactly when it begins with this; no separate flag is kept.
constexpr const char* kRtfStart = "{\\rtf1";

const char* const kLightItems = "number\nclue\nexplanation\nenumeration\nanswer\ntext\ncomment";

// The access keys D, F, A, R, S, V, O, C and H all differ, so a new control needs another letter.
ui::DialogTemplate FieldTemplate() {
    ui::DialogTemplate dialog{M::kDialogId, "Field Properties", Rect{0, 0, 376, 188}, {}, false, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::Static, 7380, "&Description:", Rect{6, 6, 60, 16}});
    c.push_back({ControlKind::Edit, M::kDescription, "", Rect{62, 4, 370, 16}});
    c.push_back({ControlKind::GroupBox, 111, "&Fields", Rect{6, 22, 132, 164}});
    c.push_back({ControlKind::ListBox, M::kFieldList, "", Rect{12, 32, 126, 112}});
    c.push_back({ControlKind::Edit, M::kName, "", Rect{12, 116, 126, 128}});
    c.push_back({ControlKind::PushButton, M::kAdd, "&Add", Rect{12, 132, 66, 146}});
    c.push_back({ControlKind::PushButton, M::kRemove, "&Remove", Rect{72, 132, 126, 146}});
    c.push_back(
        {ControlKind::CheckBox, M::kShowSchemas, "&Show layout schemas", Rect{12, 150, 126, 160}, ui::StyleAutoCheck});
    c.push_back({ControlKind::GroupBox, M::kValueGroup, "Field &value", Rect{136, 22, 370, 164}});
    // Right after its group box, so that it shows inside it.
    c.push_back({ControlKind::RichEdit, M::kValue, "", Rect{140, 32, 369, 140}});
    c.push_back({ControlKind::CheckBox, M::kFormatted, "F&ormatting in the field value should be used",
                 Rect{142, 146, 366, 158}, ui::StyleAutoCheck});
    c.push_back({ControlKind::PushButton, ui::IdOk, "&Close", Rect{264, 168, 314, 182}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{320, 168, 370, 182}});
    return dialog;
}

const ui::TemplateRegistration kFieldTemplateRegistration(FieldTemplate);

// A newline at the end of the text adds no empty last entry, but an empty line in the middle is
// kept as one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The list of names without the one whole line equal to name.
std::string WithoutLine(const std::string& names, const std::string& name) {
    // The newline is part of each comparison so that a name never matches inside a longer one:
    // taking "b" from "a\nab\nb" leaves "a\nab".
    if (names == name) return {};
    if (names.starts_with(name + "\n")) return names.substr(name.size() + 1);
    if (names.ends_with("\n" + name)) return names.substr(0, names.size() - name.size() - 1);
    std::string result = names;
    // A name in the middle goes with the newline before it, and the one after it stays as the
    // separator: taking "ab" from "a\nab\nb" erases three characters and leaves "a\nb".
    if (const std::size_t at = result.find("\n" + name + "\n"); at != std::string::npos)
        result.erase(at, name.size() + 1);
    return result;
}

}  // namespace

// refreshLayout may be empty; it is tested before each call. The controls are filled later, in
// SetupWindow.
GridMacroViewWindows::GridMacroViewWindows(ui::Window* parent, GridViewWindows* gridView, const char* settingsName,
                                           Grid* grid, std::function<void()> refreshLayout)
    : PropertiesViewWindows(settingsName, parent, gridView, FieldTemplate(), true, false),
      grid_(grid),
      gridView_(gridView),
      refreshLayout_(std::move(refreshLayout)),
      description_(this, kDescription, kDescriptionLimit),
      name_(this, kName, kNameLimit),
      add_(this, kAdd),
      remove_(this, kRemove),
      showSchemas_(this, kShowSchemas),
      value_(this, kValue, RichEditorContext(gridView)),
      formatted_(this, kFormatted) {
    SetRichEditMenu(kRichEditMenuId);
}

// The fill follows the base class's set-up because it works on the controls and does nothing while
// the window is not created.
void GridMacroViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    FillFieldList(kFirstUserField);
}

void GridMacroViewWindows::FillFieldList(int index) {
    // Returning here leaves rememberedName_ as it is, for a later refill.
    if (!IsCreated()) return;
    // Typing not yet stored stays with its own field, whatever the refill would select.
    if (currentEdit_ == kValue && rememberedName_.empty()) rememberedName_ = SelectedName();
    description_.SetText(grid_->Description().value_or(""));
    const int first = Item(kShowSchemas).Check() == ui::Checked ? kFirstSchema : kFirstUserField;
    const std::vector<std::string> names = Lines(grid_->MacroNames(static_cast<std::size_t>(first)));
    // Brought in line item by item, so that the list keeps its place where nothing changed.
    ui::Control list = Item(kFieldList);
    // A name that differs is inserted before the old row, and the surplus is cut from the end.
    // With rows A, B, C and names A, C, row 1 gets C, giving A, C, B, C, and the last two rows are
    // then deleted.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row >= list.ItemCount()) {
            list.AddItem(names[i]);
            continue;
        }
        const std::string item = list.ItemText(row);
        if (item.size() < kLongItem && item != names[i]) list.InsertItem(row, names[i]);
    }
    while (list.ItemCount() > static_cast<int>(names.size())) list.DeleteItem(static_cast<int>(names.size()));
    int selected = -1;
    for (std::size_t i = 0; i < names.size() && !rememberedName_.empty(); ++i)
        if (names[i] == rememberedName_) selected = static_cast<int>(i);
    if (selected < 0 && !names.empty()) {
        // The index counts macros, the row counts from the first one listed. Index 7 is row 0
        // without the schemas and row 4 with them; if there are only the four schemas, row 4 does
        // not exist and row 0 is taken.
        selected = index - first;
        if (selected < 0 || selected >= static_cast<int>(names.size())) selected = 0;
    }
    list.SetSelection(selected);
    rememberedName_.clear();
    // While a value is being typed the editor is left alone: ShowFieldValue would store the
    // half-typed text and close its undo step.
    if (currentEdit_ != kValue) ShowFieldValue();
}

// Gives an empty string when no row is selected or the item is too long to be a name; callers take
// that as no field.
std::string GridMacroViewWindows::SelectedName() const {
    const ui::Control list = Item(kFieldList);
    const int row = list.Selection();
    if (row < 0) return {};
    std::string name = list.ItemText(row);
    return name.size() < kLongItem ? name : std::string();
}

void GridMacroViewWindows::ShowFieldValue() {
    // Comes first because the lines below replace the editor's text; it does nothing to the
    // document unless a value edit is open.
    OnEditKillFocus(value_, kValue);
    const std::string name = SelectedName();
    name_.SetText(name);
    // Called directly to bring Add and Remove in line with the new name; for this id no undo step
    // is opened.
    OnEditChanged(name_, kName);
    if (name.empty()) {
        value_.Clear();
        Item(kFormatted).SetCheck(ui::Unchecked);
        Item(kValue).Enable(false);
        Item(kFormatted).Enable(false);
        return;
    }
    SetInsertFieldNames(name);
    const std::string value = grid_->MacroText(name, false, OutputNone);
    const bool rtf = value.starts_with(kRtfStart);
    if (!rtf) value_.Clear();
    value_.SetText(value);
    Item(kFormatted).SetCheck(rtf ? ui::Checked : ui::Unchecked);
    Item(kValue).Enable(true);
    Item(kFormatted).Enable(true);
}

void GridMacroViewWindows::SetInsertFieldNames(const std::string& name) {
    // Macro 3, the first schema, is offered only the number, and macros 4 to 6 the light's items.
    // A user field is offered the other user fields but not itself.
    if (name == grid_->MacroName(kFirstSchema)) {
        value_.SetFieldNames("number", true);
    } else if (grid_->MacroName(kFirstSchema + 1) == name || grid_->MacroName(kFirstSchema + 2) == name ||
               grid_->MacroName(kFirstSchema + 3) == name) {
        value_.SetFieldNames(kLightItems, true);
    } else {
        value_.SetFieldNames(WithoutLine(grid_->MacroNames(kFirstUserField), name), false);
    }
}

// AddField and RemoveField do not test the name themselves, so these two button states are what
// holds back an unsuitable one.
void GridMacroViewWindows::EnableNameButtons() {
    const std::string name = name_.GetText();
    Item(kAdd).Enable(grid_->TestMacroName(name, false));
    Item(kRemove).Enable(grid_->TestMacroName(name, true));
}

// Unlocked, Add and Remove follow the name typed and the value its field, as while editing.
void GridMacroViewWindows::EnableControls(bool enable) {
    PropertiesViewWindows::EnableControls(enable);
    if (!enable) return;
    EnableNameButtons();
    const bool field = !SelectedName().empty();
    Item(kValue).Enable(field);
    Item(kFormatted).Enable(field);
}

void GridMacroViewWindows::OnEditChanged(PVWControl&, int id) {
    if (id == kName) {
        EnableNameButtons();
        return;
    }
    if (id != kDescription && id != kValue) return;
    // Only the first change in an edit box takes a checkpoint, before the document is touched;
    // further typing joins that step until the focus is lost.
    if (id != currentEdit_) gridView_->CheckpointUndo(kUndoLabel);
    currentEdit_ = id;
    if (id == kDescription) {
        const std::string text = description_.GetText();
        // An emptied description is stored as no description, not as an empty text.
        grid_->SetDescription(text.empty() ? MaybeText() : MaybeText(text));
    }
}

void GridMacroViewWindows::OnEditKillFocus(PVWControl&, int id) {
    if (currentEdit_ == kValue && id == kValue) StoreValue();
    // Reset only after StoreValue, so a refill reached through refreshLayout_ still sees the value
    // edit as open and does not reload the editor.
    currentEdit_ = 0;
}

// The value editor's text into the selected field: RTF while the formatting box is checked and
// the editor holds text, else plain text.
void GridMacroViewWindows::StoreValue() {
    // The text goes to the row selected at this moment, so typing has to be stored before the
    // selection moves.
    const std::string name = SelectedName();
    rememberedName_ = name;
    const bool rtf = value_.Edit().Length() > 0 && Item(kFormatted).Check() == ui::Checked;
    grid_->SetMacro(name, rtf ? value_.GetRtfText() : value_.GetText());
    if (refreshLayout_) refreshLayout_();
}

void GridMacroViewWindows::OnClicked(PVWControl&, int id) {
    switch (id) {
        case kFormatted:
            // Marks the value as edited even if nothing was typed, so that ShowFieldValue stores
            // it in the form the box now asks for and loads it back. Unchecking thus drops the
            // formatting; checking it over an empty editor stores plain text, and the box comes
            // back unchecked.
            OnEditChanged(value_, kValue);
            ShowFieldValue();
            break;
        case kShowSchemas:
            rememberedName_ = SelectedName();
            FillFieldList(kFirstUserField);
            break;
        case kAdd:
            AddField();
            break;
        case kRemove:
            RemoveField();
            break;
        default:
            break;
    }
}

// A new field's value is its own name, as plain text.
void GridMacroViewWindows::AddField() {
    gridView_->CheckpointUndo(kUndoLabel);
    const std::string name = name_.GetText();
    rememberedName_ = name;
    grid_->AddMacro(name);
    grid_->SetMacro(name, name);
    FillFieldList(kFirstUserField);
}

// The field after the removed one is selected next, or the one before it at the end.
void GridMacroViewWindows::RemoveField() {
    gridView_->CheckpointUndo(kUndoLabel);
    const std::string name = name_.GetText();
    // The neighbour's name is read before the removal, while the old rows are still there. Of A,
    // B, C, removing B remembers C and removing C remembers B; a sole row leaves the name empty,
    // and the refill falls back on the index.
    const ui::Control list = Item(kFieldList);
    for (int row = 0; row < list.ItemCount(); ++row) {
        if (list.ItemText(row) != name) continue;
        const int next = row + 1 < list.ItemCount() ? row + 1 : row - 1;
        rememberedName_ = next >= 0 ? list.ItemText(next) : std::string();
        break;
    }
    grid_->RemoveMacro(name);
    if (refreshLayout_) refreshLayout_();
    FillFieldList(kFirstUserField);
}

bool GridMacroViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kFieldList && what == ui::Notification::SelectionChanged) {
        ShowFieldValue();
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}
