/*
 * Keeps a folder and a template name in step with a folder list and leaves the loading to the
 * caller. SetupWindow gives both to the list, OnNotify passes on selection changes, and
 * OnPathListChanged takes in the name. An empty name means that no usable template is chosen: it
 * greys OK and makes CanClose refuse.
 */
#include "layoutwindows/LayoutSelectionViewWindows.h"

// The Layout Selection dialog: a folder of layout templates with the chosen one's description, and
// OK open only while a template that will load is chosen.

#include "platform/ui/TemplateRegistration.h"
#include "propview/BrowseForFolder.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using L = LayoutSelectionViewWindows;

ui::DialogTemplate SelectionTemplate() {
    ui::DialogTemplate dialog{L::kDialogId, "Layout Selection", Rect{0, 0, 290, 184}, {}, false, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::GroupBox, 11540, "&Template", Rect{6, 4, 124, 130}});
    // The list, description and folder controls take their ids from PVWFolderList, which works on
    // them through the dialog.
    c.push_back({ControlKind::ListBox, PVWFolderList::kTemplates, "", Rect{12, 16, 118, 124}});
    c.push_back({ControlKind::GroupBox, 11560, "Description", Rect{130, 4, 284, 130}});
    c.push_back({ControlKind::Static, PVWFolderList::kDescription, "", Rect{136, 16, 278, 124}, ui::StyleTop});
    c.push_back({ControlKind::GroupBox, 11580, "Folder", Rect{6, 132, 284, 160}});
    c.push_back({ControlKind::Edit, PVWFolderList::kFolder, "", Rect{12, 145, 222, 155}, ui::StyleReadOnly});
    c.push_back({ControlKind::PushButton, L::kBrowse, "&Browse...", Rect{226, 144, 278, 156}});
    c.push_back({ControlKind::PushButton, ui::IdOk, "&OK", Rect{124, 164, 174, 178}, ui::StyleDefault});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{180, 164, 230, 178}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{234, 164, 284, 178}});
    return dialog;
}

const ui::TemplateRegistration kSelectionTemplateRegistration(SelectionTemplate);

}  // namespace

LayoutSelectionViewWindows::LayoutSelectionViewWindows(ui::Window* parent, PropertyViewHost* gridView,
                                                       std::string folder, std::string templateName)
    : PropertiesViewWindows("LayoutSelection", parent, gridView, SelectionTemplate(), false, false),
      folder_(std::move(folder)),
      templateName_(std::move(templateName)),
      folderList_(this),
      browse_(this, kBrowse) {}

void LayoutSelectionViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    // A copy is handed over, so the name the list points to stays intact even if OnPathListChanged
    // assigns templateName_ during the call.
    const std::string name = templateName_;
    folderList_.SetFolder(folder_, &name);
}

void LayoutSelectionViewWindows::GetChosenTemplate(std::string& folder, std::string& templateName) const {
    folder = folder_;
    templateName = templateName_;
}

// The name is stored even when empty, so a template chosen earlier does not linger after the list
// has lost it.
void LayoutSelectionViewWindows::OnPathListChanged(int, const std::string& name) {
    templateName_ = name;
    Item(ui::IdOk).Enable(!name.empty());
}

void LayoutSelectionViewWindows::OnClicked(PVWControl&, int id) {
    if (id != kBrowse) return;
    // Browsing works on a copy, and a cancelled browse leaves folder_ as it was.
    std::string folder = folder_;
    if (!BrowseForFolder(this, kBrowseTitle, folder)) return;
    folder_ = folder;
    // No name is passed for the new folder, since the old choice belonged to the previous one.
    folderList_.SetFolder(folder_, nullptr);
}

bool LayoutSelectionViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == PVWFolderList::kTemplates && what == ui::Notification::SelectionChanged) {
        folderList_.OnSelectionChanged();
        return true;
    }
    // A double click chooses a valid template as OK would.
    if (controlId == PVWFolderList::kTemplates && what == ui::Notification::DoubleClicked) {
        // The button's state is checked first, so a double click cannot close the dialog on a
        // template that OK would refuse.
        if (Item(ui::IdOk).IsEnabled()) CloseWindow(ui::IdOk);
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}
