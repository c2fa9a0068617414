/*
 * Puts layout templates into a folder, points a folder list at it, and checks the names listed,
 * the one selected, its description and the titles reported to the view. SetFolder does the whole
 * round in one call: it fills the list, selects an entry, shows its description and reports its
 * title through OnPathListChanged. A choice made in the list box takes the other way, through the
 * view's OnNotify to OnSelectionChanged. Most checks read reports.back(), the latest title.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "platform/ui/Testing.h"
#include "propview/PVWFolderList.h"
#include "propview/PVWPathList.h"
#include "propview/PropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;

// The two lines a valid template starts with, in this order; the case that swaps them below is
// invalid.
constexpr const char* kHeader = "[Lorivane 60]\r\n[Grid 15 15]\r\n";

ui::DialogTemplate LayoutTemplate() {
    ui::DialogTemplate resource;
    resource.resourceId = 701;
    resource.caption = "Layout";
    resource.dialogUnits = Rect{0, 0, 220, 140};
    resource.controls = {
        {ControlKind::ListBox, PVWFolderList::kTemplates, "", Rect{5, 5, 110, 100}},
        {ControlKind::Static, PVWFolderList::kDescription, "", Rect{115, 5, 215, 100}},
        {ControlKind::Edit, PVWFolderList::kFolder, "", Rect{5, 110, 215, 122}, ui::StyleReadOnly},
    };
    return resource;
}

// A layout page that keeps every report of its folder list.
class LayoutView : public PropertiesViewWindows {
public:
    explicit LayoutView(FakeHost& host)
        : PropertiesViewWindows("Layout", nullptr, &host, LayoutTemplate(), false, false), folders(this) {}

    void OnPathListChanged(int kinds, const std::string& title) override {
        EXPECT_EQ(kinds, kLayoutTemplateFiles);
        reports.push_back(title);
    }
    // Hands a new selection in the list box on to the folder list; without this a choice would
    // change neither the description nor the reported title. Everything else goes to the base
    // class.
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        if (id == PVWFolderList::kTemplates && what == ui::Notification::SelectionChanged) {
            folders.OnSelectionChanged();
            return true;
        }
        return PropertiesViewWindows::OnNotify(id, what, data);
    }
    std::string Description() const { return Item(PVWFolderList::kDescription).Text(); }

    PVWFolderList folders;
    std::vector<std::string> reports;
};

// Adds a folder for templates beside the settings folder of ViewTest, named after the test. The
// base is set up first and torn down last.
class FolderList : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        templates_ = std::filesystem::path(LV_TEST_TMP_DIR) /
                     ("layouts." + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(templates_);
        std::filesystem::create_directories(templates_);
    }
    void TearDown() override {
        std::filesystem::remove_all(templates_);
        ViewTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary, so that the line breaks reach the file exactly as the test spells them.
        std::ofstream(templates_ / name, std::ios::binary) << text;
    }
    std::string Folder() const { return templates_.string(); }

    std::filesystem::path templates_;
};

TEST_F(FolderList, ListsTheTemplatesInLetterOrderAndSelectsTheNamedOne) {
    // Written out of order, so that a, b, c in the list shows the sorting. The names are listed
    // without their extension, and notes.txt is left out.
    for (const char* name : {"b.lvl", "a.lvl", "c.lvl"})
        Write(name, std::string(kHeader) + "Description=" + name + "\r\n");
    Write("notes.txt", "not a template");
    LayoutView view(host);
    view.Create();
    view.Show();
    const std::string b = "b";
    view.folders.SetFolder(Folder(), &b);
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).ItemCount(), 3);
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).ItemText(0), "a");
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).Selection(), 1);
    EXPECT_EQ(view.Description(), "b.lvl");
    EXPECT_EQ(view.reports.back(), "b");

    const std::string otherCase = "B";
    view.folders.SetFolder(Folder(), &otherCase);
    // A name that is not found falls back to the first entry, here "a", rather than leaving
    // nothing selected.
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).Selection(), 0) << "the name is matched exactly";
    EXPECT_EQ(view.reports.back(), "a");

    ASSERT_TRUE(ui::test::Choose(view, PVWFolderList::kTemplates, 2));
    EXPECT_EQ(view.reports.back(), "c");
    EXPECT_EQ(view.Description(), "c.lvl");
}

TEST_F(FolderList, DescriptionsAndInvalidTemplates) {
    struct Case {
        const char* text;
        const char* description;
        const char* title;
    };
    // The last complete Description line wins, and a template without one is still valid. An
    // invalid file shows kInvalidText and reports an empty title, though it stays selected in the
    // list.
    const Case cases[] = {
        {"[Lorivane 60]\r\n[Grid 15 15]\r\nDescription=first\r\nx=1\r\nDescription=second\r\n", "second", "t"},
        {"[Lorivane 60]\r\n[Grid 15 15]\r\nMargin=3\r\n", "", "t"},
        // A last line without its break ends the file unread.
        {"[Lorivane 60]\r\n[Grid 15 15]\r\nDescription=unended", "", "t"},
        {"[Lorivane 60]\r\n[Grid 15 15]\r\nDescription=ended\r\nDescription=unended", "ended", "t"},
        {"[Grid 15 15]\r\n[Lorivane 60]\r\nDescription=x\r\n", PVWFolderList::kInvalidText, ""},
        {"", PVWFolderList::kInvalidText, ""},
    };
    LayoutView view(host);
    view.Create();
    for (const Case& c : cases) {
        // Each case overwrites the same file, so SetFolder has to read it anew although the folder
        // is the same; a null name selects the first entry.
        Write("t.lvl", c.text);
        view.folders.SetFolder(Folder(), nullptr);
        EXPECT_EQ(view.Description(), c.description) << c.text;
        EXPECT_EQ(view.reports.back(), c.title) << c.text;
    }
}

TEST_F(FolderList, AnEmptyOrMissingFolderSelectsNothingAndReportsNoTitle) {
    LayoutView view(host);
    view.Create();
    // A missing folder is taken like an empty one, and a report is still sent, so the view learns
    // that no template is chosen.
    view.folders.SetFolder(Folder() + "/missing", nullptr);
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).ItemCount(), 0);
    EXPECT_EQ(view.Description(), "") << "nothing chosen is not an invalid template";
    ASSERT_FALSE(view.reports.empty());
    EXPECT_EQ(view.reports.back(), "");
}

// A long path loses its middle; its last component stays whole, even one wider than half the edit.
TEST_F(FolderList, ALongFolderShowsItsStartAnEllipsisAndItsLastComponentWhole) {
    LayoutView view(host);
    view.Create();
    const std::string start = "/" + std::string(40, 'a');
    const std::string middle = "/" + std::string(60, 'b');
    // One short last component and one of 34 characters, after 102 characters of start and middle.
    // No such folder has to exist for its path to be shown.
    for (const std::string last : {"/c", "/Dictionaries for the Sunday prize"}) {
        view.folders.SetFolder(start + middle + last, nullptr);
        const std::string shown = view.Item(PVWFolderList::kFolder).Text();
        // "\x85" is the ellipsis as a single byte in Windows-1252; the last component must follow
        // it directly, with its slash.
        EXPECT_TRUE(shown.ends_with("\x85" + last)) << shown;
        EXPECT_TRUE(shown.starts_with("/aaa")) << shown;
        EXPECT_LT(shown.size(), start.size() + middle.size() + last.size()) << shown;
    }
}

TEST_F(FolderList, TheShippedLayoutTemplatesAreValid) {
    LayoutView view(host);
    view.Create();
    const std::string shipped = std::string(LV_SOURCE_DIR) + "/data/Layouts";
    const std::string name = "One Page Two Columns 9pt Clues";
    view.folders.SetFolder(shipped, &name);
    // Counts the templates in data/Layouts, so adding or removing one there means changing this
    // number.
    EXPECT_EQ(view.Item(PVWFolderList::kTemplates).ItemCount(), 3);
    EXPECT_EQ(view.reports.back(), name);
    EXPECT_EQ(view.Description(), "One page: the grid above Across and Down in two columns, clues in 9 point");
}

}  // namespace
