#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpContextScan.h"
#include "ShellTesting.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/TableViewWindows.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "layout/ParagraphViewWindows.h"
#include "layoutwindows/GridMacroViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"
#include "propview/PropertiesViewWindows.h"
#include "propview/RichBase.h"
#include "shell/FrameHelp.h"
#include "shell/FrameMenus.h"
#include "shell/GridAboutBoxViewWindows.h"
#include "shell/LayoutMenus.h"
#include "shell/NewCrosswordWizard.h"
#include "wordplay/ReferenceTable.h"

namespace {

using shell_test::ProgramRun;

void CollectIds(const ui::Menu& menu, std::set<int>& ids) {
    for (int i = 0; i < menu.ItemCount(); ++i) {
        if (const ui::Menu* sub = menu.SubMenuAt(i)) {
            CollectIds(*sub, ids);
        } else if (!menu.IsSeparatorAt(i)) {
            ids.insert(menu.IdAt(i));
        }
    }
}

std::string ShownTopic() { return ui::Help::Instance().ShownTopic(); }

class Help : public shell_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ui::test::EnsureApplication();
        programHelp_ = ui::Help::Instance().Folder();
        ui::Help::Instance().CloseWindow();
    }
    void TearDown() override {
        ui::Help::Instance().CloseWindow();
        ui::Help::Instance().SetBook(ui::Help::LorivaneBook);
        ui::Help::Instance().SetFolder(programHelp_);
        SettingsFixture::TearDown();
    }

    std::string programHelp_;
};

// The commands of both modes' menus and of the layout view's context menus, with the items filled
// in as the menus open (recent files, lookup methods, the document's fields), and the popups' own
// contexts: what F1 in a menu asks for.
std::set<int> MenuContexts() {
    std::set<int> ids;
    CollectIds(ui::Menu(GridModeMenu()), ids);
    CollectIds(ui::Menu(LayoutModeMenu()), ids);
    for (int menu :
         {layoutcmd::InsertFieldMenu, layoutcmd::LightItemMenu, layoutcmd::FieldMenu, layoutcmd::GridPictureMenu})
        CollectIds(ui::Menu(LayoutContextMenu(menu)), ids);
    for (int id = shellcmd::RecentFirst; id <= shellcmd::RecentLast; ++id) ids.insert(id);
    for (int id = kFirstExternalLookupCommand; id <= kLastExternalLookupCommand; ++id) ids.insert(id);
    ids.insert(kDefaultExternalLookupCommand);
    for (const auto& table : {framehelp::GridPopupContexts(), framehelp::LayoutPopupContexts()})
        for (const framehelp::PopupContext& row : table) ids.insert(row.context);
    std::set<int> asked;
    for (int id : ids) asked.insert(framehelp::MenuHelpTopic(id));
    return asked;
}

// Where the values of a help call's argument that is no constant come from. Those the scan reads
// itself (the templates' ids, the tabs' labels, the constants named as help contexts, a parameter
// handed on from a call scanned in its turn) need nothing more; an argument not named here fails
// the test, so that a new way of asking for help is followed to its values.
std::optional<std::set<int>> CarrierContexts(const std::string& carrier) {
    if (carrier == "ResourceId()" || carrier == "form.ResourceId()" || carrier == "tabInfo_[selected].labelId" ||
        carrier == "helpContext_" || carrier == "topic")
        return std::set<int>{};
    if (carrier == "framehelp::MenuHelpTopic(context)") return MenuContexts();
    if (carrier == "kFirstTitleId + tableNumber_") {
        std::set<int> tables;
        for (int table = 0; table < kIndicatorTableCount; ++table)
            if (!IndicatorTableTitle(table).empty()) tables.insert(TableViewWindows::kFirstTitleId + table);
        return tables;
    }
    if (carrier == "kDialogId + page_") {
        std::set<int> pages;
        for (int page = 0; page < NewCrosswordWizard::PageCount; ++page)
            pages.insert(NewCrosswordWizard::kDialogId + page);
        return pages;
    }
    return std::nullopt;
}

// Every context a program's source can ask help for, read from its source.
std::set<int> SourceContexts(const std::vector<std::string>& folders) {
    const std::filesystem::path root = std::filesystem::path(LV_SOURCE_DIR) / "src";
    const shell_test::HelpContextScan scan = shell_test::ScanHelpContexts(root, folders);
    for (const std::string& unreadable : scan.unreadable) ADD_FAILURE() << "cannot read " << unreadable;
    std::set<int> ids = scan.contexts;
    for (const std::string& carrier : scan.carriers) {
        const auto values = CarrierContexts(carrier);
        if (values) {
            ids.insert(values->begin(), values->end());
        } else {
            ADD_FAILURE() << "help is asked for with \"" << carrier << "\": say where its contexts come from";
        }
    }
    return ids;
}

// The words of a topic: from its anchor to the next anchored heading, or the whole page for none.
int TopicWords(const std::string& page, const std::string& anchor) {
    std::size_t from = 0;
    std::size_t to = page.size();
    if (!anchor.empty()) {
        from = page.find("id=\"" + anchor + "\"");
        if (from == std::string::npos) return 0;
        for (const char* heading : {"<h2 id=", "<h3 id="}) to = std::min(to, page.find(heading, from + 1));
    }
    int words = 0;
    bool inTag = false;
    bool inWord = false;
    for (std::size_t i = from; i < to; ++i) {
        const char c = page[i];
        if (c == '<' || c == '>') {
            inTag = c == '<';
            inWord = false;
        } else if (!inTag) {
            const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
            if (letter && !inWord) ++words;
            inWord = letter;
        }
    }
    return words;
}

// A page worth opening: the topic says enough to act on, and the page leads on to related ones.
void ExpectRealPage(ui::Help& help, int id) {
    constexpr int kTopicWords = 25;
    constexpr int kPageWords = 120;
    const auto topic = help.TopicOf(id);
    ASSERT_TRUE(topic.has_value()) << "context " << id << " has no page";
    ASSERT_TRUE(help.Exists(*topic)) << id << " " << topic->page << "#" << topic->anchor;
    const std::string page = shell_test::ReadWhole(help.Folder() + "/" + topic->page);
    EXPECT_GE(TopicWords(page, topic->anchor), kTopicWords) << id << " " << topic->page << "#" << topic->anchor;
    EXPECT_GE(TopicWords(page, ""), kPageWords) << topic->page;
    EXPECT_NE(page.find("See also"), std::string::npos) << topic->page;
}

TEST_F(Help, EveryContextOfTheMenusPopupsAndWindowsHasARealPage) {
    ui::Help& help = ui::Help::Instance();
    const std::set<int> contexts =
        SourceContexts(shell_test::LorivaneFolders(std::filesystem::path(LV_SOURCE_DIR) / "src"));
    for (int id : contexts) ExpectRealPage(help, id);
}

// F1 on an item of a rich edit's menu asks for that item's own topic: each has a page.
TEST_F(Help, EveryItemOfTheRichEditMenuHasARealPage) {
    std::set<int> ids;
    CollectIds(ui::Menu(RichEditMenuTemplate()), ids);
    ASSERT_FALSE(ids.empty());
    for (int id : ids) ExpectRealPage(ui::Help::Instance(), id);
}

TEST_F(Help, AnUnknownContextShowsTheContentsAndIsReported) {
    ui::Help& help = ui::Help::Instance();
    help.ForgetUnknownContexts();
    ASSERT_TRUE(help.Show(nullptr, 99999));
    EXPECT_EQ(ShownTopic(), "index.html");
    EXPECT_EQ(help.UnknownContexts(), std::vector<int>{99999});
    ASSERT_TRUE(help.Show(nullptr, shellcmd::FileExport));
    EXPECT_EQ(help.UnknownContexts(), std::vector<int>{99999}) << "a known context is not reported";
    help.ForgetUnknownContexts();
}

TEST_F(Help, EveryContextOfPelmarshHasARealPage) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    for (int id : SourceContexts(shell_test::PelmarshFolders())) ExpectRealPage(help, id);
    ASSERT_TRUE(help.Show(nullptr, 0));
    EXPECT_EQ(ShownTopic(), "pelmarsh.html");
}

// Every picture and every link between pages names something that is there, in both books.
TEST_F(Help, EveryImageAndLinkOfThePagesExists) {
    const std::filesystem::path folder = ui::Help::Instance().Folder();
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        const std::string page = shell_test::ReadWhole(entry.path().string());
        for (const char* attribute : {"src=\"", "href=\""}) {
            for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
                const std::size_t start = at + std::strlen(attribute);
                const std::string target = page.substr(start, page.find('"', start) - start);
                if (target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
                const std::size_t hash = target.find('#');
                const std::string file = target.substr(0, hash);
                const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
                const std::string named = file.empty() ? entry.path().filename().string() : file;
                EXPECT_TRUE(std::filesystem::is_regular_file(folder / named))
                    << entry.path().filename() << ": " << target;
                if (!anchor.empty()) {
                    EXPECT_TRUE(ui::Help::Instance().Exists({named, anchor}))
                        << entry.path().filename() << ": " << target;
                }
            }
        }
    }
    EXPECT_GT(pages, 0);
}

// An abandoned fill keeps the fills it found (FillCommands tests it): neither the Filling menu's
// Abandon nor the Interactive Filling window's tells the user the grid goes back as it was.
TEST_F(Help, AbandonIsSaidToKeepTheFillsFound) {
    const std::filesystem::path folder = ui::Help::Instance().Folder();
    const struct {
        const char* page;
        const char* from;  // where the page tells of Abandon
    } cases[] = {{"filling-menu.html", "<h2 id=\"t9140\">"}, {"interactive-filling.html", "<b>Abandon</b>"}};
    for (const auto& c : cases) {
        const std::string page = shell_test::ReadWhole((folder / c.page).string());
        const std::size_t at = page.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.page;
        const std::string told = page.substr(at, page.find("</p>", at) - at);
        EXPECT_EQ(told.find("as it was"), std::string::npos) << told;
        EXPECT_EQ(told.find("takes the fill back"), std::string::npos) << told;
        EXPECT_NE(told.find("stay"), std::string::npos) << told;
    }
}

// The Paragraph page names the alignments the dialog offers, read from the dialog as it opens in a
// layout, and no other.
TEST_F(Help, TheParagraphPageOffersTheDialogsAlignmentsAlone) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'P', ui::ControlHeld | ui::AltHeld));
    std::vector<std::string> offered;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        const ui::Control alignment = dialog.Item(ParagraphViewWindows::kAlignment);
        for (int i = 0; i < alignment.ItemCount(); ++i) offered.push_back(alignment.ItemText(i));
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), layoutcmd::Paragraph));
    ASSERT_FALSE(offered.empty());
    const std::string page = shell_test::ReadWhole(ui::Help::Instance().Folder() + "/paragraph.html");
    const std::string from = "<b>Alignment</b>: ";
    const std::size_t at = page.find(from);
    ASSERT_NE(at, std::string::npos);
    std::string told = page.substr(at + from.size(), page.find('.', at) - at - from.size());
    // "left, centred or right": the alternatives, each named by its first letters as the dialog does.
    for (const char* joint : {", ", " or "})
        for (std::size_t cut = told.find(joint); cut != std::string::npos; cut = told.find(joint))
            told.replace(cut, std::strlen(joint), "|");
    std::vector<std::string> named;
    for (std::size_t start = 0; start <= told.size();) {
        const std::size_t end = std::min(told.find('|', start), told.size());
        named.push_back(told.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(named.size(), offered.size()) << told;
    constexpr std::size_t kLettersThatName = 3;
    for (std::size_t i = 0; i < named.size(); ++i) {
        std::string item = offered[i].substr(0, kLettersThatName);
        std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(named[i].substr(0, kLettersThatName), item) << named[i] << " / " << offered[i];
    }
}

TEST_F(Help, AnAnchorThatThePageLacksOrAPathOutOfTheFolderDoesNotCount) {
    ui::Help& help = ui::Help::Instance();
    EXPECT_FALSE(help.Exists({"file-menu.html", "t99999"}));
    EXPECT_FALSE(help.Exists({"../help/file-menu.html", "t1630"}));
    EXPECT_FALSE(help.Exists({"missing.html", ""}));
    EXPECT_TRUE(help.Exists({"file-menu.html", "t1630"}));
}

TEST_F(Help, F1InTheMenusShowsTheHighlightedCommandOrThePopup) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    LorivaneFrameWindow& frame = run.Frame();
    struct Case {
        int item;
        bool highlight;
        const char* topic;
    };
    const Case cases[] = {
        {shellcmd::FileExport, true, "file-menu.html#t1630"},
        {shellcmd::FileExport, false, "file-menu.html#t3670"},  // the popup open, nothing highlighted
        {9210, true, "edit-menu.html#t9210"},
        {shellcmd::HelpAbout, false, "help-menu.html#t3730"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(frame.HighlightMenuItem(c.item, c.highlight));
        ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyF1));
        EXPECT_EQ(ShownTopic(), c.topic) << c.item;
        frame.CloseMenus();
    }
}

// F1 in a popup that opens under the frame: the text box menu of a tool window shows its own
// topic, the grid's context menu its popup's topic and then its highlighted command's; never the
// topic of the frame's menu that was open last.
TEST_F(Help, F1InAPopupUnderTheFrameShowsThatPopupsTopic) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ui::Help& help = ui::Help::Instance();
    const auto topicOf = [&](int id) {
        const std::optional<ui::HelpTopic> topic = help.TopicOf(id);
        return topic ? topic->page + (topic->anchor.empty() ? "" : "#" + topic->anchor) : std::string();
    };
    ASSERT_TRUE(run.Frame().HighlightMenuItem(shellcmd::FileExport));
    run.Frame().CloseMenus();
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
    LightPropertiesViewWindows& light = run.View().LightWindow();
    // Keys pressed into the open popup one at a time; a popup still open after them is closed.
    const auto pressInPopup = [&](ui::Window& window, const std::vector<int>& keys, const std::function<void()>& open) {
        help.CloseWindow();
        std::size_t pressed = 0;
        ui::test::AtEachPass press([&] {
            if (!ui::test::PopupMenuOpen()) return;
            ui::test::PressKeyInFocus(window, pressed < keys.size() ? keys[pressed++] : ui::KeyEscape);
        });
        open();
        EXPECT_EQ(pressed, keys.size());
        return ShownTopic();
    };
    EXPECT_EQ(
        pressInPopup(light, {ui::KeyF1},
                     [&] { ASSERT_TRUE(ui::test::PressKey(light, LightPropertiesViewWindows::kClue, ui::KeyApps)); }),
        topicOf(kRichEditMenuId));
    const auto gridMenu = [&] { ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyApps)); };
    EXPECT_EQ(pressInPopup(run.View(), {ui::KeyF1}, gridMenu), topicOf(6200)) << "the light context menu";
    EXPECT_EQ(pressInPopup(run.View(), {ui::KeyUp, ui::KeyF1}, gridMenu), topicOf(gridcmd::LightProperties))
        << "the last item, Properties..., highlighted";
}

// F1 pressed in each window of the grid mode, as the window comes up from its menu command: the
// window's own page (a tabbed window's open tab), never the contents.
TEST_F(Help, F1InEachWindowShowsItsOwnPage) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    ui::Help& help = ui::Help::Instance();
    help.ForgetUnknownContexts();
    struct Case {
        int command;
        const char* topic;
    };
    // Tool windows stay beside the grid.
    const Case tools[] = {
        {1810, "light-properties.html#t3641"},
        {1750, "grid-properties.html#t7280"},
        {1710, "filling-properties.html#t8600"},
        {1760, "statistics.html#t630"},
        {950, "view-properties.html#t980"},
        {gridcmd::WordSearch, "word-search.html#t4250"},
        {gridcmd::ClueWorkshop, "clue-workshop.html#t14140"},
    };
    for (const Case& c : tools) {
        ASSERT_TRUE(ui::test::Command(run.Frame(), c.command)) << c.topic;
        ui::PumpWaitingMessages();
        PropertiesViewWindows* window = run.View().ActiveDialog();
        ASSERT_NE(window, nullptr) << c.topic;
        ASSERT_TRUE(ui::test::PressKey(*window, 0, ui::KeyF1)) << c.topic;
        EXPECT_EQ(ShownTopic(), c.topic);
        help.CloseWindow();
        window->HideView();
    }
    // Dialogs: F1 while each is up, then Esc.
    const Case dialogs[] = {
        {shellcmd::FilePrint, "print.html#t1460"},
        {shellcmd::FileExport, "export.html#t1440"},
        {6350, "export.html#t6290"},
        {12460, "insert-character.html#t12420"},
        {840, "unch-model.html#t860"},
        {1740, "kill-list.html#t900"},
        {shellcmd::SwitchLayout, "layout-selection.html#t11720"},
        {shellcmd::LookupSetup, "lookups.html#t5150"},
        {shellcmd::HelpAbout, "help-menu.html#t1770"},
        {shellcmd::FileNew, "wizard.html#t13550"},
    };
    for (const Case& c : dialogs) {
        std::string shown;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::PressKey(dialog, 0, ui::KeyF1);
            shown = ShownTopic();
            help.CloseWindow();
            ui::test::PressKey(dialog, 0, ui::KeyEscape);
        });
        ASSERT_TRUE(ui::test::Command(run.Frame(), c.command)) << c.topic;
        EXPECT_EQ(shown, c.topic);
    }
    EXPECT_TRUE(help.UnknownContexts().empty());
}

// Grid Resize is offered with one cell selected, as a click in the middle of a cell leaves it.
TEST_F(Help, F1InGridResizeShowsItsPage) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    ASSERT_TRUE(ui::test::ClickIn(view, run.CellMiddle(2, 1)));
    ASSERT_EQ(view.SelectedCells().size(), 1u);
    std::string shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::PressKey(dialog, 0, ui::KeyF1);
        shown = ShownTopic();
        ui::Help::Instance().CloseWindow();
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::Resize)) << "Grid > Resize with one cell selected";
    EXPECT_EQ(shown, "resize.html#t680");
}

// The Field Properties window shows its page whichever of its controls has the focus, the value's
// rich editor included.
TEST_F(Help, F1InFieldPropertiesShowsItsPage) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewPuzzleLayout));
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FieldProperties));
    auto* fields =
        dynamic_cast<GridMacroViewWindows*>(run.Frame().GetToolWindow(LorivaneFrameWindow::FieldsSlot, false));
    ASSERT_NE(fields, nullptr);
    const int controls[] = {0, GridMacroViewWindows::kDescription, GridMacroViewWindows::kFieldList,
                            GridMacroViewWindows::kValue};
    for (int control : controls) {
        ASSERT_TRUE(ui::test::PressKey(*fields, control, ui::KeyF1)) << control;
        EXPECT_EQ(ShownTopic(), "field-properties.html#t10090") << control;
        ui::Help::Instance().CloseWindow();
    }
}

TEST_F(Help, TheDocumentsFieldsShareOneTopic) {
    EXPECT_EQ(framehelp::MenuHelpTopic(9500), 9500);
    EXPECT_EQ(framehelp::MenuHelpTopic(9549), 9500);
    EXPECT_EQ(framehelp::MenuHelpTopic(9550), 9550);
    EXPECT_EQ(framehelp::MenuHelpTopic(1630), 1630);
}

TEST_F(Help, TheHelpMenuShowsTheContentsAndTheQuickStart) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpContents));
    EXPECT_EQ(ShownTopic(), "index.html");
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::QuickStart));
    EXPECT_EQ(ShownTopic(), "quickstart.html#t4820");
}

TEST_F(Help, WithoutThePagesTheBoxSaysSoAndTheProgramGoesOn) {
    ui::Help::Instance().SetFolder(Path("no-help"));
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(6, ui::IdOk));
    ProgramRun run({});
    const std::size_t before = boxes.Shown().size();
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpContents));
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    EXPECT_EQ(boxes.Shown().back().text, "Help library not found");
    EXPECT_EQ(boxes.Shown().back().caption, "Can't open help");
    EXPECT_EQ(boxes.Shown().back().style, static_cast<unsigned>(ui::IconExclamation));
    EXPECT_EQ(ShownTopic(), "");
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::QuickStart)) << "the program goes on";
    EXPECT_EQ(boxes.Shown().size(), before + 2);
    EXPECT_FALSE(run.Frame().IsClosed());
}

// The program's icon stands beside its name: the icon's dark grid lines are on screen there.
TEST_F(Help, TheAboutBoxShowsTheProgramIcon) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    constexpr int kDark = 64;
    int darkPixels = 0;
    ui::test::WhenModal([&](ui::Dialog& about) {
        ui::PumpWaitingPaints();
        const ui::Image shown = ui::test::ShownOnScreen(about);
        const ui::Rect icon = about.Item(GridAboutBoxViewWindows::kIcon).Bounds();
        for (int y = std::max(icon.top, 0); y < std::min(icon.bottom, shown.Height()); ++y)
            for (int x = std::max(icon.left, 0); x < std::min(icon.right, shown.Width()); ++x)
                if (ui::RedOf(shown.Pixel(x, y)) < kDark && ui::GreenOf(shown.Pixel(x, y)) < kDark) ++darkPixels;
        ui::test::Click(about, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpAbout));
    EXPECT_GT(darkPixels, 0);
}

TEST_F(Help, TheAboutBoxShowsTheProgramAndItsVersion) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    std::string caption;
    std::string version;
    ui::test::WhenModal([&](ui::Dialog& about) {
        caption = about.Text();
        version = about.Item(GridAboutBoxViewWindows::kVersionLine).Text();
        ui::test::Click(about, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpAbout));
    EXPECT_EQ(caption, "About Lorivane");
    EXPECT_EQ(version, "Version " LV_VERSION);
}

}  // namespace

// Email Support and Online Help hand their address to the desktop's opener without waiting; when
// no program takes it, a box says so whenever the opener ends, and names where to turn instead.
// Online Help opens the help that ships with the program, at its contents.
TEST_F(Help, EmailSupportAndOnlineHelpTellWhenNoProgramTakesThem) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const ui_test::SlowFailingOpener opener(folder_);
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    const std::string contents = "file://" + ui::Help::Instance().Folder() + "/index.html";
    const struct {
        char letter;
        std::string handed;
        std::string named;
    } cases[] = {{'E', "mailto:support@lorivane.example.org?Subject=Lorivane%20Support%20Request",
                  "support@lorivane.example.org"},
                 {'H', contents, ui::Help::Instance().Folder()}};
    std::string handed;
    for (const auto& c : cases) {
        const std::size_t before = boxes.Shown().size();
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'H', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), c.letter));
        EXPECT_EQ(boxes.Shown().size(), before) << "the opener is still running: " << c.letter;
        ASSERT_TRUE(ui_test::WaitForBoxes(boxes, before + 1)) << c.letter;
        EXPECT_EQ(boxes.Shown().back().caption, "Lorivane Help");
        EXPECT_NE(boxes.Shown().back().text.find(c.named), std::string::npos) << boxes.Shown().back().text;
        handed += c.handed + "\n";
    }
    EXPECT_EQ(opener.Handed(), handed);
    EXPECT_TRUE(std::filesystem::exists(contents.substr(std::strlen("file://"))));
}

TEST_F(Help, EnterInTheAboutBoxClosesItAndOnlyATabbedToLinkOpens) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ui::test::RecordDesktopUrls urls;
    ProgramRun run({});
    bool stillOpen = true;
    ui::test::WhenModal([&](ui::Dialog& about) {
        ASSERT_TRUE(ui::test::PressKey(about, 0, ui::KeyReturn));
        stillOpen = about.IsVisible();
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpAbout));
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(urls.Urls().empty());

    ui::test::WhenModal([&](ui::Dialog& about) {
        ASSERT_TRUE(ui::test::PressKey(about, GridAboutBoxViewWindows::kEmailSupport, ui::KeyReturn));
        ASSERT_TRUE(ui::test::Click(about, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::HelpAbout));
    ASSERT_EQ(urls.Urls().size(), 1u);
    EXPECT_EQ(urls.Urls().front().rfind("mailto:", 0), 0u);
}

TEST_F(Help, F1InTheGridAndInEachLayoutOpensTheViewsOwnPage) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ui::Help& help = ui::Help::Instance();
    help.ForgetUnknownContexts();
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF1));
    EXPECT_EQ(ShownTopic(), "grid-view.html");
    help.CloseWindow();
    for (int layout : {shellcmd::ViewPuzzleLayout, shellcmd::ViewSolutionLayout, shellcmd::ViewFullSolutionLayout}) {
        ASSERT_TRUE(ui::test::Command(run.Frame(), layout));
        ASSERT_TRUE(ui::test::PressKeyIn(run.Frame().LayoutView(), ui::KeyF1));
        EXPECT_EQ(ShownTopic(), "layout-view.html") << layout;
        help.CloseWindow();
    }
    EXPECT_TRUE(help.UnknownContexts().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

// Escape in the help window puts it away, whether it was asked for in the grid or in a dialog, which
// stays open.
TEST_F(Help, EscapeInTheHelpWindowClosesIt) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF1));
    ASSERT_TRUE(ui::test::HelpWindowNow().active);
    ASSERT_TRUE(ui::test::PressKeyInHelp(ui::KeyEscape));
    EXPECT_EQ(ShownTopic(), "") << "from the grid";
    bool escaped = false;
    bool dialogOpen = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::PressKey(dialog, 0, ui::KeyF1);
        escaped = ui::test::HelpWindowNow().active && ui::test::PressKeyInHelp(ui::KeyEscape);
        dialogOpen = dialog.IsVisible();
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FilePrint));
    EXPECT_TRUE(escaped);
    EXPECT_EQ(ShownTopic(), "") << "from a dialog";
    EXPECT_TRUE(dialogOpen);
}

// Help asked for in a modal dialog is a window of its own: on top and on the screen, and it takes
// clicks, the wheel and its close button while the dialog stays open.
TEST_F(Help, HelpFromADialogTakesInputWhileTheDialogIsOpen) {
    constexpr int kNotchesToTheTop = 50;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    for (int command : {shellcmd::FilePrint, shellcmd::FileExport}) {
        ui::test::HelpWindowState opened;
        ui::test::HelpWindowState scrolled;
        std::string linked;
        std::string afterClose = "not closed";
        bool dialogOpen = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::PressKey(dialog, 0, ui::KeyF1);
            opened = ui::test::HelpWindowNow();
            // The page opens at the dialog's topic: up to the top for the links to the other pages.
            ui::test::WheelHelp(-kNotchesToTheTop);
            if (ui::test::ClickHelpLink("Index")) linked = ShownTopic();
            if (ui::test::WheelHelp(3)) scrolled = ui::test::HelpWindowNow();
            if (ui::test::CloseHelpWindow()) afterClose = ShownTopic();
            dialogOpen = dialog.IsVisible();
            ui::test::PressKey(dialog, 0, ui::KeyEscape);
        });
        ASSERT_TRUE(ui::test::Command(run.Frame(), command)) << command;
        EXPECT_TRUE(opened.shown) << command;
        EXPECT_TRUE(opened.active) << command;
        EXPECT_TRUE(opened.onScreen) << command;
        EXPECT_EQ(linked, "help-index.html") << command;
        EXPECT_GT(scrolled.scrolled, 0) << command;
        EXPECT_EQ(afterClose, "") << command;
        EXPECT_TRUE(dialogOpen) << command;
    }
}
