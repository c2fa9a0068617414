// The editor's entry: the low-memory handler, the desktop hooks and system answers installed before
// any window, and a document that outlives every window of the run.
#include <memory>
#include <string>
#include <vector>

#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/SystemInfo.h"
#include "shell/LorivaneApp.h"

int main(int argc, char** argv) {
    InstallLowMemoryHandler();
    ui::Application app(argc, argv);
    ui::InstallDesktopHooks("Lorivane");
    ui::InstallSystemQueries();
    const std::vector<std::string> arguments = platform::ArgumentsFromSystem(argc, argv);
    // The document outlives every window of the run.
    auto grid = std::make_unique<Grid>();
    int result = 0;
    {
        LorivaneApp lorivane(grid.get(), arguments);
        lorivane.InitMainWindow();
        lorivane.InitInstance();
        result = app.Run();
    }
    grid.reset();
    KZDictionaryList::ReleaseAll();
    return result;
}
