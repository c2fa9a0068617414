#include "platform/ReplacementFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "../FileSizeLimit.h"
#include "TestFolder.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

long FilesIn(const TestFolder& folder) { return std::distance(std::filesystem::directory_iterator(folder.Path()), {}); }

const std::string kOld = "the setter's earlier file\n";
const std::string kTooLarge(4 * FileSizeLimit::kBytes, 'x');

TEST(ReplacementFile, AWholeWriteRefusedBySystemKeepsTheOldFileAndSaysWhy) {
    TestFolder folder;
    const std::string target = folder / "grid.txt";
    WriteText(target, kOld);
    std::string failure;
    {
        const FileSizeLimit limit;
        EXPECT_FALSE(ReplacementFile::WriteWhole(target, kTooLarge, &failure));
    }
    EXPECT_EQ(failure, FileSizeLimit::Reason());
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(FilesIn(folder), 1);
}

// Writers that go through the stream in small pieces meet the failure inside the buffer, or not
// until the flush; either way nothing is committed.
TEST(ReplacementFile, AStreamWriteRefusedBySystemFailsTheCommit) {
    TestFolder folder;
    const std::string target = folder / "results.txt";
    WriteText(target, kOld);
    {
        const FileSizeLimit limit;
        ReplacementFile file(target);
        ASSERT_TRUE(file.IsOpen());
        for (char c : kTooLarge) std::fputc(c, file.Stream());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Failure(), FileSizeLimit::Reason());
    }
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(FilesIn(folder), 1);
}

TEST(ReplacementFile, AStreamMayGoBackToMendItsHeader) {
    TestFolder folder;
    const std::string target = folder / "words.kzd";
    ReplacementFile file(target);
    ASSERT_TRUE(file.IsOpen());
    std::fputs("....body", file.Stream());
    std::rewind(file.Stream());
    std::fputs("HEAD", file.Stream());
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(file.Failure(), "");
    EXPECT_EQ(ReadAll(target), "HEADbody");
}

TEST(ReplacementFile, AFolderThatCannotTakeTheFileIsReportedWithTheReason) {
    TestFolder folder;
    std::string failure;
    EXPECT_FALSE(ReplacementFile::WriteWhole(folder / "missing/grid.txt", "text", &failure));
    EXPECT_EQ(failure, std::strerror(ENOENT));
    EXPECT_EQ(FileNotWrittenMessage("/a/b.lvm", "The crossword could not be saved", failure),
              "/a/b.lvm\n\nThe crossword could not be saved: " + failure + ".");
    EXPECT_EQ(FileNotWrittenMessage("/a/b.lvm", "The crossword could not be saved", ""),
              "/a/b.lvm\n\nThe crossword could not be saved.");
}

}  // namespace
