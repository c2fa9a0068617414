/*
 * Checks path handling against tables of inputs and expected results, then the conversion between
 * the program's 8-bit text, which takes either separator, and the form the system uses.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// A drive letter makes a path absolute only when a separator follows the colon, so C:x is
// relative; a digit or two letters before the colon make no drive.
TEST(Paths, AbsoluteWhenRootedOrOnADrive) {
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"/home/a.lvm", true}, {"\\Words\\a.kzd", true}, {"C:\\Words\\a.kzd", true},
        {"d:/x", true},        {"C:x", false},           {"Words\\a.kzd", false},
        {"", false},           {"1:\\x", false},         {"ab:\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
}

TEST(Paths, BothSeparatorsSplitFolderAndName) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Words\\big.kzd", "C:\\Words\\", "big.kzd"},
        {"/a/b\\c.lvm", "/a/b\\", "c.lvm"},
        {"plain.lvm", "", "plain.lvm"},
        {"dir/", "dir/", ""},
    };
    // The folder keeps its last separator, so folder and name joined give the path back: dir/
    // splits into dir/ and an empty name.
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
    }
}

TEST(Paths, SamePathTakesEitherSeparatorAndMindsLetterCase) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/w/a.kzd", "/w/a.kzd", true},  {"\\w\\a.kzd", "/w/a.kzd", true}, {"/w\\a.kzd", "/w/a.kzd", true},
        {"/w/A.kzd", "/w/a.kzd", false}, {"/w/a.kzd", "/w/a.kzd2", false}, {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.a << " " << c.b;
        // Swapping the arguments must not change the answer, which catches a comparison that stops
        // where the shorter path ends.
        EXPECT_EQ(SamePath(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

TEST(Paths, SystemFormUsesSlashesAndUtf8) {
    EXPECT_EQ(SystemPath("Stock Grids\\caf\xE9.lvt"), "Stock Grids/caf\u00E9.lvt");
    EXPECT_EQ(PathFromSystem("/home/caf\u00E9"), "/home/caf\xE9");
}

// A name made under an 8-bit locale is no UTF-8: it reads as the same characters in the program's
// 8-bit text, and leads back to its own bytes, for itself and for what a folder of that name holds.
TEST(Paths, ANameThatIsNotUtf8LeadsBackToItsBytes) {
    const std::string folder = "/tmp/\xE9t\xE9";  // Latin-1
    // This read has to come first: SystemPath gives raw bytes back for a name PathFromSystem has
    // met, and UTF-8 for others, as the .saving case below shows.
    EXPECT_EQ(PathFromSystem(folder), "/tmp/\xE9t\xE9");
    EXPECT_EQ(SystemPath("/tmp/\xE9t\xE9"), folder);
    // The folder that was read keeps its raw bytes, while the file name under it, not read before,
    // becomes UTF-8.
    EXPECT_EQ(SystemPath("\\tmp\\\xE9t\xE9\\caf\xE9.lvm"), folder + "/caf\u00E9.lvm");
    EXPECT_EQ(PathFromSystem("/srv/na\xEFve.lvm"), "/srv/na\xEFve.lvm");
    EXPECT_EQ(SystemPath("/srv/na\xEFve.lvm"), "/srv/na\xEFve.lvm");
    EXPECT_EQ(SystemPath("/srv/na\xEFve.lvm.saving"), "/srv/na\u00EFve.lvm.saving") << "only the name given";
    EXPECT_EQ(SystemPath("/tmp/\xE9t\xE9s"), "/tmp/\u00E9t\u00E9s");
}

}  // namespace
