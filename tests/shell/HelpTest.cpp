#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "gridedit/GridViewWindows.h"
#include "layout/LayoutViewWindows.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"
#include "shell/FrameHelp.h"
#include "shell/FrameMenus.h"
#include "shell/GridAboutBoxViewWindows.h"

namespace {

using shell_test::ProgramRun;

// The help contexts that windows ask for besides the menus': dialogs, their tabs, the wizard's
// pages, message boxes and the Help menu's quick start.
const int kWindowContexts[] = {
    0,    4820, 4010, 13550, 13551, 13552, 13553, 13554, 12960,                          // shell
    3630, 7280, 8340, 7270,  7290,  7720,  1000,  630,   680,   860,  980,  8210, 4850,  // grid
    3640, 3641, 3643, 3645,  3647,  3649,  3651,  3600,  3601,  3603, 3605, 3607,        // light, cell
    3620, 8600, 8580, 8920,  8620,  900,   7820,  11660, 11620, 5810, 4250, 9500, 3660,  // filling
};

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

TEST_F(Help, EveryContextOfTheMenusPopupsAndWindowsHasAPageAndAnchor) {
    std::set<int> ids(std::begin(kWindowContexts), std::end(kWindowContexts));
    CollectIds(ui::Menu(GridModeMenu()), ids);
    for (const auto& table : {framehelp::GridPopupContexts(), framehelp::LayoutPopupContexts()})
        for (const framehelp::PopupContext& row : table) ids.insert(row.context);
    ui::Help& help = ui::Help::Instance();
    for (int id : ids) {
        const auto topic = help.TopicOf(id);
        ASSERT_TRUE(topic.has_value()) << id;
        EXPECT_TRUE(help.Exists(*topic)) << id << " " << topic->page << "#" << topic->anchor;
    }
}

TEST_F(Help, PelmarshsBookNamesItsWindowsAndMenus) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    for (int id = 100; id <= 112; ++id) {
        const auto topic = help.TopicOf(id);
        ASSERT_TRUE(topic.has_value()) << id;
        EXPECT_TRUE(help.Exists(*topic)) << id;
    }
    ASSERT_TRUE(help.Show(nullptr, 0));
    EXPECT_EQ(ShownTopic(), "pelmarsh.html");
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

TEST_F(Help, F1InTheGridAndInEachLayoutOpensHelp) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF1));
    EXPECT_NE(ShownTopic(), "");
    ui::Help::Instance().CloseWindow();
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewPuzzleLayout));
    ASSERT_TRUE(ui::test::PressKeyIn(run.Frame().LayoutView(), ui::KeyF1));
    EXPECT_NE(ShownTopic(), "");
    EXPECT_TRUE(boxes.Shown().empty());
}
