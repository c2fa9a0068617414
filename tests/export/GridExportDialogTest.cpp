#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "ExportTesting.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Testing.h"

namespace {
using namespace export_testing;
using E = GridExportViewWindows;

// A grid view and a folder of the test's own, where the dialog's settings are kept too.
class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(LV_TEST_TMP_DIR) / "export-dialog" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder_ / "settings").c_str(), 1);
        ui::test::EnsureApplication();
        Sample3x3(document_);
        view_ = std::make_unique<GridViewWindows>(&document_.grid);
    }

    // Runs the dialog; the steps act on it while it is on screen and close it. Answers the
    // dialog's result.
    int Run(const std::string& proposed, const std::function<void(ui::Dialog&)>& steps,
            std::unique_ptr<E>* kept = nullptr) {
        auto dialog = std::make_unique<E>(nullptr, view_.get(), proposed);
        ui::test::WhenModal(steps);
        const int result = dialog->Execute();
        if (kept) *kept = std::move(dialog);
        return result;
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    Document document_;
    std::unique_ptr<GridViewWindows> view_;
    std::filesystem::path folder_;
};

int FormatRadio(int format) { return static_cast<int>(E::kFirstFormat) + format; }
bool Checked(ui::Dialog& dialog, int id) { return dialog.Item(id).Check() == ui::Checked; }
bool Enabled(ui::Dialog& dialog, int id) { return dialog.Item(id).IsEnabled(); }

TEST_F(ExportDialog, StoredValuesOutOfRangeAreCorrected) {
    {
        E writer(nullptr, view_.get(), "");
        writer.WriteSettingInt("OutputDestination", 1);
        writer.WriteSettingInt("OutputFormat", 9);
        writer.WriteSettingInt("AnswersRequired", 9);
        writer.WriteSettingInt("NumbersRequired", -1);
    }
    E dialog(nullptr, view_.get(), "");
    EXPECT_EQ(dialog.Destination(), ExportToClipboard);
    EXPECT_EQ(dialog.Format(), ExportRtf);
    EXPECT_EQ(dialog.ContentFlags(), 0x01 | 0x02 | 0x20 | 0x08);
}

TEST_F(ExportDialog, FileFiltersAndExtensions) {
    const struct {
        int format, gridFormat;
        bool image;
        const char* extension;
    } cases[] = {
        {ExportRtf, 0, false, "rtf"},
        {ExportHtml, GridPicturePng, false, "htm"},
        {ExportHtml, GridPicturePng, true, "png"},
        {ExportHtml, GridPictureJpeg, true, "jpg"},
        {ExportGridOnly, GridPictureHtml, false, "htm"},
        {ExportGridOnly, GridPictureText, false, "txt"},
        {ExportGridOnly, GridPictureEmf, false, "emf"},
        {ExportGridOnly, GridPictureWmf, false, "wmf"},
        {ExportGridOnly, GridPictureBmp, false, "bmp"},
        {ExportIpuz, 0, false, "ipuz"},
        {ExportAcrossText, 0, false, "txt"},
        {ExportAnswerList, 0, false, "txt"},
    };
    for (const auto& each : cases) {
        const auto [extension, filter] = E::FileFilter(each.format, each.gridFormat, each.image);
        EXPECT_EQ(extension, each.extension) << each.format << "/" << each.gridFormat;
        EXPECT_NE(filter.find("|*." + extension + "|All Files (*.*)|*.*"), std::string::npos) << filter;
    }
    EXPECT_EQ(E::WithExtension("/out/Weekly", "rtf"), "/out/Weekly.rtf");
    EXPECT_EQ(E::WithExtension("/out.d/Week.12.final", "rtf"), "/out.d/Week.rtf");
    EXPECT_EQ(E::WithExtension("C:\\Out\\Quiz.", "txt"), "C:\\Out\\Quiz.txt");
}

TEST_F(ExportDialog, ChoicesAndWhatTheyEnable) {
    Run(Path("Weekly"), [&](ui::Dialog& d) {
        // RTF with puzzle and solution, then HTML: only the solution stays; back to RTF keeps it.
        ui::test::Click(d, FormatRadio(ExportRtf));
        if (!Checked(d, E::kSolution)) ui::test::Click(d, E::kSolution);
        EXPECT_TRUE(Checked(d, E::kPuzzle));
        ui::test::Click(d, FormatRadio(ExportHtml));
        EXPECT_FALSE(Checked(d, E::kPuzzle));
        EXPECT_TRUE(Checked(d, E::kSolution));
        EXPECT_FALSE(Enabled(d, E::kFullSolution));
        EXPECT_EQ(d.Item(E::kGridFormats).ItemCount(), 3);
        ui::test::Click(d, FormatRadio(ExportRtf));
        EXPECT_TRUE(Enabled(d, E::kFullSolution));
        EXPECT_TRUE(Checked(d, E::kSolution));

        // Grid only as PNG goes to a file only; BMP gives the clipboard back, as it was chosen.
        ui::test::Click(d, E::kClipboard);
        ui::test::Click(d, FormatRadio(ExportGridOnly));
        ui::test::Choose(d, E::kGridFormats, GridPicturePng);
        EXPECT_FALSE(Enabled(d, E::kClipboard));
        EXPECT_TRUE(Checked(d, E::kFile));
        ui::test::Choose(d, E::kGridFormats, GridPictureBmp);
        EXPECT_TRUE(Enabled(d, E::kClipboard));
        EXPECT_TRUE(Checked(d, E::kClipboard));

        // Across text: no content boxes, no grid list, OK even with nothing checked.
        ui::test::Click(d, FormatRadio(ExportAcrossText));
        EXPECT_FALSE(Enabled(d, E::kPuzzle));
        EXPECT_FALSE(Enabled(d, E::kGridFormats));
        EXPECT_TRUE(Enabled(d, ui::IdOk));

        // The output name follows the format's extension and leaves the edit with the clipboard.
        ui::test::Click(d, E::kFile);
        ui::test::Click(d, FormatRadio(ExportRtf));
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("Weekly.rtf"));
        ui::test::Click(d, FormatRadio(ExportText));
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("Weekly.txt"));
        ui::test::Click(d, E::kClipboard);
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), "");
        EXPECT_FALSE(Enabled(d, E::kOutputFile));
        ui::test::Click(d, E::kFile);
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("Weekly.txt"));

        // Typing the output name with HTML and JPEG names the picture beside it.
        ui::test::Click(d, FormatRadio(ExportHtml));
        ui::test::Choose(d, E::kGridFormats, 1);  // JPEG, second of HTML's three
        ui::test::Type(d, E::kOutputFile, Path("Quiz"));
        EXPECT_EQ(d.Item(E::kImageFile).Text(), Path("Quiz-grid.jpg"));

        // Neither puzzle nor solution: no OK.
        ui::test::Click(d, E::kSolution);
        EXPECT_FALSE(Enabled(d, ui::IdOk));
        ui::test::Click(d, ui::IdCancel);
    });
}

// A format radio changes the content boxes only where the format makes them exclusive; the
// formats that disable the boxes leave their marks for the next format that uses them.
TEST_F(ExportDialog, FormatsWithoutContentBoxesKeepPuzzleAndSolutionTicked) {
    for (const int format : {ExportAcrossText, ExportAnswerList, ExportIpuz}) {
        Run(Path("Weekly"), [&](ui::Dialog& d) {
            ui::test::Click(d, FormatRadio(ExportRtf));
            if (!Checked(d, E::kPuzzle)) ui::test::Click(d, E::kPuzzle);
            if (!Checked(d, E::kSolution)) ui::test::Click(d, E::kSolution);
            ui::test::Click(d, FormatRadio(format));
            EXPECT_FALSE(Enabled(d, E::kSolution)) << format;
            EXPECT_TRUE(Checked(d, E::kPuzzle)) << format;
            EXPECT_TRUE(Checked(d, E::kSolution)) << format;
            ui::test::Click(d, FormatRadio(ExportRtf));
            EXPECT_TRUE(Checked(d, E::kPuzzle)) << format;
            EXPECT_TRUE(Checked(d, E::kSolution)) << format;
            ui::test::Click(d, ui::IdCancel);
        });
    }
}

TEST_F(ExportDialog, OkStoresTheChoicesAndChecksThePaths) {
    std::unique_ptr<E> dialog;
    ui::test::AnswerMessageBoxes boxes({ui::IdOk, ui::IdNo, ui::IdYes});
    std::ofstream(Path("Existing.rtf")) << "old";
    const int result = Run(
        Path("missing/Weekly"),
        [&](ui::Dialog& d) {
            ui::test::Click(d, FormatRadio(ExportRtf));
            ui::test::Click(d, E::kFile);
            ui::test::Click(d, ui::IdOk);  // the folder does not exist
            ASSERT_TRUE(d.IsCreated());
            ui::test::Type(d, E::kOutputFile, Path("Existing.rtf"));
            ui::test::Click(d, ui::IdOk);  // replace? No
            ASSERT_TRUE(d.IsCreated());
            ui::test::Click(d, ui::IdOk);  // replace? Yes
        },
        &dialog);
    EXPECT_EQ(result, ui::IdOk);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text,
              Path("missing") + "\nPath does not exist.\nPlease verify the correct path was given.");
    EXPECT_EQ(boxes.Shown()[1].text, Path("Existing.rtf") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes.Shown()[1].caption, "Export File");
    EXPECT_EQ(dialog->Destination(), ExportToFile);
    EXPECT_EQ(dialog->OutputFile(), Path("Existing.rtf"));
    // The next dialog starts from what OK stored.
    E next(nullptr, view_.get(), "");
    EXPECT_EQ(next.OutputFile(), Path("Existing.rtf"));
    EXPECT_EQ(next.Destination(), ExportToFile);
}

// After an export of the puzzle text to first.txt, the other outputs that are text files are not
// proposed the same file, which OK would replace.
TEST_F(ExportDialog, TheProposedNameFollowsTheFormat) {
    ui::test::AnswerMessageBoxes boxes;
    Run("", [&](ui::Dialog& d) {
        ui::test::Click(d, FormatRadio(ExportText));
        ui::test::Click(d, E::kFile);
        ui::test::Type(d, E::kOutputFile, Path("first.txt"));
        ui::test::Click(d, ui::IdOk);
    });
    Run("", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("first.txt"));
        const struct {
            int format;
            int gridEntry;  // -1: the format has no grid list
            const char* name;
        } steps[] = {
            {ExportAcrossText, -1, "first-across.txt"},
            {ExportAnswerList, -1, "first-answers.txt"},
            {ExportText, -1, "first.txt"},
            {ExportGridOnly, GridPictureText, "first-grid.txt"},
            {ExportGridOnly, GridPicturePng, "first.png"},
            {ExportAcrossText, -1, "first-across.txt"},
            {ExportRtf, -1, "first.rtf"},
        };
        for (const auto& step : steps) {
            ui::test::Click(d, FormatRadio(step.format));
            if (step.gridEntry >= 0) ui::test::Choose(d, E::kGridFormats, step.gridEntry);
            EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path(step.name)) << "format " << step.format;
        }
        ui::test::Click(d, FormatRadio(ExportAcrossText));
        ui::test::Click(d, ui::IdOk);
    });
    // The next dialog keeps the Across name for Across text and drops its tag for the others.
    Run("", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("first-across.txt"));
        ui::test::Click(d, FormatRadio(ExportText));
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("first.txt"));
        ui::test::Click(d, ui::IdCancel);
    });
    EXPECT_TRUE(boxes.Shown().empty());
}

// The picture of an HTML page has a name of its own: exporting the page never writes over the
// picture the grid was exported to alone, whether the name was proposed, typed or stored.
TEST_F(ExportDialog, AnHtmlPagesPictureIsNotTheGridPicturesFile) {
    const auto gridPictureAndPagePicture = [&](ui::Dialog& d) {
        ui::test::Click(d, E::kFile);
        ui::test::Click(d, FormatRadio(ExportGridOnly));
        ui::test::Choose(d, E::kGridFormats, GridPicturePng);
        const std::string grid = d.Item(E::kOutputFile).Text();
        ui::test::Click(d, FormatRadio(ExportHtml));
        ui::test::Choose(d, E::kGridFormats, 2);  // PNG
        return std::pair(grid, d.Item(E::kImageFile).Text());
    };
    Run(Path("Weekly"), [&](ui::Dialog& d) {
        EXPECT_EQ(gridPictureAndPagePicture(d), std::pair(Path("Weekly.png"), Path("Weekly-grid.png")));
        ui::test::Type(d, E::kOutputFile, Path("Typed.htm"));
        EXPECT_EQ(d.Item(E::kImageFile).Text(), Path("Typed-grid.png"));
        ui::test::Click(d, ui::IdOk);
    });
    Run("", [&](ui::Dialog& d) {
        const auto [grid, page] = gridPictureAndPagePicture(d);
        EXPECT_NE(grid, page);
        ui::test::Click(d, ui::IdCancel);
    });
}

TEST_F(ExportDialog, ChangeButtonsChooseTheFilesWithoutAskingToReplace) {
    std::vector<ui::FileRequest> asked;
    ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind kind, ui::FileRequest& request) {
        EXPECT_EQ(kind, ui::FileDialogKind::Save);
        asked.push_back(request);
        const char* chosen[] = {"chosen.htm", "picture.png", "week.12.png"};
        request.path = Path(chosen[asked.size() - 1]);
        return true;
    });
    Run(Path("Weekly"), [&](ui::Dialog& d) {
        ui::test::Click(d, FormatRadio(ExportHtml));
        ui::test::Choose(d, E::kGridFormats, 2);  // PNG
        ui::test::Click(d, E::kFile);
        ui::test::Click(d, E::kChangeOutput);
        EXPECT_EQ(d.Item(E::kOutputFile).Text(), Path("chosen.htm"));
        EXPECT_EQ(d.Item(E::kImageFile).Text(), Path("chosen-grid.png"));
        ui::test::Click(d, E::kChangeImage);
        EXPECT_EQ(d.Item(E::kImageFile).Text(), Path("picture.png"));
        // The picture's name is taken as chosen, every dot of it kept.
        ui::test::Click(d, E::kChangeImage);
        EXPECT_EQ(d.Item(E::kImageFile).Text(), Path("week.12.png"));
        ui::test::Click(d, ui::IdCancel);
    });
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Export File");
    EXPECT_EQ(asked[0].defaultExtension, "htm");
    EXPECT_EQ(asked[0].path, Path("Weekly.htm"));
    EXPECT_FALSE(asked[0].overwritePrompt);
    EXPECT_EQ(asked[1].title, "HTML Image File");
    EXPECT_EQ(asked[1].filter, "PNG Files (*.png)|*.png|All Files (*.*)|*.*");
}

TEST_F(ExportDialog, ADoubleClickOnAFormatClosesAsOk) {
    std::unique_ptr<E> dialog;
    const int result = Run(
        Path("Weekly"),
        [&](ui::Dialog& d) {
            ui::test::Click(d, FormatRadio(ExportAnswerList));
            ui::test::DoubleClick(d, FormatRadio(ExportAnswerList), 0);
        },
        &dialog);
    EXPECT_EQ(result, ui::IdOk);
    EXPECT_EQ(dialog->Format(), ExportAnswerList);
}

// From the keyboard alone: the Format group's letter reaches the checked format, Down checks the next
// one, and Enter closes the dialog with it.
TEST_F(ExportDialog, DownInTheFormatGroupChoosesTheNextFormatForEnter) {
    std::unique_ptr<E> dialog;
    const int result = Run(
        Path("Weekly"),
        [&](ui::Dialog& d) {
            ASSERT_TRUE(Checked(d, FormatRadio(ExportRtf)));
            ASSERT_TRUE(ui::test::PressAltLetterInFocus(d, 'f'));
            ASSERT_TRUE(d.Item(FormatRadio(ExportRtf)).HasFocus());
            ASSERT_TRUE(ui::test::PressKeyInFocus(d, ui::KeyDown));
            EXPECT_TRUE(Checked(d, FormatRadio(ExportHtml)));
            EXPECT_FALSE(Checked(d, FormatRadio(ExportRtf)));
            ASSERT_TRUE(ui::test::PressKeyInFocus(d, ui::KeyReturn));
        },
        &dialog);
    EXPECT_EQ(result, ui::IdOk);
    EXPECT_EQ(dialog->Format(), ExportHtml);
}

// With nothing chosen to export a double click on a destination cannot close the dialog, but the
// settings are written as OK writes them before it refuses.
TEST_F(ExportDialog, ADoubleClickRefusedForWantOfContentStillWritesTheSettings) {
    const int result = Run(Path("Weekly"), [&](ui::Dialog& d) {
        ui::test::Click(d, FormatRadio(ExportRtf));
        ui::test::Click(d, E::kFile);
        for (const int box : {E::kPuzzle, E::kSolution, E::kFullSolution})
            if (Checked(d, box) && Enabled(d, box)) ui::test::Click(d, box);
        ASSERT_FALSE(Enabled(d, ui::IdOk));
        ui::test::DoubleClick(d, E::kFile, 0);
        EXPECT_TRUE(d.IsVisible()) << "refused";
        ui::test::Click(d, ui::IdCancel);
    });
    EXPECT_EQ(result, ui::IdCancel);
    const E reader(nullptr, view_.get(), "");
    EXPECT_EQ(reader.Destination(), ExportToFile);
}

}  // namespace
