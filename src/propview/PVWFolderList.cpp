/*
 * Lists the .lvl files of a folder by title and reads one only when its row becomes the selection.
 * SetFolder fills the rows and a parallel vector of paths, selects a row and then runs
 * OnSelectionChanged itself, which opens the file, shows its description or the invalid text, and
 * reports the title to the owner. Later selection changes reach the same method through the owner.
 * Rows and paths must keep the same order, since the row number is the index of the path.
 */
#include "propview/PVWFolderList.h"

// The layout template chooser: the templates of a folder, each checked by reading its header and
// description, so that the list offers only templates that will open.

#include <fstream>
#include <istream>
#include <optional>

#include "document/NativeFormat.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"
#include "propview/ListFolderFiles.h"
#include "propview/PVWPathList.h"
#include "propview/PropertiesViewWindows.h"

namespace {

constexpr std::string_view kExtension = ".lvl";
constexpr std::string_view kDescriptionKey = "Description=";

// The file's name without its folder and extension.
std::string TitleOf(const std::string& path) {
    const std::string name = platform::FileNameOfPath(path);
    // Only the last dot counts: "news.v2.lvl" gives "news.v2", and a name without a dot stays
    // whole.
    return name.substr(0, name.find_last_of('.'));
}

}  // namespace

std::optional<std::string> LayoutTemplateDescription(std::istream& in) {
    int width = 0;
    int height = 0;
    if (ReadNativeHeader(in, &width, &height) != 0) return std::nullopt;
    std::string description;
    std::string line;
    // A last line without its break is not examined: only lines read up to their break count.
    while (std::getline(in, line) && !in.eof()) {
        // The caller opens the file in binary mode, so a Windows line break leaves its carriage
        // return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kDescriptionKey)) description = line.substr(kDescriptionKey.size());
    }
    // The loop also ends on a read error, and only that makes the template invalid at this point;
    // reaching the end of the data is normal.
    if (in.bad()) return std::nullopt;
    return description;
}

PVWFolderList::PVWFolderList(PropertiesViewWindows* owner)
    : folderEdit_(owner, kFolder), description_(owner, kDescription), owner_(owner) {}

void PVWFolderList::SetFolder(const std::string& folder, const std::string* selectName) {
    folderEdit_.SetCompactPath(folder);
    ui::Control list = owner_->Item(kTemplates);
    paths_.clear();
    list.ClearItems();
    int chosen = 0;
    for (const std::string& name : ListFolderFiles(folder + "/*" + std::string(kExtension))) {
        if (!EndsWithIgnoreCase(name, kExtension)) continue;
        // The size before the push is the row this file is about to get. Without a match chosen
        // stays 0, the first row.
        if (selectName != nullptr && *selectName + std::string(kExtension) == name)
            chosen = static_cast<int>(paths_.size());
        paths_.push_back(folder + "/" + name);
        list.AddItem(TitleOf(name));
    }
    if (chosen < static_cast<int>(paths_.size())) owner_->SelectAndCentreListItem(kTemplates, chosen);
    // This runs for an empty folder too, so that the old description is cleared and the owner
    // hears an empty title.
    OnSelectionChanged();
}

void PVWFolderList::OnSelectionChanged() {
    description_.SetText("");
    std::string title;
    const int row = owner_->Item(kTemplates).Selection();
    if (row >= 0 && row < static_cast<int>(paths_.size())) {
        const std::string& path = paths_[static_cast<std::size_t>(row)];
        std::ifstream in(platform::SystemPath(path), std::ios::binary);
        const std::optional<std::string> description =
            in ? LayoutTemplateDescription(in) : std::optional<std::string>();
        if (description) {
            title = TitleOf(path);
            description_.SetText(*description);
        }
        // The title is set only after a successful read, so an empty one stands for a file that
        // did not open or has no valid header.
        if (title.empty()) description_.SetText(kInvalidText);
    }
    owner_->OnPathListChanged(kLayoutTemplateFiles, title);
}
