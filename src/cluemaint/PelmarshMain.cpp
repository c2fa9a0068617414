#include "persist/FileUtilities.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/SystemInfo.h"

int main(int argc, char** argv) {
    InstallLowMemoryHandler();
    ui::Application app(argc, argv);
    ui::InstallDesktopHooks();
    ui::InstallSystemQueries();
    ui::FrameWindow frame("Pelmarsh");
    frame.Resize(800, 600);
    frame.Show();
    return app.Run();
}
