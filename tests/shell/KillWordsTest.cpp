// Killing words from the frame as a setter does: letters typed with the keys, the command taken
// from the menu bar with its mnemonics, and the kill list looked at afterwards.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../FileSizeLimit.h"
#include "ShellTesting.h"
#include "dictionary/KillList.h"
#include "document/Grid.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "shell/PuzzleTypes.h"

namespace {

using shell_test::ProgramRun;

class KillWords : public shell_test::SettingsFixture {
protected:
    // Every word of the kill list.
    static std::set<std::string> Words(KillList& kills) {
        std::set<std::string> words;
        kills.Rewind();
        while (const char* word = kills.Next()) words.insert(word);
        return words;
    }
    // Light > Kill All Words, by Alt and the menu's underlined letters.
    static void KillAllWordsByKeys(ProgramRun& run) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'L', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'L'));
    }
    // Light > Kill Word, by Alt and the menu's underlined letters.
    static void KillWordByKeys(ProgramRun& run) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'L', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'K'));
    }
    // The current puzzle type given a kill file holding BAR; the file's path.
    std::string TypeWithKillFile() const {
        const std::string list = Path("type-kills.txt");
        std::ofstream(list, std::ios::binary) << "BAR\n";
        puzzletypes::SeedPuzzleTypes();
        NewCrosswordContext type = puzzletypes::GetCurrentContext();
        type.KillFile = list;
        puzzletypes::SaveContext(type, 2);
        return list;
    }
    // Types the word into the selected light from its first cell, key by key.
    static void TypeWord(ProgramRun& run, const std::string& word) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome));
        for (const char c : word) ASSERT_TRUE(ui::test::PressKeyIn(run.View(), c));
    }
};

// Four columns by three rows, every cell white, under the shipped dictionaries, whose alphabet has
// no digits. The across lights of the first two rows are typed whole and the last row's begins:
// the first two down lights are complete without ever being visited, the other two are not, nor
// is the last across light. The words are none the dictionaries hold, so each is killed as typed.
TEST_F(KillWords, KillAllWordsKillsEveryCompleteAnswerAsTheLightShowsIt) {
    const std::vector<std::string> typed = {"WX7Z", "Q4ST", "UV"};
    const std::set<std::string> complete = {"WX7Z", "Q4ST", "WQU", "X4V"};
    for (const bool withFile : {true, false}) {
        const std::filesystem::path folder = folder_ / (withFile ? "file" : "own");
        std::filesystem::create_directories(folder);
        const std::string list = (folder / "kills.txt").string();
        if (withFile) std::ofstream(list, std::ios::binary) << "zebra\n";
        const std::string document = (folder / "grid.lvm").string();
        std::ofstream(document, std::ios::binary)
            << "[Lorivane 60]\n[Grid 4 3]\n"
            << (withFile ? "KillFile=" + list + "\n" : "")
            << "[Light 0 0 4 0]\n[Light 0 1 4 1]\n[Light 0 2 4 2]\n"
               "[Light 0 0 0 3]\n[Light 1 0 1 3]\n[Light 2 0 2 3]\n[Light 3 0 3 3]\n";

        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({document});
        ASSERT_EQ(run.grid.Lights().size(), 7u);
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
        std::set<const Light*> visited;
        for (std::size_t row = 0; row < typed.size(); ++row) {
            if (row > 0) {
                ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyDown));
            }
            ASSERT_EQ(run.View().SelectedLights().size(), 1u);
            const Light* light = run.View().SelectedLights().front();
            ASSERT_EQ(light, run.grid.CellAt(0, static_cast<int>(row))->GetLight(true)) << row;
            visited.insert(light);
            TypeWord(run, typed[row]);
        }
        ASSERT_EQ(run.RowLetters(2, 4), "UV--");
        const std::size_t steps = run.grid.UndoStepCount();

        KillAllWordsByKeys(run);

        KillList& kills = run.View().ViewKillList();
        std::set<std::string> expected = complete;
        if (withFile) expected.insert("zebra");
        EXPECT_EQ(Words(kills), expected) << withFile;
        for (const Light* light : run.grid.Lights()) {
            if (!visited.count(light) && light->IsComplete()) {
                EXPECT_TRUE(kills.Contains(light->Letters())) << light->Letters() << " never visited";
            }
        }
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
        if (withFile) {
            EXPECT_EQ(shell_test::ReadWhole(list), "Q4ST\nWQU\nWX7Z\nX4V\nzebra\n") << "the file's own line ends";
            EXPECT_EQ(run.grid.UndoStepCount(), steps) << "a kill file is outside the document's undo";
        } else {
            EXPECT_EQ(run.grid.UndoDescription(), "Kill All Words");
            EXPECT_EQ(run.grid.UndoStepCount(), steps + 1);
        }
    }
}

// A kill file in UTF-8 holding letters that 1252 has no place for cannot be written
// back without losing them: kills leave it byte for byte as it was, with no backup made, stay the
// crossword's own under its undo, and the setter is told why once. Its other words still count.
TEST_F(KillWords, KillsLeaveAKillFileWithCharactersTheListCannotKeepAsItWas) {
    const std::filesystem::path scratch = folder_ / "scratch";
    std::filesystem::create_directories(scratch);
    const std::string list = (scratch / "words.txt").string();
    // lodz and zolw with their Polish letters, two of which 1252 has.
    const std::string text = "ant\n\xC5\x82\xC3\xB3\x64\xC5\xBA\n\xC5\xBC\xC3\xB3\xC5\x82w\n";
    std::ofstream(list, std::ios::binary) << text;
    const std::string document = Path("grid.lvm");
    std::ofstream(document, std::ios::binary)
        << "[Lorivane 60]\n[Grid 3 2]\nKillFile=" << list << "\n[Light 0 0 3 0]\nText=QXZ\n[Light 0 1 3 1]\nText=JVK\n";

    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({document});
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
    ASSERT_EQ(run.View().SelectedLights(), std::vector<Light*>{run.grid.CellAt(0, 0)->GetLight(true)});
    KillWordByKeys(run);
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyDown));
    ASSERT_EQ(run.View().SelectedLights(), std::vector<Light*>{run.grid.CellAt(0, 1)->GetLight(true)});
    KillWordByKeys(run);

    EXPECT_EQ(shell_test::ReadWhole(list), text) << "byte for byte";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) files.push_back(entry.path().string());
    EXPECT_EQ(files, std::vector<std::string>{list}) << "no backup, no temporary file";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Kill File Access Problems");
    EXPECT_EQ(boxes.Shown()[0].text.find("Kill list file " + list + "\nholds characters"), 0u) << boxes.Shown()[0].text;
    KillList& kills = run.View().ViewKillList();
    EXPECT_EQ(kills.FileName(), std::nullopt);
    EXPECT_EQ(Words(kills), (std::set<std::string>{"JVK", "QXZ", "ant"}));
    EXPECT_EQ(run.grid.UndoDescription(), "Kill Word") << "the kills are the crossword's own";
}

// A crossword saved as keeping its own kill list, opened under a puzzle type whose kill file is
// set, keeps its own words through a kill, a save and a second opening: the type's file is only
// for crosswords that never said where their kills go.
TEST_F(KillWords, ACrosswordsOwnKillListOutlivesATypesKillFileAcrossSaveAndReopen) {
    const std::string typeList = TypeWithKillFile();
    ASSERT_EQ(puzzletypes::GetCurrentContext().KillFile, typeList);
    const std::string document = Path("own.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 3 1]\nKill=FOO\nKillFile=\n[Light 0 0 3 0]\n";

    const auto expectOwnWords = [](ProgramRun& run, const std::set<std::string>& words) {
        KillList& kills = run.View().ViewKillList();
        EXPECT_EQ(Words(kills), words);
        EXPECT_TRUE(kills.FileSettingMade());
        EXPECT_EQ(kills.FileName(), std::nullopt);
    };
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({document});
        expectOwnWords(run, {"FOO"});
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
        TypeWord(run, "QXZ");
        KillWordByKeys(run);
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
        EXPECT_FALSE(run.grid.IsModified());
        const std::string saved = shell_test::ReadWhole(document);
        EXPECT_NE(saved.find("Kill=FOO"), std::string::npos) << saved;
        EXPECT_NE(saved.find("KillFile=\n"), std::string::npos) << saved;
    }
    ProgramRun reopened({document});
    expectOwnWords(reopened, {"FOO", "QXZ"});
    EXPECT_EQ(shell_test::ReadWhole(typeList), "BAR\n") << "the type's file is not the crossword's";
}

// A crossword with killed words of its own that never said where its kills go, opened under a
// puzzle type with a kill file: opening and saving leave the type's file as it was and keep the
// crossword's words with the crossword; the first kill writes them into the file with the new one.
TEST_F(KillWords, ACrosswordsOwnWordsJoinTheTypesKillFileAtItsFirstWrite) {
    const std::string typeList = TypeWithKillFile();
    const std::string document = Path("own.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 3 1]\nKill=FOO\n[Light 0 0 3 0]\n";

    const auto saveByKeys = [&](ProgramRun& run) {
        EXPECT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
        EXPECT_FALSE(run.grid.IsModified());
        return shell_test::ReadWhole(document);
    };
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({document});
        EXPECT_EQ(run.View().ViewKillList().FileName(), typeList);
        EXPECT_EQ(Words(run.View().ViewKillList()), (std::set<std::string>{"BAR", "FOO"}));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
        TypeWord(run, "QXZ");
        const std::string saved = saveByKeys(run);
        EXPECT_NE(saved.find("Kill=FOO\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("KillFile=" + typeList + "\n"), std::string::npos) << saved;
    }
    EXPECT_EQ(shell_test::ReadWhole(typeList), "BAR\n") << "opening and saving write no kill file";
    {
        ProgramRun run({document});
        EXPECT_EQ(Words(run.View().ViewKillList()), (std::set<std::string>{"BAR", "FOO"}));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
        KillWordByKeys(run);
        EXPECT_EQ(shell_test::ReadWhole(typeList), "BAR\nFOO\nQXZ\n") << "with the file's own line ends";
        const std::string saved = saveByKeys(run);
        EXPECT_EQ(saved.find("Kill="), std::string::npos) << "the words are the file's now\n" << saved;
    }
    ProgramRun reopened({document});
    EXPECT_EQ(Words(reopened.View().ViewKillList()), (std::set<std::string>{"BAR", "FOO", "QXZ"}));
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// A crossword of two typed lights whose kills go to a kill file of the setter's, in a folder of its
// own; the crossword's path.
std::string KillFileCrossword(const std::filesystem::path& folder, const std::string& list) {
    std::filesystem::create_directories(folder);
    const std::string document = (folder / "grid.lvm").string();
    std::ofstream(document, std::ios::binary)
        << "[Lorivane 60]\n[Grid 3 2]\nKillFile=" << list << "\n[Light 0 0 3 0]\nText=QXZ\n[Light 0 1 3 1]\nText=JVK\n";
    return document;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Each Kill All writes the kill file anew; its backup keeps the setter's own list as it was before
// the first, not the list the first Kill All wrote.
TEST_F(KillWords, KillAllTwiceKeepsTheSettersListAsTheBackup) {
    const std::filesystem::path lists = folder_ / "lists";
    std::filesystem::create_directories(lists);
    const std::string list = (lists / "kills.txt").string();
    std::ofstream(list, std::ios::binary) << "zebra\n";
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({KillFileCrossword(folder_ / "crossword", list)});
    KillAllWordsByKeys(run);
    KillAllWordsByKeys(run);
    EXPECT_EQ(shell_test::ReadWhole(list), "JVK\nQXZ\nzebra\n");
    EXPECT_EQ(shell_test::ReadWhole((lists / "Backup of kills.txt").string()), "zebra\n");
    EXPECT_EQ(FilesIn(lists), (std::vector<std::string>{"Backup of kills.txt", "kills.txt"}));
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// A kill file the disk will not take (here a file size limit) is told with the system's reason,
// and left as it was, with nothing half written beside it; a new one is not made at all.
TEST_F(KillWords, AKillFileTheDiskRefusesIsToldWithItsReasonAndLeftWholeOrNotMade) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an earlier file" : "a new file");
        const std::filesystem::path lists = folder_ / (existing ? "earlier" : "new");
        std::filesystem::create_directories(lists);
        const std::string list = (lists / "kills.txt").string();
        if (existing) std::ofstream(list, std::ios::binary) << "zebra\n";
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({KillFileCrossword(folder_ / (existing ? "earlier-crossword" : "new-crossword"), list)});
        {
            const FileSizeLimit full(1);
            KillAllWordsByKeys(run);
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Kill File Access Problems");
        EXPECT_EQ(boxes.Shown()[0].text, "Kill list file " + list + "\ncannot be accessed: " + FileSizeLimit::Reason() +
                                             ".\n\nKilled words will be associated with this crossword only.");
        if (existing) {
            EXPECT_EQ(shell_test::ReadWhole(list), "zebra\n");
            EXPECT_EQ(FilesIn(lists), std::vector<std::string>{"kills.txt"});
        } else {
            EXPECT_TRUE(FilesIn(lists).empty());
        }
        EXPECT_EQ(Words(run.View().ViewKillList()).count("QXZ"), 1u) << "the kills stay the crossword's own";
    }
}

}  // namespace
