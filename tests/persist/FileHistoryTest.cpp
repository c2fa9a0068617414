/*
 * Checks the list of recently used files: its order as paths are added, and its round trip through
 * the saved settings. The history is one object for the whole process, so the fixture resets it
 * around the tests. A test that wants to see what was really stored also resets it midway, which
 * makes the next Instance call read the settings again.
 */
#include "persist/FileHistory.h"

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "persist/Persist.h"

namespace {

class FileHistoryTest : public SettingsFixture {
protected:
    // The settings fixture is ready before the reset, and TearDown undoes the two in the opposite
    // order.
    void SetUp() override {
        SettingsFixture::SetUp();
        FileHistory::ResetForTests();
    }
    void TearDown() override {
        FileHistory::ResetForTests();
        SettingsFixture::TearDown();
    }

    static std::vector<std::string> Entries(const FileHistory& history) {
        std::vector<std::string> entries;
        for (int i = 0; i < FileHistory::kEntries; ++i) entries.push_back(history.GetEntry(i));
        return entries;
    }

    // Counts down so that "/p/0" is added last and ends on top: a count of 3 adds "/p/2", "/p/1",
    // "/p/0", leaving entry i as "/p/i".
    static void AddAll(FileHistory& history, int count) {
        for (int i = count - 1; i >= 0; --i) history.Add("/p/" + std::to_string(i));
    }
};

TEST_F(FileHistoryTest, AnEarlierEntryMovesToTheTopAndOnlyThoseAboveItMoveDown) {
    FileHistory& history = FileHistory::Instance(true);
    AddAll(history, 10);  // entry i is /p/i
    history.Add("/p/4");
    // "/p/4" leaves place 4 for place 0, entries 0 to 3 each move down one, and 5 to 9 stay where
    // they were.
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"/p/4", "/p/0", "/p/1", "/p/2", "/p/3", "/p/5", "/p/6",
                                                          "/p/7", "/p/8", "/p/9"}));
}

TEST_F(FileHistoryTest, TheEleventhPathDropsTheOldest) {
    FileHistory& history = FileHistory::Instance(true);
    AddAll(history, 10);
    history.Add("/p/new");
    EXPECT_EQ(history.GetEntry(0), "/p/new");
    EXPECT_EQ(history.GetEntry(1), "/p/0");
    EXPECT_EQ(history.GetEntry(9), "/p/8");
    // An index past the last entry gives an empty string.
    EXPECT_EQ(history.GetEntry(10), "");
}

TEST_F(FileHistoryTest, AddingTheSamePathTwiceKeepsOneCopy) {
    FileHistory& history = FileHistory::Instance(true);
    history.Add("/a.lvm");
    history.Add("/a.lvm");
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"/a.lvm", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(FileHistoryTest, NamesDifferingInLetterCaseAreDifferentFiles) {
    FileHistory& history = FileHistory::Instance(true);
    history.Add("/docs/Puzzle.lvm");
    history.Add("/docs/puzzle.lvm");
    EXPECT_EQ(history.GetEntry(0), "/docs/puzzle.lvm");
    EXPECT_EQ(history.GetEntry(1), "/docs/Puzzle.lvm");
}

TEST_F(FileHistoryTest, SavingWritesOnlyTheEntriesInUseAndReadsThemBack) {
    {
        Persist p(Persist::kWrite);
        p.WriteString("FileCrossword5", "/stale.lvm");
    }
    FileHistory& history = FileHistory::Instance(true);
    // The number in the value name is the entry's index, and loading keeps gaps: entry 5 is filled
    // while 0 to 4 stay empty.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(history.GetEntry(i), i == 5 ? "/stale.lvm" : "") << i;
    FileHistory::ResetForTests();
    {
        Persist p(Persist::kWrite);
        // Without this the stale path would be loaded again and join the three added below.
        p.DeleteValue("FileCrossword5");
    }
    FileHistory& fresh = FileHistory::Instance(true);
    fresh.Add("/c.lvm");
    fresh.Add("/b.lvm");
    fresh.Add("/a.lvm");
    fresh.Save();

    const Persist p(Persist::kRead);
    std::string text;
    // The first entry's value name carries no number; later ones carry their index, so the third
    // path is under "FileCrossword2".
    EXPECT_TRUE(p.ReadString("FileCrossword", text));
    EXPECT_EQ(text, "/a.lvm");
    EXPECT_TRUE(p.ReadString("FileCrossword2", text));
    EXPECT_EQ(text, "/c.lvm");
    // Only three entries are in use, so no value exists for index 3.
    EXPECT_FALSE(p.ReadString("FileCrossword3", text));

    FileHistory::ResetForTests();
    EXPECT_EQ(Entries(FileHistory::Instance(true)),
              (std::vector<std::string>{"/a.lvm", "/b.lvm", "/c.lvm", "", "", "", "", "", "", ""}));
}

TEST_F(FileHistoryTest, TheFirstCallerChoosesTheValueNamesForTheProcess) {
    FileHistory& history = FileHistory::Instance(false);
    // The flag counts only on the call that creates the object; here false has already chosen the
    // "FileDictionary" names, and passing true changes nothing.
    EXPECT_EQ(&FileHistory::Instance(true), &history);
    history.Add("/words.kzd");
    history.Save();
    const Persist p(Persist::kRead);
    std::string text;
    EXPECT_TRUE(p.ReadString("FileDictionary", text));
    EXPECT_EQ(text, "/words.kzd");
    EXPECT_FALSE(p.ReadString("FileCrossword", text));
}

}  // namespace
