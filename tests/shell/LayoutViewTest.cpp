#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "PdfTesting.h"
#include "ShellTesting.h"
#include "document/GridViewAppearance.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "layout/Ruler.h"
#include "layout/SchemaChangeWarningViewWindows.h"
#include "layoutwindows/LayoutViewPropertiesViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"
#include "shell/FrameMenus.h"
#include "shell/FrameToolbars.h"

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using shell_test::ProgramRun;

constexpr int kSolution = shellcmd::ViewPuzzleLayout + 1;
constexpr int kFullSolution = shellcmd::ViewPuzzleLayout + 2;

// The fixture document in the frame, grown to a size that shows a page.
class LayoutView : public shell_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        run = std::make_unique<ProgramRun>(std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run->Frame().Resize(800, 700);
        ui::PumpWaitingMessages();
    }
    void TearDown() override {
        run.reset();
        SettingsFixture::TearDown();
    }
    LayoutViewWindows& View() { return run->Frame().LayoutView(); }
    layout::LayoutModel& Model() { return View().Model(); }
    std::string Text() const { return Flatten(run->Frame().LayoutView().Model().Document()); }
    // How many pixels of the window differ from the grey around the pages and the white of a page.
    int InkPixels(const ui::Image& shot) const {
        int ink = 0;
        for (int y = 0; y < shot.Height(); y += 2)
            for (int x = 0; x < shot.Width(); x += 2) {
                const ui::Colour c = shot.Pixel(x, y);
                ink += c == layout::LayoutColours::Around || c == layout::LayoutColours::Window ? 0 : 1;
            }
        return ink;
    }
    void SwitchTo(int id) { ASSERT_TRUE(ui::test::Command(run->Frame(), id)) << id; }

    ui::test::AnswerMessageBoxes boxes{std::vector<int>(4, ui::IdOk)};
    std::unique_ptr<ProgramRun> run;
};

TEST_F(LayoutView, EachLayoutShowsItsPagesAndTheGridComesBack) {
    const char* const names[] = {"puzzle", "solution", "full-solution"};
    for (int mode = 0; mode < 3; ++mode) {
        SwitchTo(shellcmd::ViewPuzzleLayout + mode);
        EXPECT_EQ(run->Frame().ViewMode(), mode);
        EXPECT_EQ(run->Frame().Client(), &View());
        EXPECT_TRUE(View().IsEnabled());
        EXPECT_EQ(Model().Kind(), mode);
        ui::PumpWaitingMessages();
        const ui::Image shot = View().Grab();
        ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/layout-" + std::string(names[mode]) + ".png"));
        EXPECT_GT(InkPixels(shot), 50) << names[mode];
        EXPECT_EQ(run->Frame().MenuBar().TextAt(3), "&Insert");
    }
    SwitchTo(shellcmd::ViewGrid);
    EXPECT_EQ(run->Frame().ViewMode(), shellcmd::GridMode);
    EXPECT_EQ(run->Frame().Client(), &run->View());
    EXPECT_FALSE(View().IsEnabled());
    EXPECT_EQ(run->Frame().MenuBar().TextAt(3), "&Grid");
}

// A new layout view draws its grid picture with the answers; Show Answers turns them off.
TEST_F(LayoutView, ShowAnswersStartsOnAndSwitchesOff) {
    SwitchTo(shellcmd::ViewSolutionLayout);
    run->Frame().UpdateMenuStates();
    EXPECT_TRUE(run->Frame().MenuBar().IsChecked(layoutcmd::ShowAnswers));
    SwitchTo(layoutcmd::ShowAnswers);
    run->Frame().UpdateMenuStates();
    EXPECT_FALSE(run->Frame().MenuBar().IsChecked(layoutcmd::ShowAnswers));
}

TEST_F(LayoutView, ZoomAndResizeLayOutAgain) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    const ui::Rect before = Model().PageRect();
    View().SetZoom(200);
    EXPECT_EQ(run->View().GetIntSetting(LayoutZoomFactor), 200);
    EXPECT_GT(Model().PageRect().Width(), before.Width() * 3 / 2);
    ui::PumpWaitingMessages();
    const ui::Image zoomed = View().Grab();
    ASSERT_TRUE(ui::test::SavePng(zoomed, LV_TEST_TMP_DIR + "/layout-zoomed.png"));
    EXPECT_GT(InkPixels(zoomed), 50);
    run->Frame().Resize(500, 400);
    ui::PumpWaitingMessages();
    EXPECT_LT(View().ViewSize().width, 500);
    EXPECT_GT(InkPixels(View().Grab()), 50);
}

TEST_F(LayoutView, AnEditInTheSolutionLayoutUndoneFromTheGridComesBackWithItsSelection) {
    SwitchTo(kSolution);
    const std::string before = run->grid.MacroText("_solution", false, OutputPlainText);
    View().OnMouseDown(gdi::MouseButton::Left, {0, 0}, ui::NoKeys);
    View().OnMouseUp(gdi::MouseButton::Left, {0, 0}, ui::NoKeys);
    Model().Select(2, 2);
    View().OnChar('Q', ui::NoKeys);
    View().OnChar('R', ui::NoKeys);
    EXPECT_EQ(run->grid.UndoDescription(), "Typing");
    const std::string typed = Text();
    SwitchTo(shellcmd::ViewGrid);
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Undo));
    EXPECT_EQ(run->Frame().ViewMode(), 1);
    EXPECT_EQ(run->Frame().Client(), &View());
    EXPECT_EQ(Model().Kind(), layout::Publication) << "the menu's Solution layout";
    EXPECT_EQ(Model().SelectionStart(), 2);
    EXPECT_EQ(Model().SelectionEnd(), 2);
    EXPECT_EQ(run->grid.MacroText("_solution", false, OutputPlainText), before);
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Redo));
    EXPECT_EQ(Text(), typed);
}

TEST_F(LayoutView, KeysTypeTabsAndBreaksAndTheWheelScrollsLineSteps) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    Model().Select(1, 1);
    View().SetFocus();
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab));
    EXPECT_EQ(Text()[1], '\t');
    EXPECT_NE(Text()[2], '\t') << "the key types one tab, not a second as its character";
    EXPECT_EQ(Model().Active(), 2);
    EXPECT_EQ(run->grid.UndoDescription(), "Typing");
    View().SetZoom(100);
    const int step = static_cast<int>(std::lround(LayoutViewWindows::kLineStepTwips / Model().YScale()));
    View().ScrollTo({0, 0});
    ASSERT_TRUE(ui::test::Wheel(View(), 1));
    EXPECT_EQ(View().ScrollPosition().y, step) << "one notch, one 360-twip line";
    ASSERT_TRUE(ui::test::Wheel(View(), -1));
    EXPECT_EQ(View().ScrollPosition().y, 0);
}

TEST_F(LayoutView, TheStatusBarShowsTheLightThePartAndThePage) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    const std::string text = Text();
    // The first clue line of the default layout holds the light's number and its (empty) clue.
    std::int32_t clue = -1;
    for (const auto& record : Model().Instances())
        if (record->kind == Instance::LightItem && record->item == Instance::Clue) {
            clue = static_cast<std::int32_t>(record->start);
            break;
        }
    ASSERT_GE(clue, 0) << text;
    Model().Select(clue, clue);
    View().RefreshView();
    const std::string message = run->Frame().StatusText(LorivaneFrameWindow::MessagePane);
    EXPECT_EQ(message.rfind("Light: ", 0), 0u) << message;
    EXPECT_EQ(run->Frame().StatusText(LorivaneFrameWindow::FillCountPane), "Clue");
    EXPECT_EQ(run->Frame().StatusText(LorivaneFrameWindow::SizePane),
              "Page 1 of " + std::to_string(Model().Pages().size()));
    EXPECT_FALSE(run->View().SelectedLights().empty()) << "the grid follows the layout";
    ASSERT_TRUE(ui::test::Command(run->Frame(), layoutcmd::LightProperties));
    ui::Window* lightWindow = run->Frame().GetToolWindow(LorivaneFrameWindow::LightSlot, false);
    ASSERT_NE(lightWindow, nullptr);
    EXPECT_TRUE(lightWindow->IsVisible());
}

TEST_F(LayoutView, CopyPutsRtfAndTextOnTheClipboardAndPastePrefersTheRtf) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    Model().Select(0, 3);
    const std::string copied = Text().substr(0, 3);
    ASSERT_TRUE(ui::test::Command(View(), layoutcmd::Copy));
    const std::optional<std::string> rtf = ui::ClipboardRtf();
    ASSERT_TRUE(rtf.has_value());
    FormattedTextDocument read;
    ConvertRtf(*rtf, OutputDocument, 0, nullptr, &read);
    EXPECT_EQ(Flatten(read).substr(0, 3), copied);
    EXPECT_EQ(ui::ClipboardText(), copied);
    ui::SetClipboardRichText("plain", "{\\rtf1 rich}");
    Model().Select(0, 0);
    ASSERT_TRUE(ui::test::Command(View(), layoutcmd::Paste));
    EXPECT_EQ(Text().substr(0, 4), "rich");
}

// Ctrl+A, Ctrl+C in the puzzle layout: a word processor (LibreOffice, reading the clipboard's RTF
// into its flat document format) shows the title centred and the text after it as it was.
TEST_F(LayoutView, CopiedLayoutKeepsItsParagraphsAlignment) {
    if (shell_test::Capture("sh -c 'command -v soffice'").empty()) GTEST_SKIP() << "LibreOffice is missing";
    run->grid.SetMacro("_puzzle", "{\\rtf1\\pard\\qc CENTRED TITLE\\par\\pard BODY TEXT\\par}");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'A', ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'C', ui::ControlHeld));
    const std::optional<std::string> rtf = ui::ClipboardRtf();
    ASSERT_TRUE(rtf.has_value());
    const std::string file = Path("copied.rtf");
    {
        std::ofstream out(file, std::ios::binary);
        out << *rtf;
    }
    // A first start of LibreOffice on a fresh profile takes a while on a busy machine.
    constexpr int kOfficeLimit = 300;
    shell_test::Capture("soffice -env:UserInstallation=file://" + Path("office-profile") +
                            " --headless --convert-to fodt --outdir '" + Path("office") + "' '" + file + "'",
                        kOfficeLimit);
    std::ifstream in(Path("office/copied.fodt"), std::ios::binary);
    const std::string flat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(flat.empty()) << "LibreOffice read nothing";
    // The alignment a paragraph's automatic style gives it, "" for none.
    const auto alignmentOf = [&](const std::string& text) {
        std::smatch match;
        if (!std::regex_search(flat, match,
                               std::regex("<text:p text:style-name=\"([^\"]+)\">(<text:span[^>]*>)*" + text)))
            return std::string("?");
        const std::regex style("<style:style style:name=\"" + match[1].str() +
                               "\"[^>]*>\\s*<style:paragraph-properties[^>]*fo:text-align=\"([a-z]+)\"");
        return std::regex_search(flat, match, style) ? match[1].str() : std::string();
    };
    EXPECT_EQ(alignmentOf("CENTRED TITLE"), "center");
    const std::string body = alignmentOf("BODY TEXT");
    EXPECT_TRUE(body.empty() || body == "start" || body == "left") << body;
}

TEST_F(LayoutView, TheInsertFieldPopupIsFilledAndPruned) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    run->grid.AddMacro("Setter");
    ui::Menu popup(std::vector<ui::MenuTemplate>{{"Gone", layoutcmd::FirstUserField + 40},
                                                 {"Old", layoutcmd::FirstUserField},
                                                 {},
                                                 {"&Left Brace", layoutcmd::LeftBrace}});
    View().FillInsertFieldMenu(popup);
    std::vector<std::string> fields;
    for (int k = 0; k < popup.ItemCount() && !popup.IsSeparatorAt(k); ++k) {
        EXPECT_EQ(popup.IdAt(k), layoutcmd::FirstUserField + k);
        fields.push_back(popup.TextAt(k));
    }
    EXPECT_EQ(fields.back(), "Setter");
    EXPECT_EQ(fields.size() + 2, static_cast<std::size_t>(popup.ItemCount()))
        << "the entry of a field that is gone went";
}

// The event loop runs for a while, as it does while a hand holds the mouse still; with a goal, until
// the goal is met or the while is over.
void RestFor(std::chrono::milliseconds wait, const std::function<bool()>& goal = {}) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until && !(goal && goal())) {
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(LayoutView, ADragSelectionPastAnEdgeScrollsALineStepAtATimeTowardsThePointer) {
    std::string lines = "{\\rtf1 ";
    for (int n = 1; n <= 120; ++n) lines += "Line " + std::to_string(n) + "\\par ";
    run->grid.SetMacro("_puzzle", lines + "}");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    View().SetZoom(100);
    View().ScrollTo({0, 0});
    ui::PumpWaitingMessages();
    const int step = static_cast<int>(std::lround(LayoutViewWindows::kLineStepTwips / Model().YScale()));
    const layout::CaretBox first = Model().CaretRect(0);
    const ui::Point start{first.x + 2, (first.top + first.bottom) / 2};
    const int height = View().ClientRect().Height();
    const int x = start.x + 10;
    // The timer may step again while a slow build paints, so the steps are counted loosely.
    const auto scrolled = [&] { return View().ScrollPosition().y; };
    constexpr auto kRest = std::chrono::milliseconds(400);
    constexpr auto kLongest = std::chrono::seconds(10);

    ASSERT_TRUE(ui::test::PressIn(View(), start));
    const std::int32_t anchor = Model().Anchor();
    ASSERT_TRUE(ui::test::MoveHeldIn(View(), {x, height + 10}));
    EXPECT_GT(scrolled(), 0);
    EXPECT_EQ(scrolled() % step, 0) << scrolled();
    EXPECT_GT(Model().Active(), anchor);
    EXPECT_GT(Model().CaretRect(Model().Active()).top, scrolled() + height / 2)
        << "the selection's end stays at the pointer: the view does not jump to centre it";

    // Held still below the window, the pages go on scrolling by steps and the selection follows.
    const int moved = scrolled();
    const std::int32_t reached = Model().Active();
    RestFor(kLongest, [&] { return scrolled() >= moved + 2 * step; });
    EXPECT_GE(scrolled(), moved + 2 * step);
    EXPECT_EQ(scrolled() % step, 0) << scrolled();
    EXPECT_GT(Model().Active(), reached);

    // Back inside, the scrolling stops; above the window, it turns back up.
    ASSERT_TRUE(ui::test::MoveHeldIn(View(), {x, height / 2}));
    const int inside = scrolled();
    RestFor(kRest);
    EXPECT_EQ(scrolled(), inside);
    ASSERT_TRUE(ui::test::MoveHeldIn(View(), {x, -10}));
    EXPECT_LT(scrolled(), inside);
    EXPECT_EQ((inside - scrolled()) % step, 0) << scrolled();
    ASSERT_TRUE(ui::test::ReleaseIn(View(), {x, -10}));
    const int released = scrolled();
    RestFor(kRest);
    EXPECT_EQ(scrolled(), released) << "the release ends the scrolling";
    EXPECT_EQ(Model().Anchor(), anchor);
    EXPECT_LT(Model().Active(), reached);
}

TEST_F(LayoutView, DraggingAGridHandleRecordsChangeGridScaling) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    const auto picture = static_cast<std::int32_t>(Text().find('\x07'));
    ASSERT_NE(picture, static_cast<std::int32_t>(std::string::npos));
    Model().Select(picture, picture + 1);
    View().RefreshView();
    View().Grab();
    ASSERT_EQ(Model().GridSelection(), 2);
    const ui::Rect grid = Model().GridRect();
    const ui::Point scroll = View().ScrollPosition();
    const ui::Point corner{grid.right - scroll.x, grid.bottom - scroll.y};
    View().OnMouseDown(gdi::MouseButton::Left, corner, ui::NoKeys);
    ASSERT_EQ(View().DragHandle(), 4);
    View().OnMouseMove({corner.x - 40, corner.y - 40}, ui::NoKeys);
    View().OnMouseUp(gdi::MouseButton::Left, {corner.x - 40, corner.y - 40}, ui::NoKeys);
    EXPECT_EQ(run->grid.UndoDescription(), "Change Grid Scaling");
    View().Grab();
    EXPECT_LT(Model().GridRect().Width(), grid.Width());
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Undo));
    View().Grab();
    EXPECT_EQ(Model().GridRect().Width(), grid.Width());
}

TEST_F(LayoutView, APressOnThePictureThenHeldOverAHandleShowsItsSizingCursor) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    View().Grab();
    const auto picture = static_cast<std::int32_t>(Text().find('\x07'));
    ASSERT_NE(picture, static_cast<std::int32_t>(std::string::npos));
    const ui::Rect grid = Model().GridRect();
    // View pixels to the points a hand presses in the window, its sunken edge included.
    const ui::Point edge = View().ClientToScreen({0, 0});
    const ui::Rect window = View().ClientScreenRect();
    const ui::Point scroll = View().ScrollPosition();
    const auto at = [&](int x, int y) {
        return ui::Point{x - scroll.x + edge.x - window.left, y - scroll.y + edge.y - window.top};
    };
    ASSERT_TRUE(ui::test::PressIn(View(), at((grid.left + grid.right) / 2, (grid.top + grid.bottom) / 2)));
    EXPECT_EQ(Model().SelectionStart(), picture);
    EXPECT_EQ(Model().SelectionEnd(), picture + 1);
    View().Grab();
    // The handles' inner halves lie on the picture, where the held button keeps it selected alone.
    ASSERT_TRUE(ui::test::MoveHeldIn(View(), at(grid.right - 2, grid.bottom - 2)));
    EXPECT_EQ(Model().SelectionEnd(), picture + 1);
    EXPECT_EQ(View().ShownCursor(), gdi::CursorShape::SizeFalling);
    ASSERT_TRUE(ui::test::MoveHeldIn(View(), at(grid.left + 2, (grid.top + grid.bottom) / 2)));
    EXPECT_EQ(View().ShownCursor(), gdi::CursorShape::SizeAcross);
    ASSERT_TRUE(ui::test::ReleaseIn(View(), at(grid.left + 2, (grid.top + grid.bottom) / 2)));
    EXPECT_EQ(run->grid.UndoDescription().find("Grid Scaling"), std::string::npos) << "no handle was dragged";
}

// Puts the caret strictly inside a schema's own text of the full-solution layout.
bool CaretInSchemaText(layout::LayoutModel& model) {
    for (const auto& record : model.Instances())
        if (record->IsSchemaPiece() && record->end - record->start >= 2) {
            const auto inside = static_cast<std::int32_t>(record->start + 1);
            model.Select(inside, inside);
            if (model.CaretItem().IsSchemaPiece()) return true;
        }
    return false;
}

TEST_F(LayoutView, TheSchemaWarningCancelsTheEditAndCanSwitchItselfOff) {
    SwitchTo(kFullSolution);
    run->View().SetIntSetting(SchemaChangeWarnings, 1);
    ASSERT_TRUE(CaretInSchemaText(Model()));
    const std::string before = Text();
    const std::size_t steps = run->grid.UndoStepCount();
    ui::test::WhenModal([](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.ResourceId(), SchemaChangeWarningViewWindows::kResource);
        ui::test::Click(dialog, ui::IdCancel);
    });
    View().OnChar('!', ui::NoKeys);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(run->grid.UndoStepCount(), steps);

    ui::test::AnswerMessageBoxes information{{ui::IdOk}};
    ui::test::WhenModal([](ui::Dialog& dialog) {
        ui::test::Click(dialog, SchemaChangeWarningViewWindows::kDontShowAgain);
        ui::test::Click(dialog, ui::IdCancel);
    });
    View().OnChar('!', ui::NoKeys);
    EXPECT_EQ(Text(), before) << "Cancel still abandons the edit";
    EXPECT_EQ(run->View().GetIntSetting(SchemaChangeWarnings), 0);
    ASSERT_EQ(information.Shown().size(), 1u);
    EXPECT_EQ(information.Shown()[0].caption, "Suppressing Schema Warnings");
    EXPECT_EQ(run->grid.UndoDescription(), "Layout View Property Change");
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Undo));
    EXPECT_EQ(run->View().GetIntSetting(SchemaChangeWarnings), 1) << "the undo switches the warnings on again";
}

// The warning shows the desktop's warning icon beside its text. Switching the warnings off in it
// clears the "Warn when a schema will be changed" box of the shown Layout View Properties window at
// once, and the undo of that step ticks it again.
TEST_F(LayoutView, SwitchingTheSchemaWarningOffShowsInTheLayoutViewProperties) {
    using P = LayoutViewPropertiesViewWindows;
    SwitchTo(kFullSolution);
    run->View().SetIntSetting(SchemaChangeWarnings, 1);
    ASSERT_TRUE(ui::test::Command(run->Frame(), layoutcmd::Properties));
    auto* properties = dynamic_cast<P*>(run->Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false));
    ASSERT_NE(properties, nullptr);
    ASSERT_EQ(properties->Item(P::kSchemaWarnings).Check(), ui::Checked);
    ASSERT_TRUE(CaretInSchemaText(Model()));

    ui::test::AnswerMessageBoxes information{{ui::IdOk}};
    int iconPixels = -1;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        const ui::Image shot = dialog.Grab();
        ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/schema-warning.png"));
        // The icon stands out from the dialog's face in warm, bright colours.
        const ui::Rect icon = dialog.Item(SchemaChangeWarningViewWindows::kIcon).Bounds();
        iconPixels = 0;
        for (int y = icon.top; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x) {
                const ui::Colour c = shot.Pixel(x, y);
                iconPixels += ui::RedOf(c) > 180 && ui::GreenOf(c) > 100 && ui::BlueOf(c) < 80 ? 1 : 0;
            }
        ASSERT_TRUE(ui::test::Click(dialog, SchemaChangeWarningViewWindows::kDontShowAgain));
        ASSERT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    ASSERT_TRUE(ui::test::TypeIn(View(), "!"));
    ASSERT_EQ(run->View().GetIntSetting(SchemaChangeWarnings), 0);
    ASSERT_EQ(information.Shown().size(), 1u);
    EXPECT_GT(iconPixels, 40) << "the warning icon";
    EXPECT_EQ(properties->Item(P::kSchemaWarnings).Check(), ui::Unchecked);
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Undo));
    EXPECT_EQ(properties->Item(P::kSchemaWarnings).Check(), ui::Checked);
}

// The warning comes up on the first key of a word; the keys after it, already typed, neither tick
// its box nor press its buttons. Once the typist had time to see it, a space presses its default
// button, which has the focus.
TEST_F(LayoutView, KeysTypedAsTheSchemaWarningComesUpDoNotAnswerIt) {
    SwitchTo(kFullSolution);
    run->View().SetIntSetting(SchemaChangeWarnings, 1);
    ASSERT_TRUE(CaretInSchemaText(Model()));
    const std::string before = Text();
    bool warned = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        warned = true;
        for (const int key : {int(' '), int('X'), int(ui::KeyReturn), int(ui::KeyEscape)})
            EXPECT_TRUE(ui::test::PressKey(dialog, 0, key));
        EXPECT_EQ(dialog.Item(SchemaChangeWarningViewWindows::kDontShowAgain).Check(), ui::Unchecked);
        ASSERT_TRUE(dialog.IsVisible()) << "a key typed before the warning answered it";
        EXPECT_TRUE(dialog.Item(ui::IdOk).HasFocus());
        // Painted, then seen for a while.
        RestFor(2 * std::chrono::milliseconds(SchemaChangeWarningViewWindows::kTypingGuardMilliseconds));
        EXPECT_TRUE(ui::test::PressKey(dialog, 0, ' '));
        if (dialog.IsVisible()) {
            ADD_FAILURE() << "a space once the warning was seen did not press its default button";
            ui::test::Click(dialog, ui::IdCancel);
        }
    });
    ASSERT_TRUE(ui::test::TypeIn(View(), "!"));
    EXPECT_TRUE(warned);
    EXPECT_NE(Text(), before) << "OK goes on with the edit";
    EXPECT_EQ(run->View().GetIntSetting(SchemaChangeWarnings), 1);
}

TEST_F(LayoutView, AChangeFromAToolWindowShowsInTheLayout) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    Light* light = run->grid.CellAt(0, 0)->GetLight(true);
    light->SetClue(std::string("Freshly written"), false);
    run->View().PropertyChanged();
    EXPECT_NE(Text().find("Freshly written"), std::string::npos);
}

TEST_F(LayoutView, TheGridsToolWindowsWaitWhileALayoutIsShown) {
    ui::Window* cell = run->Frame().GetToolWindow(LorivaneFrameWindow::CellSlot, true);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsVisible());
    SwitchTo(shellcmd::ViewPuzzleLayout);
    EXPECT_FALSE(cell->IsVisible());
    SwitchTo(kSolution);
    EXPECT_FALSE(cell->IsVisible()) << "between layouts nothing changes";
    SwitchTo(shellcmd::ViewGrid);
    EXPECT_TRUE(cell->IsVisible());
}

}  // namespace

namespace {

TEST_F(LayoutView, TheRulerStandsAboveTheLayoutsOnly) {
    EXPECT_EQ(run->Frame().GetRuler(), nullptr);
    SwitchTo(shellcmd::ViewPuzzleLayout);
    Ruler* ruler = run->Frame().GetRuler();
    ASSERT_NE(ruler, nullptr);
    SwitchTo(kSolution);
    EXPECT_EQ(run->Frame().GetRuler(), ruler) << "a switch between layouts keeps it";
    ui::PumpWaitingMessages();
    EXPECT_TRUE(ruler->IsVisible());
    EXPECT_EQ(ruler->ViewSize().height, Ruler::kHeight);
    EXPECT_GT(ruler->ViewSize().width, 600);
    const ui::Image shot = ruler->Grab();
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/frame-ruler.png"));
    std::set<ui::Colour> colours;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) colours.insert(shot.Pixel(x, y));
    EXPECT_GE(colours.size(), 4u);
    SwitchTo(shellcmd::ViewGrid);
    EXPECT_EQ(run->Frame().GetRuler(), nullptr);
}

}  // namespace

// The layouts reach the word search (with no lights) and the Clue Workshop as the grid does.
TEST_F(LayoutView, WordSearchAndClueWorkshopOpenFromTheLayouts) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    for (const auto& [id, slot] : {std::pair{int{layoutcmd::WordSearch}, LorivaneFrameWindow::WordSearchSlot},
                                   {int{layoutcmd::ClueWorkshop}, LorivaneFrameWindow::ClueWorkshopSlot}}) {
        ASSERT_TRUE(ui::test::Command(run->Frame(), id)) << id;
        ui::Window* window = run->Frame().GetToolWindow(slot, false);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_TRUE(window->IsVisible()) << id;
    }
}

// Font sets the chosen face, size and weight on the selection as one step.
TEST_F(LayoutView, FontSetsTheChosenFormatOnTheSelection) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    Model().Select(0, 4);
    const std::size_t steps = run->grid.UndoStepCount();
    ui::test::AnswerFontDialogs font([](ui::FontRequest& request) {
        request.font.SetFaceName("Courier New");
        request.font.weight = 700;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), layoutcmd::Font));
    EXPECT_EQ(run->grid.UndoStepCount(), steps + 1);
    Model().Select(0, 4);
    EXPECT_EQ(Model().TypingFormat().FaceName, "Courier New");
    EXPECT_NE(Model().TypingFormat().Effects & CFE_BOLD, 0u);
}

// The font dialog of a layout offers outline fonts only: a bitmap font installed beside them is
// not listed.
TEST_F(LayoutView, TheFontDialogListsNoBitmapFont) {
    ASSERT_TRUE(ui::test::AddFontFile(LV_FIXTURES_DIR + "/layout/bitmap-face.bdf"));
    SwitchTo(shellcmd::ViewPuzzleLayout);
    std::vector<std::string> listed;
    ui::test::WhenCommonDialog([&] {
        listed = ui::test::ListedInCommonDialog();
        ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
    });
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'O', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run->Frame(), 'F'));
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the font dialog showed";
    const std::vector<std::string> outlines = ui::ScalableFontFamilies();
    ASSERT_FALSE(outlines.empty());
    EXPECT_NE(std::find(listed.begin(), listed.end(), outlines.front()), listed.end()) << outlines.front();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Bitmap Face"), listed.end());
}

// The Formatting toolbar's boxes: a size typed and a face chosen set the selection's font, and the
// boxes show the font at the caret as it moves.
TEST_F(LayoutView, TheFontBoxesSetTheSelectionsFontAndFollowTheCaret) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    ASSERT_TRUE(formatting->IsShown());
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight, ui::ControlHeld | ui::ShiftHeld));
    // The first word without the blank after it, which is set in the size of the text around.
    ASSERT_EQ(Text()[static_cast<std::size_t>(Model().SelectionEnd() - 1)], ' ');
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyLeft, ui::ShiftHeld));
    ASSERT_LT(Model().SelectionStart(), Model().SelectionEnd());
    const std::string startSize = formatting->ComboText(frametoolbars::FontSizeCombo);
    EXPECT_FALSE(startSize.empty());

    ASSERT_TRUE(ui::test::TypeOnToolBar(run->Frame(), frametoolbars::FontSizeCombo, "21"));
    EXPECT_EQ(Model().TypingFormat().Height, 420);
    EXPECT_EQ(formatting->ComboText(frametoolbars::FontSizeCombo), "21");
    const std::vector<std::string> faces = ui::ScalableFontFamilies();
    ASSERT_GE(faces.size(), 2u);
    const int other = faces.front() == Model().TypingFormat().FaceName ? 1 : 0;
    ASSERT_TRUE(ui::test::ChooseOnToolBar(run->Frame(), frametoolbars::FontNameCombo, other));
    EXPECT_EQ(Model().TypingFormat().FaceName, faces[std::size_t(other)]);
    EXPECT_EQ(formatting->ComboText(frametoolbars::FontNameCombo), faces[std::size_t(other)]);
    EXPECT_EQ(run->grid.UndoDescription(), "Character Formatting");

    // Elsewhere in the text, left as it was, the boxes show the font there.
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyEnd, ui::ControlHeld));
    const std::string endSize = formatting->ComboText(frametoolbars::FontSizeCombo);
    EXPECT_FALSE(endSize.empty());
    EXPECT_NE(endSize, "21");
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight, ui::NoKeys));
    EXPECT_EQ(formatting->ComboText(frametoolbars::FontSizeCombo), "21");
}

// A new colour scheme of the desktop makes the Formatting toolbar again: its boxes show the font at
// the caret as they did.
TEST_F(LayoutView, ANewColourSchemeLeavesTheFontBoxesShowingTheCaretsFont) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    const auto shown = [&] {
        const ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
        if (formatting == nullptr || !formatting->IsShown()) return std::pair<std::string, std::string>();
        return std::pair(formatting->ComboText(frametoolbars::FontNameCombo),
                         formatting->ComboText(frametoolbars::FontSizeCombo));
    };
    const auto before = shown();
    ASSERT_FALSE(before.first.empty());
    ASSERT_FALSE(before.second.empty());
    const ui::test::OtherSystemColours scheme(ui::Rgb(212, 208, 200));
    ui::PumpWaitingMessages();
    EXPECT_EQ(shown(), before);
}

// The font boxes' keys: Escape goes back to the layout without applying what was typed, Tab stays
// in the box and applies nothing, Enter applies and goes back, and the list closed without a choice
// goes back too; the keys typed next show where the focus went.
TEST_F(LayoutView, TheFontBoxesKeysApplyOrDropWhatWasTypedAndGoBackToTheLayout) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ui::Window& frame = run->Frame();
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    const auto sizeShown = [&] { return formatting->ComboText(frametoolbars::FontSizeCombo); };
    const std::string startSize = sizeShown();
    const std::string startFace = formatting->ComboText(frametoolbars::FontNameCombo);
    const CharFormat start = Model().TypingFormat();
    const std::string text = Text();

    ASSERT_TRUE(ui::test::TypeOnToolBar(frame, frametoolbars::FontSizeCombo, "30", ui::KeyEscape));
    EXPECT_EQ(sizeShown(), startSize);
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "X"));
    EXPECT_EQ(Text(), "X" + text) << "the key after Escape types in the layout";
    EXPECT_EQ(sizeShown(), startSize);
    EXPECT_EQ(Model().TypingFormat().Height, start.Height);

    ASSERT_TRUE(ui::test::TypeOnToolBar(frame, frametoolbars::FontSizeCombo, "30", ui::KeyTab));
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "5"));
    EXPECT_EQ(sizeShown(), "305") << "Tab stays in the box";
    EXPECT_EQ(Model().TypingFormat().Height, start.Height) << "and applies nothing";
    EXPECT_EQ(Text(), "X" + text);

    ASSERT_TRUE(ui::test::TypeOnToolBar(frame, frametoolbars::FontSizeCombo, "30"));
    EXPECT_EQ(Model().TypingFormat().Height, 600);
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "Y"));
    EXPECT_EQ(Text(), "XY" + text);

    ASSERT_TRUE(ui::test::OpenToolBarList(frame, frametoolbars::FontNameCombo));
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame, ui::KeyEscape));
    ui::PumpWaitingMessages();
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "Z"));
    EXPECT_EQ(Text(), "XYZ" + text) << "the list closed gives the keys back to the layout";
    EXPECT_EQ(Model().TypingFormat().FaceName, start.FaceName);
    EXPECT_EQ(formatting->ComboText(frametoolbars::FontNameCombo), startFace);
}

// The frame's table walked against the font-size box, the frame's one box that holds the focus:
// each key an edit would use itself (Ctrl+Z, Ctrl+A, Ctrl+C and the rest) does from the box what
// it does from the layout, a letter typed there to undo and a word selected, as the frame's keys
// come first; the box keeps the focus.
TEST_F(LayoutView, FromTheFontSizeBoxTheFramesEditingKeysActAsFromTheLayout) {
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ui::Window& frame = run->Frame();
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    const std::string text = Text();
    struct Shown {
        std::string text;
        std::int32_t start;
        std::int32_t end;
        std::string clipboard;
        bool operator==(const Shown&) const = default;
    };
    const auto ready = [&] {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::TypeInFocus(frame, "Q"));
        Model().Select(0, 3);
        ui::SetClipboardText("none", std::nullopt);
    };
    const auto shownThenBack = [&] {
        const Shown shown{Text(), Model().SelectionStart(), Model().SelectionEnd(), ui::ClipboardText()};
        for (int undo = 0; undo < 3 && Text() != text; ++undo) ui::test::Command(frame, shellcmd::Undo);
        EXPECT_EQ(Text(), text);
        return shown;
    };
    int acting = 0;
    for (const ui::Accelerator& accelerator : run->Frame().Accelerators()) {
        if (!ui::IsEditingKey(accelerator.key, accelerator.keyState)) continue;
        SCOPED_TRACE("key " + std::to_string(accelerator.key));
        ready();
        const Shown readied{Text(), Model().SelectionStart(), Model().SelectionEnd(), ui::ClipboardText()};
        ASSERT_TRUE(ui::test::PressKeyIn(View(), accelerator.key, accelerator.keyState));
        const Shown fromLayout = shownThenBack();
        ready();
        ASSERT_TRUE(ui::test::TypeOnToolBar(frame, frametoolbars::FontSizeCombo, "9", ui::KeyTab));
        ASSERT_TRUE(ui::test::PressKeyInFocus(frame, accelerator.key, accelerator.keyState));
        ASSERT_TRUE(ui::test::PressKeyInFocus(frame, ui::KeyEnd));
        ASSERT_TRUE(ui::test::TypeInFocus(frame, "5"));
        EXPECT_EQ(formatting->ComboText(frametoolbars::FontSizeCombo).back(), '5') << "the box kept the focus";
        // Back to the layout, what was typed in the box dropped.
        ASSERT_TRUE(ui::test::PressKeyInFocus(frame, ui::KeyEscape));
        EXPECT_EQ(shownThenBack(), fromLayout);
        acting += fromLayout == readied ? 0 : 1;
    }
    EXPECT_GE(acting, 3) << "undo, select all and copy at least act on the layout";
}

// A text whose font is not installed shows that font's name in the name box, as the caret moves
// into it, rather than a blank box.
TEST_F(LayoutView, TheFontNameBoxShowsTheFontTheTextAsksForThoughItIsNotInstalled) {
    const std::string missing = "Nowhere Sans";
    const std::vector<std::string> faces = ui::ScalableFontFamilies();
    ASSERT_EQ(std::find(faces.begin(), faces.end(), missing), faces.end());
    ASSERT_FALSE(faces.empty());
    run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 " + missing + ";}{\\f1 " + faces.front() +
                                      ";}}\\f0\\fs20 Missing\\par \\f1 Installed\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ASSERT_EQ(Text(), "Missing\nInstalled\n");
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    for (const auto& [position, face] : {std::pair{3, missing}, std::pair{11, faces.front()}, std::pair{5, missing}}) {
        ASSERT_TRUE(ui::test::ClickIn(View(), shell_test::PointOfPosition(View(), position))) << position;
        ASSERT_EQ(Model().TypingFormat().FaceName, face) << position;
        EXPECT_EQ(formatting->ComboText(frametoolbars::FontNameCombo), face) << position;
    }
}

// A face written in other letter cases is the listed font all the same: the box chooses its entry
// and shows the entry's own spelling.
TEST_F(LayoutView, TheFontNameBoxChoosesTheListedFontWhateverTheCaseOfItsName) {
    const std::vector<std::string> faces = ui::ScalableFontFamilies();
    const auto hasLower = [](const std::string& face) {
        return std::any_of(face.begin(), face.end(),
                           [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    };
    const auto listed = std::find_if(faces.begin(), faces.end(), hasLower);
    ASSERT_NE(listed, faces.end());
    std::string shouted = *listed;
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 " + shouted + ";}}\\f0\\fs20 Shouted\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    ASSERT_TRUE(ui::test::ClickIn(View(), shell_test::PointOfPosition(View(), 3)));
    ASSERT_EQ(Model().TypingFormat().FaceName, shouted);
    EXPECT_EQ(formatting->ComboText(frametoolbars::FontNameCombo), *listed);
}

// Where an unlisted light's empty clue meets the items beside it, Left and Right first step the
// caret's item through the items there, the caret staying put, before the caret moves on; what is
// typed goes into the item stepped to.
TEST_F(LayoutView, LeftAndRightStepThroughTheItemsMeetingAtTheCaret) {
    constexpr int kMostKeys = 8;
    SwitchTo(shellcmd::ViewGrid);
    Light* light = run->grid.CellAt(0, 2)->GetLight(true);
    light->SetClue(std::nullopt, false);
    SwitchTo(shellcmd::ViewPuzzleLayout);
    const std::int32_t place = shell_test::CluePlace(Model(), light);
    ASSERT_GT(place, 0);
    ASSERT_TRUE(ui::test::ClickIn(View(), shell_test::PointOfPosition(View(), place)));
    ASSERT_EQ(Model().Active(), place);
    const std::vector<std::size_t> touched = Model().TouchedInstances();
    ASSERT_GE(touched.size(), 2u) << "items meet at the empty clue";
    const auto recordAt = [&](std::size_t k) { return *Model().Instances().at(touched.at(k)); };
    std::size_t at = touched.size();
    for (std::size_t k = 0; k < touched.size(); ++k)
        if (recordAt(k) == Model().CaretItem()) at = k;
    ASSERT_LT(at, touched.size());
    // To the last item meeting there, back to the first, the caret still; then it moves.
    for (std::size_t k = at + 1; k < touched.size(); ++k) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight));
        EXPECT_EQ(Model().Active(), place);
        EXPECT_TRUE(Model().CaretItem() == recordAt(k)) << k;
    }
    for (std::size_t k = touched.size() - 1; k-- > 0;) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyLeft));
        EXPECT_EQ(Model().Active(), place);
        EXPECT_TRUE(Model().CaretItem() == recordAt(k)) << k;
    }
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyLeft));
    EXPECT_EQ(Model().Active(), place - 1);
    // Back with Right, through whatever items meet one place before.
    for (int k = 0; k < kMostKeys && Model().Active() != place; ++k)
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight));
    ASSERT_EQ(Model().Active(), place);
    // Stepped to the empty clue, the typing becomes the light's clue.
    for (std::size_t k = 0; k < touched.size() && Model().CaretItem().item != Instance::Clue; ++k)
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight));
    ASSERT_EQ(Model().Active(), place);
    ASSERT_EQ(Model().CaretItem().owner, light);
    ASSERT_EQ(Model().CaretItem().item, Instance::Clue);
    ASSERT_TRUE(ui::test::TypeIn(View(), "Feline pet"));
    ASSERT_TRUE(light->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*light->Clue(), OutputPlainText), "Feline pet");
}

// Insert turns overwriting on; typed where a plain run meets a bold one, the keys replace the
// bold run's letters and keep them bold.
TEST_F(LayoutView, OverwriteTypedWhereTwoRunsMeetReplacesTheNextLetters) {
    run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Plain{\\b Bold}Plain\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ASSERT_EQ(Text(), "PlainBoldPlain\n");
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyInsert));
    ASSERT_TRUE(View().Overwrite());
    ASSERT_TRUE(ui::test::TypeIn(View(), "XY"));
    EXPECT_EQ(Text(), "PlainXYldPlain\n");
    CharFormat format;
    Model().Document().CharFormatAt(format, 5);
    EXPECT_NE(format.Effects & CFE_BOLD, 0u);
}

// A light whose clue is empty, and one that has none and so no line of its own: a click at its
// clue's place and the keys typed there give it that clue, with no warning about the schema.
TEST_F(LayoutView, AClueIsTypedForALightThatHasNone) {
    const struct {
        const char* name;
        MaybeText clue;
    } cases[] = {{"empty clue", std::string()}, {"no clue", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchTo(shellcmd::ViewGrid);
        Light* light = run->grid.CellAt(0, 2)->GetLight(true);
        light->SetClue(c.clue, false);
        SwitchTo(shellcmd::ViewPuzzleLayout);
        const std::int32_t place = shell_test::CluePlace(Model(), light);
        ASSERT_GE(place, 0);
        ASSERT_TRUE(ui::test::ClickIn(View(), shell_test::PointOfPosition(View(), place)));
        ASSERT_EQ(Model().Active(), place);
        const std::size_t warnings = boxes.Shown().size();
        ASSERT_TRUE(ui::test::TypeIn(View(), "Feline pet"));
        EXPECT_EQ(boxes.Shown().size(), warnings);
        ASSERT_TRUE(light->Clue().has_value());
        EXPECT_EQ(ConvertRtf(*light->Clue(), OutputPlainText), "Feline pet");
        EXPECT_NE(Text().find("\tFeline pet"), std::string::npos);
    }
}

// Between a clueless light's number and its enumeration the line is blank: a click anywhere there
// puts the caret where the clue goes, and what is typed becomes the clue, with no warning about
// the enumeration's schema.
TEST_F(LayoutView, AClickBetweenTheNumberAndTheEnumerationTypesTheClue) {
    run->View().SetIntSetting(SchemaChangeWarnings, 1);
    SwitchTo(shellcmd::ViewGrid);
    Light* light = run->grid.CellAt(0, 2)->GetLight(true);
    light->SetClue(std::string(), false);
    light->SetEnumeration(std::string("15"));
    SwitchTo(shellcmd::ViewPuzzleLayout);
    const std::int32_t place = shell_test::CluePlace(Model(), light);
    ASSERT_GE(place, 1);
    // The blank runs from the number's end to the bracket before the enumeration's figures.
    std::int32_t numberEnd = -1;
    std::int32_t open = -1;
    for (const auto& piece : Model().Instances()) {
        if (piece->owner != light || piece->kind != Instance::LightItem) continue;
        if (piece->item == Instance::Number) numberEnd = static_cast<std::int32_t>(piece->end);
        if (piece->item == Instance::Enumeration) open = static_cast<std::int32_t>(piece->start) - 1;
    }
    ASSERT_GT(numberEnd, 0);
    ASSERT_GT(open, place);
    const ui::Point from = shell_test::PointOfPosition(View(), numberEnd);
    const ui::Point to = shell_test::PointOfPosition(View(), open);
    ASSERT_GT(to.x - from.x, 8);
    for (const int x : {from.x + 2, (from.x + to.x) / 2, to.x - 2}) {
        ASSERT_TRUE(ui::test::ClickIn(View(), ui::Point{x, from.y}));
        EXPECT_EQ(Model().Active(), place) << "click at x " << x << " of " << from.x << ".." << to.x;
    }
    bool warned = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        warned = true;
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::TypeIn(View(), "Feline pet"));
    EXPECT_EQ(ui::test::DropModalSteps(), warned ? 0u : 1u);
    EXPECT_FALSE(warned);
    ASSERT_TRUE(light->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*light->Clue(), OutputPlainText), "Feline pet");
    EXPECT_NE(Text().find("\tFeline pet ("), std::string::npos);
}

// A word set larger than the blank before it, chosen with the keys: the size box shows the word's
// size, Bold keeps it, and a size typed in the box reaches it. A selection of two sizes shows an
// empty box, and Bold over it makes it all bold while each part keeps its size.
TEST_F(LayoutView, TheFormatCommandsStartFromTheSelectionsOwnFormat) {
    run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs18 By \\fs40 Setter\\fs18  end\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    ASSERT_EQ(Text(), "By Setter end\n");
    constexpr std::int32_t kSetter = 3;
    constexpr std::int32_t kSetterLength = 6;
    constexpr int kNinePoints = 180;
    constexpr int kTwentyPoints = 400;
    ui::ToolBar* formatting = run->Frame().Toolbar(frametoolbars::ToolbarCount - 1);
    ASSERT_NE(formatting, nullptr);
    const auto sizeShown = [&] { return formatting->ComboText(frametoolbars::FontSizeCombo); };
    const auto formatAt = [&](std::int32_t p) {
        CharFormat format;
        Model().Document().CharFormatAt(format, static_cast<std::uint32_t>(p));
        return format;
    };
    const auto bold = [&](std::int32_t p) { return (formatAt(p).Effects & CFE_BOLD) != 0; };
    const auto select = [&](std::int32_t from, std::int32_t length) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
        for (std::int32_t k = 0; k < from; ++k) ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight));
        for (std::int32_t k = 0; k < length; ++k)
            ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyRight, ui::ShiftHeld));
        ASSERT_EQ(Model().SelectionStart(), from);
        ASSERT_EQ(Model().SelectionEnd(), from + length);
    };

    select(kSetter, kSetterLength);
    EXPECT_EQ(sizeShown(), "20");
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'B', ui::ControlHeld));
    EXPECT_EQ(run->grid.UndoDescription(), "Character Formatting");
    EXPECT_TRUE(bold(kSetter));
    EXPECT_EQ(formatAt(kSetter).Height, kTwentyPoints) << "Bold keeps the word's size";
    EXPECT_FALSE(bold(kSetter - 1));
    EXPECT_EQ(formatAt(kSetter - 1).Height, kNinePoints);

    select(1, kSetter + 1);
    EXPECT_EQ(sizeShown(), "") << "two sizes";
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'B', ui::ControlHeld));
    for (std::int32_t p = 1; p <= kSetter; ++p) EXPECT_TRUE(bold(p)) << p;
    EXPECT_EQ(formatAt(1).Height, kNinePoints);
    EXPECT_EQ(formatAt(kSetter).Height, kTwentyPoints);

    select(kSetter, kSetterLength);
    ASSERT_TRUE(ui::test::TypeOnToolBar(run->Frame(), frametoolbars::FontSizeCombo, "9"));
    for (std::int32_t p = kSetter; p < kSetter + kSetterLength; ++p) EXPECT_EQ(formatAt(p).Height, kNinePoints) << p;
    EXPECT_EQ(sizeShown(), "9");
}

// Insert > Field opened from the menu bar with the keys lists the crossword's user fields, and the
// one chosen goes into the layout as its token.
TEST_F(LayoutView, TheMenuBarsInsertFieldPopupListsTheUserFields) {
    run->grid.AddMacro("Setter");
    // The caret in the layout's own text, where every field may go.
    run->grid.SetMacro("_puzzle", "{\\rtf1 Plain text\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    std::vector<std::string> names;
    for (int j = 0; !Model().UserFieldName(j).empty(); ++j) names.push_back(Model().UserFieldName(j));
    ASSERT_FALSE(names.empty());
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run->Frame(), 'F'));
    const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
    ASSERT_GT(shown.size(), names.size());
    for (std::size_t j = 0; j < names.size(); ++j) {
        EXPECT_EQ(shown[j].text, names[j]);
        EXPECT_TRUE(shown[j].enabled) << names[j];
    }
    EXPECT_EQ(shown[names.size()].text, "&Across Clues") << "nothing stands for the fields any more";
    for (std::size_t j = 1; j < names.size(); ++j) ASSERT_TRUE(ui::test::PressMenuKey(run->Frame(), ui::KeyDown));
    ASSERT_TRUE(ui::test::PressMenuKey(run->Frame(), ui::KeyReturn));
    EXPECT_EQ(run->grid.UndoDescription(), "Insert Field");
    const std::string layoutText = run->grid.MacroText("_puzzle", false, OutputPlainText);
    EXPECT_EQ(layoutText.rfind("{" + names.back() + "}", 0), 0u) << layoutText;
}

// Page, Column and Section Break with the caret at the start of a paragraph mark that paragraph:
// the text keeps its paragraphs, and only that one starts on a new page, column or section.
TEST_F(LayoutView, ABreakAtAParagraphsStartMarksThatParagraph) {
    const struct {
        char key;
        int breakKind;
        int columns;
    } cases[] = {{'P', BreakPage, 0}, {'B', BreakNone, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 First\\par Second\\par }");
        SwitchTo(shellcmd::ViewPuzzleLayout);
        ASSERT_EQ(Text(), "First\nSecond\n");
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyDown));
        ASSERT_EQ(Model().Active(), 6);
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(run->Frame(), c.key));
        EXPECT_EQ(run->grid.UndoDescription(), "Insert Break");
        EXPECT_EQ(Text(), "First\nSecond\n") << "no empty paragraph is left behind";
        const auto& paragraphs = Model().Document().Paragraphs;
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs[1]->Break, c.breakKind);
        EXPECT_EQ(paragraphs[1]->SectionColumns, c.columns);
        EXPECT_EQ(paragraphs[0]->Break, BreakNone);
        SwitchTo(shellcmd::ViewGrid);
    }
}

// Fields unexpanded, Format > Unlink Field looks for a token only on the line the selection started
// on: a field further down the same paragraph counts only for a selection anchored beside it.
TEST_F(LayoutView, UnlinkFieldShowsForATokenOnTheAnchorsLineOnly) {
    run->grid.AddMacro("Setter");
    const std::string words = "Words enough to fill the first line of this paragraph, which runs on below it. ";
    run->grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + words + words +
                                      "Set by {\\b \\{Setter\\}} today.\\par }");
    SwitchTo(shellcmd::ViewPuzzleLayout);
    if (Model().ExpandFields()) SwitchTo(layoutcmd::ExpandFields);
    ASSERT_FALSE(Model().ExpandFields());
    const auto token = static_cast<std::int32_t>(Text().find("{Setter}"));
    const layout::LineIndex* tokenLine = layout::FindLine(Model().Pages(), token);
    ASSERT_NE(tokenLine, nullptr);
    ASSERT_EQ(tokenLine->paragraph, 0);
    const std::int32_t tokenLineStart = tokenLine->startPos;
    ASSERT_GT(tokenLineStart, 0) << "the token lies on the paragraph's second line";
    const auto unlinkShown = [&] {
        EXPECT_TRUE(ui::test::PressKeyIn(View(), 'O', ui::AltHeld));
        const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
        EXPECT_TRUE(ui::test::PressMenuKey(run->Frame(), ui::KeyEscape));
        EXPECT_TRUE(ui::test::PressMenuKey(run->Frame(), ui::KeyEscape));
        const auto item = std::find_if(shown.begin(), shown.end(),
                                       [](const ui::test::ShownMenuItem& i) { return i.text == "&Unlink Field"; });
        EXPECT_NE(item, shown.end());
        return item != shown.end() && item->enabled;
    };
    // From the paragraph's start down over the token.
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyDown, ui::ShiftHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyEnd, ui::ShiftHeld));
    ASSERT_EQ(Model().Anchor(), 0);
    ASSERT_GT(Model().SelectionEnd(), token + 8);
    EXPECT_FALSE(unlinkShown()) << "anchored on the line above the token";
    // From the end of the token's line up over it.
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyEnd));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyUp, ui::ShiftHeld));
    ASSERT_EQ(layout::FindLine(Model().Pages(), Model().Anchor())->startPos, tokenLineStart);
    ASSERT_LT(Model().SelectionStart(), token);
    EXPECT_TRUE(unlinkShown()) << "anchored on the token's line";
}
