#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    ui::FrameWindow frame("Pelmarsh");
    frame.Resize(800, 600);
    frame.Show();
    return app.Run();
}
