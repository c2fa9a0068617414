// Pelmarsh's entry: the application, then its forms in their fixed order (the main window first),
// the command line, the message loop; the forms save their settings as they go at the end.
#include <exception>
#include <string>
#include <vector>

#include "cluemaint/ClueDatabaseForm.h"
#include "cluemaint/ClueEditor.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemInfo.h"

namespace {

int ClueMaintainerMain(int argc, char** argv) {
    InstallLowMemoryHandler();
    ui::Application app(argc, argv);
    ui::InstallDesktopHooks("Pelmarsh");
    ui::InstallSystemQueries();
    ui::Help::Instance().SetBook(ui::Help::PelmarshBook);
    try {
        TClueDatabaseForm form;
        TClueEditor editor(form);
        form.SetEditor(&editor);
        form.ShowPlaced();
        form.FormCreate(platform::ArgumentsFromSystem(argc, argv));
        return app.Run();
    } catch (const std::exception& failure) {
        ui::MessageBox(nullptr, failure.what(), "Pelmarsh", ui::ButtonsOk | ui::IconStop);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ClueMaintainerMain(argc, argv); }
