/*
 * Checks the file helpers against real files in a temporary folder: file times, existence,
 * renaming and removal, finding a file by its extension in another letter case, reading imported
 * text, temporary files and the user's folders. Two kinds of path text meet here: the program's
 * own, which may use backslashes and holds accented letters as single bytes, and the system's,
 * where such letters take two.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "TestFolder.h"
#include "platform/Paths.h"

namespace {

using namespace platform;

// The stream is a temporary, so the file is closed and complete when the statement ends. The path
// goes to the system as given and therefore needs forward slashes.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(FileTime, CountsHundredNanosecondsSince1601) {
    EXPECT_EQ(FileTimeFromUnix(0, 0), kUnixEpochFileTime);
    // One second is 10,000,000 units and 500 nanoseconds are 5.
    EXPECT_EQ(FileTimeFromUnix(1, 500), kUnixEpochFileTime + 10'000'005);
    // 1970 lies 11,644,473,600 seconds after 1601, so this is one second too early. The result is
    // held at 0, where unsigned arithmetic would wrap to a huge time.
    EXPECT_EQ(FileTimeFromUnix(-11'644'473'601LL, 0), 0u);  // before 1601
    const FileTime now = CurrentFileTime();
    EXPECT_GT(now, FileTimeFromUnix(1'700'000'000, 0));
}

TEST(FileTime, ReadsCreationAndLastWriteTimes) {
    TestFolder folder;
    const std::string path = folder / "a.txt";
    WriteText(path, "x");
    const auto created = ReadFileTime(path, FileTimeKind::Creation);
    const auto written = ReadFileTime(path, FileTimeKind::LastWrite);
    ASSERT_TRUE(created && written);
    // Equality is allowed, because creating and writing the file can fall within the same clock
    // tick.
    EXPECT_LE(*created, *written);
    EXPECT_FALSE(ReadFileTime(folder / "missing", FileTimeKind::LastWrite));
}

TEST(FileTime, LastWriteFollowsTheFile) {
    TestFolder folder;
    const std::string path = folder / "b.txt";
    WriteText(path, "x");
    // utimensat takes the access time first and the modification time second. The 700 nanoseconds,
    // 7 units, are in the second alone, so reading the wrong one would show.
    const struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 700}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(ReadFileTime(path, FileTimeKind::LastWrite), FileTimeFromUnix(1'000'000'000, 700));
}

TEST(Files, TestsAndMovesFilesByEitherSeparator) {
    TestFolder folder;
    const std::string path = folder / "c.txt";
    WriteText(path, "x");
    const std::string backslashed = folder.Path().string() + "\\c.txt";
    EXPECT_TRUE(FileExists(backslashed));
    EXPECT_FALSE(FolderExists(backslashed));
    EXPECT_TRUE(FolderExists(folder.Path().string()));
    EXPECT_TRUE(RenameFile(backslashed, folder / "d.txt"));
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(RemoveFile(folder / "d.txt"));
    // The file is already gone, so the second removal reports failure.
    EXPECT_FALSE(RemoveFile(folder / "d.txt"));
}

// A chooser lists "Echo.LVL" as the template "Echo", and its path is rebuilt as "Echo.lvl".
TEST(Files, APathFindsTheFileWhoseExtensionDiffersOnlyInLetterCase) {
    TestFolder folder;
    // Several names differ only in letter case, so the test needs a file system that tells them
    // apart. Capitals precede small letters in byte order, which puts "Kilo.LVT" before
    // "Kilo.Lvt".
    for (const char* name : {"Echo.LVL", "Kilo.Lvt", "Kilo.LVT", "Same.lvl", "Same.LVL", "echo2.LVL"})
        WriteText(folder / name, "x");
    std::filesystem::create_directory(folder / "Lima.LVL");
    struct Case {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"Echo.lvl", "Echo.LVL"},    // the extension as the folder holds it
        {"Kilo.lvt", "Kilo.LVT"},    // of two, the first in byte order
        {"Same.lvl", "Same.lvl"},    // the exact name wins
        {"ECHO.lvl", "ECHO.lvl"},    // the title's letter case counts
        {"Echo2.lvl", "Echo2.lvl"},  // as does the title's
        {"Lima.lvl", "Lima.lvl"},    // a folder is no file
        {"Echo.lv", "Echo.lv"},      // nor a shorter extension
        {"Nowhere.lvl", "Nowhere.lvl"},
    };
    // Where nothing suitable is found the asked path comes back unchanged, so the result does not
    // prove that a file exists.
    for (const Case& c : cases) EXPECT_EQ(PathWithExtensionAsFound(folder / c.asked), folder / c.found) << c.asked;
    const std::string backslashed = folder.Path().string() + "\\";
    // Only the extension is replaced; the backslash in the folder part stays as the caller wrote
    // it.
    EXPECT_EQ(PathWithExtensionAsFound(backslashed + "Echo.lvl"), backslashed + "Echo.LVL");
    EXPECT_EQ(PathWithExtensionAsFound(folder / "missing/Echo.lvl"), folder / "missing/Echo.lvl");
}

TEST(Files, ReadsAnOutsideTextFileIntoTheSystemsText) {
    TestFolder folder;
    WriteText(folder / "marked.txt", "\xEF\xBB\xBF\xC3\xA9p\xC3\xA9\x65");
    const auto read = ReadOutsideTextFile(folder / "marked.txt");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "\xE9p\xE9\x65");
    EXPECT_FALSE(ReadOutsideTextFile(folder / "missing.txt"));
    // Linux lets a folder be opened for reading, so a successful open alone does not make it a
    // text file.
    EXPECT_FALSE(ReadOutsideTextFile(folder.Path().string())) << "a folder is no text";
}

TEST(TemporaryFile, MakesDistinctFilesAndRemovesThemUnlessKept) {
    TestFolder folder;
    std::set<std::string> names;
    std::string kept;
    {
        auto first = TemporaryFile::Create(folder.Path().string(), "LVM");
        auto second = TemporaryFile::Create(folder.Path().string(), "LVM");
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->Path(), second->Path());
        // rfind with position 0 can match at the start alone, so this tests for the prefix.
        EXPECT_EQ(std::filesystem::path(first->Path()).filename().string().rfind("LVM", 0), 0u);
        EXPECT_EQ(::write(first->Descriptor(), "abc", 3), 3);
        EXPECT_TRUE(FileExists(first->Path()));
        // Keep is called on the second file only; the first is removed when the block ends.
        second->Keep();
        kept = second->Path();
    }
    EXPECT_TRUE(FileExists(kept));
    // A default-constructed directory iterator marks the end, so the distance is the number of
    // entries: just the kept file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_FALSE(TemporaryFile::Create(folder / "no such folder", "x"));
}

// A temporary file named after a file whose name is as long as the folder takes: its name is cut
// to fit, and cut between characters (é takes two bytes in the system's names).
TEST(TemporaryFile, NamedAfterTheLongestNameFitsTheFolder) {
    TestFolder folder;
    const auto longest = static_cast<std::size_t>(::pathconf(folder.Path().c_str(), _PC_NAME_MAX));
    // The limit counts bytes. For a limit of 255 this is one a and 127 accented letters, 128
    // characters in the program's text but 255 bytes on disk.
    const std::string wide = "a" + std::string((longest - 1) / 2, '\xE9');
    for (const std::string& name : {std::string(longest, 'a'), wide}) {
        auto file = TemporaryFile::Create(folder.Path().string(), "." + name + ".");
        ASSERT_TRUE(file) << std::strerror(errno);
        // Takes the name from SystemPath and not from Path, since the limit applies to the
        // system's bytes.
        const std::string made = std::filesystem::path(file->SystemPath()).filename().string();
        EXPECT_LE(made.size(), longest);
        // A name cut in the middle of a character would not survive the conversion to the
        // program's text and back.
        EXPECT_EQ(SystemPath(PathFromSystem(made)), made) << "whole characters";
        // Cutting has to leave the start of the name recognisable; its first 100 characters are
        // checked.
        EXPECT_EQ(PathFromSystem(made).rfind("." + name.substr(0, 100), 0), 0u);
    }
}

TEST(UserFolders, FollowTheXdgVariables) {
    TestFolder folder;
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.Set("XDG_CONFIG_HOME", folder / "conf/"));
    // The trailing slash is dropped. The folder is created further down, so its path is given
    // whether or not it exists.
    EXPECT_EQ(UserConfigFolder(), folder / "conf");

    ASSERT_TRUE(environment.Set("HOME", folder.Path()));
    // The variable would take precedence over user-dirs.dirs, so it has to be absent for the file
    // to be consulted.
    ASSERT_TRUE(environment.Unset("XDG_DOCUMENTS_DIR"));
    std::filesystem::create_directories(folder / "conf");
    std::filesystem::create_directories(folder / "Papers");
    // Covers the skipping of a comment line, the removal of the quotes and the expansion of $HOME.
    WriteText(folder / "conf/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(UserDocumentsFolder(), folder / "Papers");

    ASSERT_TRUE(environment.Set("XDG_DOCUMENTS_DIR", folder / "missing"));
    // A documents folder that does not exist gives an empty path; there is no return to the entry
    // in the file, which still names Papers.
    EXPECT_EQ(UserDocumentsFolder(), "");
}

TEST(ExecutablePath, NamesThisTestProgram) {
    // Tied to the name the test program is built under; renaming that target means changing this.
    EXPECT_EQ(std::filesystem::path(ExecutablePath()).filename(), "platform_tests");
}

}  // namespace
