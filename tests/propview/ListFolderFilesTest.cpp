/*
 * Checks two helpers against a real folder on disk and a scripted dialog: one lists the files that
 * match a pattern, the other asks the user for a folder. Each listing test starts from a fresh
 * folder holding the same five files and builds its pattern from that folder's path. The folder
 * question is answered by a handler that reads a local flag, so one test can accept first and
 * refuse afterwards.
 */
#include "propview/ListFolderFiles.h"

#include "platform/ui/Testing.h"
#include "propview/BrowseForFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ListFolderFilesTest : public ::testing::Test {
protected:
    // The folder bears the running test's name, so the tests do not share one, and it is emptied
    // first because a file left by an earlier run would change the lists compared below.
    void SetUp() override {
        folder_ =
            std::filesystem::path(LV_TEST_TMP_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* name : {"Zed.lvl", "a-b.LVL", "Middle.lvl", "notes.txt", "README"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }
    std::string Pattern(const std::string& glob) const { return folder_.string() + "/" + glob; }

    std::filesystem::path folder_;
};

TEST_F(ListFolderFilesTest, MatchesWithoutRegardToCaseAndSortsByLettersOnly) {
    // "a-b" sorts as "AB", ahead of "MIDDLE" and "ZED"; the hyphen is not compared.
    const std::vector<std::string> expected{"a-b.LVL", "Middle.lvl", "Zed.lvl"};
    EXPECT_EQ(ListFolderFiles(Pattern("*.lvl")), expected);
}

TEST_F(ListFolderFilesTest, StarDotStarTakesEveryNameWithTheFolderEntries) {
    const auto names = ListFolderFiles(Pattern("*.*"));
    // Seven is the five files from SetUp plus two folder entries, of which ".." is looked for
    // below. "README" being there shows that "*.*" does not ask for a dot in the name.
    EXPECT_EQ(names.size(), 7u);
    EXPECT_NE(std::find(names.begin(), names.end(), "README"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), ".."), names.end());
}

TEST_F(ListFolderFilesTest, BackslashPatternsAreRead) {
    std::string pattern = Pattern("*.txt");
    std::replace(pattern.begin(), pattern.end(), '/', '\\');
    pattern[0] = '/';  // the root stays absolute
    EXPECT_EQ(ListFolderFiles(pattern), std::vector<std::string>{"notes.txt"});
}

TEST_F(ListFolderFilesTest, NothingMatchedOrNoFolderGivesAnEmptyList) {
    EXPECT_TRUE(ListFolderFiles(Pattern("*.kzd")).empty());
    EXPECT_TRUE(ListFolderFiles(Pattern("missing/*.*")).empty());
}

}  // namespace

namespace {

TEST(BrowseForFolderTest, StartsInTheFolderAndTakesTheChoiceOnlyOnOk) {
    ui::test::EnsureApplication();
    std::string startedIn;
    bool accept = true;
    ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind kind, ui::FileRequest& request) {
        EXPECT_EQ(kind, ui::FileDialogKind::Folder);
        startedIn = request.folder;
        // The path is filled in even when the answer is a refusal, so the second call proves that
        // the caller's folder changes only on acceptance.
        request.path = "/srv/words";
        return accept;
    });
    std::string folder = "/home/setter";
    EXPECT_TRUE(BrowseForFolder(nullptr, "Dictionary Folder", folder));
    EXPECT_EQ(startedIn, "/home/setter");
    EXPECT_EQ(folder, "/srv/words");

    accept = false;
    folder = "/home/setter";
    EXPECT_FALSE(BrowseForFolder(nullptr, "Dictionary Folder", folder));
    EXPECT_EQ(folder, "/home/setter");
}

}  // namespace
