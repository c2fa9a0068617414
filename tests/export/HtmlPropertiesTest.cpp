/*
 * Drives the HTML properties dialog through the UI test helpers and checks what it leaves in the
 * grid view's appearance settings. The fixture builds a small document with a view on it, and Open
 * runs one dialog from showing to closing, so a test can look inside while it is shown and at the
 * overrides, defaults and undo count afterwards. The text shown for a template is the crossword's
 * own override if there is one, and the user's default otherwise. Edits are kept although the
 * dialog is left by Cancel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "ExportTesting.h"
#include "export/HTMLPropertiesViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/Testing.h"

namespace {
using namespace export_testing;
using H = HTMLPropertiesViewWindows;

// Members are destroyed in reverse order of declaration, so the view goes before the document
// whose grid it points at. Keep document_ declared first.
class HtmlProperties : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path folder = std::filesystem::path(LV_TEST_TMP_DIR) / "html-properties" /
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The settings file lies in this folder, so clearing it first keeps a default saved by an
        // earlier run of the same test out of this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder / "settings").c_str(), 1);
        ui::test::EnsureApplication();
        Sample3x3(document_);
        view_ = std::make_unique<GridViewWindows>(&document_.grid);
    }
    // One opening of the dialog: the steps act on it, then it is closed.
    void Open(const std::function<void(ui::Dialog&)>& steps) {
        H dialog(nullptr, view_.get());
        // The steps have to be registered before Execute, which holds control until the dialog
        // closes. The click on Cancel after the steps is what lets it return.
        ui::test::WhenModal([&](ui::Dialog& shown) {
            steps(shown);
            ui::test::Click(shown, ui::IdCancel);
        });
        dialog.Execute();
    }
    // Empty when the crossword has no text of its own for the template. at() throws on a number
    // outside the list instead of reading past it.
    const MaybeText& Override(int tag) const {
        return view_->Appearance().tagOverrides.at(static_cast<std::size_t>(tag));
    }
    std::string BuiltIn(int tag) const { return view_->Appearance().builtInTags.at(static_cast<std::size_t>(tag)); }

    Document document_;
    std::unique_ptr<GridViewWindows> view_;
};

bool Checked(ui::Dialog& d, int id) { return d.Item(id).Check() == ui::Checked; }

TEST_F(HtmlProperties, OpeningAndClosingChangesNothing) {
    const std::size_t steps = document_.grid.UndoStepCount();
    Open([](ui::Dialog& d) {
        EXPECT_EQ(d.Item(H::kTemplates).ItemCount(), 15);
        EXPECT_EQ(d.Item(H::kTemplates).ItemText(0), "GridTableStartTags");
        EXPECT_FALSE(Checked(d, H::kCustomized));
        EXPECT_FALSE(d.Item(H::kSaveDefault).IsEnabled());
        // Moving to the last of the 15 templates, index 14, only selects it: no override may
        // appear and the undo count must stay the same.
        ui::test::Choose(d, H::kTemplates, 14);
    });
    EXPECT_EQ(document_.grid.UndoStepCount(), steps);
    for (int tag = 0; tag < 15; ++tag) EXPECT_FALSE(Override(tag)) << tag;
}

TEST_F(HtmlProperties, TypedTextIsStoredOnOneLineInOneUndoStep) {
    const std::size_t steps = document_.grid.UndoStepCount();
    Open([](ui::Dialog& d) {
        ui::test::Type(d, H::kText, "<table>\r\n<tr>\r\nend");
        EXPECT_TRUE(Checked(d, H::kCustomized));
        EXPECT_TRUE(d.Item(H::kSaveDefault).IsEnabled());
        ui::test::Choose(d, H::kTemplates, 2);
        ui::test::Type(d, H::kText, "<td>{text}</td>");
    });
    // Each line break, a carriage return and a line feed, is stored as one space, so three typed
    // lines become one.
    EXPECT_EQ(Override(0), MaybeText("<table> <tr> end"));
    EXPECT_EQ(Override(2), MaybeText("<td>{text}</td>"));
    // Templates 0 and 2 both changed, yet the whole opening adds a single undo step.
    EXPECT_EQ(document_.grid.UndoStepCount(), steps + 1);
}

TEST_F(HtmlProperties, CustomizedBuiltInAndSaveAsDefault) {
    view_->Appearance().tagDefaults.at(1) = std::string("<td>user's own</td>");
    const std::string own = "<td>this crossword's</td>";
    // With a default and an override both set for template 1, the override is the one the dialog
    // has to show.
    view_->SetStringSetting(1, &own);
    Open([&](ui::Dialog& d) {
        ui::test::Choose(d, H::kTemplates, 1);
        EXPECT_TRUE(Checked(d, H::kCustomized));
        EXPECT_EQ(d.Item(H::kText).Text(), own);
        // Clearing the box drops the crossword's text at once: the user's default shows.
        ui::test::Click(d, H::kCustomized);
        EXPECT_FALSE(Override(1));
        EXPECT_EQ(d.Item(H::kText).Text(), "<td>user's own</td>");
        EXPECT_FALSE(d.Item(H::kSaveDefault).IsEnabled());
        // The built-in text becomes this crossword's own at the close.
        ui::test::Click(d, H::kBuiltIn);
        EXPECT_TRUE(Checked(d, H::kCustomized));
        EXPECT_EQ(d.Item(H::kText).Text(), BuiltIn(1));
    });
    EXPECT_EQ(Override(1), MaybeText(BuiltIn(1)));

    Open([&](ui::Dialog& d) {
        ui::test::Choose(d, H::kTemplates, 1);
        ui::test::Type(d, H::kText, "<td>for everyone</td>");
        // Saving as default moves the text: the override goes, the box is cleared, and the same
        // text stays visible because it now comes from the default.
        ui::test::Click(d, H::kSaveDefault);
        EXPECT_FALSE(Checked(d, H::kCustomized));
        EXPECT_EQ(d.Item(H::kText).Text(), "<td>for everyone</td>");
    });
    EXPECT_FALSE(Override(1));
    EXPECT_EQ(view_->Appearance().tagDefaults.at(1), MaybeText("<td>for everyone</td>"));
}

TEST_F(HtmlProperties, TypingStopsAtTheLimitButALongerTemplateIsKeptWhole) {
    const std::string longer(1500, 'x');
    view_->SetStringSetting(3, &longer);
    Open([&](ui::Dialog& d) {
        ui::test::Choose(d, H::kTemplates, 3);
        EXPECT_EQ(d.Item(H::kText).Text(), longer);
        ui::test::Choose(d, H::kTemplates, 4);
        ui::test::Type(d, H::kText, std::string(H::kTypingLimit + 5, 'y'));
        // The five characters beyond the limit are dropped, not the whole text.
        EXPECT_EQ(d.Item(H::kText).Text(), std::string(H::kTypingLimit, 'y'));
    });
    // Showing the 1500 characters and then choosing another template must not cut them to the
    // typing limit.
    EXPECT_EQ(Override(3), MaybeText(longer));
    EXPECT_EQ(Override(4), MaybeText(std::string(H::kTypingLimit, 'y')));
}

// A key typed at the limit adds nothing and leaves the caret where it was, in a template typed to
// the limit and in a longer one from the document alike.
TEST_F(HtmlProperties, AKeyAtTheLimitLeavesTheTextAndTheCaretAsTheyWere) {
    const std::string longer(1500, 'x');
    view_->SetStringSetting(3, &longer);
    Open([&](ui::Dialog& d) {
        const std::string full(H::kTypingLimit, 'y');
        ui::test::Choose(d, H::kTemplates, 4);
        ASSERT_TRUE(ui::test::Type(d, H::kText, full));
        for (const std::string& shown : {full, longer}) {
            // The first round uses template 4, still selected from the typing above. Only the
            // second has to switch to template 3.
            if (shown == longer) {
                ASSERT_TRUE(ui::test::Choose(d, H::kTemplates, 3));
            }
            ASSERT_TRUE(ui::test::TabTo(d, H::kText));
            ASSERT_TRUE(ui::test::PressKeyInFocus(d, ui::KeyEnd, ui::ControlHeld));
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui::test::PressKeyInFocus(d, ui::KeyLeft));
            // Ctrl+End and three steps left put the caret inside the text, at 1497 for the longer
            // one, so a caret that jumps to either end would be noticed.
            const int caret = static_cast<int>(shown.size()) - 3;
            ASSERT_EQ(d.Item(H::kText).EditSelection(), (std::pair<int, int>{caret, caret}));
            ASSERT_TRUE(ui::test::TypeInFocus(d, "zz"));
            EXPECT_EQ(d.Item(H::kText).Text(), shown) << shown.size();
            EXPECT_EQ(d.Item(H::kText).EditSelection(), (std::pair<int, int>{caret, caret})) << shown.size();
        }
    });
    EXPECT_EQ(Override(3), MaybeText(longer));
    EXPECT_EQ(Override(4), MaybeText(std::string(H::kTypingLimit, 'y')));
}

}  // namespace
