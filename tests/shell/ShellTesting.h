#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/ui/SlowFailingOpener.h"
#include "document/Cell.h"
#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "layout/LayoutViewWindows.h"
#include "persist/FileHistory.h"
#include "persist/Persist.h"
#include "platform/Desktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/Testing.h"
#include "shell/LorivaneApp.h"
#include "shell/LorivaneFrameWindow.h"

namespace shell_test {

// Points the settings and the recent files at a fresh folder of the running test's own, since
// tests run side by side; the folder also takes the test's documents. The process id is part of
// its name because the install test runs some of these tests again while ctest runs them.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(LV_TEST_TMP_DIR) / ("shell." + std::string(info->test_suite_name()) + "." +
                                                            info->name() + "." + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder_ / "settings").c_str(), 1);
        FileHistory::ResetForTests();
        // The frame's start would otherwise wait in the New Crossword wizard.
        Persist(Persist::kWrite).WriteDword("OpenWizard", 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // A copy of a fixture in the test's folder.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const {
        const std::filesystem::path target = folder_ / name;
        std::filesystem::copy_file(std::filesystem::path(LV_FIXTURES_DIR) / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }

    std::filesystem::path folder_;
};

// One run of the program: the document, then the main window started as the entry starts it.
struct ProgramRun {
    Grid grid;
    std::unique_ptr<LorivaneApp> app;

    // beforeStart runs between the frame's making and its start, where the program hands the
    // frame what it needs at start-up.
    explicit ProgramRun(std::vector<std::string> arguments,
                        const std::function<void(LorivaneFrameWindow&)>& beforeStart = {}) {
        ui::test::EnsureApplication();
        app = std::make_unique<LorivaneApp>(&grid, std::move(arguments));
        app->InitMainWindow();
        if (beforeStart) beforeStart(*app->Frame());
        app->InitInstance();
    }
    LorivaneFrameWindow& Frame() { return *app->Frame(); }
    GridViewWindows& View() { return Frame().GridView(); }
    void Type(const std::string& text) {
        for (char c : text) View().OnChar(c, ui::NoKeys);
    }
    std::string RowLetters(int row, int count) const {
        std::string letters;
        for (int column = 0; column < count; ++column)
            letters += grid.CellAt(column, row)->GetLetters().value_or(std::string(1, '-'));
        return letters;
    }
    // The text a command shows in its menu once the menus were brought up to date.
    std::string MenuText(int id) {
        Frame().UpdateMenuStates();
        ui::Menu& bar = Frame().MenuBar();
        for (int i = 0; i < bar.ItemCount(); ++i) {
            ui::Menu* popup = bar.SubMenuAt(i);
            const int at = popup != nullptr ? popup->PositionOf(id) : -1;
            if (at >= 0) return popup->TextAt(at);
        }
        return {};
    }
    void SelectFirstAcross() {
        View().SetCurrentLight(grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    }
    // The on-screen middle of a cell, away from the sides where a press takes a light; measured on
    // the first across light, which spans the grid's width, so that light ends up selected.
    ui::Point CellMiddle(int column, int row) {
        SelectFirstAcross();
        const ui::Rect light = View().SelectionRect();
        const int cell = light.Width() / grid.Width();
        const ui::Point scroll = View().ScrollPosition();
        return {light.left + column * cell + cell / 2 - scroll.x, light.top + row * cell + cell / 2 - scroll.y};
    }
};

// Two pictures of the same size whose every pixel agrees.
inline bool SamePicture(const ui::Image& a, const ui::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Enough turns of the wheel to bring any line of a test's layouts into the window.
constexpr int kMostWheelNotches = 200;

// The client point of a text position, scrolled into the window by the wheel as a user would.
inline ui::Point PointOfPosition(LayoutViewWindows& view, std::int32_t position) {
    const layout::CaretBox caret = view.Model().CaretRect(position);
    const int client = view.ClientRect().Height();
    for (int notches = 0; notches < kMostWheelNotches; ++notches) {
        const int y = (caret.top + caret.bottom) / 2 - view.ScrollPosition().y;
        if (y > 0 && y < client) break;
        if (!ui::test::Wheel(view, y <= 0 ? -1 : 1)) break;
    }
    const ui::Point scroll = view.ScrollPosition();
    return {caret.x - scroll.x, (caret.top + caret.bottom) / 2 - scroll.y};
}

// Where a light's clue stands in the layout, or would stand for a light that has none.
inline std::int32_t CluePlace(const layout::LayoutModel& model, const Light* light) {
    for (const auto& piece : model.Instances())
        if (piece->owner == light && piece->kind == Instance::LightItem && piece->item == Instance::Clue)
            return static_cast<std::int32_t>(piece->start);
    return -1;
}

// How many pixels of a box of a window's picture are plainly red: text drawn in a red font.
inline int RedPixels(const ui::Image& shot, const ui::Rect& box) {
    constexpr int kBright = 150;
    constexpr int kDim = 100;
    int red = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const ui::Colour c = shot.Pixel(x, y);
            red += ui::RedOf(c) > kBright && ui::GreenOf(c) < kDim && ui::BlueOf(c) < kDim ? 1 : 0;
        }
    return red;
}

// File > Open by Alt+F, O in the main window, the file dialog answered with the document.
inline void OpenByTheFileMenusKeys(ProgramRun& run, const std::string& document) {
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = document;
        return true;
    });
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'F', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'O'));
    ASSERT_EQ(run.grid.FilePath().value_or(""), document);
}

}  // namespace shell_test
