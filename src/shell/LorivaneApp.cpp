#include "shell/LorivaneApp.h"

#include <cstdlib>
#include <ctime>

#include "gridedit/GridViewWindows.h"
#include "platform/SystemQueries.h"

LorivaneApp::LorivaneApp(Grid* grid, std::vector<std::string> arguments)
    : grid_(grid), arguments_(std::move(arguments)) {}

LorivaneFrameWindow& LorivaneApp::InitMainWindow() {
    auto gridView = std::make_unique<GridViewWindows>(grid_);
    const WindowPlacement saved = gridView->Appearance().mainPlacement;
    frame_ = std::make_unique<LorivaneFrameWindow>(grid_, std::move(gridView), arguments_);
    if (platform::IsPlacementOnMonitor(platform::ScreenArea{saved.left, saved.top, saved.width, saved.height}))
        frame_->Move(ui::Rect::FromSize(saved.left, saved.top, saved.width, saved.height));
    else
        frame_->Resize(800, 600);
    zoomed_ = saved.zoomed != 0;
    const std::time_t now = std::time(nullptr);
    if (const std::tm* utc = std::gmtime(&now)) std::srand(static_cast<unsigned>(utc->tm_min * 60 + utc->tm_sec));
    return *frame_;
}

void LorivaneApp::InitInstance() {
    frame_->Show();
    if (zoomed_) frame_->SetPlacement(ui::Placement{true, frame_->WindowRect()});
    frame_->StartUp();
}
