#pragma once
#include <string>

#include "propview/PVWButtons.h"
#include "propview/PVWFolderList.h"
#include "propview/PropertiesViewWindows.h"

// The "Layout Selection" dialog: a folder of layout templates, its templates and the chosen one's
// description. OK is open while a valid template is chosen; the caller loads it.
class LayoutSelectionViewWindows : public PropertiesViewWindows {
public:
    enum : int { kDialogId = 11720, kBrowse = 6191 };
    static constexpr const char* kBrowseTitle = "Select the folder where your templates are saved";

    LayoutSelectionViewWindows(ui::Window* parent, PropertyViewHost* gridView, std::string folder,
                               std::string templateName);

    // After OK: the folder and the template's name without folder and extension.
    void GetChosenTemplate(std::string& folder, std::string& templateName) const;

    void OnClicked(PVWControl& control, int id) override;
    void OnPathListChanged(int kinds, const std::string& name) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    // Enter closes only on a valid template, as the OK button does.
    bool CanClose() override { return !templateName_.empty(); }

private:
    std::string folder_;
    std::string templateName_;
    PVWFolderList folderList_;
    PVWPushButton browse_;
};
