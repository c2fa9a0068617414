#include "propview/BrowseForFolder.h"

#include "platform/ui/CommonDialogs.h"

bool BrowseForFolder(ui::Window* owner, const std::string& title, std::string& folder) {
    ui::FileRequest request;
    request.title = title;
    request.folder = folder;
    if (!ui::ChooseFile(owner, ui::FileDialogKind::Folder, request)) return false;
    folder = request.path;
    return true;
}
