#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "propview/PVWEdit.h"

class PropertiesViewWindows;

// The compound control that chooses a layout template: the templates of a folder, the chosen
// one's description and the folder. Each choice is reported to the owner as OnPathListChanged
// with the layout template kind and the template's title, empty when the template is not valid.
class PVWFolderList {
public:
    enum : int { kFolder = 6181, kTemplates = 6061, kDescription = 6071 };
    static constexpr const char* kInvalidText = "-- TEMPLATE INVALID --";

    explicit PVWFolderList(PropertiesViewWindows* owner);

    // Lists the folder's templates and selects the one of that title (exact case), else the first.
    void SetFolder(const std::string& folder, const std::string* selectName);
    // Shows the selected template's description and reports it; the owner routes the list's
    // selection changes here.
    void OnSelectionChanged();

    const std::vector<std::string>& Paths() const { return paths_; }

private:
    PVWEdit folderEdit_;
    PVWStatic description_;
    PropertiesViewWindows* owner_;
    std::vector<std::string> paths_;
};

// The template's description when its header is valid and it reads to its end: the rest of its
// last line that begins with "Description=" (empty without one). None for an invalid template.
std::optional<std::string> LayoutTemplateDescription(std::istream& in);
