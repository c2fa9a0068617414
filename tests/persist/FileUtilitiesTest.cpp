/*
 * Checks the helpers for paths, file times, backups, text, program launching and low memory
 * against real files and processes. Tests that touch the disk work in a scratch folder of their
 * own, removed when they end. Several change state that belongs to the whole process, namely the
 * program folder, the current folder, environment variables and the retry prompt. Those that set
 * the program folder, current folder or prompt in the test process put it back, or clear it, so
 * that later tests do not depend on their order.
 */
#include "persist/FileUtilities.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "platform/Desktop.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// Gives the running test an empty folder named after it and deletes it at the end. It must be
// created inside a test, because the name comes from GoogleTest's current test, and just once per
// test, because a second one would empty the same folder.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::path(LV_TEST_TMP_DIR) / (std::string("persist.") + info->name());
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    // Pass names without a leading slash: std::filesystem lets an absolute right-hand side replace
    // the folder altogether.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// Reads bytes unchanged. A file that cannot be opened gives empty text, so comparing with the
// expected contents also catches a missing file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileUtilities, RelativePathsHaveNoRootAndNoDrive) {
    const struct {
        const char* path;
        bool relative;
    } cases[] = {
        {"", true},     {"C:x", true},      {"Dictionaries\\Core English.kzd", true}, {"C:\\d\\x.kzd", false},
        {"\\x", false}, {"/home/x", false},
    };
    // A drive letter alone does not make a path absolute: "C:x" counts as relative, "C:\d\x.kzd"
    // does not.
    for (const auto& c : cases) EXPECT_EQ(IsRelativePath(c.path), c.relative) << c.path;
}

// Tests are built outside the program folder and name the build's; a program that names none has
// its own folder.
TEST(FileUtilities, ProgramFolderIsTheNamedOneElseThisProgramsOwn) {
    // Kept so that the last line can restore it for the other tests.
    const std::string named = ProgramFolder();
    EXPECT_TRUE(named.ends_with("/program/")) << named;
    EXPECT_FALSE(fs::exists(named + "persist_tests"));
    SetProgramFolder("");
    const std::string own = ProgramFolder();
    EXPECT_TRUE(fs::exists(own + "persist_tests")) << own;
    SetProgramFolder("/some/where");
    // The closing slash is added when the name lacks one, so callers can append a file name
    // directly.
    EXPECT_EQ(ProgramFolder(), "/some/where/");
    SetProgramFolder(named);
}

TEST(FileUtilities, ResolvesRelativeListsAgainstTheProgramFolder) {
    const std::string folder = ProgramFolder();
    EXPECT_EQ(ResolveProgramPath("x.kzd;y.kzd"), folder + "x.kzd;" + folder + "y.kzd");
    EXPECT_EQ(ResolveProgramPath("C:\\d\\x.kzd"), "C:\\d\\x.kzd");
    // The first path decides for the whole list: a rooted first entry leaves "y.kzd" alone, while
    // a relative one puts the folder before every entry, even "/d/y.kzd" in the next case.
    EXPECT_EQ(ResolveProgramPath("/d/x.kzd;y.kzd"), "/d/x.kzd;y.kzd");
    EXPECT_EQ(ResolveProgramPath("x.kzd;/d/y.kzd"), folder + "x.kzd;" + folder + "/d/y.kzd");
    EXPECT_EQ(ResolveProgramPath(""), "");
}

// The user's files go to the documents folder, else the home folder, never beside the programs.
TEST(FileUtilities, DocumentsFolderFallsBackToTheHomeFolder) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "home");
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.Set("XDG_DOCUMENTS_DIR", scratch.Path()));
    EXPECT_EQ(DocumentsFolder(), scratch.Path() + "/");
    ASSERT_TRUE(environment.Set("HOME", scratch / "home"));
    // A documents folder that does not exist is passed over in favour of the home folder.
    ASSERT_TRUE(environment.Set("XDG_DOCUMENTS_DIR", scratch / "gone"));
    EXPECT_EQ(DocumentsFolder(), scratch / "home/");
    ASSERT_TRUE(environment.Unset("XDG_DOCUMENTS_DIR"));
    // Points the configuration folder into the scratch folder, so that the settings of whoever
    // runs the tests play no part.
    ASSERT_TRUE(environment.Set("XDG_CONFIG_HOME", scratch / "config"));
    EXPECT_EQ(DocumentsFolder(), scratch / "home/");
    // With neither folder present the answer is empty, not a guess.
    ASSERT_TRUE(environment.Set("HOME", scratch / "nobody"));
    EXPECT_EQ(DocumentsFolder(), "");
}

TEST(FileUtilities, PathListFoldersMustAllExist) {
    ScratchFolder scratch;
    // Neither file is ever created: only the folders have to exist, not the files in them. A bare
    // name without a folder fails the whole list, as does an empty list.
    const std::string a = scratch / "a.kzd";
    const std::string inMissing = scratch / "missing/b.kzd";
    const struct {
        std::string list;
        bool exist;
    } cases[] = {
        {a, true},
        {a + ";" + a, true},
        {a + ";bare.kzd", false},
        {a + ";" + inMissing, false},
        {"", false},
        {scratch.Path() + "\\c.kzd", true},
    };
    for (const auto& c : cases) EXPECT_EQ(PathListFoldersExist(c.list), c.exist) << c.list;
}

TEST(FileUtilities, TitlesAndDisplayPaths) {
    EXPECT_EQ(FileTitle("C:\\Words\\big.kzd"), "big.kzd");
    EXPECT_EQ(FileTitle("/a/b.lvm"), "b.lvm");
    // Nothing follows the last separator, so the whole path comes back instead of an empty title.
    EXPECT_EQ(FileTitle("/a/"), "/a/");
    EXPECT_EQ(DisplayFilePath("/a/b.lvm"), "/a/b.lvm");
    EXPECT_EQ(DisplayFilePath("b.lvm"), "b.lvm");
    EXPECT_EQ(LongPathName("C:\\Words\\big.kzd"), "C:/Words/big.kzd");
}

TEST(FileUtilities, DaysAgoNeverOverflows) {
    // The clock runs on between calls, so the result is held between two readings, each less one
    // day.
    const FileTime before = platform::CurrentFileTime();
    const FileTime dayAgo = DaysAgoFileTime(1);
    const FileTime after = platform::CurrentFileTime();
    // One day in units of 100 nanoseconds: 86,400 seconds times 10,000,000.
    constexpr FileTime kDay = 864'000'000'000;
    EXPECT_GE(dayAgo, before - kDay);
    EXPECT_LE(dayAgo, after - kDay);

    // This value is a marker, not a number of days, and gives the latest possible time. One less
    // is an ordinary count again, reaching so far back that the result stops at 0.
    EXPECT_EQ(DaysAgoFileTime(kNoQuarantineDays), kLatestFileTime);
    EXPECT_GT(DaysAgoFileTime(kNoQuarantineDays), after);   // every clue is older: none quarantined
    EXPECT_EQ(DaysAgoFileTime(kNoQuarantineDays - 1), 0u);  // before 1601
    // About 547 years, which is still before 1601; the 100,000 days below are about 273 years and
    // stay after it.
    EXPECT_EQ(DaysAgoFileTime(200'000), 0u);
    const FileTime longAgo = DaysAgoFileTime(100'000);  // beyond what 32-bit seconds could hold
    EXPECT_GT(longAgo, 0u);
    EXPECT_LE(longAgo, platform::CurrentFileTime() - 100'000 * kDay);
    EXPECT_GE(DaysAgoFileTime(0), before);
    EXPECT_GT(DaysAgoFileTime(-1), after);
    // The smallest int, which has no positive counterpart in an int. It stands for a time far in
    // the future and ends at the latest one.
    EXPECT_EQ(DaysAgoFileTime(-2147483647 - 1), kLatestFileTime);
}

TEST(FileUtilities, BackupReplacesTheOldBackupAndReturnsTheCreationTime) {
    ScratchFolder scratch;
    const std::string path = scratch / "kill.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // backup is made.
    std::ofstream(path) << "new";
    std::ofstream(scratch / "Backup of kill.txt") << "old";
    FileTime created = 0;
    // Read before the backup, since afterwards the file is no longer under this path.
    ASSERT_TRUE(ReadFileTime(path, false, created));
    EXPECT_EQ(BackupFile(path), created);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadAll(scratch / "Backup of kill.txt"), "new");
}

TEST(FileUtilities, BackupOfAFileInTheCurrentFolder) {
    ScratchFolder scratch;
    const fs::path previous = fs::current_path();
    // Bare names are looked up in the current folder, and the backup must land there too although
    // the path has no folder part.
    fs::current_path(scratch.Path());
    std::ofstream("words.txt") << "w";
    const FileTime before = platform::CurrentFileTime();
    EXPECT_GE(BackupFile("missing.txt"), before);  // no creation time: now
    BackupFile("words.txt");
    EXPECT_EQ(ReadAll("Backup of words.txt"), "w");
    // Restored before the scratch folder is deleted, so the process is not left standing in a
    // removed folder.
    fs::current_path(previous);
}

TEST(FileUtilities, FileNameTests) {
    EXPECT_TRUE(EndsWithIgnoreCase("a.KZD", ".kzd"));
    // The text is shorter than the ending, which must give false without reading before its start.
    EXPECT_FALSE(EndsWithIgnoreCase("kzd", ".kzd"));
    const struct {
        const char* name;
        TemplateKind kind;
    } kinds[] = {
        {"Blocked.LVT", TemplateKind::Grid},
        {"x.lvl", TemplateKind::Layout},
        {"x.lvm", TemplateKind::None},
        {"", TemplateKind::None},
    };
    for (const auto& c : kinds) EXPECT_EQ(TemplateKindOfFile(c.name), c.kind) << c.name;
    const struct {
        const char* path;
        bool ipuz;
    } ipuz[] = {
        {"/a/b.IPUZ", true}, {"/a.b/c.ipuz", true},     {"/a/c.ipuz.lvm", false},
        {"/a/ipuz", false},  {"C:\\x.y\\p.ipuz", true},
    };
    // Only the last extension counts: "c.ipuz.lvm" is not one, and neither is a file called plain
    // "ipuz" or a dot in a folder name.
    for (const auto& c : ipuz) EXPECT_EQ(IsIpuzFileName(c.path), c.ipuz) << c.path;
}

TEST(FileUtilities, TextHelpers) {
    // Only A to Z are lowered; the byte C9, outside ASCII, must pass through untouched.
    std::string text = "ABC xyz \xC9";
    LowerCaseString(text);
    EXPECT_EQ(text, "abc xyz \xC9");
    EXPECT_EQ(IntToString(-42), "-42");
    // A plain number here is digits with no sign and no leading zero, which rules out "0" itself.
    const struct {
        const char* text;
        bool plain;
    } numbers[] = {
        {"0", false}, {"012", false}, {"", false}, {"10", true}, {"1a", false}, {"-1", false},
    };
    for (const auto& c : numbers) EXPECT_EQ(IsPlainNumber(c.text), c.plain) << c.text;
    // Red comes first, with two lower-case digits per part: 255, 10, 0 become ff, 0a, 00.
    EXPECT_EQ(ColourToHex(ui::Rgb(255, 10, 0)), "ff0a00");
}

TEST(FileUtilities, LaunchedProgramGetsItsArguments) {
    ScratchFolder scratch;
    const std::string out = scratch / "argv.txt";
    ASSERT_TRUE(LaunchProgram(LV_ARGV_RECORDER, {out, "C:\\My Files\\x.lvc", "SAY \"NO\""}));
    // The launched program writes its file in its own time, so this looks every 10 ms for at most
    // 30 seconds.
    for (int i = 0; i < 3000 && !fs::exists(out); ++i) ::usleep(10'000);
    // The recorder writes each argument after the first as its length, a colon and its text. The
    // lengths 17 and 8 show that blanks and quotes arrived intact within single arguments.
    EXPECT_EQ(ReadAll(out), "17:C:\\My Files\\x.lvc\n8:SAY \"NO\"\n");
    EXPECT_FALSE(LaunchProgram(scratch / "nothing-here", {}));
}

bool AnswerRetry(const char*, const char*) { return true; }
bool AnswerCancel(const char*, const char*) { return false; }

TEST(LowMemory, RetrySetsTheFlagAndReturns) {
    platform::SetRetryPrompt(AnswerRetry);
    // Cleared first, so that the flag seen below can only come from the handler.
    ClearLowMemory();
    LowMemoryHandler();
    EXPECT_TRUE(IsLowMemory());
    ClearLowMemory();
    EXPECT_FALSE(IsLowMemory());
    platform::SetRetryPrompt(nullptr);
}

TEST(LowMemoryDeathTest, CancelEndsTheProgramWithOne) {
    // In this style GoogleTest runs the program afresh for the child process instead of only
    // forking it. The prompt is set inside the tested statement, so the parent's prompt stays as
    // it was.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::SetRetryPrompt(AnswerCancel);
            LowMemoryHandler();
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(LowMemoryDeathTest, WithoutAWindowLayerTheAnswerIsCancel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With no prompt to ask, the handler must still end with code 1, and the message must appear
    // on standard error, which is where the pattern is matched.
    EXPECT_EXIT(
        {
            platform::SetRetryPrompt(nullptr);
            LowMemoryHandler();
        },
        ::testing::ExitedWithCode(1), "Application Memory Low");
}

// This program sets up no window layer, so copying must report failure.
TEST(FileUtilities, ClipboardNeedsTheWindowLayer) { EXPECT_FALSE(CopyToClipboard("text")); }

}  // namespace
