#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "../FileSizeLimit.h"
#include "../JudgeProgram.h"
#include "export/PictureFiles.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Testing.h"

namespace {
using namespace exporting;

std::filesystem::path Folder() {
    const std::filesystem::path folder = std::filesystem::path(LV_TEST_TMP_DIR) / "picture-files";
    std::filesystem::create_directories(folder);
    return folder;
}

// What ImageMagick's identify reports of the file in the format, within a time limit.
std::string Identify(const std::string& format, const std::filesystem::path& file) {
    constexpr int kLimitSeconds = 60;
    return judge::Run("identify -format '" + format + "' '" + file.string() + "' 2>&1", kLimitSeconds).output;
}

// White with a red square at the top left, so that a picture upside down shows.
ui::Image Sample() {
    ui::Image image(30, 20, ui::Rgb(255, 255, 255));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) image.SetPixel(x, y, ui::Rgb(255, 0, 0));
    return image;
}

TEST(PictureFiles, ImageMagickReadsEachFormat) {
    const ui::Image image = Sample();
    const std::filesystem::path png = Folder() / "grid.png", jpeg = Folder() / "grid.jpg", bmp = Folder() / "grid.bmp";
    ASSERT_TRUE(WritePngFile(image, ui::Rgb(255, 255, 255), png.string(), "Made by a test: grid"));
    ASSERT_TRUE(WriteJpegFile(image, jpeg.string(), "Made by a test: grid"));
    ASSERT_TRUE(WriteBmpFile(image, bmp.string()));
    EXPECT_EQ(Identify("%m %w %h %[interlace] %A %c", png), "PNG 30 20 PNG True Made by a test: grid");
    EXPECT_EQ(Identify("%m %w %h %Q %c", jpeg), "JPEG 30 20 85 Made by a test: grid");
    EXPECT_EQ(Identify("%m %w %h", bmp), "BMP3 30 20");
    // The red corner is at the top left in every file; the PNG's white is transparent.
    for (const auto& file : {png, jpeg, bmp}) {
        EXPECT_EQ(Identify("%[fx:p{1,1}.r>0.8 && p{1,1}.g<0.2 && p{1,1}.a>0.9]", file), "1") << file;
        EXPECT_EQ(Identify("%[fx:p{28,18}.a<0.1]", file), file == png ? "1" : "0") << file;
    }
}

TEST(PictureFiles, AnUnwritableTargetFailsAndLeavesNothing) {
    const std::filesystem::path blocker = Folder() / "not-a-folder";
    std::FILE* file = std::fopen(blocker.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const std::string target = (blocker / "grid.x").string();
    const ui::Image image = Sample();
    EXPECT_FALSE(WritePngFile(image, 0, target, "c"));
    EXPECT_FALSE(WriteJpegFile(image, target, "c"));
    EXPECT_FALSE(WriteBmpFile(image, target));
}

// The picture writers that hand the libraries the file's stream, refused by the system anywhere from
// the first byte to the last: each fails with the system's reason in place of the library's
// message, and leaves no file.
TEST(PictureFiles, AWriteRefusedAtAnyPointFailsWithTheSystemsReasonAndLeavesNothing) {
    constexpr int kSteps = 40;
    ui::Image image(400, 300, ui::Rgb(255, 255, 255));
    std::uint32_t noise = 1;  // a picture that compresses badly, for files of many buffers
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            noise = noise * 1'103'515'245u + 12'345u;
            image.SetPixel(x, y, ui::Rgb(noise >> 24, noise >> 16, noise >> 8));
        }
    const std::filesystem::path folder = Folder() / "refused";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::function<bool(const std::string&, std::string*)> write;
    } writers[] = {
        {"grid.png",
         [&](const std::string& path, std::string* failure) { return WritePngFile(image, 0, path, "c", failure); }},
        {"grid.jpg",
         [&](const std::string& path, std::string* failure) { return WriteJpegFile(image, path, "c", failure); }},
    };
    ui::test::AnswerMessageBoxes noBoxes;
    for (const auto& writer : writers) {
        const std::string whole = (folder / "whole").string();
        ASSERT_TRUE(writer.write(whole, nullptr));
        const auto size = std::filesystem::file_size(whole);
        std::filesystem::remove(whole);
        const std::string target = (folder / writer.name).string();
        for (int step = 0; step < kSteps; ++step) {
            const rlim_t limit = size * step / kSteps;
            std::string failure;
            bool written = false;
            {
                const FileSizeLimit limited(limit);
                written = writer.write(target, &failure);
            }
            EXPECT_FALSE(written) << writer.name << " refused at byte " << limit;
            EXPECT_EQ(failure, FileSizeLimit::Reason()) << writer.name << " refused at byte " << limit;
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << writer.name << " refused at byte " << limit;
        }
    }
    EXPECT_TRUE(noBoxes.Shown().empty());
}

// A picture without pixels is an error of either library; libpng first warns of each missing
// dimension, and every warning has a box of its own, shown as it comes.
TEST(PictureFiles, ALibraryErrorIsShownOnceAndFailsAfterABoxForEachWarning) {
    ui::test::AnswerMessageBoxes boxes({ui::IdOk, ui::IdOk, ui::IdOk, ui::IdOk});
    const std::filesystem::path png = Folder() / "empty.png", jpeg = Folder() / "empty.jpg";
    EXPECT_FALSE(WritePngFile(ui::Image(), 0, png.string(), "c"));
    EXPECT_FALSE(WriteJpegFile(ui::Image(), jpeg.string(), "c"));
    ASSERT_EQ(boxes.Shown().size(), 4u);
    const char* pngTexts[] = {"Image width is zero in IHDR", "Image height is zero in IHDR", "Invalid IHDR data"};
    for (std::size_t i = 0; i < std::size(pngTexts); ++i) {
        EXPECT_EQ(boxes.Shown()[i].caption, "PNG Library Error");
        EXPECT_EQ(boxes.Shown()[i].text, pngTexts[i]);
    }
    EXPECT_EQ(boxes.Shown()[3].caption, "JPEG Library Error");
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(jpeg));
}

}  // namespace
