#include "platform/ReplacementFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../FileSizeLimit.h"
#include "../FullFileSystem.h"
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

// A saved file is the setter's like any other: it follows the umask, not the private mode the
// temporary file was made with.
TEST(ReplacementFile, ANewFileTakesThePermissionsOfAnyNewFile) {
    TestFolder folder;
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const std::string target = folder / ("grid" + std::to_string(mask) + ".lvm");
        const mode_t before = ::umask(mask);
        const bool written = ReplacementFile::WriteWhole(target, kOld, nullptr);
        ::umask(before);
        ASSERT_TRUE(written);
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

// A file reached through symbolic links, relative or absolute, one or two deep, is replaced where
// it lies: the links stay links to it, and no file is left beside either.
TEST(ReplacementFile, AFileReachedThroughLinksIsReplacedAndTheLinksKept) {
    namespace fs = std::filesystem;
    TestFolder folder;
    fs::create_directories(folder.Path() / "real");
    fs::create_directories(folder.Path() / "names");
    const std::string target = folder / "real/grid.lvm";
    fs::create_symlink("../real/grid.lvm", folder.Path() / "names/relative.lvm");
    fs::create_symlink(target, folder.Path() / "names/absolute.lvm");
    fs::create_symlink("relative.lvm", folder.Path() / "names/chain.lvm");
    for (const char* name : {"relative.lvm", "absolute.lvm", "chain.lvm"}) {
        SCOPED_TRACE(name);
        WriteText(target, kOld);
        const std::string link = folder / (std::string("names/") + name);
        ASSERT_TRUE(ReplacementFile::WriteWhole(link, name));
        EXPECT_EQ(ReadAll(target), name);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "real"), {}), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "names"), {}), 3);
    }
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

// The bytes of a document of the given size, ending where the process's memory ends: a writer that
// reads one byte past them crashes here, where elsewhere it would go unseen.
class Document {
public:
    explicit Document(std::size_t size) : size_(size) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        mapped_ = (size + page - 1) / page * page + page;
        memory_ =
            static_cast<char*>(::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ::mprotect(memory_ + mapped_ - page, page, PROT_NONE);
        bytes_ = memory_ + mapped_ - page - size;
        for (std::size_t i = 0; i < size; ++i) bytes_[i] = static_cast<char>('a' + i % 26);
    }
    ~Document() { ::munmap(memory_, mapped_); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::string_view Bytes() const { return {bytes_, size_}; }

private:
    std::size_t size_;
    std::size_t mapped_;
    char* memory_;
    char* bytes_;
};

// Sizes from a byte to megabytes, about the stream's buffer and its multiples, and file size
// limits from none at all to a hundred kilobytes: the system refuses the write at the start, in
// the buffer's first flush, or partway through a write larger than the buffer.
TEST(ReplacementFile, AWholeWriteOfAnySizeRefusedAnywhereKeepsTheOldFileAndSaysWhy) {
    constexpr std::size_t kSizes[] = {1, 100, 4095, 4097, 8191, 8192, 8193, 3 * 8192 + 1, 150'000, 3'801'413};
    constexpr rlim_t kLimits[] = {0, 1, 4096, 8192, 8193, 16385, 100 * 1024};
    TestFolder folder;
    const std::string target = folder / "grid.lvm";
    for (const std::size_t size : kSizes) {
        const Document document(size);
        for (const rlim_t limit : kLimits) {
            SCOPED_TRACE("size " + std::to_string(size) + ", limit " + std::to_string(limit));
            WriteText(target, kOld);
            std::string failure;
            bool written = false;
            {
                const FileSizeLimit limited(limit);
                written = ReplacementFile::WriteWhole(target, document.Bytes(), &failure);
            }
            const bool fits = size <= limit;
            EXPECT_EQ(written, fits);
            EXPECT_EQ(failure, fits ? "" : FileSizeLimit::Reason());
            EXPECT_EQ(ReadAll(target), fits ? std::string(document.Bytes()) : kOld);
            EXPECT_EQ(FilesIn(folder), 1);
        }
    }
}

// A writer that goes through the stream in pieces of every kind of size, big and small, refused at
// every byte of its first two buffers' worth: never a file committed, always the reason.
TEST(ReplacementFile, AStreamRefusedAtEveryByteFailsTheCommitAndKeepsTheOldFile) {
    constexpr std::size_t kPieces[] = {1, 17'000, 7, 8193, 500, 8191, 4096};
    constexpr rlim_t kLastLimit = 2 * 8192 + 64;
    const Document document(*std::max_element(std::begin(kPieces), std::end(kPieces)));
    const std::string_view bytes = document.Bytes();
    TestFolder folder;
    const std::string target = folder / "results.txt";
    WriteText(target, kOld);
    for (rlim_t limit = 0; limit <= kLastLimit; ++limit) {
        bool committed = false;
        std::string failure;
        {
            const FileSizeLimit limited(limit);
            ReplacementFile file(target);
            ASSERT_TRUE(file.IsOpen());
            std::size_t total = 0;
            for (std::size_t piece = 0; total <= limit + bytes.size(); piece = (piece + 1) % std::size(kPieces)) {
                std::fwrite(bytes.data(), 1, kPieces[piece], file.Stream());
                total += kPieces[piece];
            }
            committed = file.Commit();
            failure = file.Failure();
        }
        if (committed || failure != FileSizeLimit::Reason() || ReadAll(target) != kOld || FilesIn(folder) != 1) {
            ADD_FAILURE() << "refused at byte " << limit << ": committed " << committed << ", said \"" << failure
                          << "\", " << FilesIn(folder) << " files";
            break;
        }
    }
}

// Going back to the start (rewind) clears the stream's own mark of a failed write: the refusal
// still holds for the commit.
TEST(ReplacementFile, AWriterThatGoesBackToMendItsStartAfterARefusalIsStillRefused) {
    TestFolder folder;
    const std::string target = folder / "words.kzd";
    WriteText(target, kOld);
    {
        const FileSizeLimit limit;
        ReplacementFile file(target);
        ASSERT_TRUE(file.IsOpen());
        std::fwrite(kTooLarge.data(), 1, kTooLarge.size(), file.Stream());
        std::rewind(file.Stream());
        std::fputs("HEAD", file.Stream());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Failure(), FileSizeLimit::Reason());
    }
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(FilesIn(folder), 1);
}

// A disk with no room left: any size, from a byte to megabytes, is refused with the system's reason.
TEST(ReplacementFile, AWriteToAFullDiskKeepsTheOldFileAndSaysWhy) {
    TestFolder folder;
    WriteText(folder / "grid.lvm", kOld);
    const FullFileSystem disk(folder / "disk", {folder / "grid.lvm"});
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    const std::string target = disk / "grid.lvm";
    for (const std::size_t size : {std::size_t{1}, std::size_t{8193}, std::size_t{3'801'413}}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const Document document(size);
        std::string failure;
        EXPECT_FALSE(ReplacementFile::WriteWhole(target, document.Bytes(), &failure));
        EXPECT_EQ(failure, FullFileSystem::Reason());
        EXPECT_EQ(ReadAll(target), kOld);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(target.substr(0, target.rfind('/'))))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{FullFileSystem::kBallast, "grid.lvm"}));
    }
}

// A file whose name is as long as the folder takes, or nearly: the fresh file beside it needs a
// name of its own that fits too.
TEST(ReplacementFile, ATargetWithTheLongestNameIsWrittenWhole) {
    TestFolder folder;
    const auto longest = static_cast<std::size_t>(::pathconf(folder.Path().c_str(), _PC_NAME_MAX));
    for (std::size_t length = longest - 9; length <= longest; ++length) {
        const std::string target = folder / std::string(length, 'n');
        std::string failure;
        EXPECT_TRUE(ReplacementFile::WriteWhole(target, kOld, &failure)) << length << " bytes: " << failure;
        EXPECT_EQ(ReadAll(target), kOld);
        std::filesystem::remove(target);
    }
    EXPECT_EQ(FilesIn(folder), 0);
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
