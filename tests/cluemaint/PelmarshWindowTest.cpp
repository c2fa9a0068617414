// Pelmarsh's main window and clue editor, offscreen, on the fixture database: as a user works them.
#include "../FileSizeLimit.h"
#include "../FullFileSystem.h"
#include "../clues/ClueTesting.h"
#include "../persist/SettingsFixture.h"
#include "../platform/ui/SlowFailingOpener.h"
#include "ClueMaintTesting.h"

#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cluemaint/ClueDatabaseForm.h"
#include "cluemaint/ClueEditor.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"

using namespace testing_clues;
using namespace cluemaint;

namespace {

// The names in the database's folder, sorted.
std::vector<std::string> NamesBeside(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class PelmarshWindowTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ui::test::EnsureApplication();
        Start();
    }
    void TearDown() override {
        Stop();
        SettingsFixture::TearDown();
    }

    void Start() {
        form_ = std::make_unique<TClueDatabaseForm>();
        editor_ = std::make_unique<TClueEditor>(*form_);
        form_->SetEditor(editor_.get());
        form_->ShowPlaced();
    }
    void Stop() {
        editor_.reset();
        form_.reset();
    }

    ui::Dialog& Client() { return form_->Client(); }
    ui::Control List() { return Client().Item(ClueGrid); }
    ClueDatabaseModel& Model() { return form_->Model(); }

    int RowOf(const std::string& clue) {
        for (int i = 0; i < Model().RowCount(); ++i) {
            if (Model().ColumnText(i, ColumnClue) == clue) return i;
        }
        ADD_FAILURE() << "no row " << clue;
        return -1;
    }
    std::string Shown(int row, int kind) {
        const ColumnLayout layout = form_->CurrentLayout();
        for (int position = 0; position < ClueColumnKinds; ++position) {
            if (layout.kinds[position] == kind) return List().RowText(row, List().ColumnOrder()[position]);
        }
        return {};
    }

    // A click on each shown column's header sorts the list by that column.
    void SortByEachShownHeader() {
        const ColumnLayout layout = form_->CurrentLayout();
        for (int position = 0; position < ClueColumnKinds; ++position) {
            const int column = List().ColumnOrder()[position];
            if (List().ColumnWidth(column) == 0) continue;
            ASSERT_TRUE(ui::test::ClickColumn(Client(), ClueGrid, column)) << position;
            EXPECT_EQ(Model().SortKind(), layout.kinds[position]) << position;
        }
    }

    // Add, with the main window moved away from the screen's corner, shows the clue editor centred
    // on the main window.
    void AddOpensTheEditorCentredOnTheMainWindow() {
        form_->Move(ui::Rect::FromSize(150, 90, 620, 470));
        ASSERT_TRUE(ui::test::Command(*form_, ClueAdd));
        ASSERT_TRUE(editor_->IsVisible());
        const ui::Rect main = form_->WindowRect();
        const ui::Rect editor = editor_->WindowRect();
        constexpr int kRounding = 2;
        EXPECT_NEAR(editor.left + editor.Width() / 2, main.left + main.Width() / 2, kRounding)
            << editor.left << "," << editor.top << " over " << main.left << "," << main.top;
        EXPECT_NEAR(editor.top + editor.Height() / 2, main.top + main.Height() / 2, kRounding);
    }

    void SearchFor(const std::string& answer) {
        ASSERT_TRUE(ui::test::Type(Client(), AnswerBox, answer));
        ASSERT_TRUE(ui::test::PressKey(Client(), AnswerBox, ui::KeyReturn));
    }

    // Delete and Ctrl+S where the system refuses the save: the box names the database and the reason,
    // the database keeps its bytes and nothing is left beside it, and the deletion waits for the save
    // that succeeds once the system takes it.
    // The box names the database and the cause in the program's words, SQLite's after.
    void RefusedSaveKeepsTheDatabaseAndTheChange(const std::string& path, const std::function<void()>& refuse,
                                                 const std::function<void()>& allow, const std::string& cause) {
        const std::vector<unsigned char> before = ReadBytes(path);
        const std::vector<std::string> beside = NamesBeside(path);
        ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, RowOf("Bird")));
        ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, ui::KeyDelete));
        {
            ui::test::AnswerMessageBoxes boxes({ui::IdOk});
            refuse();
            ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'S', ui::ControlHeld));
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
            EXPECT_EQ(boxes.Shown()[0].text.rfind(path + "\n\n", 0), 0u) << boxes.Shown()[0].text;
            EXPECT_NE(boxes.Shown()[0].text.find("The changes couldn't be saved to this clue database (" + cause +
                                                 "; SQLite says: "),
                      std::string::npos)
                << boxes.Shown()[0].text;
        }
        EXPECT_TRUE(ReadBytes(path) == before) << "the database changed";
        EXPECT_EQ(NamesBeside(path), beside);
        EXPECT_EQ(form_->Text(), "clues.lvc [Save Required] - Pelmarsh");
        allow();
        ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'S', ui::ControlHeld));
        EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");
        EXPECT_EQ(Sqlite3(path, "select count(*) from clue where entryClue='Bird'"), "0\n");
    }

    std::string folder_ = MakeTestFolder();
    std::string path_ = MakeFixtureDatabase(folder_ + "/clues.lvc");
    std::unique_ptr<TClueDatabaseForm> form_;
    std::unique_ptr<TClueEditor> editor_;
};

TEST_F(PelmarshWindowTest, HelpShowsPelmarshsOwnPagesForTheMenusAndTheEditor) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    ASSERT_TRUE(ui::test::Command(*form_, HelpContents));
    EXPECT_EQ(help.ShownTopic(), "pelmarsh.html");
    ASSERT_TRUE(form_->HighlightMenuItem(FileOpen));
    ASSERT_TRUE(ui::test::PressMenuKey(*form_, ui::KeyF1));
    EXPECT_EQ(help.ShownTopic(), "pelmarsh-window.html#t110");
    editor_->Edit({}, true);
    ASSERT_TRUE(ui::test::PressKey(*editor_, 0, ui::KeyF1));
    EXPECT_EQ(help.ShownTopic(), "pelmarsh-editor.html#t101");
    help.CloseWindow();
    help.SetBook(ui::Help::LorivaneBook);
}

// Email Support and Online Help hand their address to the desktop's opener without waiting; when
// no program takes it, a box says so whenever the opener ends and names where to turn instead.
// Online Help opens Pelmarsh's own help pages, at their contents.
TEST_F(PelmarshWindowTest, EmailSupportAndOnlineHelpTellWhenNoProgramTakesThem) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const ui_test::SlowFailingOpener opener(folder_);
    const struct {
        char letter;
        std::string handed;
        std::string named;
    } cases[] = {
        {'E', "mailto:support@lorivane.example?subject=Lorivane%20Support%20Request", "support@lorivane.example"},
        {'O', "file://" + help.Folder() + "/pelmarsh.html", help.Folder()}};
    std::string handed;
    for (const auto& c : cases) {
        const std::size_t before = boxes.Shown().size();
        ASSERT_TRUE(ui::test::PressKeyIn(*form_, 'H', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(*form_, c.letter));
        EXPECT_EQ(boxes.Shown().size(), before) << "the opener is still running: " << c.letter;
        ASSERT_TRUE(ui_test::WaitForBoxes(boxes, before + 1)) << c.letter;
        EXPECT_EQ(boxes.Shown().back().caption, "Pelmarsh Help");
        EXPECT_NE(boxes.Shown().back().text.find(c.named), std::string::npos) << boxes.Shown().back().text;
        handed += c.handed + "\n";
    }
    EXPECT_EQ(opener.Handed(), handed);
    help.SetBook(ui::Help::LorivaneBook);
}

// Each title of the menu bar, clicked open, says on the status bar what its menu is for; the
// status comes back once the menus are left (Escape closes the menu, a second leaves the bar).
TEST_F(PelmarshWindowTest, EachMenuTitleShowsItsHintOnTheStatusBar) {
    form_->FormCreate({path_});
    const std::string status = form_->StatusText(0);
    const char* const hints[] = {"Perform database actions", "Perform clue actions", "Import clues", "Export clues",
                                 "Get help"};
    for (int title = 0; title < static_cast<int>(std::size(hints)); ++title) {
        ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, title)) << title;
        EXPECT_EQ(form_->StatusText(0), hints[title]);
        ASSERT_TRUE(ui::test::PressMenuKey(*form_, ui::KeyEscape)) << title;
        ASSERT_TRUE(ui::test::PressKeyInFocus(*form_, ui::KeyEscape)) << title;
        ui::PumpWaitingMessages();
        EXPECT_EQ(form_->StatusText(0), status) << title;
    }
}

// Every command of the menu bar, read from the menus themselves (the recent databases included),
// shows a hint on the status bar while it is highlighted (Compact, which has none of its own, the
// hint before it).
TEST_F(PelmarshWindowTest, EveryMenuCommandShowsAHintWhileHighlighted) {
    form_->FormCreate({path_});
    ui::Menu& bar = form_->MenuBar();
    int commands = 0;
    for (int title = 0; title < bar.ItemCount(); ++title) {
        ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, title)) << title;
        const ui::Menu& menu = *bar.SubMenuAt(title);
        for (int at = 0; at < menu.ItemCount(); ++at) {
            const int id = menu.IdAt(at);
            if (menu.IsSeparatorAt(at) || id == 0) continue;
            ++commands;
            ASSERT_TRUE(form_->HighlightMenuItem(id)) << menu.TextAt(at);
            EXPECT_FALSE(form_->StatusText(0).empty()) << menu.TextAt(at);
        }
        ASSERT_TRUE(ui::test::PressMenuKey(*form_, ui::KeyEscape)) << title;
        ASSERT_TRUE(ui::test::PressKeyInFocus(*form_, ui::KeyEscape)) << title;
    }
    EXPECT_GT(commands, bar.ItemCount()) << "the walk found the menus' items";
}

// Compact has no hint of its own: highlighted, it leaves the status bar showing what it showed.
TEST_F(PelmarshWindowTest, CompactLeavesTheStatusBarAsItWas) {
    form_->FormCreate({path_});
    ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, 0));
    ASSERT_TRUE(form_->HighlightMenuItem(FileSave));
    const std::string saveHint = form_->StatusText(0);
    EXPECT_EQ(saveHint, "Save all clue changes to the Lorivane Clue Database");
    ASSERT_TRUE(form_->HighlightMenuItem(FileCompact));
    EXPECT_EQ(form_->StatusText(0), saveHint);
    ASSERT_TRUE(ui::test::PressMenuKey(*form_, ui::KeyEscape));
    ASSERT_TRUE(ui::test::PressKeyInFocus(*form_, ui::KeyEscape));
}

// The list's menu, opened by a right click on a row, shows Open, what a double click does, in bold,
// and F1 while it is open shows the menu's own topic.
TEST_F(PelmarshWindowTest, TheListsMenuShowsOpenInBoldAndF1ShowsItsTopic) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    form_->FormCreate({path_});
    SearchFor("*");
    ASSERT_GT(List().RowCount(), 0);
    std::vector<ui::test::ShownMenuItem> shown;
    std::string topic;
    {
        ui::test::AtEachPass open([&] {
            if (!shown.empty()) return;
            shown = ui::test::OpenMenuItems();
            if (shown.empty()) return;
            ui::test::PressMenuKey(*form_, ui::KeyF1);
            topic = help.ShownTopic();
            ui::test::PressMenuKey(*form_, ui::KeyEscape);
        });
        const ui::Rect row = List().RowRect(0);
        ASSERT_TRUE(ui::test::RightClick(Client(), ClueGrid, ui::Point{row.left + 10, (row.top + row.bottom) / 2}));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, "Open");
    EXPECT_TRUE(shown.front().bold);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_FALSE(shown[i].bold) << shown[i].text;
    EXPECT_EQ(topic, "pelmarsh-window.html#t111");
    help.CloseWindow();
    help.SetBook(ui::Help::LorivaneBook);
}

// The list's menu, walked with the arrow keys, shows each item's hint on the status bar as the Clue
// menu does, except Crossword Info, which has none and leaves the bar alone; the status comes back
// once the menu closes.
TEST_F(PelmarshWindowTest, TheListsMenuShowsTheClueMenusHintsWhileItsItemsAreHighlighted) {
    form_->FormCreate({path_});
    SearchFor("*");
    ASSERT_GT(List().RowCount(), 0);
    const std::string status = form_->StatusText(0);
    std::vector<std::string> hints;
    std::size_t items = 0;
    {
        ui::test::AtEachPass walk([&] {
            if (!ui::test::PopupMenuOpen()) return;
            if (items == 0) items = ui::test::OpenMenuItems().size();
            if (hints.size() == items) {
                ui::test::PressMenuKey(*form_, ui::KeyEscape);
                return;
            }
            ui::test::PressMenuKey(*form_, ui::KeyDown);
            hints.push_back(form_->StatusText(0));
        });
        const ui::Rect row = List().RowRect(0);
        ASSERT_TRUE(ui::test::RightClick(Client(), ClueGrid, ui::Point{row.left + 10, (row.top + row.bottom) / 2}));
    }
    const std::vector<std::string> expected = {
        "View or update the selected clues",
        "Start adding new clues",
        "Mark the selected clues for deletion",
        "Select all the clues",
        "Select all the clues",
        "Open the crossword containing the selected clues in Lorivane",
    };
    EXPECT_EQ(hints, expected);
    EXPECT_EQ(form_->StatusText(0), status);
}

// F1 in the text box menu's Insert Special Character submenu, with the main window behind, shows
// the menu's own topic and not the main window's menus.
TEST_F(PelmarshWindowTest, F1InTheSpecialCharacterSubmenuShowsTheTextMenusTopic) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    form_->FormCreate({path_});
    editor_->Edit({}, true);
    const std::vector<int> keys = {ui::KeyDown, ui::KeyRight, ui::KeyF1};
    std::size_t pressed = 0;
    std::string topic;
    {
        ui::test::AtEachPass press([&] {
            if (!ui::test::PopupMenuOpen()) return;
            ui::test::PressMenuKey(*editor_, pressed < keys.size() ? keys[pressed++] : ui::KeyEscape);
            if (pressed == keys.size() && topic.empty()) topic = help.ShownTopic();
        });
        ASSERT_TRUE(ui::test::RightClick(*editor_, TClueEditor::ClueBox, ui::Point{10, 10}));
    }
    EXPECT_EQ(pressed, keys.size());
    EXPECT_EQ(topic, "pelmarsh-editor.html#t112");
    help.CloseWindow();
    help.SetBook(ui::Help::LorivaneBook);
}

// Over a maximised main window, help asked for in a dialog or from the Help menu opens on top and
// within the work area, and it takes clicks and its close button while the dialog is open.
TEST_F(PelmarshWindowTest, HelpOpensOnTopWithinTheScreenOverAMaximisedWindow) {
    Stop();
    {
        Persist settings(Persist::kWrite);
        for (const auto& [name, value] :
             {std::pair{"Left", "30"}, {"Top", "40"}, {"Width", "500"}, {"Height", "300"}, {"Maximized", "1"}})
            settings.WriteString(std::string("ClueDatabaseForm") + name, value);
    }
    Start();
    ASSERT_TRUE(form_->IsZoomed());
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    ui::test::HelpWindowState fromDialog;
    std::string linked;
    std::string afterClose = "not closed";
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::PressKey(dialog, 0, ui::KeyF1);
        fromDialog = ui::test::HelpWindowNow();
        if (ui::test::ClickHelpLink("Contents")) linked = help.ShownTopic();
        if (ui::test::CloseHelpWindow()) afterClose = help.ShownTopic();
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(*form_, HelpAbout));
    EXPECT_TRUE(fromDialog.shown);
    EXPECT_TRUE(fromDialog.active);
    EXPECT_TRUE(fromDialog.onScreen);
    EXPECT_EQ(linked, "pelmarsh.html");
    EXPECT_EQ(afterClose, "");
    ASSERT_TRUE(ui::test::Command(*form_, HelpContents));
    const ui::test::HelpWindowState contents = ui::test::HelpWindowNow();
    EXPECT_TRUE(contents.active);
    EXPECT_TRUE(contents.onScreen);
    help.CloseWindow();
    help.SetBook(ui::Help::LorivaneBook);
}

TEST_F(PelmarshWindowTest, StartedWithAnAnswerItSearchesAtOnce) {
    EXPECT_EQ(form_->Text(), "Pelmarsh");
    EXPECT_FALSE(List().IsVisible());
    form_->FormCreate({path_, "c.t"});
    EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");
    EXPECT_TRUE(List().IsVisible());
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_EQ(form_->StatusText(0), "2 clues found");
    EXPECT_EQ(List().SelectedItems(), std::vector<int>{0});
    EXPECT_EQ(Shown(0, ColumnAnswer), "cat");
    EXPECT_EQ(Shown(0, ColumnTitle), "Morning");
    SearchFor("*");
    EXPECT_EQ(List().RowCount(), 5);
}

TEST_F(PelmarshWindowTest, EditsAddsDeletesAndSavesExactlyTheChanges) {
    form_->FormCreate({path_});
    SearchFor("*");
    ASSERT_EQ(List().RowCount(), 5);

    // Edit a clue: bold, and its explanation.
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, RowOf("Pet")));
    ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, ui::KeyReturn));
    ASSERT_TRUE(editor_->IsVisible());
    EXPECT_FALSE(form_->IsEnabled());
    EXPECT_EQ(editor_->Text(), "cat - Clue Editor");
    ui::RichEdit(editor_->Item(TClueEditor::ClueBox)).SetSelection(0, 3);
    ASSERT_TRUE(ui::test::PressKey(*editor_, TClueEditor::ClueBox, 'B', ui::ControlHeld));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ExplanationBox, "Domestic animal"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
    EXPECT_TRUE(form_->IsEnabled());
    EXPECT_EQ(Shown(RowOf("Pet"), ColumnAction), "Update");
    EXPECT_EQ(form_->Text(), "clues.lvc [Save Required] - Pelmarsh");

    // Add one.
    ASSERT_TRUE(ui::test::Command(*form_, ClueAdd));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::AnswerBox, "Yak"));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ClueBox, "Ox"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
    ASSERT_TRUE(ui::test::Command(*form_, ClueAdd));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::AnswerBox, "Gnat"));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ClueBox, "Midge"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
    ASSERT_EQ(List().RowCount(), 7);

    // Delete a stored one and a new one.
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, RowOf("Bird")));
    ASSERT_TRUE(ui::test::ChooseMore(Client(), ClueGrid, RowOf("Midge")));
    ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, ui::KeyDelete));
    EXPECT_EQ(List().RowCount(), 6);
    EXPECT_EQ(form_->StatusText(0), "2 clues marked for deletion");

    ASSERT_TRUE(ui::test::Command(*form_, FileSave));
    EXPECT_EQ(form_->StatusText(0), "Changes saved to the database");
    EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");

    // Reopened from the recent list, the database holds exactly the changes.
    form_->UpdateMenuStates();
    const ui::Menu& file = *form_->MenuBar().SubMenuAt(0);
    ASSERT_GE(file.PositionOf(FirstRecentDatabase), 0);
    EXPECT_EQ(file.TextAt(file.PositionOf(FirstRecentDatabase)), "&1 " + path_);
    ASSERT_TRUE(ui::test::Command(*form_, FirstRecentDatabase));
    EXPECT_EQ(List().RowCount(), 0);
    SearchFor("*");
    ASSERT_EQ(List().RowCount(), 5);
    const std::vector<std::string> stored =
        RunSql(path_,
               "select entryLetters,entryClue like '{\\rtf1%\\b %Pet%',entryNotes like '%Domestic animal%',"
               "entryCrosswordId from clue order by entryLetters,entryClue");
    EXPECT_EQ(stored, (std::vector<std::string>{"CAT|0|0|2", "CAT|1|1|1", "DOG|0|0|1", "GNU|0|0|2", "YAK|0|0|0"}));
    EXPECT_EQ(Sqlite3(path_, "select entryFull from clue where entryLetters='YAK'"), "Yak\n");
    EXPECT_EQ(Sqlite3(path_, "select count(*) from clue where entryClue in ('Bird','Midge')"), "0\n");
    EXPECT_EQ(Sqlite3(path_, "pragma integrity_check"), "ok\n");
}

TEST_F(PelmarshWindowTest, ASaveRefusedByAFileSizeLimitKeepsTheDatabaseAndTheChange) {
    form_->FormCreate({path_});
    SearchFor("*");
    std::optional<FileSizeLimit> limit;
    RefusedSaveKeepsTheDatabaseAndTheChange(
        path_, [&] { limit.emplace(1); }, [&] { limit.reset(); },
        "the file would grow past the size limit the system sets for this program");
}

TEST_F(PelmarshWindowTest, ASaveOnAFullDiskKeepsTheDatabaseAndTheChange) {
    FullFileSystem disk(folder_ + "/disk", {path_});
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    const std::string path = disk / "clues.lvc";
    form_->FormCreate({path});
    SearchFor("*");
    RefusedSaveKeepsTheDatabaseAndTheChange(
        path, [] {}, [&] { disk.Empty(); }, "the disk is full");
}

TEST_F(PelmarshWindowTest, AReadOnlyDatabaseRefusesChangesAndStaysByteIdentical) {
    const std::vector<unsigned char> before = ReadBytes(path_);
    ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind, ui::FileRequest& request) {
        EXPECT_TRUE(request.showReadOnly);
        request.readOnly = true;
        request.path = path_;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileOpen));
    EXPECT_EQ(form_->Text(), "clues.lvc (Read-Only) - Pelmarsh");
    SearchFor("*");
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, 0));
    EXPECT_FALSE(ui::test::Command(*form_, ClueAdd));
    EXPECT_FALSE(ui::test::Command(*form_, ClueOpen));
    EXPECT_FALSE(ui::test::PressKey(Client(), ClueGrid, ui::KeyDelete) && Model().Modified());

    // A change handed in as the editor would hand it.
    KZDatabaseList::ClueRow row;
    row.entryComment = "changed";
    form_->ApplyRows(row, false, EditComment);
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ASSERT_TRUE(ui::test::Command(*form_, FileSave));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, path_ +
                                         "\n\nThe changes couldn't be saved to this clue database (no write access "
                                         "to database). Those not saved are still marked in the list.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
    EXPECT_TRUE(Model().Modified());
    Stop();
    EXPECT_EQ(ReadBytes(path_), before);
}

// A database opened read-only greys the imports, while Database Info and Compact stay offered: the
// compacting is tried, and the database's refusal is what it reports.
TEST_F(PelmarshWindowTest, AReadOnlyDatabaseGreysTheImportsButOffersCompact) {
    const auto offered = [&](int title) {
        std::map<std::string, bool> enabled;
        EXPECT_TRUE(ui::test::ClickMenuTitle(*form_, title));
        for (const ui::test::ShownMenuItem& item : ui::test::OpenMenuItems()) enabled[item.text] = item.enabled;
        EXPECT_TRUE(ui::test::PressMenuKey(*form_, ui::KeyEscape));
        EXPECT_TRUE(ui::test::PressKeyInFocus(*form_, ui::KeyEscape));
        return enabled;
    };
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "read-write");
        Stop();
        ::chmod(path_.c_str(), readOnly ? 0444 : 0644);
        Start();
        form_->FormCreate({path_});
        std::map<std::string, bool> file = offered(0);
        EXPECT_TRUE(file["Compact"]);
        EXPECT_TRUE(file["&Database Info..."]);
        for (const auto& [text, enabled] : offered(2)) EXPECT_EQ(enabled, !readOnly) << text;
    }
    ::chmod(path_.c_str(), 0644);
}

TEST_F(PelmarshWindowTest, AFileWithoutWritePermissionOpensReadOnly) {
    ::chmod(path_.c_str(), 0444);
    form_->FormCreate({path_, "*"});
    EXPECT_EQ(form_->Text(), "clues.lvc (Read-Only) - Pelmarsh");
    EXPECT_FALSE(ui::test::Command(*form_, ClueAdd));
    ::chmod(path_.c_str(), 0644);
}

TEST_F(PelmarshWindowTest, SortingByHeaderClicksShowsTheArrowBothWays) {
    form_->FormCreate({path_, "*"});
    ASSERT_TRUE(ui::test::ClickColumn(Client(), ClueGrid, List().ColumnOrder()[ColumnDate]));
    EXPECT_EQ(Model().SortKind(), ColumnDate);
    EXPECT_TRUE(Model().Ascending());
    EXPECT_EQ(Shown(0, ColumnClue), "Bird");
    ASSERT_TRUE(ui::test::ClickColumn(Client(), ClueGrid, List().ColumnOrder()[ColumnDate]));
    EXPECT_FALSE(Model().Ascending());
    EXPECT_EQ(Shown(0, ColumnAnswer), "gnu");
    ui::test::SavePng(form_->Grab(), std::string(LV_TEST_TMP_DIR) + "/pelmarsh-sorted.png");
}

TEST_F(PelmarshWindowTest, EveryShownColumnsHeaderSortsByItsColumn) {
    form_->FormCreate({path_, "*"});
    SortByEachShownHeader();
}

TEST_F(PelmarshWindowTest, DraggedColumnsAndWidthsComeBackAfterARestart) {
    List().SetColumnOrder({3, 0, 1, 2, 4, 5, 6, 7, 8, 9});
    List().SetColumnWidth(1, 321);
    const ColumnLayout left = form_->CurrentLayout();
    EXPECT_EQ(left.kinds[0], ColumnComment);
    EXPECT_EQ(left.widths[2], 321);
    Stop();
    Start();
    const ColumnLayout back = form_->CurrentLayout();
    EXPECT_EQ(back.kinds, left.kinds);
    EXPECT_EQ(back.widths, left.widths);
    Stop();
    {
        Persist settings(Persist::kWrite);
        settings.WriteInteger("ClueDBColumnType1", ColumnComment);
    }
    Start();
    EXPECT_EQ(form_->CurrentLayout().kinds[0], ColumnAnswer);
    EXPECT_EQ(form_->CurrentLayout().widths[2], 321);
}

TEST_F(PelmarshWindowTest, AMaximisedWindowComesBackMaximisedKeepingItsNormalBounds) {
    Stop();
    {
        Persist settings(Persist::kWrite);
        for (const auto& [name, value] :
             {std::pair{"Left", " 30"}, {"Top", "40"}, {"Width", "500"}, {"Height", "300"}, {"Maximized", "1"}})
            settings.WriteString(std::string("ClueDatabaseForm") + name, value);
    }
    Start();
    EXPECT_TRUE(form_->IsZoomed());
    EXPECT_EQ(form_->GetPlacement().normal, ui::Rect::FromSize(30, 40, 500, 300));
    Stop();
    std::string maximized;
    ASSERT_TRUE(Persist(Persist::kRead).ReadString("ClueDatabaseFormMaximized", maximized));
    EXPECT_EQ(maximized, "1");
}

// A form with no saved place opens centred on the window it belongs to: the clue editor over the
// main window, wherever that stands.
TEST_F(PelmarshWindowTest, TheClueEditorFirstOpensCentredOnTheMainWindow) {
    form_->FormCreate({path_});
    ASSERT_NO_FATAL_FAILURE(AddOpensTheEditorCentredOnTheMainWindow());
    EXPECT_TRUE(ui::test::FrameOnScreen(*editor_));
}

// A session that never opened the clue editor stores no place for it: in the next it still opens
// centred on the main window, not where a window never shown would have stood.
TEST_F(PelmarshWindowTest, TheClueEditorNeverOpenedKeepsOpeningCentredOnTheMainWindow) {
    form_->FormCreate({path_});
    Stop();
    Start();
    form_->FormCreate({path_});
    ASSERT_NO_FATAL_FAILURE(AddOpensTheEditorCentredOnTheMainWindow());
}

TEST_F(PelmarshWindowTest, AHundredThousandRowListAsksOnlyForTheRowsOnScreen) {
    RunSql(path_,
           "insert into clue select 'W' || n, 'Clue ' || n, '', '', 'w', 0, '2020-01-01 00:00:00' from (with "
           "recursive c(n) as (select 1 union all select n + 1 from c where n < 100000) select n from c)");
    int dates = 0;
    Model().SetDateText([&](const CalendarDate&) {
        ++dates;
        return std::string("date");
    });
    form_->FormCreate({path_, "*"});
    ASSERT_EQ(List().RowCount(), 100005);
    dates = 0;
    form_->Grab();
    EXPECT_GT(dates, 0);
    EXPECT_LT(dates, 200);
}

// A search that fails, on a damaged database or on one another program holds, empties the list, and
// the status bar no longer counts the rows it showed; the box says so in the program's words, with
// SQLite's reason after them.
TEST_F(PelmarshWindowTest, AFailedSearchLeavesAnEmptyListAndNothingToOpen) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        const char* reason;
    };
    sqlite3* holder = nullptr;
    const Case cases[] = {
        {"held",
         [&] {
             ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
         },
         "database is locked"},
        {"damaged", [&] { RunSql(path_, "drop table clue"); }, [] {}, "no such table: clue"},
    };
    form_->FormCreate({path_});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchFor("*");
        ASSERT_EQ(form_->StatusText(0), "5 clues found");
        ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, 4));
        c.breakIt();
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        ASSERT_TRUE(ui::test::PressKey(Client(), AnswerBox, ui::KeyReturn));
        c.mendIt();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
        EXPECT_EQ(boxes.Shown()[0].text, path_ + "\n\nThis clue database couldn't be searched (" + c.reason + ").");
        EXPECT_EQ(List().RowCount(), 0);
        EXPECT_EQ(form_->StatusText(0), "The search failed: no clues are shown");
        EXPECT_FALSE(ui::test::Command(*form_, ClueOpen));
        EXPECT_FALSE(ui::test::Command(*form_, ClueOpenCrossword));
    }
}

// A search that waits on a database another program holds has the rows and the count of the search
// before gone from the screen all the while it waits, not only once the box says it failed.
TEST_F(PelmarshWindowTest, ASearchWaitingOnAHeldDatabaseShowsNoneOfTheRowsBefore) {
    form_->FormCreate({path_});
    SearchFor("*");
    ASSERT_EQ(List().RowCount(), 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    std::set<std::pair<int, std::string>> whileWaiting;
    {
        ui::test::AtEachPass look([&] { whileWaiting.insert({List().RowCount(), form_->StatusText(0)}); });
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        ASSERT_TRUE(ui::test::PressKey(Client(), AnswerBox, ui::KeyReturn));
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_FALSE(whileWaiting.empty());
    for (const auto& [rows, status] : whileWaiting) {
        EXPECT_EQ(rows, 0) << status;
        EXPECT_EQ(status.find("found"), std::string::npos) << status;
    }
}

// The clue editor belongs to the main window: brought forward, the main window leaves the editor in
// front of it.
TEST_F(PelmarshWindowTest, TheClueEditorStaysInFrontOfTheMainWindow) {
    form_->FormCreate({path_, "*"});
    ui::test::RecordRaisedWindows raised;
    ASSERT_TRUE(ui::test::Command(*form_, ClueAdd));
    ASSERT_TRUE(editor_->IsVisible());
    form_->BringToTop();
    EXPECT_TRUE(raised.Above(*editor_, *form_));
}

// A save that another program holding the database keeps out says what could not be done and why,
// and keeps the changes marked: once the other program lets go, Ctrl+S saves them.
TEST_F(PelmarshWindowTest, ASaveThatCannotBeMadeSaysSoInItsOwnWordsAndKeepsTheChanges) {
    form_->FormCreate({path_, "*"});
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, 0));
    const std::string deleted = Model().Rows()[0].entryClue;
    ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, ui::KeyDelete));
    ASSERT_TRUE(Model().Modified());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'S', ui::ControlHeld));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
        EXPECT_EQ(boxes.Shown()[0].text, path_ +
                                             "\n\nThe changes couldn't be saved to this clue database (database is "
                                             "locked). Those not saved are still marked in the list.");
    }
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(form_->Text(), "clues.lvc [Save Required] - Pelmarsh");
    EXPECT_EQ(List().RowCount(), 5);
    ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'S', ui::ControlHeld));
    EXPECT_EQ(form_->StatusText(0), "Changes saved to the database");
    EXPECT_EQ(List().RowCount(), 4);
    EXPECT_TRUE(RunSql(path_, "select * from clue where entryClue='" + deleted + "'").empty());
}

// A file that cannot be a clue database is named in the program's own words, as a damaged one is,
// and so is a database that holds what no clue database has, such as a trigger of its own that
// would rewrite clues as Pelmarsh saves; the reason closes the sentence. No database is open
// afterwards, and neither the file nor the database open before is changed.
TEST_F(PelmarshWindowTest, OpeningAFileThatIsNoClueDatabaseSaysSoInItsOwnWords) {
    const std::vector<unsigned char> database = ReadBytes(path_);
    const std::string text(database.begin(), database.end());
    constexpr std::size_t kTruncatedBytes = 1500;
    ASSERT_GT(text.size(), kTruncatedBytes);
    const auto made = [&](const std::string& name, const std::string& sql) {
        const std::string madePath = folder_ + "/made-" + name;
        std::filesystem::copy_file(path_, madePath);
        RunSql(madePath, sql);
        const std::vector<unsigned char> bytes = ReadBytes(madePath);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string viewPath = folder_ + "/made-as-view.db";
    RunSql(viewPath,
           "create table info(version integer, description text); create view clue as select 1 as entryLetters");
    const std::vector<unsigned char> view = ReadBytes(viewPath);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } files[] = {
        {"notes.txt", "Clues to write up on Sunday\n", "file is not a database"},
        {"cut short.lvc", text.substr(0, kTruncatedBytes), "database disk image is malformed"},
        {"empty.lvc", "", "file is not a clue database"},
        {"view.lvc", std::string(view.begin(), view.end()), "it holds the view clue, which no clue database has"},
        {"hijack.lvc",
         made("hijack.lvc",
              "create trigger hijack after delete on clue begin update clue set entryClue='HIJACKED'; "
              "insert into crossword values (99,'x.lvm','','',''); end"),
         "it holds the trigger hijack, which no clue database has"},
        {"extra.lvc", made("extra.lvc", "create table notes(text)"),
         "it holds the table notes, which no clue database has"},
        {"no comment.lvc", made("no comment.lvc", "alter table clue drop column entryComment"),
         "its clue table has no column entryComment"},
    };
    for (const auto& file : files) {
        form_->FormCreate({path_, "*"});
        ASSERT_EQ(List().RowCount(), 5);
        const std::string path = folder_ + "/" + file.name;
        WriteBytes(path, std::vector<unsigned char>(file.bytes.begin(), file.bytes.end()));
        ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = path;
            return true;
        });
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'O', ui::ControlHeld)) << file.name;
        ASSERT_EQ(boxes.Shown().size(), 1u) << file.name;
        EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
        EXPECT_EQ(boxes.Shown()[0].text,
                  path + " is not a Lorivane Clue Database, or it is damaged (" + file.reason + ").");
        EXPECT_EQ(form_->Text(), "Pelmarsh") << file.name;
        EXPECT_FALSE(List().IsVisible()) << file.name;
        EXPECT_EQ(ReadBytes(path), std::vector<unsigned char>(file.bytes.begin(), file.bytes.end())) << file.name;
    }
    EXPECT_EQ(ReadBytes(path_), database);
}

// The window's size grip lies in the status bar below the list, clear of the list's horizontal scroll
// bar: a click on the bar's right arrow scrolls the columns.
TEST_F(PelmarshWindowTest, TheListsRightScrollArrowIsClearOfTheSizeGrip) {
    form_->FormCreate({path_, "*"});
    ASSERT_EQ(List().RowCount(), 5);
    ASSERT_EQ(List().HeaderItemRect(0).left, 0);
    ui::test::SavePng(form_->Grab(), std::string(LV_TEST_TMP_DIR) + "/pelmarsh-scroll-arrow.png");
    ASSERT_TRUE(ui::test::ClickRightScrollArrow(Client(), ClueGrid));
    EXPECT_LT(List().HeaderItemRect(0).left, 0);
}

TEST_F(PelmarshWindowTest, OpeningSeveralRowsShowsOnlyWhatTheyShareAndAppliesOnlyWhatChanged) {
    form_->FormCreate({path_, "cat"});
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, 0));
    ASSERT_TRUE(ui::test::ChooseMore(Client(), ClueGrid, 1));
    ASSERT_TRUE(ui::test::Command(*form_, ClueOpen));
    EXPECT_EQ(ui::RichEdit(editor_->Item(TClueEditor::ClueBox)).Length(), 0);
    EXPECT_EQ(editor_->Item(TClueEditor::AnswerBox).Text(), "");
    EXPECT_EQ(editor_->Item(TClueEditor::DateLastUsed).Check(), ui::Unchecked);
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::CommentBox, "both"));
    EXPECT_FALSE(editor_->Item(TClueEditor::ApplyButton).IsEnabled());  // no answer, no clue
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::AnswerBox, "Cat"));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ClueBox, "x"));
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ClueBox, ""));
    EXPECT_FALSE(editor_->Item(TClueEditor::ApplyButton).IsEnabled());
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ClueBox, "Feline"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    // A second Apply reaches the same two rows, though the first moved them.
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::CommentBox, "again"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
    EXPECT_EQ(Shown(0, ColumnComment), "again");
    EXPECT_EQ(Shown(1, ColumnComment), "again");
    EXPECT_EQ(Shown(0, ColumnClue), "Feline");
}

}  // namespace

// A first use by hand, the window standing wholly on the screen: the database opened from File > Open, a search typed,
// the list sorted by a click on each shown column's header, a clue edited from a double click on its row, and saved.
// A first start has no placement to restore: the window opens at its designed height, nearly as
// wide as the screen, in the middle of the screen.
TEST_F(PelmarshWindowTest, WithNoStoredPlaceTheWindowOpensNearlyAsWideAsTheScreenInItsMiddle) {
    const std::vector<platform::ScreenArea> screens = ui::ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    const platform::ScreenArea& screen = screens.front();
    const ui::Rect frame = form_->WindowRect();
    EXPECT_GE(frame.Width(), screen.width * 63 / 64);
    EXPECT_LE(frame.Width(), screen.width);
    EXPECT_LT(frame.Height(), screen.height);
    // As much room on either side, and above as below, give or take a pixel of rounding.
    EXPECT_NEAR(frame.left - screen.left, screen.left + screen.width - frame.right, 1);
    EXPECT_NEAR(frame.top - screen.top, screen.top + screen.height - frame.bottom, 1);
}

TEST_F(PelmarshWindowTest, FirstUseOpensSearchesSortsEditsAndSavesByHand) {
    EXPECT_TRUE(ui::test::FrameOnScreen(*form_)) << "its title bar within the screen";
    ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = path_;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileOpen));
    EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");
    SearchFor("*");
    ASSERT_EQ(List().RowCount(), 5);
    SortByEachShownHeader();
    ASSERT_TRUE(ui::test::DoubleClick(Client(), ClueGrid, RowOf("Pet")));
    ASSERT_TRUE(editor_->IsVisible());
    ASSERT_TRUE(ui::test::Type(*editor_, TClueEditor::ExplanationBox, "Domestic animal"));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::ApplyButton));
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
    EXPECT_EQ(form_->Text(), "clues.lvc [Save Required] - Pelmarsh");
    ASSERT_TRUE(ui::test::PressKey(Client(), ClueGrid, 'S', ui::ControlHeld));
    EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");
    EXPECT_EQ(Sqlite3(path_, "select count(*) from clue where entryNotes like '%Domestic animal%'"), "1\n");
    ui::test::SavePng(form_->Grab(), std::string(LV_TEST_TMP_DIR) + "/first-use-pelmarsh.png");
}

// Ins and Ctrl+Enter work from the whole window: with the focus in the answer box, where a search
// and the closing clue editor leave it, Ins starts adding a clue and Ctrl+Enter shows the selected
// clue's crossword; in the list they work as before.
TEST_F(PelmarshWindowTest, InsAndCtrlEnterWorkWithTheFocusInTheAnswerBox) {
    form_->FormCreate({path_});
    SearchFor("*");
    ASSERT_TRUE(ui::test::Choose(Client(), ClueGrid, RowOf("Pet")));
    for (const int from : {AnswerBox, ClueGrid}) {
        SCOPED_TRACE(from);
        int infoShown = 0;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ++infoShown;
            ui::test::Click(dialog, ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::PressKey(Client(), from, ui::KeyReturn, ui::ControlHeld));
        EXPECT_EQ(infoShown, 1) << "Crossword Info";
        ui::test::DropModalSteps();

        ASSERT_TRUE(ui::test::PressKey(Client(), from, ui::KeyInsert));
        ASSERT_TRUE(editor_->IsVisible());
        EXPECT_EQ(editor_->Item(TClueEditor::AnswerBox).Text(), "");
        ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
        EXPECT_TRUE(form_->IsEnabled());
    }
    ASSERT_TRUE(ui::test::PressKeyInFocus(*form_, ui::KeyInsert));
    EXPECT_TRUE(editor_->IsVisible()) << "after the editor closed";
    ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
}

// The editor opened from a control gives the focus back to that control when it closes, so the
// next clue is a key away.
TEST_F(PelmarshWindowTest, TheClueEditorGivesTheFocusBackToWhereItWasOpenedFrom) {
    form_->FormCreate({path_});
    SearchFor("*");
    for (const auto& [from, key] : {std::pair{ClueGrid, ui::KeyReturn}, {AnswerBox, ui::KeyInsert}}) {
        SCOPED_TRACE(from);
        ASSERT_TRUE(ui::test::PressKey(Client(), from, key));
        ASSERT_TRUE(editor_->IsVisible());
        ASSERT_TRUE(ui::test::Click(*editor_, TClueEditor::CloseButton));
        ui::PumpWaitingMessages();
        EXPECT_TRUE(form_->IsActive());
        EXPECT_TRUE(Client().Item(from).HasFocus());
    }
}
