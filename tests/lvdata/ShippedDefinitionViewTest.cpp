/*
 * Looks up "bank" and then "ice cream" in the shipped definitions dictionary and checks what one
 * definition frame displays for each. The test passes the host's findings to the frame, then reads
 * back the tree, the selected sense, the definition text and the status line. The fixture releases
 * the loaded dictionaries after the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "../wordsearchwindows/DefinitionTesting.h"
#include "ShippedTesting.h"
#include "wordsearch/DefinitionOrder.h"
#include "wordsearchwindows/DefinitionFrames.h"

namespace {

using definition_test::DefinitionHost;
using shipped_testing::ShippedPath;

class ShippedDefinitionView : public ViewTest {
protected:
    void TearDown() override {
        KZDictionaryList::ReleaseAll();
        ViewTest::TearDown();
    }
};

TEST_F(ShippedDefinitionView, BankListsItsSensesAndAPhraseShowsItsGloss) {
    DefinitionHost host(ShippedPath("Dictionaries/English Definitions.kzd"));
    DefinitionFrames frames(&host);
    DefinitionViewFrame& frame = frames.Get(false);
    frame.ShowDefinitions(host.Find("bank"), "bank");
    const ui::TreeView tree = frame.View().Tree();
    const std::vector<ui::TreeView::Item> items = tree.DisplayOrder();
    // The first row is the dictionary itself, so eleven rows mean at least ten senses. Stopping
    // here also protects the fixed indexes used below.
    ASSERT_GE(items.size(), 11u);
    EXPECT_EQ(tree.ItemText(items[0]), "English Definitions.kzd");
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(tree.HasChildren(items[i])) << i;
    EXPECT_EQ(NaturalCompare(tree.ItemText(items[1]), "bank 1"), 0) << tree.ItemText(items[1]);
    EXPECT_EQ(NaturalCompare(tree.ItemText(items[2]), "bank 2"), 0) << tree.ItemText(items[2]);
    EXPECT_EQ(tree.Selected(), items[1]);
    EXPECT_FALSE(frame.View().DefinitionText().PlainText().empty());
    // The dictionary's row is not a sense: with 11 rows the status must read "Definition 1 of 10".
    EXPECT_EQ(frame.StatusText(0), "Definition 1 of " + std::to_string(items.size() - 1));

    frame.ShowDefinitions(host.Find("ice cream"), "ice cream");
    EXPECT_EQ(NaturalCompare(tree.ItemText(tree.Selected()), "ice cream 1"), 0);
    EXPECT_NE(frame.View().DefinitionText().PlainText().find("frozen dessert containing cream and sugar and flavoring"),
              std::string::npos)
        << frame.View().DefinitionText().PlainText();
}

}  // namespace
