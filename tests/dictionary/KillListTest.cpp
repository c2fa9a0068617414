/*
 * Checks a list of killed words and the text file it may be attached to. Words come in through
 * Add, through the lines of a document, or from a file attached with SetFileName or
 * ApplyKillFileLine. The usual order for a change is Reload, Add or Remove, then Flush, because a
 * reload that finds the file changed replaces the words in memory. Trouble is kept until
 * TakeStatus collects it, so FailureReason has to be read first. The cases compare the words, the
 * file's bytes and the folder's contents, since a refused file must stay as it was with nothing
 * left beside it.
 */
#include "../FileSizeLimit.h"
#include "DictionaryTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace testing_dictionary;

namespace {

class KillListTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // Binary mode keeps line ends and encoding marks exactly as given, and an earlier file is
    // replaced whole.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A missing file reads as an empty string, so where that matters a test also checks that the
    // file exists or lists the folder.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Moves the file's modification time on without changing its size or contents.
    static void Touch(const std::string& path, long seconds) {
        // The first entry is the access time and the second the modification time, which gets a
        // fraction of a second besides the whole seconds.
        const timespec times[2] = {{seconds, 0}, {seconds, 123456789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // Returns the words in the list's own order, so expected lists are written sorted by byte
    // value. It moves the list's read position to the end.
    static std::vector<std::string> Words(KillList& list) {
        std::vector<std::string> words;
        list.Rewind();
        while (const char* word = list.Next()) words.push_back(word);
        return words;
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_ = MakeTestFolder();
};

// The expected words are sorted by byte, so Rose comes before rose and a word starting with c
// before one starting with E9. Repeats collapse into one, and text in UTF-8 or UTF-16 ends up as
// 1252: the two bytes C3 A9 become the single byte E9. Lines that are too long or hold a NUL are
// skipped whole and do not count as trouble.
TEST_F(KillListTest, FileLinesBecomeWords) {
    const std::string word31(31, 'q');
    const std::string word40 = std::string(39, 'r') + "s";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"LF", "beta\nalpha\n", {"alpha", "beta"}},
        {"CR LF", "beta\r\nalpha\r\n", {"alpha", "beta"}},
        {"no final line break", "beta\nalpha", {"alpha", "beta"}},
        {"empty lines and repeats", "\n\nbeta\r\n\r\nbeta\nalpha\n", {"alpha", "beta"}},
        {"letter case", "Rose\nrose\n", {"Rose", "rose"}},
        {"31 characters", word31 + "\nx\n", {word31, "x"}},
        {"40 characters stay one word", word40 + "\nx\n", {word40, "x"}},
        {"overlong line passed over whole", std::string(5000, 'z') + "\nafter\n", {"after"}},
        {"the longest word",
         std::string(KillListWindows::kLongestWord, 'y') + "\n",
         {std::string(KillListWindows::kLongestWord, 'y')}},
        {"one past the longest word", std::string(KillListWindows::kLongestWord + 1, 'y') + "\nafter\n", {"after"}},
        {"line holding a NUL", std::string("ba\0d\ngood\n", 10), {"good"}},
        {"empty file", "", {}},
        {"1252", "\xE9p\xE9\x65\n", {"\xE9p\xE9\x65"}},
        {"utf-8", "\xC3\xA9p\xC3\xA9\x65\ncaf\xC3\xA9\n", {"caf\xE9", "\xE9p\xE9\x65"}},
        {"utf-8 with a mark",
         "\xEF\xBB\xBF"
         "beta\r\nalpha\r\n",
         {"alpha", "beta"}},
        {"utf-16 with a mark",
         std::string("\xFF\xFE"
                     "b\0\n\0a\0",
                     8),
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        const std::string path = Path("kill.txt");
        Write(path, c.text);
        KillListWindows list;
        list.SetFileName(path);
        EXPECT_EQ(list.TakeStatus(), KillList::kFine) << c.name;
        EXPECT_EQ(Words(list), c.words) << c.name;
    }
}

TEST_F(KillListTest, UnchangedFileIsNotReadAgainAndATouchedOneReplacesTheWords) {
    const std::string path = Path("kill.txt");
    Write(path, "one\ntwo\n");
    Touch(path, 1000000);
    KillListWindows list;
    list.SetFileName(path);
    ASSERT_EQ(Words(list), (std::vector<std::string>{"one", "two"}));

    // The word three exists in memory alone; a reload that finds no change must leave it there.
    list.Add("three");
    EXPECT_FALSE(list.Reload());
    EXPECT_EQ(list.Count(), 3);

    // The new text has 9 bytes against 8 before, and the stamp set below equals the earlier one,
    // so the modification time cannot show the change but the size can.
    Write(path, "six\nfour\n");
    Touch(path, 1000000);  // same second, another nanosecond count and size
    EXPECT_TRUE(list.Reload());
    EXPECT_EQ(Words(list), (std::vector<std::string>{"four", "six"}));

    Touch(path, 1000000);
    EXPECT_FALSE(list.Reload());
    // The contents are the same but the stamp is a second later. That counts as a change, so ten,
    // added but never flushed, is lost to the file's own words.
    Touch(path, 1000001);
    list.Add("ten");
    EXPECT_TRUE(list.Reload());
    EXPECT_EQ(Words(list), (std::vector<std::string>{"four", "six"}));
}

// On the first attach the words already in the list are the crossword's own: they join the file's,
// the union is written at once, and the file as it was goes to the backup. The word both occurs on
// either side and is kept once.
TEST_F(KillListTest, AttachingMergesTheCrosswordsWordsIntoTheFile) {
    KillListWindows list;
    list.Add("own");
    list.Add("both");
    const std::string path = Path("shared.txt");
    Write(path, "both\nfile\n");
    list.SetFileName(path);
    EXPECT_EQ(list.TakeStatus(), KillList::kFine);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"both", "file", "own"}));
    EXPECT_EQ(Read(path), "both\nfile\nown\n") << "the file's own line ends";
    EXPECT_EQ(Read(Path("Backup of shared.txt")), "both\nfile\n");

    const std::string second = Path("second.txt");
    // Moving from one file to another takes no words along, as these belong to the first file; the
    // new one is created empty.
    list.SetFileName(second);
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Read(second), "");
}

TEST_F(KillListTest, AttachingCreatesAMissingFileAndDetachingKeepsTheWords) {
    KillListWindows list;
    EXPECT_FALSE(list.FileSettingMade());
    list.Add("word");
    const std::string path = Path("new.txt");
    list.SetFileName(path);
    // With no earlier text to follow, a new file gets CR LF line ends.
    EXPECT_EQ(Read(path), "word\r\n");
    EXPECT_EQ(list.FileName(), path);

    // Choosing no file is a choice too: FileSettingMade turns true while FileName stays empty.
    // Reset below undoes the choice and drops the words.
    list.SetFileName(std::nullopt);
    EXPECT_TRUE(list.FileSettingMade());
    EXPECT_EQ(list.FileName(), std::nullopt);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"word"}));

    list.Reset();
    EXPECT_FALSE(list.FileSettingMade());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(KillListTest, SaveWritesSortedLinesThroughATemporaryFileAndKeepsABackup) {
    const std::string path = Path("kill.txt");
    Write(path, "old\n");
    KillListWindows list;
    list.SetFileName(path);
    list.Add("zebra");
    list.Add("Apple");
    list.Add("apple");
    list.Remove("old");
    list.Flush();
    EXPECT_EQ(list.TakeStatus(), KillList::kFine);
    // Apple and apple are separate words, and the capital sorts first. The file had LF, so the new
    // lines have it as well.
    EXPECT_EQ(Read(path), "Apple\napple\nzebra\n");
    EXPECT_EQ(Read(Path("Backup of kill.txt")), "old\n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Backup of kill.txt", "kill.txt"}));
    // The list's own write must not look like a change from outside, or the next reload would read
    // the file for nothing.
    EXPECT_FALSE(list.Reload());
}

// A kill file is written back in the encoding and with the line ends it was read with, so that the
// user's editor finds it as it was, and its backup holds the user's own bytes after every save.
TEST_F(KillListTest, AFileIsWrittenBackInItsOwnEncodingAndLineEnds) {
    // Puts a byte order mark in front and a zero byte beside each ASCII character, before it for
    // big-endian and after it for little-endian. Braces make a two-character string that keeps the
    // zero, where a C string would end at it.
    const auto utf16 = [](const std::string& ascii, bool big) {
        std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : ascii) out += big ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"1252 with LF", "caf\xE9\n", "caf\xE9\nzebra\n"},
        {"1252 with CR LF", "caf\xE9\r\n", "caf\xE9\r\nzebra\r\n"},
        {"UTF-8 without a mark", "caf\xC3\xA9\n", "caf\xC3\xA9\nzebra\n"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\x63\x61\x66\xC3\xA9\r\n", "\xEF\xBB\xBF\x63\x61\x66\xC3\xA9\r\nzebra\r\n"},
        {"UTF-16 little-endian", utf16("ant\r\n", false), utf16("ant\r\nzebra\r\n", false)},
        {"UTF-16 big-endian", utf16("ant\n", true), utf16("ant\nzebra\n", true)},
    };
    for (const auto& each : cases) {
        const std::string path = Path("kill.txt");
        Write(path, each.before);
        KillListWindows list;
        list.SetFileName(path);
        // Two saves in a row: the second starts from a file the list itself wrote, so an encoding
        // or line end lost by the first would show up.
        for (const char* word : {"zebra", "yak"}) {
            list.Reload();
            list.Add(word);
            list.Flush();
        }
        list.Reload();
        list.Remove("yak");
        list.Flush();
        EXPECT_EQ(list.TakeStatus(), KillList::kFine) << each.name;
        EXPECT_EQ(Read(path), each.after) << each.name;
        // A list that has never seen the file has to recognise the written form from its bytes
        // alone and find two words, not one garbled line.
        KillListWindows reread;
        reread.SetFileName(path);
        EXPECT_EQ(reread.TakeStatus(), KillList::kFine) << each.name;
        EXPECT_EQ(reread.Count(), 2) << each.name;
        std::filesystem::remove(Path("Backup of kill.txt"));
    }
}

TEST_F(KillListTest, AFileThatCannotBeWrittenGivesFileTroubleAndLeavesNoTemporaryFile) {
    KillListWindows list;
    list.Add("word");
    list.SetFileName(Path("missing folder/kill.txt"));
    EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble);
    EXPECT_EQ(list.TakeStatus(), KillList::kFine);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"word"}));
    // The missing folder must not be created for the sake of the file.
    EXPECT_TRUE(FolderEntries().empty());
}

// Every kill writes the file anew: its backup keeps the list as the user had it before the first
// write, however many writes follow.
TEST_F(KillListTest, TheBackupKeepsTheFileAsItWasBeforeTheFirstWrite) {
    const std::string path = Path("kill.txt");
    Write(path, "original\n");
    KillListWindows list;
    list.SetFileName(path);
    // Each round is a complete save, so the second and third meet a backup that is already there
    // and must not overwrite it with a list that holds first.
    for (const char* word : {"first", "second", "third"}) {
        list.Reload();
        list.Add(word);
        list.Flush();
    }
    EXPECT_EQ(list.TakeStatus(), KillList::kFine);
    EXPECT_EQ(Read(path), "first\noriginal\nsecond\nthird\n");
    EXPECT_EQ(Read(Path("Backup of kill.txt")), "original\n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Backup of kill.txt", "kill.txt"}));
}

// On a full disk (here a file size limit) a write names the system's reason and leaves the kill
// file whole: an earlier file as it was, a new one not there at all, and nothing else beside it.
TEST_F(KillListTest, AWriteTheDiskRefusesNamesTheReasonAndLeavesAWholeFileOrNone) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an earlier file" : "a new file");
        const std::string path = Path("kill.txt");
        std::filesystem::remove(path);
        if (existing) Write(path, "original\n");
        KillListWindows list;
        // The attach has to write all of them, 7890 bytes even with one-byte line ends: 10 x 6 +
        // 90 x 7 + 900 x 8.
        for (int k = 0; k < 1000; ++k) list.Add("word" + std::to_string(k));
        {
            // The braces confine the limit to the attach; the checks after it run without one.
            const FileSizeLimit full;
            list.SetFileName(path);
        }
        EXPECT_EQ(list.FailureReason(), FileSizeLimit::Reason());
        EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble);
        EXPECT_EQ(list.FailureReason(), "") << "taken with the status";
        if (existing) {
            EXPECT_EQ(Read(path), "original\n");
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kill.txt"});
        } else {
            EXPECT_TRUE(FolderEntries().empty());
        }
    }
}

TEST_F(KillListTest, AFolderNamedAsTheKillFileIsLeftAlone) {
    const std::string path = Path("folder");
    std::filesystem::create_directory(path);
    Write(path + "/inside.txt", "kept\n");
    KillListWindows list;
    list.Add("word");
    list.SetFileName(path);
    EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble);
    // The list is still attached, so a flush tries the folder again and reports the trouble a
    // second time.
    list.Flush();
    EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble);
    EXPECT_EQ(Read(path + "/inside.txt"), "kept\n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"folder"}));
}

TEST_F(KillListTest, ADeviceIsNoKillFile) {
    KillListWindows list;
    // Reading /dev/zero never reaches an end, so the name has to be turned down for what it is,
    // before its contents are read whole.
    list.SetFileName(std::string("/dev/zero"));
    EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble);
    EXPECT_EQ(list.Count(), 0);
}

using Lines = std::vector<std::pair<std::string, std::string>>;

TEST_F(KillListTest, DocumentLinesCarryTheOwnWordsOrTheFile) {
    KillListWindows own;
    own.Add("beta");
    own.Add("alpha");
    EXPECT_EQ(own.DocumentLines(), (Lines{{"Kill", "alpha"}, {"Kill", "beta"}}));
    // Choosing no file adds a KillFile line after the words, so that the choice itself is kept in
    // the document; a list that never chose writes none.
    own.SetFileName(std::nullopt);
    EXPECT_EQ(own.DocumentLines(), (Lines{{"Kill", "alpha"}, {"Kill", "beta"}, {"KillFile", ""}}));

    const std::string path = Path("kill.txt");
    KillListWindows shared;
    shared.SetFileName(path);
    // The word gamma is missing from the lines expected next: with a file attached, the document
    // names the file and the words stay out.
    shared.Add("gamma");
    EXPECT_EQ(shared.DocumentLines(), (Lines{{"KillFile", path}}));
}

TEST_F(KillListTest, DocumentLinesApplied) {
    const std::string path = Path("kill.txt");
    Write(path, "filed\n");
    KillListWindows list;
    list.ApplyKillFileLine(path);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"filed"}));
    // A Kill line after a file detaches it and starts afresh, so filed goes; the Kill line after
    // that adds to own.
    list.ApplyKillLine("own");
    EXPECT_EQ(list.FileName(), std::nullopt);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"own"}));
    list.ApplyKillLine("more");
    EXPECT_EQ(Words(list), (std::vector<std::string>{"more", "own"}));

    list.ApplyKillFileLine(path);
    list.ApplyKillFileLine("");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.FileSettingMade());
}

// A document is outside input: the file it names is read, never created or rewritten, until the
// user changes the list.
TEST_F(KillListTest, AFileADocumentNamesIsOnlyReadUntilTheUserChangesTheList) {
    const std::string path = Path("notes.txt");
    Write(path, "zebra\nant\n");
    KillListWindows list;
    list.ApplyKillLine("own");
    // The order of the lines matters: own came before any file, so it survives this attach, the
    // move to a missing file and the move back.
    list.ApplyKillFileLine(path);
    list.ApplyKillFileLine(Path("absent.txt"));
    list.ApplyKillFileLine(path);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"ant", "own", "zebra"})) << "the document's own kill is kept";
    EXPECT_EQ(Read(path), "zebra\nant\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(list.TakeStatus(), KillList::kFine);

    KillListWindows fresh;
    fresh.ApplyKillLine("own");
    fresh.ApplyKillFileLine(Path("new.txt"));
    EXPECT_EQ(Words(fresh), std::vector<std::string>{"own"}) << "merged in memory";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"notes.txt"});
    // The user's own kill creates the file, with every word the list holds.
    fresh.Reload();
    fresh.Add("kept");
    fresh.Flush();
    EXPECT_EQ(fresh.TakeStatus(), KillList::kFine);
    EXPECT_EQ(Read(Path("new.txt")), "kept\r\nown\r\n");
}

// A file a document names is only ever written when it reads as a kill list, or is missing and
// named as kill files are; any other is neither read nor written, and the kills stay in memory.
TEST_F(KillListTest, OnlyAKillFileADocumentNamesIsWritten) {
    const std::string shellText = "# settings\nexport PATH=$HOME/bin:$PATH\nalias ll='ls -l'\n\nfi\n";
    // Apostrophes, hyphens and spaces are fine in a kill list, but one line with other signs, a
    // NUL or too many characters rules the whole file out. That is stricter than SetFileName,
    // which passes over such long or NUL lines and takes the rest. For a missing file the name
    // decides, and .TXT counts like .txt.
    const struct {
        const char* name;
        const char* file;
        std::optional<std::string> text;
        bool written;
    } cases[] = {
        {"a kill list under another name", "notes", "zebra\r\nant\n\nO'Hara\nrock-and-roll\nPUT UP\n", true},
        {"an empty file", "empty", "", true},
        {"shell settings", ".profile", shellText, false},
        {"shell settings named as a kill file", "settings.txt", shellText, false},
        {"prose with one odd line", "story.txt", "Once upon a time\nthere was (a fox)\n", false},
        {"an overlong line", "long.txt", "ant\n" + std::string(KillListWindows::kLongestWord + 1, 'z') + "\n", false},
        {"a line holding a NUL", "nul.txt", std::string("ant\nb\0e\n", 8), false},
        {"a new file named as a kill file", "new.TXT", std::nullopt, true},
        {"a new file named otherwise", "new.lvm", std::nullopt, false},
    };
    for (const auto& each : cases) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::string path = Path(each.file);
        if (each.text) Write(path, *each.text);
        KillListWindows list;
        list.ApplyKillLine("own");
        list.ApplyKillFileLine(path);
        EXPECT_EQ(list.TakeStatus(), each.written ? KillList::kFine : KillList::kNotAKillFile) << each.name;
        list.Reload();
        list.Add("KILLED");
        list.Flush();
        if (each.written) {
            EXPECT_EQ(list.TakeStatus(), KillList::kFine) << each.name;
            // CR LF is expected for the mixed file too, where one of the six line ends is CR LF,
            // as well as for the empty and the new one.
            EXPECT_NE(Read(path).find("KILLED\r\n"), std::string::npos) << each.name;
            continue;
        }
        EXPECT_EQ(Words(list), (std::vector<std::string>{"KILLED", "own"})) << each.name << ": nothing read from it";
        EXPECT_EQ(FolderEntries(), each.text ? std::vector<std::string>{each.file} : std::vector<std::string>{})
            << each.name;
        EXPECT_EQ(each.text ? Read(path) : "", each.text.value_or("")) << each.name << ": byte for byte";
        list.SetFileName(std::nullopt);  // as the view does once it has said why
        EXPECT_EQ(list.DocumentLines(), (Lines{{"Kill", "KILLED"}, {"Kill", "own"}, {"KillFile", ""}})) << each.name;
    }
}

// A file a document names that cannot be read, or a new one whose folder is not there, cannot be
// reached: the status says so at once, as the document is read, and the kills stay in memory with
// nothing made or changed on disk. Reading is refused only to a user other than the superuser.
TEST_F(KillListTest, AFileADocumentNamesThatCannotBeReachedIsToldAtOnce) {
    const std::string locked = Path("locked.txt");
    const std::string notes = Path("notes.txt");
    const struct {
        const char* name;
        std::string path;
        bool testable;
    } cases[] = {
        {"a file that cannot be read", locked, ::geteuid() != 0},
        {"a new file in a missing folder", Path("gone/kill.txt"), true},
        {"a new file under a file", notes + "/kill.txt", true},
    };
    for (const auto& each : cases) {
        if (!each.testable) continue;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Write(locked, "ant\n");
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        Write(notes, "bee\n");
        KillListWindows list;
        list.ApplyKillLine("own");
        list.ApplyKillFileLine(each.path);
        EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble) << each.name;
        list.Reload();
        list.Add("KILLED");
        list.Flush();
        // The document's file was given up when it could not be reached, so the flush neither
        // tries it again nor reports a second time.
        EXPECT_EQ(list.TakeStatus(), KillList::kFine) << each.name << ": left alone";
        EXPECT_EQ(Words(list), (std::vector<std::string>{"KILLED", "own"})) << each.name;
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"locked.txt", "notes.txt"})) << each.name;
        EXPECT_EQ(Read(notes), "bee\n") << each.name;
        // Read would give an empty string while the mode is 0, so the owner's rights come back
        // first.
        ASSERT_EQ(::chmod(locked.c_str(), S_IRUSR | S_IWUSR), 0);
        EXPECT_EQ(Read(locked), "ant\n") << each.name;
    }
}

// A name that is a loop of symbolic links leads to no file: whether a document names it or the user
// chooses it, the list says so in the words the dictionaries and clue databases use, and neither
// link is read, replaced or followed to make a file.
TEST_F(KillListTest, ASymbolicLinkLoopIsToldAsOneAndLeftAlone) {
    const std::string loop = Path("loop.txt");
    const std::string back = Path("back.txt");
    // A link may be made before its target exists, which is what allows the two to point at each
    // other.
    std::filesystem::create_symlink(back, loop);
    std::filesystem::create_symlink(loop, back);
    for (const bool byDocument : {true, false}) {
        KillListWindows list;
        list.ApplyKillLine("own");
        if (byDocument)
            list.ApplyKillFileLine(loop);
        else
            list.SetFileName(loop);
        EXPECT_EQ(list.FailureReason(), "it is a symbolic link that leads back to itself, not to a file") << byDocument;
        EXPECT_EQ(list.TakeStatus(), KillList::kFileTrouble) << byDocument;
        if (!byDocument) list.SetFileName(std::nullopt);  // as the view does once it has said why
        list.Add("KILLED");
        list.Flush();
        EXPECT_EQ(Words(list), (std::vector<std::string>{"KILLED", "own"})) << byDocument;
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"back.txt", "loop.txt"})) << byDocument;
        // is_symlink looks at the link itself; exists would try to follow the loop and fail.
        EXPECT_TRUE(std::filesystem::is_symlink(loop)) << byDocument;
        EXPECT_TRUE(std::filesystem::is_symlink(back)) << byDocument;
    }
}

// A file with more words than a list holds is not taken at all, however it came to be attached:
// the list keeps the crossword's own words and none of the file's.
TEST_F(KillListTest, MoreThanTenThousandWordsAreNotTakenAtAll) {
    std::string text;
    // The words w0 to w10049 are all different, so the file goes past the limit by distinct words
    // and not by repeats.
    for (int i = 0; i < 10050; ++i) text += "w" + std::to_string(i) + "\n";
    const std::string path = Path("big.txt");
    Write(path, text);
    enum class Attached { ByDocument, ByTheUser };
    for (const Attached attached : {Attached::ByDocument, Attached::ByTheUser}) {
        KillListWindows list;
        list.ApplyKillLine("own");
        if (attached == Attached::ByDocument)
            list.ApplyKillFileLine(path);
        else
            list.SetFileName(path);
        EXPECT_EQ(list.TakeStatus(), KillList::kTooManyWords);
        EXPECT_EQ(Words(list), std::vector<std::string>{"own"}) << static_cast<int>(attached);
        list.SetFileName(std::nullopt);
        EXPECT_EQ(list.DocumentLines(),
                  (std::vector<std::pair<std::string, std::string>>{{"Kill", "own"}, {"KillFile", ""}}))
            << static_cast<int>(attached);
    }
}

// A file cut off at the limit is never written, whether a document named it so or it grew past the
// limit once attached: writing it would lose the words past the cut.
TEST_F(KillListTest, AFileTooLongToReadWholeIsNeverWritten) {
    std::string text;
    // The loop runs through kMaxWords itself, which makes one word more than fits: the shortest
    // file that must be refused.
    for (int i = 0; i <= KillList::kMaxWords; ++i) text += "w" + std::to_string(i) + "\n";
    for (const bool grown : {false, true}) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::string path = Path("words.txt");
        KillListWindows list;
        Write(path, grown ? "ant\n" : text);
        list.ApplyKillFileLine(path);
        if (grown) {
            ASSERT_EQ(list.TakeStatus(), KillList::kFine);
            Write(path, text);
            // An old stamp is certain to differ from the one the first write left, however fast
            // the two writes follow each other.
            Touch(path, 1000);
        }
        list.Reload();
        list.Add("KILLED");
        list.Flush();
        EXPECT_EQ(list.TakeStatus(), KillList::kTooManyWords) << grown;
        EXPECT_FALSE(list.WritesFile()) << grown;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"words.txt"}) << grown;
        EXPECT_EQ(Read(path), text) << grown;
    }
}

// A kill file holding characters that 1252 cannot hold would lose them if it were written back:
// it is never written, however it came to be attached, and its other words are still read.
TEST_F(KillListTest, AFileWithCharactersTheListCannotKeepIsNeverWritten) {
    // The letter d is written as \x64 because a hex escape takes in any hex digit after it: \xB3d
    // would be read as one number.
    const std::string polish = "\xC5\x82\xC3\xB3\x64\xC5\xBA";  // lodz with its Polish letters, in UTF-8
    const std::string greek = "\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7";
    // The length is passed because the text holds zero bytes: 2 for the mark, 8 for ant and its
    // line feed, 4 for two Greek letters and 2 for the last line feed make 16.
    const std::string utf16 = std::string(
        "\xFF\xFE"
        "a\0n\0t\0\n\0\xBB\x03\xAD\x03\n\0",
        16);
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> words;
    } files[] = {
        {"UTF-8 Polish", "ant\n" + polish + "\ncaf\xC3\xA9\n", {"ant", "caf\xE9"}},
        {"UTF-8 Greek", greek + "\r\nant\r\n", {"ant"}},
        {"UTF-16 Greek", utf16, {"ant"}},
    };
    // The rule must hold for both ways of attaching and for a file that was harmless when attached
    // and changed afterwards.
    enum class Attached { ByDocument, ByTheUser, GrownLater };
    for (const auto& file : files) {
        for (const Attached attached : {Attached::ByDocument, Attached::ByTheUser, Attached::GrownLater}) {
            const std::string name = std::string(file.name) + " " + std::to_string(static_cast<int>(attached));
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directories(folder_);
            const std::string path = Path("words.txt");
            KillListWindows list;
            if (attached == Attached::GrownLater) {
                Write(path, "ant\n");
                list.SetFileName(path);
                ASSERT_EQ(list.TakeStatus(), KillList::kFine);
                Write(path, file.text);
                Touch(path, 1000);
            } else {
                Write(path, file.text);
                if (attached == Attached::ByDocument)
                    list.ApplyKillFileLine(path);
                else
                    list.SetFileName(path);
            }
            // For GrownLater this brings in the new text; for the other two the file has not
            // changed since it was attached.
            list.Reload();
            list.Add("KILLED");
            list.Flush();
            EXPECT_EQ(list.TakeStatus(), KillList::kLostCharacters) << name;
            EXPECT_FALSE(list.WritesFile()) << name;
            EXPECT_EQ(Read(path), file.text) << name << ": byte for byte";
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"words.txt"}) << name << ": no backup either";
            // A word with a letter 1252 lacks is left out whole, so the Polish and Greek words are
            // missing, while the one ending in E9 is kept. KILLED goes in front because capitals
            // sort before small letters.
            std::vector<std::string> words = file.words;
            words.insert(words.begin(), "KILLED");
            EXPECT_EQ(Words(list), words) << name;
        }
    }
}

TEST_F(KillListTest, AHugeGarbledFileIsReadWithoutHarm) {
    std::string text;
    std::uint32_t seed = 7;
    for (int i = 0; i < 3'000'000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text += static_cast<char>(seed >> 24);
    }
    const std::string path = Path("garbled.txt");
    Write(path, text);
    KillListWindows list;
    list.SetFileName(path);
    const int status = list.TakeStatus();
    // Either outcome is acceptable, as it depends on how many lines of the noise pass as words;
    // what counts is that the words taken keep the rules below.
    EXPECT_TRUE(status == KillList::kFine || status == KillList::kTooManyWords);
    for (const std::string& word : Words(list)) {
        EXPECT_LE(word.size(), KillListWindows::kLongestWord);
        EXPECT_EQ(word.find('\n'), std::string::npos);
    }
}

TEST_F(KillListTest, CloneHoldsTheWordsWithoutTheFile) {
    const std::string path = Path("kill.txt");
    Write(path, "alpha\nbeta\n");
    KillListWindows list;
    list.SetFileName(path);
    std::unique_ptr<KillList> copy = list.Clone();
    EXPECT_EQ(Words(*copy), (std::vector<std::string>{"alpha", "beta"}));
    // The copy starts as if no choice about a file had been made, so it has no file to write its
    // words to.
    EXPECT_FALSE(copy->FileSettingMade());
    EXPECT_EQ(copy->FileName(), std::nullopt);
}

TEST_F(KillListTest, DictionaryKeysFollowTheCharacterTable) {
    const std::string dictionary = Path("words.kzd");
    // Between them the two words use every letter once, so A to Z get the indexes 0 to 25.
    VectorSource source(WordRecords({"abcdefghijklm", "nopqrstuvwxyz"}));
    ASSERT_TRUE(BuildDictionary(source, dictionary));
    auto list = KZDictionaryList::Create(dictionary);
    ASSERT_TRUE(list->IsValid(0));
    auto key = [&](const std::string& word) {
        std::string k;
        // A has index 0, so a key may hold a zero byte, which a std::string keeps where a C string
        // would end.
        for (char c : word) k += static_cast<char>(list->LetterIndex(0, static_cast<unsigned char>(c)));
        return k;
    };

    KillListWindows kill;
    kill.Add("ROSE");
    kill.Add("ice-cream");
    // Eleven letters, so it must not match at length 5, not even by its first five letters TOOLO.
    // The word ice-cream matches at 8, the hyphen not being counted.
    kill.Add("toolongword");
    const struct {
        int length;
        std::string word;
        bool killed;
    } cases[] = {
        {4, "ROSE", true},     {4, "rose", true},       {4, "ROSA", false},
        {8, "ICECREAM", true}, {9, "ICECREAMS", false}, {5, "TOOLO", false},
    };
    for (const auto& c : cases) {
        KZDictionaryKillList keys(list.get(), 0, kill, c.length);
        const std::string k = key(c.word);
        EXPECT_EQ(keys.Contains(reinterpret_cast<const unsigned char*>(k.data())), c.killed) << c.word;
    }
    KillListWindows empty;
    KZDictionaryKillList none(list.get(), 0, empty, 4);
    const std::string rose = key("ROSE");
    EXPECT_FALSE(none.Contains(reinterpret_cast<const unsigned char*>(rose.data())));
}

}  // namespace
