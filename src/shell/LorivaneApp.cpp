#include "shell/LorivaneApp.h"

// The start of a run of the editor: the program's icon, the grid view on the document and the frame
// around it at its saved place, and the seed the clue databases' random choice starts from.

#include <cstdlib>
#include <ctime>

#include "clues/KZDatabaseList.h"
#include "export/GridOutputWindows.h"
#include "gridedit/GridViewWindows.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Application.h"

namespace {

// The program's icon: a small crossword grid, four cells a side with two blocks, on white.
ui::Image ProgramIcon() {
    constexpr int kCells = 4;
    constexpr int kCell = 8;
    constexpr int kSide = kCells * kCell;
    constexpr ui::Colour kInk = ui::Rgb(0, 0, 0);
    const auto blocked = [](int column, int row) { return (column == 1 && row == 1) || (column == 2 && row == 2); };
    ui::Image icon(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool line = x % kCell == 0 || y % kCell == 0 || x == kSide - 1 || y == kSide - 1;
            if (line || blocked(x / kCell, y / kCell)) icon.SetPixel(x, y, kInk);
        }
    return icon;
}

}  // namespace

LorivaneApp::LorivaneApp(Grid* grid, std::vector<std::string> arguments)
    : grid_(grid), arguments_(std::move(arguments)) {
    // A clue database another program holds is waited for; the windows go on being painted meanwhile.
    SetClueDatabaseWaitHook(ui::PumpWaitingPaints);
}

LorivaneApp::~LorivaneApp() {
    // The document keeps its exporter while any window of the run lives: the frame goes first and
    // takes the grid view with it.
    frame_.reset();
    exporter_.reset();
    SetClueDatabaseWaitHook(nullptr);
}

LorivaneFrameWindow& LorivaneApp::InitMainWindow() {
    ui::Application::SetProgramIcon(ProgramIcon());
    auto gridView = std::make_unique<GridViewWindows>(grid_);
    const WindowPlacement saved = gridView->Appearance().mainPlacement;
    frame_ = std::make_unique<LorivaneFrameWindow>(grid_, std::move(gridView), arguments_);
    exporter_ = std::make_unique<GridOutputWindows>(grid_, &frame_->GridView());
    frame_->UseExporter(*exporter_);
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
