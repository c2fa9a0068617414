/*
 * Runs a small crossword through the exporter and looks at what arrives in files and on the
 * clipboard. Apart from the check of the export comment's wording, each test builds an
 * ExportFixture, which ties a grid, its view and its exporter together and empties a folder for
 * the results. A request goes in through grid.Output, and the tests then read back the bytes
 * written, the clipboard forms or the exporter's Failure text. The clipboard is shared by the
 * whole process, so what one export places there stays until another replaces it. One test also
 * needs LibreOffice and poppler, and is skipped without them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "../JudgeProgram.h"
#include "ExportTesting.h"
#include "export/GridOutputWindows.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Testing.h"

namespace {
using namespace export_testing;

// The 5 x 5 barred crossword in a grid view with its exporter, and a folder of the test's own.
struct ExportFixture {
    // The grid is declared first because the view and the exporter are built on its address.
    // Members are destroyed in reverse order, so the exporter goes first, then the view, and the
    // grid outlives both.
    Grid grid;
    std::unique_ptr<GridViewWindows> view;
    std::unique_ptr<GridOutputWindows> output;
    std::filesystem::path folder;

    ExportFixture() {
        ui::test::EnsureApplication();
        Barred5x5(grid);
        // These two macros are the layouts that the RTF and text exports write out. Their opening
        // words are what the tests look for, as in a text file that starts with "Puzzle ".
        grid.SetMacro("_puzzle", "Puzzle {Grid}");
        grid.SetMacro("_publication", "Solution {Grid}");
        view = std::make_unique<GridViewWindows>(&grid);
        // A fixed resolution keeps the geometry independent of the machine's screen. It is set
        // before UpdateGeometry so that the geometry is worked out from it.
        view->SetScreenResolution({96, 96});
        view->UpdateGeometry();
        output = std::make_unique<GridOutputWindows>(&grid, view.get());
        // The running test's name keeps the folders of different tests apart, and emptying the
        // folder removes what an earlier run left, which could otherwise pass for a fresh export.
        folder = std::filesystem::path(LV_TEST_TMP_DIR) / "grid-output" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // Sends one request through the grid and answers whether the export succeeded. Both paths are
    // set whatever the destination or format, so a test can check that a file was not written as
    // well as that it was. The names stay the same for every format, so a second export in one
    // test meets the first one's files.
    bool Export(int destination, int format, int gridFormat, int flags = 0x03) {
        GridOutputRequest request;
        request.destination = destination;
        request.outputPath = (folder / "out").string();
        request.imagePath = (folder / "grid.img").string();
        request.format = format;
        request.gridFormat = gridFormat;
        request.contentFlags = flags;
        return grid.Output(request);
    }
    std::string Read(const char* name) const { return ReadFile((folder / name).string()); }
};

// Searching backwards from position 0 can match at the very start and nowhere else, so the rest of
// a long export is not scanned. An empty prefix matches any text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(GridOutputWindows, WhereEachChoiceEndsUp) {
    // These strings must live as long as the table below, which keeps pointers into them from
    // c_str().
    const std::string wmf("\xD7\xCD\xC6\x9A", 4);
    const std::string emf("\x01\0\0\0", 4);
    const struct {
        int format, gridFormat;
        const char* file;                    // how the output file starts ("" none written)
        std::string image;                   // how the image file starts
        std::vector<std::string> clipboard;  // the forms placed there
    } cases[] = {
        {ExportRtf, 0, "{\\rtf1", "", {"text/plain", "text/rtf"}},
        {ExportHtml, GridPictureHtml, "<!-- Made with Lorivane", "", {"text/plain"}},
        {ExportHtml, GridPicturePng, "<!-- Made with Lorivane", "\x89PNG", {"text/plain"}},
        {ExportHtml, GridPictureJpeg, "<!-- Made with Lorivane", "\xFF\xD8", {"text/plain"}},
        {ExportText, 0, "Puzzle ", "", {"text/plain"}},
        {ExportAcrossText, 0, "<ACROSS PUZZLE V2>\r\n", "", {"text/plain"}},
        {ExportAnswerList, 0, "ACROSS\r\n", "", {"text/plain"}},
        {ExportGridOnly, GridPictureWmf, wmf.c_str(), "", {"image/x-wmf", "image"}},
        {ExportGridOnly, GridPictureEmf, emf.c_str(), "", {"image/x-emf", "image"}},
        {ExportGridOnly, GridPictureBmp, "BM", "", {"image/bmp", "image"}},
        {ExportGridOnly, GridPictureText, "+----+", "", {"text/plain"}},
        {ExportGridOnly, GridPictureHtml, "<!-- Made with Lorivane", "", {"text/plain"}},
        {ExportGridOnly, GridPictureJpeg, "\xFF\xD8", "", {}},
        {ExportGridOnly, GridPicturePng, "\x89PNG", "", {}},
        {ExportIpuz, 0, "ipuz(", "", {"text/plain"}},
    };
    ExportFixture fixture;
    for (const auto& each : cases) {
        const std::string label = std::to_string(each.format) + "/" + std::to_string(each.gridFormat);
        // Each half starts from an empty folder, so a file left by the previous format or by the
        // other destination cannot satisfy the checks.
        std::filesystem::remove_all(fixture.folder);
        std::filesystem::create_directories(fixture.folder);
        ASSERT_TRUE(fixture.Export(ExportToFile, each.format, each.gridFormat)) << label;
        EXPECT_TRUE(StartsWith(fixture.Read("out"), each.file)) << label << ": " << fixture.Read("out").substr(0, 40);
        EXPECT_TRUE(StartsWith(fixture.Read("grid.img"), each.image)) << label;

        std::filesystem::remove_all(fixture.folder);
        std::filesystem::create_directories(fixture.folder);
        // The stale form shows that an export to the clipboard clears what was there. This holds
        // for the grid alone as JPEG or PNG too, where the export succeeds although the table
        // expects no forms afterwards.
        ui::SetClipboardForms({{"text/x-stale", "stale"}}, nullptr);
        ASSERT_TRUE(fixture.Export(ExportToClipboard, each.format, each.gridFormat)) << label;
        EXPECT_FALSE(ui::ClipboardFormBytes("text/x-stale")) << label;
        std::vector<std::string> placed;
        // The forms are probed in the order in which the table lists them, with "image" last,
        // because the vectors are compared element by element. A WMF export, for instance, gives
        // "image/x-wmf" and then "image".
        for (const char* type : {"text/plain", "text/rtf", "image/x-wmf", "image/x-emf", "image/bmp"})
            if (ui::ClipboardFormBytes(type)) placed.push_back(type);
        if (ui::ClipboardImage()) placed.push_back("image");
        EXPECT_EQ(placed, each.clipboard) << label;
        // A clipboard export leaves the output path untouched. The picture of an HTML page is
        // still written as a file, since the text on the clipboard can refer to it but not contain
        // it.
        EXPECT_FALSE(std::filesystem::exists(fixture.folder / "out")) << label;
        EXPECT_EQ(std::filesystem::exists(fixture.folder / "grid.img"), !each.image.empty()) << label;
    }
}

TEST(GridOutputWindows, ClipboardTextsMatchTheirFiles) {
    ExportFixture fixture;
    ASSERT_TRUE(fixture.Export(ExportToClipboard, ExportRtf, 0));
    EXPECT_TRUE(StartsWith(*ui::ClipboardFormBytes("text/rtf"), "{\\rtf1"));
    EXPECT_TRUE(StartsWith(*ui::ClipboardFormBytes("text/plain"), "Puzzle "));
    // The clipboard is filled first and read after the file export, which must leave it alone. The
    // two metafiles have to agree byte for byte, so nothing that differs from one export to the
    // next may go into them.
    ASSERT_TRUE(fixture.Export(ExportToClipboard, ExportGridOnly, GridPictureWmf));
    ASSERT_TRUE(fixture.Export(ExportToFile, ExportGridOnly, GridPictureWmf));
    EXPECT_EQ(*ui::ClipboardFormBytes("image/x-wmf"), fixture.Read("out"));
}

// The RTF export names the page setup's paper and margins, so that a word processor lays it out on
// A4 where the crossword was set up on A4, and turns landscape paper sideways.
TEST(GridOutputWindows, TheRtfNamesThePaperAndMarginsOfThePageSetup) {
    constexpr int kPerMillimetre = 14400;  // the page settings' 365760ths of an inch
    ExportFixture fixture;
    // RTF measures in twips, 1440 to the inch, rounded here to whole numbers: 210 mm is 210 / 25.4
    // * 1440 = 11905.5, written as 11906, and a 20 mm margin is 1133.9, written as 1134. The brace
    // that ends each expected text matters: in the portrait row it proves that no \landscape
    // follows the margins.
    const struct {
        int width, height, left, top;
        const char* format;
    } cases[] = {
        {210, 297, 20, 25, "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417{"},
        {297, 210, 20, 25, "\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt1417\\margb1417\\landscape{"},
    };
    for (const auto& c : cases) {
        // The left value serves for the right margin as well, and the top value for the bottom
        // one.
        for (const auto& [setting, millimetres] :
             {std::pair{PaperWidth, c.width}, std::pair{PaperHeight, c.height}, std::pair{MarginLeft, c.left},
              std::pair{MarginRight, c.left}, std::pair{MarginTop, c.top}, std::pair{MarginBottom, c.top}})
            fixture.view->Dimension(setting).SetOverride(millimetres * kPerMillimetre);
        ASSERT_TRUE(fixture.Export(ExportToFile, ExportRtf, 0));
        EXPECT_TRUE(StartsWith(fixture.Read("out"), std::string("{\\rtf1") + c.format))
            << fixture.Read("out").substr(0, 120);
    }
}

// A word processor lays the exported A4 crossword out on A4, turned sideways for landscape paper:
// LibreOffice prints each export to PDF and poppler reads the page size it chose.
TEST(GridOutputWindows, AWordProcessorOpensTheRtfOnThePaperOfThePageSetup) {
    constexpr int kPerMillimetre = 14400;  // the page settings' 365760ths of an inch
    constexpr int kOfficeLimitSeconds = 120;
    constexpr int kPdfInfoLimitSeconds = 30;
    // A4 in points, 72 to the inch: 210 mm is 595.3 and 297 mm is 841.9. The slack takes up
    // rounding on the way through twips and PDF, and is far too small to confuse the two sides.
    constexpr double kA4Short = 595.3, kA4Long = 841.9, kPointsSlack = 1.5;
    // "command -v" prints where a program is found and nothing when it is not, so empty output
    // means it is missing and the test is skipped, not failed.
    if (judge::Capture("command -v soffice", kPdfInfoLimitSeconds).empty()) GTEST_SKIP() << "LibreOffice is missing";
    if (judge::Capture("command -v pdfinfo", kPdfInfoLimitSeconds).empty()) GTEST_SKIP() << "poppler is missing";
    ExportFixture fixture;
    const struct {
        int width, height;
        double shownWidth, shownHeight;
    } cases[] = {{210, 297, kA4Short, kA4Long}, {297, 210, kA4Long, kA4Short}};
    for (const auto& c : cases) {
        for (const auto& [setting, millimetres] : {std::pair{PaperWidth, c.width}, std::pair{PaperHeight, c.height}})
            fixture.view->Dimension(setting).SetOverride(millimetres * kPerMillimetre);
        ASSERT_TRUE(fixture.Export(ExportToFile, ExportRtf, 0));
        const std::filesystem::path rtf = fixture.folder / "crossword.rtf";
        // LibreOffice names the PDF after the input file, so the export has to be called
        // crossword.rtf for crossword.pdf to appear beside it.
        std::filesystem::rename(fixture.folder / "out", rtf);
        const std::filesystem::path pdf = fixture.folder / "crossword.pdf";
        // Both cases share the folder. Without this the first case's PDF would still be there if
        // the second conversion produced nothing.
        std::filesystem::remove(pdf);
        // A profile inside the test's folder keeps the conversion apart from the user's own
        // settings and from an office already running, which would otherwise take over the
        // request.
        judge::Capture("soffice -env:UserInstallation=file://" + (fixture.folder / "office-profile").string() +
                           " --headless --convert-to pdf --outdir " + judge::ShellWord(fixture.folder.string()) + " " +
                           judge::ShellWord(rtf.string()),
                       kOfficeLimitSeconds);
        ASSERT_TRUE(std::filesystem::exists(pdf)) << c.width << " x " << c.height;
        const std::string info = judge::Capture("pdfinfo " + judge::ShellWord(pdf.string()), kPdfInfoLimitSeconds);
        // The matches point into info, so info must stay alive and unchanged while they are read.
        std::smatch size;
        ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) << info;
        EXPECT_NEAR(std::stod(size[1]), c.shownWidth, kPointsSlack) << info;
        EXPECT_NEAR(std::stod(size[2]), c.shownHeight, kPointsSlack) << info;
    }
}

// A crossword that was never saved has no name, and its mark is the short form alone.
TEST(GridOutputWindows, TheExportCommentNamesTheCrosswordAfterTheProgramsMark) {
    EXPECT_EQ(ExportComment("week.12"), "Made with Lorivane: week.12");
    EXPECT_EQ(ExportComment(""), "Made with Lorivane");
}

TEST(GridOutputWindows, AFailedExportLeavesNoFile) {
    ExportFixture fixture;
    // A plain file stands where the output path needs a folder, so the output cannot be created.
    std::ofstream(fixture.folder / "file") << "in the way";
    GridOutputRequest request;
    request.outputPath = (fixture.folder / "file" / "out.rtf").string();
    request.format = ExportRtf;
    request.contentFlags = 0x03;
    EXPECT_FALSE(fixture.grid.Output(request));
    // The single entry left is the blocking file itself, so a partial or temporary file in this
    // folder would fail the test too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.folder), std::filesystem::directory_iterator()),
              1);
}

TEST(GridOutputWindows, GridTextArtAndRtfPicture) {
    ExportFixture fixture;
    // One function gives both forms, chosen by its last argument. The text art is compared whole
    // with a stored file, while the RTF picture is checked just for its opening and for the brace
    // that closes its group.
    EXPECT_EQ(GridToTextOrRtfPicture(fixture.grid, *fixture.view, true, 1, GridTextForm::TextArt),
              ReadFile(FixturePath("textart-5x5.txt")));
    const std::string picture = GridToTextOrRtfPicture(fixture.grid, *fixture.view, true, 0, GridTextForm::RtfPicture);
    EXPECT_TRUE(StartsWith(picture, "{\\pict\\wmetafile8\\picw")) << picture.substr(0, 60);
    EXPECT_EQ(picture.back(), '}');
}

// The crossword's layouts without text: its RTF and text exports would be empty pages.
TEST(GridOutputWindows, AnExportOfEmptyLayoutsSaysSoAndWritesNothing) {
    ExportFixture fixture;
    // The exporter already exists at this point, so the test relies on it reading the layouts at
    // each export and not when it is made.
    fixture.grid.SetMacro("_puzzle", "");
    fixture.grid.SetMacro("_publication", "");
    for (const int format : {ExportRtf, ExportText}) {
        EXPECT_FALSE(fixture.Export(ExportToFile, format, 0, 0x13)) << format;
        EXPECT_NE(fixture.output->Failure().find("layouts are empty"), std::string::npos) << format;
        EXPECT_FALSE(std::filesystem::exists(fixture.folder / "out")) << format;
    }
    // The grid alone needs no layout; the failure of the last export is not repeated.
    EXPECT_TRUE(fixture.Export(ExportToFile, ExportGridOnly, GridPictureWmf));
    EXPECT_TRUE(fixture.output->Failure().empty());
}

// The letters of an enhanced metafile carry their advances, which a viewer spaces them by: they
// come from the installed font, in which an I is narrower than an O.
TEST(GridOutputWindows, MetafileLettersAreMeasuredWithTheInstalledFont) {
    ExportFixture fixture;
    constexpr int kSolutionWithNumbers = 0x30;
    ASSERT_TRUE(fixture.Export(ExportToFile, ExportGridOnly, GridPictureEmf, kSolutionWithNumbers));
    const std::string emf = fixture.Read("out");
    // Reads a 32-bit number stored lowest byte first, starting from the highest byte: 54 00 00 00
    // gives 0x54, which is 84. The cast keeps bytes above 0x7F from turning negative, and at()
    // throws on an offset past the end, so a malformed file fails the test.
    const auto longAt = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(emf.at(at + i));
        return value;
    };
    constexpr std::uint32_t kExtTextOutW = 84;
    // Offsets from the start of a text record. The first holds the number of characters; the other
    // two hold further offsets, again from the record's start, to the characters and to their
    // advances.
    constexpr std::size_t kCharCount = 44, kStringOffset = 48, kAdvancesOffset = 72;
    std::map<char, std::uint32_t> advances;
    // Walks the metafile record by record: the type is at 0 and the record's length at 4. A length
    // below 8 could not cover even these two fields, and a length of 0 would keep the loop in
    // place for ever, so either ends the walk.
    for (std::size_t at = 0; at + 8 <= emf.size() && longAt(at + 4) >= 8; at += longAt(at + 4)) {
        // Records of one character are the grid's letters and one-digit numbers; longer texts are
        // passed over.
        if (longAt(at) != kExtTextOutW || longAt(at + kCharCount) != 1) continue;
        // Characters are stored as two bytes with the low one first, so for plain letters the
        // first byte is the letter itself.
        const char letter = emf.at(at + longAt(at + kStringOffset));
        advances[letter] = longAt(at + longAt(at + kAdvancesOffset));
    }
    ASSERT_TRUE(advances.count('I') && advances.count('O')) << advances.size();
    // Asking for more than double the width rules out a single advance used for all letters, and
    // does not depend on which font is installed.
    EXPECT_LT(advances['I'] * 2, advances['O']);
}

}  // namespace
