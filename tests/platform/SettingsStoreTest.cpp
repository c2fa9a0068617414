/*
 * Exercises settings both as text and as a file on disk. The text tests build a tree of keys,
 * format it, parse it back, and feed the parser malformed or damaged input. The store tests run
 * Update and Load on a path inside a test folder and count what reaches the problem reporter,
 * which the fixture points at a shared list for the length of each test. Update hands its callback
 * the tree as last saved, so later changes add to earlier ones.
 */
#include "platform/SettingsStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../FileSizeLimit.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"
#include "platform/Desktop.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Kept at namespace scope because the reporter is a plain function with no object to write to; the
// fixture empties it before each test.
std::vector<std::string> reports;
void CaptureReport(const std::string& text) { reports.push_back(text); }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The folder must exist, or the directory iterator throws.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

SettingsKey SampleTree() {
    SettingsKey top;
    std::string everyByte;
    // Bytes 1 to 255, so the text holds quotes, percent signs and line breaks that the format has
    // to escape to stay readable line by line.
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    // The reference points into top, so the values set through it are part of the tree that is
    // returned.
    SettingsKey& root = top.CreateKey("Software\\Brindle Quill\\Lorivane Evaluation 3.4");
    root.SetValue("MainPosition", std::string("0,10,20,800,600"));
    root.SetValue("Odd \"name\" [%]\xE9", everyByte);
    root.SetValue("", std::string("default value"));
    root.SetValue("ModelWidth", std::uint32_t{15});
    root.SetValue("Largest", std::uint32_t{0xFFFFFFFF});
    root.SetValue("Blob", SettingBytes{0x00, 0xFF, 0x7F, 0x25});
    root.SetValue("Nothing", SettingBytes{});
    root.SetValue("Empty", std::string());
    root.CreateKey("PuzzleType3").SetValue("", std::string("Barred"));
    // A key with neither values nor subkeys, to show that the text form records the key itself.
    top.CreateKey("Software\\Empty key");
    return top;
}

TEST(SettingsText, RoundTripsEveryKindOfValue) {
    const SettingsKey tree = SampleTree();
    const std::string text = FormatSettings(tree);
    SettingsKey back;
    std::string error;
    ASSERT_TRUE(ParseSettings(text, back, error)) << error;
    // Trees are compared through their text: if the parsed tree formats to the same bytes, nothing
    // the format records was lost or reordered.
    EXPECT_EQ(FormatSettings(back), text);
    const SettingsKey* root = back.FindKey("software\\BRINDLE QUILL\\lorivane evaluation 3.4");
    ASSERT_NE(root, nullptr);
    // Names match without case beyond ASCII too: \xC9 finds the value stored under \xE9. The 255
    // characters are the bytes 1 to 255 of the sample.
    EXPECT_EQ(std::get<std::string>(*root->FindValue("ODD \"NAME\" [%]\xC9")).size(), 255u);
    EXPECT_EQ(std::get<std::uint32_t>(*root->FindValue("largest")), 0xFFFFFFFFu);
    EXPECT_EQ(std::get<SettingBytes>(*root->FindValue("blob")), (SettingBytes{0x00, 0xFF, 0x7F, 0x25}));
    EXPECT_NE(back.FindKey("Software\\Empty key"), nullptr);
    EXPECT_EQ(std::get<std::string>(
                  *back.FindKey("Software\\Brindle Quill\\Lorivane Evaluation 3.4\\puzzletype3")->FindValue("")),
              "Barred");
}

// The second pair of calls reaches the same key and value in another case, so "b" replaces "a"
// while the first spelling stays. Deleting the top key takes the keys under it along.
TEST(SettingsText, NamesKeepTheirFirstSpellingAndCompareWithoutCase) {
    SettingsKey top;
    top.CreateKey("Software\\Maker").SetValue("FileCrossword", std::string("a"));
    top.CreateKey("SOFTWARE\\maker").SetValue("FILECROSSWORD", std::string("b"));
    ASSERT_EQ(top.Subkeys().size(), 1u);
    const std::string text = FormatSettings(top);
    EXPECT_NE(text.find("[Software\\Maker]"), std::string::npos);
    EXPECT_NE(text.find("\"FileCrossword\"=text:\"b\""), std::string::npos);
    top.DeleteKey("software");
    EXPECT_EQ(top.FindKey("Software\\Maker"), nullptr);
}

TEST(SettingsText, RefusesWhatItDoesNotUnderstand) {
    const std::string header = "; Lorivane settings, format 1\n";
    const struct {
        std::string text;
        const char* line;
    } cases[] = {
        {"[Software]\n", "line 1"},
        {header + "[Software\n", "line 2"},
        {header + "[]\n", "line 2"},
        {header + "[Software]\n\"a\"=text:\"unterminated\n", "line 3"},
        {header + "\"a\"=number:4294967296\n", "line 2"},
        {header + "\"a\"=number:-1\n", "line 2"},
        {header + "\"a\"=binary:abc\n", "line 2"},
        {header + "\"a\"=text:\"%4\"\n", "line 2"},
        {header + "\"a\"=words:\"x\"\n", "line 2"},
        {header + "garbage\n", "line 2"},
        {header + "\"a\"=text:\"x\"y\"\n", "line 2"},
    };
    // The number 4294967296 is one more than 32 bits hold, and the binary value abc has an odd
    // count of hex digits. The message must begin with the line at fault.
    for (const auto& c : cases) {
        SettingsKey tree;
        std::string error;
        EXPECT_FALSE(ParseSettings(c.text, tree, error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(SettingsText, CutOrGarbledFilesAreRefusedOrReadWithoutHarm) {
    const std::string text = FormatSettings(SampleTree());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // For each position, one text ends just before it and the other has the byte there
        // replaced by \xFF, so the length stays the same.
        for (const std::string& damaged : {text.substr(0, at), text.substr(0, at) + '\xFF' + text.substr(at + 1)}) {
            SettingsKey tree;
            std::string error;
            // Some damage still leaves valid text, such as a cut at the end of a line. What was
            // read must then survive being formatted and parsed again.
            if (ParseSettings(damaged, tree, error)) {
                SettingsKey again;
                EXPECT_TRUE(ParseSettings(FormatSettings(tree), again, error)) << at;
            } else {
                // A refused text leaves no keys behind, even when the lines before the damage were
                // good.
                EXPECT_TRUE(tree.Subkeys().empty()) << at;
                EXPECT_FALSE(error.empty()) << at;
            }
        }
    }
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        reports.clear();
        SetProblemReporter(CaptureReport);
    }
    void TearDown() override { SetProblemReporter(nullptr); }

    // Declared before path_, whose initializer uses it; members are initialized in the order of
    // declaration.
    TestFolder folder_;
    // Nothing here creates the folders in between, so the first Update has to make them.
    std::string path_ = folder_ / "config/lorivane/settings";
};

TEST_F(SettingsStoreTest, ChangesAreReadBackAndReadingCreatesNothing) {
    const SettingsStore store(path_);
    EXPECT_TRUE(store.Load().Subkeys().empty());
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(store.Update([](SettingsKey& top) { top.CreateKey("A\\B").SetValue("x", std::uint32_t{7}); }));
    // The second change names the same key in another case and must keep x from the first, which
    // only works if Update starts from the saved file.
    ASSERT_TRUE(store.Update([](SettingsKey& top) { top.CreateKey("a\\b").SetValue("Y", std::string("z")); }));
    const SettingsKey tree = store.Load();
    const SettingsKey* key = tree.FindKey("A\\B");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(std::get<std::uint32_t>(*key->FindValue("X")), 7u);
    EXPECT_EQ(std::get<std::string>(*key->FindValue("y")), "z");
    // Files with this prefix would be leftovers of an unfinished save.
    EXPECT_EQ(FilesStartingWith(folder_ / "config/lorivane", "settings.new-").size(), 0u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreTest, TheEnvironmentPointsTheStoreElsewhere) {
    const std::string before = SettingsStore::DefaultPath();
    {
        ScopedEnvironment environment;
        ASSERT_TRUE(environment.Set("LORIVANE_SETTINGS_FILE", path_));
        // This variable gives the whole path of the file, while XDG_CONFIG_HOME below gives a
        // folder to which lorivane/settings is added.
        EXPECT_EQ(SettingsStore::DefaultPath(), path_);
        ASSERT_TRUE(environment.Unset("LORIVANE_SETTINGS_FILE"));
        ASSERT_TRUE(environment.Set("XDG_CONFIG_HOME", folder_ / "xdg"));
        EXPECT_EQ(SettingsStore::DefaultPath(), folder_ / "xdg/lorivane/settings");
    }
    // The tests after this one in the same program find the store where they left it.
    EXPECT_EQ(SettingsStore::DefaultPath(), before);
}

// Each process adds 60 values under names of its own, P0V0 to P0V59 and P1V0 to P1V59. If one
// saved a tree read before the other's change, that change would vanish and the count would fall
// short of 120.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceKeepAllTheirValues) {
    constexpr int kWrites = 60;
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it neither returns into the test runner nor runs the
        // fixture's destructors, which belong to the parent.
        if (pid == 0) {
            const SettingsStore store(path_);
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                std::ostringstream name;
                name << 'P' << process << 'V' << i;
                // Update stands to the left of &&, so each write is tried even after one has
                // failed, and a single failure still makes the exit status 1.
                ok = store.Update([&](SettingsKey& top) {
                    top.CreateKey("Root").SetValue(name.str(), std::uint32_t(i));
                }) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Both children must have ended before the file is loaded, or the count could be taken midway.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const SettingsKey tree = SettingsStore(path_).Load();
    const SettingsKey* root = tree.FindKey("Root");
    ASSERT_NE(root, nullptr);
    int count = 0;
    root->ForEachValue([&count](const std::string&, const SettingValue&) { ++count; });
    EXPECT_EQ(count, 2 * kWrites);
}

TEST_F(SettingsStoreTest, ADamagedFileIsReportedOnceAndKeptAside) {
    fs::create_directories(fs::path(path_).parent_path());
    const std::string damaged = "; Lorivane settings, format 1\n\"a\"=number:12\n\x01\x02 not a line\xFF\n";
    std::ofstream(path_, std::ios::binary) << damaged;
    const SettingsStore store(path_);

    EXPECT_TRUE(store.Load().Subkeys().empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("line 3"), std::string::npos) << reports[0];
    const auto aside = FilesStartingWith(fs::path(path_).parent_path(), "settings.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged);
    EXPECT_NE(reports[0].find(aside[0].string()), std::string::npos);

    // The next change starts a fresh file at the usual path; the copy set aside keeps its bytes
    // and no second report is made.
    ASSERT_TRUE(store.Update([](SettingsKey& top) { top.CreateKey("K").SetValue("v", std::uint32_t{1}); }));
    EXPECT_NE(store.Load().FindKey("K"), nullptr);
    EXPECT_EQ(ReadAll(aside[0]), damaged);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeSetAsideIsNeverOverwritten) {
    fs::create_directories(path_ + "/inside");  // a folder where the file should be
    const SettingsStore store(path_);
    EXPECT_FALSE(store.Update([](SettingsKey& top) { top.CreateKey("K"); }));
    EXPECT_FALSE(store.Update([](SettingsKey& top) { top.CreateKey("K"); }));
    EXPECT_TRUE(store.Load().Subkeys().empty());
    EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
    // Two failed updates and a load lead to one report between them.
    EXPECT_EQ(reports.size(), 1u);
}

// A settings file the system refuses to let grow is told once, with the system's reason, however
// often a change fails; the file stays as the last change that fitted left it.
TEST_F(SettingsStoreTest, ASettingsFileTheSystemRefusesIsToldOnceWithTheReasonAndKeptWhole) {
    const SettingsStore store(path_);
    ASSERT_TRUE(store.Update([](SettingsKey& top) { top.CreateKey("K").SetValue("small", std::uint32_t{1}); }));
    const std::string before = ReadAll(path_);
    // The text alone is as long as the limit, so with the header and names around it the file is
    // certain to exceed it.
    const std::string large(FileSizeLimit::kBytes, 'x');
    {
        // The limit ends with this block, before the file and the reports are examined.
        const FileSizeLimit limit;
        for (const char* name : {"first", "second"})
            EXPECT_FALSE(store.Update([&](SettingsKey& top) { top.CreateKey("K").SetValue(name, large); })) << name;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Settings cannot be saved in " + path_ + " (" + FileSizeLimit::Reason() +
                              "). Settings changed from now on are not kept.");
    EXPECT_EQ(ReadAll(path_), before);
    EXPECT_EQ(FilesStartingWith(fs::path(path_).parent_path(), "settings.new-").size(), 0u);
}

// A link in the lock's place is never followed: its missing target is not made, and nothing is
// saved through it; the reason is told.
TEST_F(SettingsStoreTest, ALinkInTheLocksPlaceIsNotFollowed) {
    fs::create_directories(fs::path(path_).parent_path());
    const fs::path target = folder_ / "elsewhere";
    // The link's target does not exist, so opening the lock through the link with leave to create
    // would make a file elsewhere.
    fs::create_symlink(target, path_ + ".lock");
    const SettingsStore store(path_);
    EXPECT_FALSE(store.Update([](SettingsKey& top) { top.CreateKey("K"); }));
    // symlink_status looks at the target's own entry, so even a dangling link made there would
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Settings cannot be saved: the lock beside " + path_ +
                              " cannot be taken (a symbolic link is in its place, and the lock is never taken "
                              "through a link).");
}

}  // namespace
