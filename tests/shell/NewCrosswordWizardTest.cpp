/*
 * Drives the New Crossword wizard as a user would, through clicks, keys and menus, and checks what
 * it leaves behind: its own controls, the stored settings, the files in the documents folder and
 * the grid that opens. The Wizard fixture gives a test its own documents folder and a known pair
 * of quarantine days. A test starts a ProgramRun, then RunWizard queues a step for the next modal
 * dialog, issues File > New and runs the test's body inside the open wizard. Steps and stored
 * settings have to be in place before the action that meets them. The small readers at the top
 * look straight into the settings, so a check does not depend on what the wizard says about
 * itself.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Light.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/UnchModelViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Help.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"
#include "propview/ClueDatabasePropertiesWindows.h"
#include "propview/PVWFolderList.h"
#include "propview/PVWPathList.h"
#include "propview/QELDictionaryPropertiesWindows.h"
#include "shell/FrameMenus.h"
#include "shell/NewCrosswordWizard.h"
#include "shell/PuzzleTypes.h"

namespace {

using shell_test::ProgramRun;
using shell_test::ReadWhole;
using W = NewCrosswordWizard;
using P = PVWPathList;

// These numbers serve both as rows of the type list and as the numbers the types are stored under.
// The two agree only while no stored number is skipped: a type saved as number 7 after numbers 0
// to 4 stands in row 5.
constexpr int kUsStyle = 0;
constexpr int kBlocked = 1;
constexpr int kBarred = 2;
constexpr int kDefinitionType = 3;  // fills from a clue database: its quarantine days apply

// The fallback comes back when the setting is absent, so callers pass -1, which is not a type
// number, to tell an absent setting from a stored 0.
int ReadRootNumber(const char* name, int fallback) {
    int value = fallback;
    Persist(Persist::kRead).ReadDword(name, value);
    return value;
}

// PuzzleTypeKey puts the settings path of type n into the context, and the value is then read from
// there, past the wizard. With an empty value name it yields the type's display name, which is how
// the tests below use it. A type that is not stored gives an empty text.
std::string ReadTypeText(int n, const char* name) {
    NewCrosswordContext type;
    puzzletypes::PuzzleTypeKey(SettingsRootKey, type, n);
    std::string text;
    Persist(type.keyPath, Persist::kRead).ReadString(name, text);
    return text;
}

// Works as ReadTypeText does, but for numbers: the fallback stays in place when type n or the
// value is absent.
int ReadTypeNumber(int n, const char* name, int fallback) {
    NewCrosswordContext type;
    puzzletypes::PuzzleTypeKey(SettingsRootKey, type, n);
    int value = fallback;
    Persist(type.keyPath, Persist::kRead).ReadDword(name, value);
    return value;
}

// A copy of type `from` saved as type n under another name.
void SaveTypeCopy(int from, int n, const std::string& name) {
    NewCrosswordContext type;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(puzzletypes::LoadPuzzleType(type, from));
    // The key is set again after loading, because the loaded context still belongs to type `from`;
    // without this step the save would go over the type being copied.
    puzzletypes::PuzzleTypeKey(SettingsRootKey, type, n);
    type.name = name;
    puzzletypes::SaveContext(type, 5);
}

// A cell counts as a block when no light runs through it in either direction. A cell that belongs
// to one light only is therefore not a block.
bool IsBlock(const Grid& grid, int column, int row) {
    const Cell* cell = grid.CellAt(column, row);
    return cell->GetLight(true) == nullptr && cell->GetLight(false) == nullptr;
}

// The texts come in row order, so a comparison with an expected vector checks the order and the
// number of rows as well as the names.
std::vector<std::string> ItemTexts(W& wizard, int id) {
    std::vector<std::string> texts;
    ui::Control list = wizard.Item(id);
    for (int i = 0; i < list.ItemCount(); ++i) texts.push_back(list.ItemText(i));
    return texts;
}

// The documents folder is the test's own, where the puzzle types' clue databases are made.
class Wizard : public shell_test::SettingsFixture {
protected:
    // The base SetUp runs first because the lines after it use folder_.
    void SetUp() override {
        SettingsFixture::SetUp();
        ::setenv("XDG_DOCUMENTS_DIR", folder_.c_str(), 1);
        // The days are static and outlive a test, and the wizard changes them while it is open, so
        // each test starts from the same pair. The expected 400 and 100 further down are these
        // values.
        KZDictionaryList::QuarantineDays = {400, 100};
    }

    // Runs File > New; the body acts in the wizard, then it ends with `end` unless the body ended it.
    static void RunWizard(ProgramRun& run, const std::function<void(W&)>& body, int end = ui::IdCancel) {
        // Proves that the step ran. If the wizard failed to open, the body and its checks would be
        // skipped without a failure.
        bool shown = false;
        // The step is queued before the command, since the command returns only once the modal
        // wizard has closed.
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            shown = true;
            // A cast to a reference throws when the dialog is of another class, so a body cannot
            // act on the wrong dialog.
            auto& wizard = dynamic_cast<W&>(dialog);
            // An ASSERT that fails in the body returns from the body alone; the lines below still
            // run and close the wizard.
            body(wizard);
            if (!dialog.IsVisible()) return;
            // The click fails when the button cannot be pressed, such as a greyed OK. Ending the
            // dialog as cancelled then keeps the modal loop from waiting for ever.
            if (!ui::test::Click(dialog, end)) dialog.EndDialog(ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileNew));
        EXPECT_TRUE(shown);
    }

    // The enabling of the four type commands as the list's context menu shows them.
    static std::vector<bool> TypeCommandStates(W& wizard) {
        std::vector<bool> states;
        // The object answers popup menus only while it is in scope, so it has to exist before the
        // right click.
        ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
            // The order here fixes the order of the result: Clone, Delete, Promote, Demote. An
            // expected {true, false, false, false} thus means that only Clone is offered.
            for (int id : {W::kClone, W::kDelete, W::kPromote, W::kDemote}) states.push_back(menu.IsEnabled(id));
            // Zero chooses nothing, so looking at the menu does not run a command.
            return 0;
        });
        RightClickChosenType(wizard);
        return states;
    }

    // Opens the chosen type's menu by a click in the middle of its row; a row from 0 to 100 across
    // and 20 to 40 down is clicked at 50, 30. A row has to be selected first, since its rectangle
    // is looked up from the selection.
    static void RightClickChosenType(W& wizard) {
        const ui::Control list = wizard.Item(W::kTypeList);
        const ui::Rect item = list.ItemRect(list.Selection());
        ui::test::RightClick(wizard, W::kTypeList,
                             ui::Point{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
};

}  // namespace

TEST_F(Wizard, NewListsTheTypesAndMakesTheBlockedStockGrid) {
    // Declared before the run, so it is destroyed after it and catches boxes for the whole life of
    // the program.
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    // The setting has to be absent at the start, or the later check that OK writes it would prove
    // nothing.
    ASSERT_EQ(ReadRootNumber("PuzzleType", -1), -1);
    RunWizard(
        run,
        [](W& wizard) {
            ui::Control types = wizard.Item(W::kTypeList);
            EXPECT_EQ(ItemTexts(wizard, W::kTypeList),
                      (std::vector<std::string>{"US Style", "Blocked", "Barred", "Definition Type"}));
            EXPECT_EQ(types.Selection(), 0) << "the frame's current type";
            // The icon offsets for the four rows come out as 0, 1, 2, 1: Definition Type shares
            // the icon of Blocked.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(types.ItemImage(i), W::kFirstClassIcon + (i == 3 ? 1 : i));
            EXPECT_EQ(wizard.Text(), "US Style - New Crossword Wizard");
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
            EXPECT_EQ(wizard.Text(), "Blocked - New Crossword Wizard");
            EXPECT_EQ(wizard.Item(W::kPreviewGroup).Text(), "Grid preview (15 x 15)");
            // Only the start of the tool tip is compared; what follows the count is left open.
            EXPECT_TRUE(wizard.Item(W::kPreviewArea).ToolTip().starts_with("34 answers:\n"))
                << wizard.Item(W::kPreviewArea).ToolTip();
            EXPECT_TRUE(wizard.Item(ui::IdOk).IsEnabled());
        },
        ui::IdOk);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(run.grid.FilePath().has_value()) << "a stock grid becomes an untitled document";
    EXPECT_EQ(run.grid.Width(), 15);
    EXPECT_EQ(run.grid.Lights().size(), 34u);
    ASSERT_NE(run.grid.DictionaryList(true), nullptr);
    // The spec is searched for the two file names, so their order and the text around them do not
    // matter to the checks.
    const std::string dictionaries = run.grid.DictionaryList(true)->Spec();
    EXPECT_NE(dictionaries.find("Core English.kzd"), std::string::npos) << dictionaries;
    EXPECT_NE(dictionaries.find("Edited English.kzd"), std::string::npos) << dictionaries;
    EXPECT_EQ(run.grid.UnchMaximumRun(), 1);
    bool macros = false;
    // Stops at the end of the built-in macros or of the grid's list, whichever comes first. One
    // macro with a value is enough, since only a layout's having been applied is in question.
    for (std::size_t i = 0; i < Grid::BuiltInMacroCount && i < run.grid.Macros().size(); ++i)
        macros = macros || !run.grid.Macros()[i].value.empty();
    EXPECT_TRUE(macros) << "the layout template's macros";
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Blocked Clues.lvc")) << "OK makes the missing clue database";
    EXPECT_EQ(ReadRootNumber("PuzzleType", -1), kBlocked) << "written when it was absent";
    EXPECT_EQ(run.Frame().CurrentContext().name, "Blocked");
}

TEST_F(Wizard, ACustomGridTakesTheSizeButtonAndStartingPattern) {
    ProgramRun run({});
    RunWizard(
        run,
        [](W& wizard) {
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
            ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
            EXPECT_EQ(wizard.CurrentPage(), W::GridPage);
            EXPECT_EQ(wizard.Item(W::kTemplateDescription).Text(),
                      "15 x 15 blocked grid, 34 answers, alternate checking");
            ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
            EXPECT_FALSE(wizard.Item(W::kTemplateList).IsVisible());
            // The size buttons have consecutive ids; the one three after the first, which is 9 x
            // 9, stands for 13 x 13.
            ASSERT_TRUE(ui::test::Click(wizard, W::kFirstSizeButton + 3));
            EXPECT_EQ(wizard.Item(W::kColumns).Text(), "13");
            EXPECT_EQ(wizard.Item(W::kRows).Text(), "13");
            EXPECT_EQ(wizard.Item(W::kFirstSizeButton + 3).Check(), ui::Checked);
            // Pattern 2 is the one named "Odd rows and odd columns white" further down.
            ASSERT_TRUE(ui::test::Click(wizard, W::kFirstPatternButton + 2));
            const TemplatePreview& preview = wizard.Preview();
            ASSERT_EQ(preview.Columns(), 13);
            // Rows and columns count from 0 here but from 1 in the pattern's name, hence the + 1.
            // Cell (1, 1) is the second column of the second row, both even, so it is black; (1,
            // 0) lies in an odd row and stays white. In a 13 x 13 grid that makes 6 x 6 = 36 black
            // cells.
            for (int row = 0; row < 13; ++row)
                for (int column = 0; column < 13; ++column)
                    EXPECT_EQ(preview.Cell(column, row) == 0, (row + 1) % 2 == 0 && (column + 1) % 2 == 0);
            EXPECT_EQ(wizard.Item(W::kPreviewGroup).Text(), "Grid preview (13 x 13)");
            // A grid of 12 columns and 13 rows fits none of the size buttons, so none may stay
            // checked. Typing 13 again has to check the button once more, which shows that the
            // buttons follow the numbers and not just the clicks.
            ASSERT_TRUE(ui::test::Type(wizard, W::kColumns, "12"));
            for (int i = 0; i < W::kSizeButtonCount; ++i)
                EXPECT_EQ(wizard.Item(W::kFirstSizeButton + i).Check(), ui::Unchecked) << i;
            ASSERT_TRUE(ui::test::Type(wizard, W::kColumns, "13"));
            EXPECT_EQ(wizard.Item(W::kFirstSizeButton + 3).Check(), ui::Checked);
        },
        ui::IdOk);
    ASSERT_EQ(run.grid.Width(), 13);
    ASSERT_EQ(run.grid.Height(), 13);
    // Repeats the pattern check on the finished grid, this time by its lights and not by preview
    // cells, so a pattern that was only previewed would fail here.
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column)
            EXPECT_EQ(IsBlock(run.grid, column, row), (row + 1) % 2 == 0 && (column + 1) % 2 == 0)
                << column << "," << row;
    int maximumRun = 0, minimum = 0, maximum = 0;
    run.grid.UnchLimits(4, &maximumRun, &minimum, &maximum);
    // The lower and the upper limit are both 2, so the pair is compared in one go.
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(2, 2)) << "the Blocked type's unch model";
}

// A custom grid takes its type's checking: bars in a barred grid, none in the others.
TEST_F(Wizard, ACustomGridTakesItsTypesChecking) {
    for (const int type : {kUsStyle, kBlocked, kBarred, kDefinitionType}) {
        SCOPED_TRACE(type);
        // A new program for each type keeps the grid made in one pass from standing in for the
        // next one's.
        ProgramRun run({});
        RunWizard(
            run,
            [type](W& wizard) {
                ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, type));
                ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
                ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
            },
            ui::IdOk);
        // The comparison expects false for kBarred and true for the other three types.
        EXPECT_EQ(run.grid.BarsSuppressed(), type != kBarred);
    }
}

// A starting pattern's button in the wizard, where the mouse rests on it, and the grid's restart
// button of that pattern name the pattern alike.
TEST_F(Wizard, ThePatternButtonsAndTheRestartButtonsNameThePatternAlike) {
    // The index is used as an offset from both the first restart command and the first pattern
    // button, so the two id ranges have to keep the patterns in this same order.
    const std::string names[W::kPatternCount] = {"All black",
                                                 "All white",
                                                 "Odd rows and odd columns white",
                                                 "Even rows and even columns white",
                                                 "Even rows and odd columns white",
                                                 "Odd rows and even columns white"};
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    // The restart buttons' texts come from the frame, so they are read before the modal wizard
    // opens.
    for (int pattern = 0; pattern < W::kPatternCount; ++pattern)
        EXPECT_EQ(run.Frame().ToolTipText(gridcmd::RestartAllBlack + pattern), names[pattern]);
    RunWizard(run, [&](W& wizard) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
        for (int pattern = 0; pattern < W::kPatternCount; ++pattern) {
            const int id = W::kFirstPatternButton + pattern;
            const ui::Rect bounds = wizard.Item(id).Bounds();
            // The point is relative to the button, so half its width and height is its middle.
            EXPECT_EQ(ui::test::ToolTipAt(wizard, id, {bounds.Width() / 2, bounds.Height() / 2}), names[pattern]);
        }
    });
}

// Coming to the Grid page, the focus is on the control after the custom radio: the template list for
// a stock grid, the first size button for a custom one, whose template controls are hidden.
TEST_F(Wizard, TheGridPageOpensOnTheControlAfterTheCustomRadio) {
    ProgramRun run({});
    RunWizard(
        run,
        [](W& wizard) {
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
            ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
            EXPECT_TRUE(wizard.Item(W::kTemplateList).HasFocus());
            ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
            // Going on and coming back makes a new arrival on the Grid page. The click on the
            // custom radio did not change the page, so it could not show where the focus goes on
            // arrival.
            ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
            ASSERT_TRUE(ui::test::Click(wizard, W::kBack));
            EXPECT_EQ(wizard.CurrentPage(), W::GridPage);
            EXPECT_TRUE(wizard.Item(W::kFirstSizeButton).HasFocus());
            EXPECT_EQ(wizard.Item(W::kFirstSizeButton).Text(), "9 x 9");
        },
        ui::IdCancel);
}

// Next, pressed by its letter, greys on the last page: the focus goes to that page's first control,
// the layout list, whose keys then choose a layout.
TEST_F(Wizard, NextGreyingOnTheLastPageHandsTheFocusToTheLayoutList) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        // One press for each page after the type page. Counting from GridPage to LayoutPage works
        // because the page numbers follow one another in the order the pages are shown.
        for (int page = W::GridPage; page <= W::LayoutPage; ++page)
            ASSERT_TRUE(ui::test::PressAltLetterInFocus(wizard, 'n'));
        ASSERT_EQ(wizard.CurrentPage(), W::LayoutPage);
        ASSERT_FALSE(wizard.Item(W::kNext).IsEnabled());
        // The focus may not stay on the greyed Next, where further keys would do nothing.
        EXPECT_EQ(wizard.FocusedItem(), PVWFolderList::kTemplates);
    });
}

// The chosen layout's description reads from the top of its box, as in the Layout Selection dialog.
TEST_F(Wizard, TheLayoutDescriptionIsDrawnFromTheTopOfItsBox) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        for (int page = W::GridPage; page <= W::LayoutPage; ++page) ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::LayoutPage);
        ASSERT_FALSE(wizard.Item(PVWFolderList::kDescription).Text().empty());
        // Paints still waiting are carried out first, so that the image taken next shows the
        // description as drawn.
        ui::PumpWaitingPaints();
        const ui::Image box = ui::test::ShownOnScreen(wizard, PVWFolderList::kDescription);
        // The folder edit below it is one line of text tall.
        const int oneLine = wizard.Item(PVWFolderList::kFolder).Bounds().Height();
        // The box has to be much taller than a line for the next check to mean anything. In a box
        // of four lines, a single line centred in it would start one and a half lines down,
        // clearly outside the first line's height.
        ASSERT_GT(box.Height(), 4 * oneLine);
        // The first row with ink has to lie within the height of one line from the top.
        EXPECT_LT(ui::test::FirstInkRow(box), oneLine);
    });
}

// The list offers grid templates whatever the letter case of their extension; what it offers opens.
TEST_F(Wizard, AStockGridWithItsExtensionInCapitalsPreviewsAndOpens) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    NewCrosswordContext blocked;
    // Loading the type gives the path of its own stock template, so the copy is known to be a
    // readable grid and only the letter case of its extension is new.
    ASSERT_TRUE(puzzletypes::LoadPuzzleType(blocked, kBlocked));
    const std::filesystem::path grids = folder_ / "grids";
    std::filesystem::create_directories(grids);
    std::filesystem::copy_file(blocked.TemplatePath(NewCrosswordContext::TemplateKind), grids / "Kilo.LVT");
    // Answers the Browse dialog with the folder; returning true stands for accepting it. The
    // object has to stay in scope until the wizard is done.
    ui::test::AnswerFileDialogs folders([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = grids.string();
        return true;
    });
    RunWizard(
        run,
        [](W& wizard) {
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
            ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
            ASSERT_TRUE(ui::test::Click(wizard, W::kTemplateBrowse));
            // The list now holds the one file of the chosen folder, shown without its extension.
            EXPECT_EQ(ItemTexts(wizard, W::kTemplateList), std::vector<std::string>{"Kilo"});
            EXPECT_EQ(wizard.Item(W::kTemplateDescription).Text(),
                      "15 x 15 blocked grid, 34 answers, alternate checking");
            EXPECT_TRUE(wizard.Item(ui::IdOk).IsEnabled());
        },
        ui::IdOk);
    // No message box may appear, since a template the list offers has to open without complaint.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(run.grid.Lights().size(), 34u);
}

TEST_F(Wizard, AnIncompletePageStopsOkNextAndSaving) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
        // Reads the four buttons afresh at each call, in the order OK, Next, Save as defaults,
        // Back.
        const auto buttons = [&wizard] {
            return std::vector<bool>{wizard.Item(ui::IdOk).IsEnabled(), wizard.Item(W::kNext).IsEnabled(),
                                     wizard.Item(W::kSaveDefaults).IsEnabled(), wizard.Item(W::kBack).IsEnabled()};
        };
        // Back stays enabled, so an incomplete page can still be left in that direction.
        const std::vector<bool> stopped = {false, false, false, true};
        // One value just below the range, one just above it and an empty field. Together with the
        // accepted 100 below, they pin the upper limit at 100 columns.
        for (const char* columns : {"0", "101", ""}) {
            ASSERT_TRUE(ui::test::Type(wizard, W::kColumns, columns));
            EXPECT_EQ(buttons(), stopped) << columns;
            EXPECT_TRUE(wizard.Preview().IsEmpty()) << columns;
            EXPECT_EQ(wizard.Item(W::kPreviewGroup).Text(), "Grid preview") << columns;
        }
        ASSERT_TRUE(ui::test::Type(wizard, W::kColumns, "100"));
        EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true}));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::FillingPage);
        // Row 0 is removed again and again as the list shrinks. It has to be chosen anew each
        // time, because Remove acts on the selected row. A failed ASSERT leaves the body, so the
        // loop cannot run on without progress.
        while (wizard.Item(P::kSelected).ItemCount() > 0) {
            ASSERT_TRUE(ui::test::Choose(wizard, P::kSelected, 0));
            ASSERT_TRUE(ui::test::Click(wizard, P::kRemove));
        }
        EXPECT_EQ(buttons(), stopped);
        // The working context has to lose its dictionaries too, not just the list on the page.
        EXPECT_TRUE(wizard.Working().names[NewCrosswordContext::DictionaryKind].empty());
    });
}

// Tabbing into a list of dictionaries that has none selected selects the row its caret rests on,
// so that its button works from the keyboard at once.
TEST_F(Wizard, TabbingIntoAPathListSelectsItsCaretRow) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        for (int page = W::GridPage; page <= W::FillingPage; ++page) ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::FillingPage);
        ASSERT_GT(wizard.Item(P::kOther).ItemCount(), 0);
        // Selecting in one list clears the other, which gives the starting state checked next: no
        // selection in the other list and a greyed Add.
        ASSERT_TRUE(ui::test::Choose(wizard, P::kSelected, 0));
        ASSERT_EQ(wizard.Item(P::kOther).Selection(), -1);
        ASSERT_FALSE(wizard.Item(P::kAdd).IsEnabled());
        // Tab is pressed on the Properties button because the other list comes next after it.
        ASSERT_TRUE(ui::test::PressKey(wizard, P::kProperties, ui::KeyTab));
        EXPECT_EQ(wizard.Item(P::kOther).Selection(), 0);
        EXPECT_TRUE(wizard.Item(P::kAdd).IsEnabled());
        EXPECT_FALSE(wizard.Item(P::kRemove).IsEnabled()) << "the buttons follow the list with the focus";
    });
}

TEST_F(Wizard, AClueDatabaseThatIsNoneLeavesTheClueingPageIncomplete) {
    // Written before the program starts, under the name the US Style type uses for its clue
    // database, so the wizard finds a file there and not an empty place.
    std::ofstream(folder_ / "US Style Clues.lvc") << "not a database";
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        EXPECT_TRUE(wizard.Working().names[NewCrosswordContext::ClueDatabaseKind].empty());
        // OK needs the pages to be complete together, so the bad database on the Clueing page
        // greys it even from the first page. Next looks at the present page and stays enabled.
        EXPECT_FALSE(wizard.Item(ui::IdOk).IsEnabled());
        EXPECT_TRUE(wizard.Item(W::kNext).IsEnabled());
    });
    EXPECT_EQ(ReadWhole((folder_ / "US Style Clues.lvc").string()), "not a database") << "left as it was";
}

// The Menu key and Shift+F10 both ask the type list for its menu from the keyboard.
TEST_F(Wizard, BothKeyboardRequestsOpenTheTypeMenu) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
        const struct {
            int key;
            unsigned state;
        } requests[] = {{ui::KeyApps, ui::NoKeys}, {ui::KeyF10, ui::ShiftHeld}};
        for (const auto& request : requests) {
            // The flag and the menu answerer are made anew for each request, so the second key
            // cannot pass on the strength of the first one's menu.
            bool offered = false;
            ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
                offered = menu.IsEnabled(W::kClone);
                return 0;
            });
            ASSERT_TRUE(ui::test::PressKey(wizard, W::kTypeList, request.key, request.state));
            EXPECT_TRUE(offered) << request.key;
        }
    });
}

TEST_F(Wizard, TypeCommandsFollowThePositionAndChangeTheSettings) {
    ProgramRun run({});
    // The copies are saved before the wizard opens, since it lists what is stored by then. Numbers
    // 4 and 7 leave 5 and 6 free, which the clone below relies on.
    SaveTypeCopy(3, 4, "Fourth");
    SaveTypeCopy(0, 7, "Seventh");
    RunWizard(run, [](W& wizard) {
        ASSERT_EQ(wizard.Item(W::kTypeList).ItemCount(), 6);
        // Clone, Delete, Promote, Demote by position.
        const std::vector<std::vector<bool>> expected = {{true, false, false, false}, {true, false, false, false},
                                                         {true, false, false, false}, {true, true, false, true},
                                                         {true, true, true, true},    {true, true, true, false}};
        for (int position = 0; position < 6; ++position) {
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, position));
            EXPECT_EQ(TypeCommandStates(wizard), expected[static_cast<std::size_t>(position)]) << position;
        }
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
        ASSERT_TRUE(ui::test::Command(wizard, W::kClone));
        // The clone takes the lowest free number. With 0 to 4 and 7 taken that is 5, so it is
        // listed between Fourth and Seventh and not at the end.
        EXPECT_EQ(ReadTypeText(5, ""), "Copy of Blocked");
        EXPECT_EQ(ReadTypeNumber(5, "PuzzleClass", -1), 1);
        EXPECT_EQ(ItemTexts(wizard, W::kTypeList),
                  (std::vector<std::string>{"US Style", "Blocked", "Barred", "Definition Type", "Fourth",
                                            "Copy of Blocked", "Seventh"}));
        EXPECT_EQ(wizard.Item(W::kTypeList).Selection(), kBlocked) << "the selection stays";

        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, 3));
        // Demoting exchanges the type with the one below it, in the settings as well as in the
        // list: numbers 3 and 4 change contents, and the selection moves along with the demoted
        // type to row 4.
        ASSERT_TRUE(ui::test::Command(wizard, W::kDemote));
        EXPECT_EQ(ReadTypeText(3, ""), "Fourth");
        EXPECT_EQ(ReadTypeText(4, ""), "Definition Type");
        EXPECT_EQ(wizard.Item(W::kTypeList).ItemText(3), "Fourth");
        EXPECT_EQ(wizard.Item(W::kTypeList).ItemText(4), "Definition Type");
        EXPECT_EQ(wizard.Item(W::kTypeList).Selection(), 4);
        EXPECT_EQ(wizard.Working().name, "Definition Type");

        // Renaming goes into the settings at once, without Save as defaults. Row 5 is also number
        // 5 here, as the clone filled that gap. The title follows because the renamed type becomes
        // the chosen one.
        ASSERT_TRUE(ui::test::EditLabel(wizard, W::kTypeList, 5, "Cryptic"));
        EXPECT_EQ(ReadTypeText(5, ""), "Cryptic");
        EXPECT_EQ(wizard.Text(), "Cryptic - New Crossword Wizard");
        ASSERT_TRUE(ui::test::EditLabel(wizard, W::kTypeList, 5, ""));
        EXPECT_EQ(wizard.Item(W::kTypeList).ItemText(5), "Cryptic") << "an empty label changes nothing";
        EXPECT_EQ(ReadTypeText(5, ""), "Cryptic");

        // Row 6 is the type stored as number 7, since number 6 is free; the checks on the settings
        // therefore ask for 7.
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, 6));
        ASSERT_TRUE(ui::test::Command(wizard, W::kDelete));
        EXPECT_EQ(ReadTypeText(7, ""), "");
        // The whole key has to be gone. A key left without a name would still read as an empty
        // text in the line above.
        EXPECT_FALSE(Persist(std::string(SettingsRootKey) + "\\PuzzleType7", Persist::kRead).IsOpen());
        EXPECT_EQ(wizard.Item(W::kTypeList).ItemCount(), 6);
        // The deleted row was the last, so the selection falls back to the new last row, and the
        // working context has to follow it.
        EXPECT_EQ(wizard.Item(W::kTypeList).Selection(), 5);
        EXPECT_EQ(wizard.Working().name, "Cryptic");
    });
}

// The fourth type is the first that may go: deleted from its menu, it leaves the next wizard with
// the three built-in types alone, and no blank type where it stood.
TEST_F(Wizard, ADeletedFourthTypeLeavesNoBlankTypeInTheNextWizard) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_EQ(wizard.Item(W::kTypeList).ItemCount(), 4);
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kDefinitionType));
        // The answer is Delete only if the menu offers it, otherwise nothing. A greyed Delete thus
        // leaves four rows and fails the count below.
        ui::test::AnswerPopupMenus menus(
            [](const ui::Menu& menu) { return menu.IsEnabled(W::kDelete) ? W::kDelete : 0; });
        RightClickChosenType(wizard);
        EXPECT_EQ(wizard.Item(W::kTypeList).ItemCount(), 3);
    });
    // The second wizard reads the types from the settings again, so this shows what was stored and
    // not what the first list displayed.
    RunWizard(run, [](W& wizard) {
        EXPECT_EQ(ItemTexts(wizard, W::kTypeList), (std::vector<std::string>{"US Style", "Blocked", "Barred"}));
    });
}

TEST_F(Wizard, CloneIsRefusedWhenEveryTypeNumberIsTaken) {
    ProgramRun run({});
    // Numbers 0 to 3 are the types a new user gets; filling 4 up to kMaxTypes - 1 leaves no number
    // free.
    for (int n = 4; n < W::kMaxTypes; ++n) SaveTypeCopy(1, n, "Type " + std::to_string(n));
    RunWizard(run, [](W& wizard) {
        ASSERT_EQ(wizard.Item(W::kTypeList).ItemCount(), W::kMaxTypes);
        EXPECT_FALSE(TypeCommandStates(wizard).front());
        EXPECT_TRUE(ui::test::Choose(wizard, W::kTypeList, 1));
        // The command itself has to refuse as well, not only its menu item, since it can be sent
        // without the menu.
        EXPECT_FALSE(ui::test::Command(wizard, W::kClone));
    });
    EXPECT_EQ(ReadTypeText(100, ""), "");
}

TEST_F(Wizard, SaveAsDefaultsWritesOnlyItsPagesPart) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kDefinitionType));
        // On the type page, saving stores which type is current; the type's own values are the
        // business of the later pages.
        ASSERT_TRUE(ui::test::Click(wizard, W::kSaveDefaults));
        EXPECT_EQ(ReadRootNumber("PuzzleType", -1), kDefinitionType);
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::FillingPage);
        // Interactive filling is stored as StartManual 0, so the click changes the 1 expected
        // below only once it has been saved.
        ASSERT_TRUE(ui::test::Click(wizard, W::kInteractiveFilling));
        ASSERT_TRUE(ui::test::Type(wizard, P::kClueDays, "7"));
        EXPECT_EQ(ReadTypeNumber(kDefinitionType, "StartManual", -1), 1) << "unchanged before saving";
        ASSERT_TRUE(ui::test::Click(wizard, W::kSaveDefaults));
        EXPECT_EQ(ReadTypeNumber(kDefinitionType, "StartManual", -1), 0);
        // The 7 was typed on the Filling page, yet the stored days stay at 400: saving from this
        // page writes StartManual and leaves the days to the Clueing page.
        EXPECT_EQ(ReadTypeNumber(kDefinitionType, "QuarantineDays0", -1), 400) << "the Clueing page's part";
    });
}

TEST_F(Wizard, CancelRestoresTheQuarantineDaysAndOkKeepsThem) {
    ProgramRun run({});
    for (const int end : {ui::IdCancel, ui::IdOk}) {
        // Set again for each pass, because the days are shared by the whole process and the pass
        // ending with OK changes them.
        KZDictionaryList::QuarantineDays = {400, 100};
        RunWizard(
            run,
            [](W& wizard) {
                ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kDefinitionType));
                ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
                ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
                ASSERT_TRUE(ui::test::Type(wizard, P::kAnswerDays, "9"));
                // The typed number reaches the shared days while the wizard is still open. That is
                // why Cancel has to put the earlier pair back.
                EXPECT_EQ(KZDictionaryList::QuarantineDays, std::pair(400, 9));
                EXPECT_EQ(wizard.Working().QuarantineDays1, 9);
            },
            end);
        // Cancel gives back (400, 100), and OK keeps (400, 9).
        EXPECT_EQ(KZDictionaryList::QuarantineDays, std::pair(400, end == ui::IdOk ? 9 : 100)) << end;
    }
}

TEST_F(Wizard, TheGridFillingAndClueingButtonsOpenTheirDialogs) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::Click(wizard, W::kCustomRadio));
        bool unchShown = false;
        // The wizard is itself running inside a modal step; this queues another for the dialog
        // that the click below opens on top of it. It has to be queued before that click, which
        // returns only when the inner dialog has closed.
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            unchShown = dynamic_cast<UnchModelViewWindows*>(&dialog) != nullptr;
            ASSERT_TRUE(ui::test::Type(dialog, UnchModelViewWindows::kMaximumRun, "3"));
            ui::test::Click(dialog, ui::IdOk);
        });
        ASSERT_TRUE(ui::test::Click(wizard, W::kUnchModel));
        EXPECT_TRUE(unchShown);
        // The model's text starts with the maximum run. The space after the 3 keeps a run of 30
        // from passing.
        EXPECT_TRUE(wizard.Working().UnchModel.starts_with("3 ")) << wizard.Working().UnchModel;

        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        // A dictionary has to be selected, as Properties works on the selected row.
        ASSERT_TRUE(ui::test::Choose(wizard, P::kSelected, 0));
        bool propertiesShown = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            propertiesShown = dynamic_cast<QELDictionaryPropertiesWindows*>(&dialog) != nullptr;
            dialog.EndDialog(ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Click(wizard, P::kProperties));
        EXPECT_TRUE(propertiesShown);

        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::ClueingPage);
        // The Clueing page uses the same kinds of list and button as the Filling page, with ids
        // one higher. A row exists only because leaving the Filling page created the missing
        // database file.
        ASSERT_TRUE(ui::test::Choose(wizard, P::kSelected + 1, 0)) << "Next made the type's clue database";
        bool databaseShown = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            databaseShown = dynamic_cast<ClueDatabasePropertiesWindows*>(&dialog) != nullptr;
            dialog.EndDialog(ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Click(wizard, P::kProperties + 1));
        EXPECT_TRUE(databaseShown);
    });
}

// A new user's types look for clue databases in the user's folder, where a type's own new one is
// made; the one that ships is listed by the type that uses it, with no Browse.
TEST_F(Wizard, TheClueingPageOffersTheUsersAndTheShippedClueDatabases) {
    // Made before the wizard looks into the folder, so that it can be offered beside the type's
    // own database.
    testing_clues::MakeDatabase(Path("Club Clues.lvc"), {});
    ProgramRun run({});
    // Walks from the type page to the Clueing page, one Next for each page. An ASSERT that fails
    // in here ends only this helper.
    const auto clueingPage = [](W& wizard, int type) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, type));
        for (int page = W::GridPage; page <= W::ClueingPage; ++page) ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::ClueingPage);
    };
    RunWizard(run, [&](W& wizard) {
        clueingPage(wizard, kBlocked);
        // The comparison is exact, so the type's own Blocked Clues.lvc, which exists by now, may
        // not appear among the others.
        EXPECT_EQ(ItemTexts(wizard, P::kOther + 1), std::vector<std::string>{"Club Clues.lvc"});
        EXPECT_TRUE(std::filesystem::exists(folder_ / "Blocked Clues.lvc"));
    });
    RunWizard(run, [&](W& wizard) {
        clueingPage(wizard, kDefinitionType);
        EXPECT_EQ(ItemTexts(wizard, P::kSelected + 1), std::vector<std::string>{"Definition Clues.lvc"});
    });
}

// A new crossword of a type whose kill file is no kill list, such as a shell's settings chosen
// by mistake: the setter is told as the crossword is made, not at a later kill, and only once.
// The file stays byte for byte as it was.
TEST_F(Wizard, AKillFileLeftAloneIsToldOnceAsTheNewCrosswordOpens) {
    const std::string settings = Path("settings.txt");
    const std::string text = "# settings\nexport PATH=$HOME/bin:$PATH\n";
    // Binary mode writes the line ends as they stand, which the byte for byte comparison at the
    // end needs.
    std::ofstream(settings, std::ios::binary) << text;
    // Four answers are ready though one box is expected, so a repeated warning shows up in the
    // counts below.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    // Stands in for the file chooser that opens when the kill file box is ticked, and hands it the
    // settings file.
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = settings;
        return true;
    });
    bool shown = false;
    // The step is queued by hand and not through RunWizard, because here the wizard is opened by
    // keys from the menu.
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        shown = true;
        ASSERT_TRUE(ui::test::Choose(dialog, W::kTypeList, kBlocked));
        ASSERT_TRUE(ui::test::Click(dialog, W::kNext));
        ASSERT_TRUE(ui::test::Click(dialog, W::kNext));
        ASSERT_EQ(dynamic_cast<W&>(dialog).CurrentPage(), W::FillingPage);
        ASSERT_TRUE(ui::test::Click(dialog, W::kUseKillFile));
        ASSERT_EQ(dialog.Item(W::kKillFile).Text(), settings);
        ASSERT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    // File > New, by Alt and the menu's underlined letter.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'F', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'N'));
    ASSERT_TRUE(shown);
    ASSERT_EQ(run.grid.Lights().size(), 34u) << "the Blocked stock grid";

    ASSERT_EQ(boxes.Shown().size(), 1u) << "told as the crossword opens";
    EXPECT_EQ(boxes.Shown()[0].caption, "Kill File Access Problems");
    // A find that returns 0 means that the text begins with these words.
    EXPECT_EQ(boxes.Shown()[0].text.find("Kill list file " + settings + "\nis not a kill file"), 0u)
        << boxes.Shown()[0].text;
    // The view has not taken the file as its kill list, so a later kill has no file to write to.
    EXPECT_EQ(run.View().ViewKillList().FileName(), std::nullopt);
    // Light > Kill All Words, by keys.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'L'));
    // The count is still 1 after the kill, so the warning was not repeated.
    EXPECT_EQ(boxes.Shown().size(), 1u) << "told once";
    EXPECT_EQ(ReadWhole(settings), text) << "byte for byte";
}

// The kill file chooser takes a typed path at once, in its file name field, whether it opens on
// the documents folder or on the kill file already chosen.
TEST_F(Wizard, TheKillFileChooserTakesATypedPathAtOnce) {
    const std::string first = Path("first kills.txt");
    const std::string second = Path("second kills.txt");
    // Both files hold a plain word, so neither choice brings up the warning about a file that is
    // not a kill list.
    for (const std::string& path : {first, second}) std::ofstream(path, std::ios::binary) << "ABC\n";
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    RunWizard(run, [&](W& wizard) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_EQ(wizard.CurrentPage(), W::FillingPage);
        // The first pass opens the chooser with no kill file chosen yet, the second with the first
        // file already chosen, which covers both places it can open on.
        for (const std::string& path : {first, second}) {
            // The line break at the end acts as the Enter key and accepts the typed path.
            ui::test::WhenCommonDialog([&] { EXPECT_TRUE(ui::test::TypeInCommonDialog(path + "\n")); });
            ASSERT_TRUE(ui::test::Click(wizard, W::kKillFileBrowse));
            // Returns how many queued steps were left over. Zero means that the chooser opened and
            // used up its step.
            EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the chooser came";
            EXPECT_EQ(wizard.Item(W::kKillFile).Text(), path) << "typed into the file name";
        }
    });
}

TEST_F(Wizard, StartUpOpensItUnlessADocumentIsNamedOrTheBoxWasCleared) {
    // The setting and the step below both have to be in place before the ProgramRun, since the
    // wizard opens while the program starts.
    puzzletypes::WriteOpenWizardSetting(1);
    bool shown = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        shown = dynamic_cast<W*>(&dialog) != nullptr;
        EXPECT_EQ(dialog.Item(W::kOpenWizard).Check(), ui::Checked);
        ASSERT_TRUE(ui::test::Click(dialog, W::kOpenWizard));
        ui::test::Click(dialog, ui::IdCancel);
    });
    {
        // The inner scope ends this program before the setting is read and a second program is
        // started.
        ProgramRun run({});
        EXPECT_TRUE(shown);
    }
    // The box was cleared and the wizard then cancelled, so the setting is stored on Cancel too.
    EXPECT_EQ(puzzletypes::ReadOpenWizardSetting(), 0) << "the box is written at closing";
    puzzletypes::WriteOpenWizardSetting(1);
    const std::string named = CopyFixture("shell/fifteen.lvm", "named.lvm");
    bool started = false;
    bool wizardAtStart = false;
    // This step should stay unused during the start. If a wizard did come up then, `started` would
    // still be false and the flag would record it.
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        wizardAtStart = !started;
        dialog.EndDialog(ui::IdCancel);
    });
    ProgramRun run({named});
    started = true;
    EXPECT_EQ(run.grid.FilePath().value_or(""), named);
    // File > New uses up the waiting step. Left in the queue, it would not have shown whether a
    // wizard at start could have been noticed at all.
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileNew)) << "File > New takes the step";
    EXPECT_FALSE(wizardAtStart) << "no wizard with a document named";
}

// The across list chosen in the Filling window cannot be read: the grid takes the dictionaries of
// the current puzzle type as stored, not those of a type chosen in the wizard without Save as
// defaults, which leaves the stored current type as it was.
TEST_F(Wizard, AnUnreadableAcrossListGivesWayToTheStoredCurrentTypesDictionaries) {
    using F = FillingPropertiesViewWindows;
    // Each type gets a word list of its own, so the grid's dictionary spec tells which type it
    // came from.
    const std::string typeThreeWords = fill_testing::WordList({"cat", "dog", "emu"}, "type-three");
    const std::string blockedWords = fill_testing::WordList({"ant", "bee", "cow"}, "blocked");
    // No program has run yet, so the types have to be put into the settings before they can be
    // loaded and changed.
    puzzletypes::SeedPuzzleTypes();
    for (const auto& [n, words] : {std::pair(kDefinitionType, typeThreeWords), std::pair(kBlocked, blockedWords)}) {
        NewCrosswordContext type;
        ASSERT_TRUE(puzzletypes::LoadPuzzleType(type, n));
        type.names[NewCrosswordContext::DictionaryKind] = words;
        puzzletypes::SaveContext(type, 2);
    }
    const std::string unreadable = Path("unreadable.kzd");
    std::ofstream(unreadable) << "not a dictionary";
    {
        // The inner scope closes the settings before the program opens and reads them.
        Persist root(Persist::kWrite);
        root.WriteDword("PuzzleType", kDefinitionType);
        root.WriteString("DictionaryList1", unreadable);  // chosen once before, so offered again
    }
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({});
    // Blocked is chosen and accepted without Save as defaults. The two checks after this confirm
    // the split the test needs: the stored type is still Definition Type, while the grid uses the
    // words of Blocked.
    RunWizard(
        run, [](W& wizard) { ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked)); }, ui::IdOk);
    ASSERT_EQ(ReadRootNumber("PuzzleType", -1), kDefinitionType);
    ASSERT_NE(run.grid.DictionaryList(true), nullptr);
    ASSERT_EQ(run.grid.DictionaryList(true)->Spec(), blockedWords);

    // Counted here so that only the box caused by the choice below is judged, whatever was shown
    // earlier.
    const std::size_t before = boxes.Shown().size();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::FillingProperties));
    F& filling = run.View().FillingWindow();
    // The list shows file titles and not paths, so the entry is looked up by its title.
    const int entry = filling.Item(F::kDictionary).FindExact(FileTitle(unreadable));
    ASSERT_GE(entry, 0);
    ASSERT_TRUE(ui::test::Choose(filling, F::kDictionary, entry));
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    const std::string& text = boxes.Shown().back().text;
    EXPECT_TRUE(text.ends_with(": the default dictionaries will be used.")) << text;
    ASSERT_NE(run.grid.DictionaryList(true), nullptr);
    // The grid held the words of Blocked until now, so finding the other list proves that the
    // fallback came from the stored type and did not just leave the grid as it was.
    EXPECT_EQ(run.grid.DictionaryList(true)->Spec(), typeThreeWords);
}

TEST_F(Wizard, HelpShowsTheCurrentPagesTopic) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Click(wizard, kHelpButtonId));
        EXPECT_EQ(ui::Help::Instance().ShownTopic(), "wizard.html#t13550");
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        // F1 has to do what the Help button does, and follow the wizard to its new page.
        ASSERT_TRUE(ui::test::PressKey(wizard, 0, ui::KeyF1));
        EXPECT_EQ(ui::Help::Instance().ShownTopic(), "wizard.html#t13551");
        // The help window belongs to a single shared instance, so it is closed here and does not
        // stay open for later tests.
        ui::Help::Instance().CloseWindow();
    });
}

TEST_F(Wizard, Screenshot) {
    ProgramRun run({});
    RunWizard(run, [](W& wizard) {
        ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
        // The images are meant for the eye; the test itself checks only that they can be taken and
        // written.
        ASSERT_TRUE(ui::test::SavePng(wizard.Grab(), LV_TEST_TMP_DIR + "/new-crossword-wizard.png"));
        ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
        ASSERT_TRUE(ui::test::SavePng(wizard.Grab(), LV_TEST_TMP_DIR + "/new-crossword-wizard-grid.png"));
    });
}
