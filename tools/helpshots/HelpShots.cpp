// Pictures of the real windows for the help pages: starts Lorivane as a new user does (the wizard,
// the Definition Type puzzle, a fill committed, which clues every light from the shipped definition
// clue database the type fills from), opens each window the pages show
// and saves it as a PNG in the folder given, then does the same for Pelmarsh on the shipped clue
// database. scripts/help-shots runs it under the offscreen platform and makes the files small.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cluemaint/ClueDatabaseForm.h"
#include "cluemaint/ClueEditor.h"
#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneApp.h"
#include "shell/LorivaneFrameWindow.h"
#include "shell/NewCrosswordWizard.h"

namespace {

// The wizard's fourth puzzle type: it fills from a clue database, so Commit Fill gives each light a clue.
constexpr int kDefinitionType = 3;
constexpr int kFill = 1700;
constexpr int kCommitFill = 1690;
// Window sizes that show a 13 by 13 grid and a few tool windows whole, yet keep the files small.
constexpr int kFrameWidth = 980;
constexpr int kFrameHeight = 720;
constexpr int kPelmarshWidth = 820;
constexpr int kPelmarshHeight = 480;

class Shots {
public:
    explicit Shots(std::string folder) : folder_(std::move(folder)) {}

    void Save(const ui::Window& window, const std::string& name) {
        const std::string path = folder_ + "/" + name + ".png";
        if (!ui::test::SavePng(window.Grab(), path)) {
            std::fprintf(stderr, "help-shots: cannot write %s\n", path.c_str());
            failed_ = true;
        }
    }
    // A modal window the command opens: saved once on screen, then cancelled.
    void Modal(ui::Window& frame, int command, const std::string& name) {
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            Save(dialog, name);
            ui::test::Click(dialog, ui::IdCancel);
        });
        Report(ui::test::Command(frame, command), name);
    }
    // A tool window the command opens beside the grid: saved, then hidden again.
    void Tool(LorivaneFrameWindow& frame, int command, const std::string& name) {
        if (!Report(ui::test::Command(frame, command), name)) return;
        ui::PumpWaitingMessages();
        if (PropertiesViewWindows* tool = frame.GridView().ActiveDialog()) {
            Save(*tool, name);
            tool->HideView();
        } else {
            Report(false, name);
        }
    }
    bool Report(bool done, const std::string& name) {
        if (!done) {
            std::fprintf(stderr, "help-shots: could not open the window of %s\n", name.c_str());
            failed_ = true;
        }
        return done;
    }
    bool Failed() const { return failed_; }

private:
    std::string folder_;
    bool failed_ = false;
};

void LorivaneShots(Shots& shots) {
    Persist(Persist::kWrite).WriteDword("OpenWizard", 1);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    Grid grid;
    LorivaneApp app(&grid, {});
    app.InitMainWindow();
    ui::test::WhenModal([&](ui::Dialog& wizard) {
        ui::test::Choose(wizard, NewCrosswordWizard::kTypeList, kDefinitionType);
        shots.Save(wizard, "wizard");
        ui::test::Click(wizard, ui::IdOk);
    });
    app.InitInstance();
    LorivaneFrameWindow& frame = *app.Frame();
    frame.Move(ui::Rect{0, 0, kFrameWidth, kFrameHeight});
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    // The type starts with interactive filling, which would wait for a hand at each light.
    grid.Setting(GridSetting::StartManual).SetOverride(0);
    shots.Report(ui::test::Command(frame, kFill), "Fill");
    shots.Report(ui::test::Command(frame, kCommitFill), "Commit Fill");
    frame.GridView().SetCurrentLight(grid.Lights().front(), 0, GridViewWindows::SelectionChange::Replace);
    ui::PumpWaitingMessages();
    shots.Save(frame, "grid-view");

    shots.Tool(frame, gridcmd::LightProperties, "light-properties");
    shots.Tool(frame, gridcmd::GridProperties, "grid-properties");
    shots.Tool(frame, gridcmd::FillingProperties, "filling-properties");
    shots.Tool(frame, gridcmd::Statistics, "statistics");
    shots.Tool(frame, gridcmd::WordSearch, "word-search");
    shots.Tool(frame, gridcmd::ClueWorkshop, "clue-workshop");
    shots.Modal(frame, shellcmd::FilePrint, "print");
    shots.Modal(frame, shellcmd::FileExport, "export");

    shots.Report(ui::test::Command(frame, shellcmd::ViewPuzzleLayout), "Puzzle Layout");
    ui::PumpWaitingMessages();
    shots.Save(frame, "layout-view");
    shots.Report(ui::test::Command(frame, shellcmd::ViewGrid), "Grid");
}

void PelmarshShots(Shots& shots) {
    TClueDatabaseForm form;
    TClueEditor editor(form);
    form.SetEditor(&editor);
    form.ShowPlaced();
    form.Move(ui::Rect{0, 0, kPelmarshWidth, kPelmarshHeight});
    form.FormCreate({ResolveProgramPath("Databases/Definition Clues.lvc"), "c.t"});
    ui::PumpWaitingMessages();
    shots.Save(form, "pelmarsh");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: helpshots FOLDER\n");
        return 2;
    }
    ui::test::EnsureApplication();
    Shots shots(argv[1]);
    LorivaneShots(shots);
    PelmarshShots(shots);
    return shots.Failed() ? 1 : 0;
}
