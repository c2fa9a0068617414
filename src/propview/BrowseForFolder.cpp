#include "propview/BrowseForFolder.h"

// The folder picker as the property views ask for it: the text in, the chosen folder out, and the
// text untouched when the user cancels.

#include "platform/ui/CommonDialogs.h"

bool BrowseForFolder(ui::Window* owner, const std::string& title, std::string& folder) {
    ui::FileRequest request;
    request.title = title;
    request.folder = folder;
    if (!ui::ChooseFile(owner, ui::FileDialogKind::Folder, request)) return false;
    folder = request.path;
    return true;
}
