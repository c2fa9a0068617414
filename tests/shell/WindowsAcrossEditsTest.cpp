// Every window that can stay open or be opened again while the document changes under it: undo and
// redo put back a snapshot, File > Open, Resize and Rotate build the grid anew, and each window must
// then work on the grid it finds. Run under the address sanitizer, a window that kept a light, a
// cell or a dictionary list of the old grid fails here.
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../dictionary/DictionaryTesting.h"
#include "../gridedit/InteractiveScript.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridResizeViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/KillListViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "layout/LayoutCommands.h"
#include "layoutwindows/GridMacroViewWindows.h"
#include "layoutwindows/LayoutViewPropertiesViewWindows.h"
#include "layoutwindows/PrintPreviewWindowLorivane.h"
#include "platform/print/PreviewFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "shell/NewCrosswordWizard.h"
#include "wordsearchwindows/DefinitionFrames.h"
#include "wordsearchwindows/DefinitionViewFrame.h"
#include "wordsearchwindows/QELViewWindows.h"

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using shell_test::ProgramRun;

constexpr const char* kWord = "CROSSWORDPUZZLE";
constexpr int kResize = 660;
constexpr int kRotate = 3740;
constexpr int kUnchModel = 840;
constexpr int kKillList = 1740;
constexpr int kFill = 1700;
constexpr int kToggleInteractiveFilling = 11480;

class WindowsAcrossEdits : public shell_test::SettingsFixture {
public:
    void SetUp() override {
        SettingsFixture::SetUp();
        boxes_ = std::make_unique<ui::test::AnswerMessageBoxes>(std::vector<int>(32, ui::IdNo));
        testing_dictionary::VectorSource source({std::string(kWord) + "|A puzzle of crossing words.\n"});
        definitions_ = Path("definitions.kzd");
        ASSERT_TRUE(testing_dictionary::BuildDictionary(source, definitions_));
        words_ = fill_testing::WordList({"crosswordpuzzle", "abcdefghijklmno", "cat", "cart"}, "words");
        other_ = CopyFixture("shell/fifteen.lvm", "other.lvm");
        run_ = std::make_unique<ProgramRun>(std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        Frame().Resize(800, 700);
        ui::PumpWaitingMessages();
        PrepareGrid();
    }
    void TearDown() override {
        run_.reset();
        boxes_.reset();
        SettingsFixture::TearDown();
    }

    LorivaneFrameWindow& Frame() { return run_->Frame(); }
    GridViewWindows& View() { return run_->View(); }
    Grid& TheGrid() { return run_->grid; }
    bool Command(int id) { return ui::test::Command(Frame(), id); }

    // The word list and the definitions a freshly opened crossword works with.
    void PrepareGrid() {
        View().SetDictionaries(nullptr, true, words_);
        View().WordSearchProfile().SetDefinitionDictionaries(definitions_);
    }
    // The first across light, current from its first cell by the keys.
    void SelectFirstAcross() {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
        ASSERT_EQ(View().SelectedLights().size(), 1u);
    }
    void TypeWord() {
        SelectFirstAcross();
        for (const char* c = kWord; *c != '\0'; ++c) ASSERT_TRUE(ui::test::PressKeyIn(View(), *c));
    }

    // The edits that take the grid from under the windows, each through the frame as the menus give it.
    void EditUndoAndRedo() {
        SelectFirstAcross();
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'Q'));
        ASSERT_EQ(TheGrid().UndoDescription(), "Light Typing");
        ASSERT_TRUE(Command(shellcmd::Undo));
        ASSERT_TRUE(Command(shellcmd::Redo));
        EXPECT_EQ(TheGrid().CellAt(0, 0)->GetDisplayText(), "Q");
    }
    void OpenOther() {
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = other_;
            return true;
        });
        ASSERT_TRUE(Command(shellcmd::FileOpen));
        ASSERT_EQ(TheGrid().FilePath().value_or(""), other_);
        PrepareGrid();
    }
    // On the first cell. The opened crossword selects it, or its first light while the Light window
    // is shown; the resize wants a cell, so the setter's start is taken back to the first cell then.
    void AddAColumn() {
        if (View().SelectedCells().empty()) View().SelectFirstCell();
        ASSERT_EQ(View().SelectedCells().size(), 1u);
        ui::test::WhenModal([](ui::Dialog& d) {
            ASSERT_TRUE(ui::test::Click(d, GridResizeViewWindows::kAddRight));
            ASSERT_TRUE(ui::test::Type(d, GridResizeViewWindows::kColumnCount, "1"));
            ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
        });
        ASSERT_TRUE(Command(kResize));
        EXPECT_GT(TheGrid().Width(), 15);
        resizedWidth_ = TheGrid().Width();
    }
    void Rotate() {
        ASSERT_TRUE(Command(kRotate));
        EXPECT_EQ(TheGrid().UndoDescription(), "Rotate Grid");
    }

    int ResizedWidth() const { return resizedWidth_; }

    // A copy of the fixture crossword that names its own dictionary.
    std::string CrosswordNaming(const std::string& name, const std::string& dictionary) const {
        std::string text = shell_test::ReadWhole(std::string(LV_FIXTURES_DIR) + "/shell/fifteen.lvm");
        const std::string grid = "[Grid 15 15]\n";
        const std::size_t at = text.find(grid);
        if (at != std::string::npos) text.insert(at + grid.size(), "Dictionary=" + dictionary + "\n");
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

private:
    std::unique_ptr<ProgramRun> run_;
    std::string definitions_;
    std::string words_;
    std::string other_;
    int resizedWidth_ = 0;
    // Opening asks whether to save the changed crossword: no.
    std::unique_ptr<ui::test::AnswerMessageBoxes> boxes_;
};

using Step = std::function<void(WindowsAcrossEdits&)>;

struct WindowCase {
    const char* name;
    Step open;  // through the frame's command, as the menu gives it; a modal window is used and closed
    Step use;   // on the window the command shows again
};

Step Opens(int command) {
    return [command](WindowsAcrossEdits& f) { ASSERT_TRUE(f.Command(command)) << command; };
}

// The commands that change the document from the layout: the layout, its properties and fields.
void OpenLayoutWindows(WindowsAcrossEdits& f) {
    ASSERT_TRUE(f.Command(shellcmd::ViewPuzzleLayout));
    ASSERT_TRUE(f.Command(layoutcmd::Properties));
    ASSERT_TRUE(f.Command(shellcmd::FieldProperties));
}

const WindowCase kWindows[] = {
    {"Light", Opens(gridcmd::LightProperties),
     [](WindowsAcrossEdits& f) {
         f.SelectFirstAcross();
         LightPropertiesViewWindows& window = f.View().LightWindow();
         ASSERT_TRUE(ui::test::Type(window, LightPropertiesViewWindows::kComment, "note"));
         EXPECT_EQ(f.View().SelectedLights().front()->Comment().value_or(""), "note");
     }},
    {"Cell", Opens(gridcmd::CellProperties),
     [](WindowsAcrossEdits& f) {
         // Opened with the across light selected, the window selected the grid's first cell.
         ASSERT_EQ(f.View().SelectedCells().size(), 1u);
         CellPropertiesViewWindows& window = f.View().CellWindow();
         ASSERT_TRUE(ui::test::Click(window, CellPropertiesViewWindows::kOwnText));
         EXPECT_EQ(f.TheGrid().UndoDescription(), "Cell Property Change");
     }},
    {"Grid Properties", Opens(gridcmd::GridProperties),
     [](WindowsAcrossEdits& f) {
         GridPropertiesViewWindows& window = f.View().AppearanceWindow();
         ASSERT_TRUE(ui::test::Click(window, GridPropertiesViewWindows::kOwnCellWidth));
         EXPECT_EQ(f.TheGrid().UndoDescription(), "Grid Property Change");
     }},
    {"View Properties", Opens(gridcmd::ViewProperties),
     [](WindowsAcrossEdits& f) {
         ViewPropertiesViewWindows& window = f.View().ViewWindow();
         ASSERT_TRUE(ui::test::Click(window, ViewPropertiesViewWindows::kArrowsAlways));
         EXPECT_TRUE(window.IsViewShown());
     }},
    {"Statistics", Opens(gridcmd::Statistics),
     [](WindowsAcrossEdits& f) {
         GridStatisticsViewWindows& window = f.View().StatisticsWindow();
         EXPECT_EQ(window.Item(GridStatisticsViewWindows::kLights).Text(), std::to_string(f.TheGrid().Lights().size()));
     }},
    {"Unch Model",
     [](WindowsAcrossEdits& f) {
         ui::test::WhenModal([](ui::Dialog& d) { ASSERT_TRUE(ui::test::Click(d, ui::IdOk)); });
         ASSERT_TRUE(f.Command(kUnchModel));
     },
     [](WindowsAcrossEdits&) {}},
    {"Filling", Opens(gridcmd::FillingProperties),
     [](WindowsAcrossEdits& f) {
         FillingPropertiesViewWindows& window = f.View().FillingWindow();
         ASSERT_TRUE(ui::test::Click(window, FillingPropertiesViewWindows::kInteractive));
         EXPECT_EQ(f.TheGrid().UndoDescription(), "Filling Property Change");
     }},
    {"Interactive Filling",
     [](WindowsAcrossEdits& f) {
         GridViewWindows& view = f.View();
         if (f.TheGrid().SettingValue(GridSetting::StartManual) == 0) {
             ASSERT_TRUE(f.Command(kToggleInteractiveFilling));
         }
         gridedit_test::InteractiveScript script;
         bool shown = false;
         script.Play(view.GetInteractiveFillingWindow(), {[&](RunningPropertiesViewWindows& window) {
                         shown = window.IsVisible();
                         ui::test::Click(window, RunningPropertiesViewWindows::kAbandon);
                     }});
         ASSERT_TRUE(f.Command(kFill));
         EXPECT_TRUE(shown);
         EXPECT_FALSE(view.IsFilling());
     },
     [](WindowsAcrossEdits&) {}},
    {"Word Search", Opens(gridcmd::WordSearch),
     [](WindowsAcrossEdits& f) {
         QELViewWindows& window = f.View().WordSearchWindow();
         ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*"));
         ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
         EXPECT_EQ(window.Search().Message(), "3 results found");
     }},
    {"definition frame",
     [](WindowsAcrossEdits& f) {
         f.TypeWord();
         ASSERT_TRUE(f.Command(gridcmd::Lookup));
         DefinitionFrames& frames = f.Frame().DefinitionWindows();
         ASSERT_EQ(frames.Count(), 1);
         EXPECT_TRUE(frames.Frame(0).IsVisible());
     },
     [](WindowsAcrossEdits& f) {
         DefinitionFrames& frames = f.Frame().DefinitionWindows();
         ASSERT_EQ(frames.Count(), 1);
         EXPECT_NE(frames.Frame(0).Text().find(" - Definition [1]"), std::string::npos) << frames.Frame(0).Text();
     }},
    {"Clue Workshop", Opens(gridcmd::ClueWorkshop),
     [](WindowsAcrossEdits& f) {
         WordplayViewWindows& window = f.View().ClueWorkshopWindow();
         ASSERT_TRUE(ui::test::Type(window, WordplayViewWindows::kAnswer, "cat"));
         ASSERT_TRUE(ui::test::Click(window, WordplayViewWindows::kStart));
         EXPECT_TRUE(window.IsViewShown());
     }},
    {"Kill List",
     [](WindowsAcrossEdits& f) {
         ui::test::WhenModal([](ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, KillListViewWindows::kAdditions, "CART"));
             ASSERT_TRUE(ui::test::Click(d, KillListViewWindows::kAdd));
             ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
         });
         ASSERT_TRUE(f.Command(kKillList));
     },
     [](WindowsAcrossEdits&) {}},
    {"layout view and its windows",
     [](WindowsAcrossEdits& f) {
         OpenLayoutWindows(f);
         ASSERT_TRUE(f.Command(shellcmd::ViewGrid));
     },
     [](WindowsAcrossEdits& f) {
         // The layout's windows belong to the layout: they show again with it.
         ASSERT_TRUE(f.Command(shellcmd::ViewPuzzleLayout));
         auto* properties = dynamic_cast<LayoutViewPropertiesViewWindows*>(
             f.Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false));
         ASSERT_NE(properties, nullptr);
         ASSERT_TRUE(ui::test::Click(*properties, LayoutViewPropertiesViewWindows::kZoom75));
         auto* fields =
             dynamic_cast<GridMacroViewWindows*>(f.Frame().GetToolWindow(LorivaneFrameWindow::FieldsSlot, false));
         ASSERT_NE(fields, nullptr);
         ASSERT_TRUE(ui::test::Type(*fields, GridMacroViewWindows::kName, "Setter"));
         ASSERT_TRUE(ui::test::Click(*fields, GridMacroViewWindows::kAdd));
         ASSERT_TRUE(f.Command(shellcmd::Undo));
         ASSERT_TRUE(f.Command(shellcmd::ViewGrid));
     }},
    {"Print Preview",
     [](WindowsAcrossEdits& f) {
         bool shown = false;
         print::PreviewFrame::WhenModal([&](print::PreviewFrame& frame) {
             auto& preview = static_cast<PrintPreviewWindow&>(frame);
             shown = preview.IsVisible();
             preview.ClickButton(PrintPreviewWindowLorivane::kNextPage);
             preview.Close();
         });
         ASSERT_TRUE(f.Command(shellcmd::PrintPreview));
         EXPECT_TRUE(shown);
     },
     [](WindowsAcrossEdits&) {}},
};

TEST_F(WindowsAcrossEdits, EachWindowWorksOnTheGridAfterUndoRedoOpenResizeAndRotate) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        if (&c != &kWindows[0]) {
            TearDown();
            SetUp();
        }
        SelectFirstAcross();
        c.open(*this);
        EditUndoAndRedo();
        OpenOther();
        AddAColumn();
        Rotate();
        SelectFirstAcross();
        c.open(*this);
        c.use(*this);
        EXPECT_EQ(TheGrid().Height(), ResizedWidth()) << "rotated after columns were added";
    }
}

// What a search typed into the Word Search window goes through: its dictionaries, and the words
// its panes show.
struct Searched {
    std::string dictionaries;
    std::vector<std::string> words;
};

Searched SearchFromThePatternBox(QELViewWindows& window, const std::string& pattern) {
    Searched searched;
    EXPECT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, pattern));
    EXPECT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    if (window.Search().Dictionaries() != nullptr) searched.dictionaries = window.Search().Dictionaries()->Spec();
    for (int pane = 0; pane < window.PaneCount(); ++pane) {
        const MatchList& list = window.PaneList(pane).List();
        for (int i = 0; i < list.GetCount(); ++i) searched.words.emplace_back(list.GetEntry(i)->Key());
    }
    std::sort(searched.words.begin(), searched.words.end());
    return searched;
}

// The Word Search window left open, with no light selected, searches the dictionaries of each
// crossword that takes the place of the one it was opened on: a new one from the wizard, one
// opened by File > Open, and one opened again from the recent files.
TEST_F(WindowsAcrossEdits, WordSearchTakesTheDictionariesOfEachCrosswordThatReplacesTheOpenOne) {
    // The wizard makes the new type's clue database in the documents folder: the test's own.
    ::setenv("XDG_DOCUMENTS_DIR", folder_.c_str(), 1);
    const std::string catAndCot = fill_testing::WordList({"cat", "cot"}, "first");
    const std::string cutAndCart = fill_testing::WordList({"cut", "cart"}, "second");
    const std::string first = CrosswordNaming("first.lvm", catAndCot);
    const std::string second = CrosswordNaming("second.lvm", cutAndCart);
    const std::string pattern = "cat|cot|cut|cart";
    ASSERT_TRUE(Command(gridcmd::WordSearch));
    QELViewWindows& window = View().WordSearchWindow();
    ASSERT_TRUE(window.IsViewShown());
    EXPECT_EQ(SearchFromThePatternBox(window, pattern).words, (std::vector<std::string>{"cart", "cat"}));

    ui::test::WhenModal([](ui::Dialog& wizard) {
        constexpr int kBlocked = 1;
        EXPECT_TRUE(ui::test::Choose(wizard, NewCrosswordWizard::kTypeList, kBlocked));
        EXPECT_TRUE(ui::test::Click(wizard, ui::IdOk));
    });
    ASSERT_TRUE(Command(shellcmd::FileNew));
    ASSERT_EQ(Frame().CurrentContext().name, "Blocked");
    ASSERT_TRUE(View().SelectedLights().empty());
    const std::string blocked = TheGrid().DictionaryList(true)->Spec();
    EXPECT_NE(blocked.find("Core English.kzd"), std::string::npos) << blocked;
    EXPECT_EQ(SearchFromThePatternBox(window, pattern).dictionaries, blocked) << "after File > New";

    for (const std::string& path : {second, first}) {
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = path;
            return true;
        });
        ASSERT_TRUE(Command(shellcmd::FileOpen));
        ASSERT_EQ(TheGrid().FilePath().value_or(""), path);
    }
    const Searched opened = SearchFromThePatternBox(window, pattern);
    EXPECT_EQ(opened.dictionaries, catAndCot) << "after File > Open";
    EXPECT_EQ(opened.words, (std::vector<std::string>{"cat", "cot"}));

    ASSERT_TRUE(Command(shellcmd::RecentFirst + 1)) << "the crossword opened before";
    ASSERT_EQ(TheGrid().FilePath().value_or(""), second);
    ASSERT_TRUE(View().SelectedLights().empty());
    const Searched reopened = SearchFromThePatternBox(window, pattern);
    EXPECT_EQ(reopened.dictionaries, cutAndCart) << "after opening a recent file";
    EXPECT_EQ(reopened.words, (std::vector<std::string>{"cart", "cut"}));
}

}  // namespace
