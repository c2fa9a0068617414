/*
 * Tests how Word Search results are printed, by running the whole program on a crossword and a
 * made-up word list. The fixture searches once so that a single pane holds every word, then each
 * test selects entries and starts Print or Print Preview through the window's commands. What came
 * out is read back from the PDF's pages and text, from the request the print dialog was handed,
 * and from the preview's page text and buttons. The fixture answers the print dialog itself and
 * sends the job to a file, so a test of the system's dialog has to drop that answer first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FillTesting.h"
#include "PdfTesting.h"
#include "ShellTesting.h"
#include "document/GridViewAppearance.h"
#include "gridedit/GridCommands.h"
#include "persist/Persist.h"
#include "platform/print/Printer.h"
#include "platform/ui/Testing.h"
#include "wordsearchwindows/PrintPreviewWindowQEL.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using P = PrintPreviewWindowQEL;
using W = QELViewWindows;

// Five-letter words enough for the printing font to need several pages.
constexpr int kWordCount = 1600;

// The words must all differ, since the fixture expects exactly as many matches as words. Three
// letters give 26 * 26 * 26 = 17576 endings, well above the 1600 used.
std::vector<std::string> ManyWords() {
    std::vector<std::string> words;
    for (int i = 0; i < kWordCount; ++i) {
        std::string word = "xx";
        // Writes i in base 26, lowest digit first: 0 gives "xxaaa", 1 gives "xxbaa" and 27 gives
        // "xxbba". The words are therefore not made in alphabetical order.
        for (int n = i, k = 0; k < 3; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
        words.push_back(word);
    }
    return words;
}

// The words of a page's text in reading order: each line from left to right, lines down.
std::vector<std::string> ReadAcross(const std::string& page) {
    std::vector<std::string> words;
    std::istringstream text(page);
    for (std::string word; text >> word;) words.push_back(word);
    return words;
}

// Skips lines that are empty or hold only spaces, and answers an empty list when the page has no
// other line.
std::vector<std::string> FirstLineWords(const std::string& page) {
    std::istringstream text(page);
    for (std::string line; std::getline(text, line);)
        if (line.find_first_not_of(' ') != std::string::npos) return ReadAcross(line);
    return {};
}

// The Word Search window with one pane of the words found for "xx...".
struct WordSearchPrinting : shell_test::SettingsFixture {
    void SetUp() override {
        SettingsFixture::SetUp();
        pdf = Path("results.pdf");
        run = std::make_unique<shell_test::ProgramRun>(
            std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run->View().SetDictionaries(nullptr, true, fill_testing::WordList(ManyWords(), "many"));
        ASSERT_TRUE(ui::test::Command(run->Frame(), gridcmd::WordSearch));
        ASSERT_EQ(Window().PaneCount(), 1);
        ASSERT_TRUE(ui::test::Type(Window(), W::kPattern, "xx..."));
        ASSERT_TRUE(ui::test::Click(Window(), W::kSearch));
        // The page counts below rest on a full pane, so a search that missed words stops the setup
        // here.
        ASSERT_EQ(List().GetCount(), kWordCount);
    }
    void TearDown() override {
        print::PreviewFrame::WhenModal({});
        run.reset();
        SettingsFixture::TearDown();
    }
    QELViewWindows& Window() { return run->View().WordSearchWindow(); }
    MatchList& List() { return Window().PaneList(0).List(); }
    // The texts in the list's own order, which is the order the printed pages are compared with.
    std::vector<std::string> Entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < List().GetCount(); ++i) texts.emplace_back(List().GetText(i));
        return texts;
    }
    void Select(std::initializer_list<int> entries) {
        // The first entry replaces whatever was selected and the later ones add to it: for {3, 7},
        // entry 3 goes in with add false and entry 7 with add true.
        bool add = false;
        for (int entry : entries) {
            List().ChangeSelection(entry, 1, MatchList::DragSelect, add, {});
            add = true;
        }
    }
    // Runs Print Preview with step acting in it; it is closed afterwards anyway.
    bool Preview(const std::function<void(P&)>& step) {
        // Stays false when the command opens no preview, which is how a refused preview is told
        // from one that was shown.
        bool shown = false;
        print::PreviewFrame::WhenModal([&](print::PreviewFrame& frame) {
            shown = true;
            auto& preview = static_cast<P&>(frame);
            step(preview);
            preview.Close();
        });
        EXPECT_TRUE(Window().OnCommand(W::kPrintPreview));
        // The step refers to locals of this call, so it must not stay set after the return when no
        // preview came up to use it.
        print::PreviewFrame::WhenModal({});
        return shown;
    }
    // Takes the number after the last space, so "Page 1 of 12" gives 12. A text without a space
    // gives -1.
    static int PageCountShown(P& preview) {
        const std::string text = preview.GadgetText(P::kPageText);
        const std::size_t of = text.rfind(' ');
        return of == std::string::npos ? -1 : std::stoi(text.substr(of + 1));
    }

    std::unique_ptr<shell_test::ProgramRun> run;
    std::string pdf;
    print::PrintRequest lastRequest;
    // The request is copied before it is changed, so lastRequest shows what the dialog was
    // offered. The path is read only when a dialog is answered, by which time SetUp has set it.
    // Being optional lets a test remove the answer early.
    std::optional<print::AnswerPrintDialogs> printDialog{std::in_place, [this](print::PrintRequest& request) {
                                                             lastRequest = request;
                                                             request.outputFile = pdf;
                                                             return true;
                                                         }};
};

TEST_F(WordSearchPrinting, APanePrintsThePagesItsPreviewCountsWithTheResultsReadAcross) {
    ASSERT_TRUE(Window().IsCommandEnabled(W::kPrint));
    int pages = 0;
    ASSERT_TRUE(Preview([&](P& preview) {
        pages = PageCountShown(preview);
        EXPECT_TRUE(preview.IsPressed(P::kAllResults));
        EXPECT_FALSE(preview.IsButtonEnabled(P::kSelectedResults)) << "nothing selected";
    }));
    // With fewer than two pages the order from one page to the next would go untested.
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(Window().OnCommand(W::kPrint));
    EXPECT_FALSE(lastRequest.selectionOffered);
    ASSERT_EQ(shell_test::PdfPages(pdf), pages);
    std::filesystem::copy_file(pdf, std::string(LV_TEST_TMP_DIR) + "/word-search-results.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> texts = shell_test::PdfPageTexts(pdf);
    ASSERT_EQ(static_cast<int>(texts.size()), pages);
    std::vector<std::string> read;
    for (const std::string& page : texts) {
        const std::vector<std::string> words = ReadAcross(page);
        read.insert(read.end(), words.begin(), words.end());
    }
    EXPECT_EQ(read, Entries()) << "every result once, across each row, then down, page after page";
    // The comparison above would also pass with one result to a line, so the first line is checked
    // for neighbours.
    const std::vector<std::string> first = FirstLineWords(texts[0]);
    ASSERT_GE(first.size(), 2u) << "consecutive results sit side by side";
    EXPECT_EQ(first[0], Entries()[0]);
    EXPECT_EQ(first[1], Entries()[1]);
    // The margins printed with are the document's, kept as the window's print settings.
    Window().SavePrintSettings();
    int units = 0;
    int left = 0;
    const Persist settings(run->View().RegistryRoot(), Persist::kRead);
    EXPECT_TRUE(settings.ReadDword("PrintingMarginUnits", units));
    EXPECT_TRUE(settings.ReadDword("PrintingLeftMargin", left));
    EXPECT_EQ(units, 4);
    int margins[4] = {};
    run->View().GetPageMargins(margins);
    EXPECT_EQ(left, margins[0]);
}

TEST_F(WordSearchPrinting, WithTwoResultsSelectedOnlyThosePrint) {
    Select({3, 7});
    ASSERT_TRUE(Window().OnCommand(W::kPrint));
    EXPECT_TRUE(lastRequest.selectionOffered);
    EXPECT_TRUE(lastRequest.selection) << "the dialog starts with the selection chosen";
    ASSERT_EQ(shell_test::PdfPages(pdf), 1);
    const std::vector<std::string> texts = shell_test::PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(ReadAcross(texts[0]), (std::vector<std::string>{Entries()[3], Entries()[7]}));
}

// Results print all or selected, never by page: the system's print dialog offers the selection and
// no page range.
TEST_F(WordSearchPrinting, TheSystemPrintDialogOffersTheSelectionAndNoPageRange) {
    // Without this the fixture would answer in place of the system's dialog.
    printDialog.reset();
    Select({3, 7});
    std::vector<std::string> offered;
    ui::test::WhenCommonDialog([&] {
        EXPECT_TRUE(ui::test::ClickInCommonDialog("Options >>"));
        // The options are opened before the captions are collected, so that a page range kept
        // among them would be found too.
        offered = ui::test::ButtonsOfferedInCommonDialog();
        EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
    });
    ASSERT_TRUE(ui::test::PressKeyIn(Window().PaneList(0), 'P', ui::ControlHeld));
    // A step still waiting here means that the key press brought up no dialog.
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "no print dialog";
    const auto isOffered = [&](const std::string& caption) {
        return std::find(offered.begin(), offered.end(), caption) != offered.end();
    };
    EXPECT_TRUE(isOffered("Print all"));
    EXPECT_TRUE(isOffered("Selection"));
    EXPECT_FALSE(isOffered("Pages from"));
    EXPECT_FALSE(isOffered("Pages"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(WordSearchPrinting, OneSelectedResultStillPrintsThemAllUnlessTheDialogChoosesTheSelection) {
    Select({5});
    ASSERT_TRUE(Window().OnCommand(W::kPrint));
    EXPECT_TRUE(lastRequest.selectionOffered);
    EXPECT_FALSE(lastRequest.selection);
    EXPECT_GE(shell_test::PdfPages(pdf), 2);
    // Takes over from the fixture's answer for the rest of the test and does not record the
    // request, so lastRequest still describes the first job. The second job writes to the same
    // path, and the page count falls from several to one.
    print::AnswerPrintDialogs choosing([this](print::PrintRequest& request) {
        request.selection = true;
        request.outputFile = pdf;
        return true;
    });
    ASSERT_TRUE(Window().OnCommand(W::kPrint));
    const std::vector<std::string> texts = shell_test::PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(ReadAcross(texts[0]), (std::vector<std::string>{Entries()[5]}));
}

TEST_F(WordSearchPrinting, ThePreviewSwitchesBetweenAllAndSelectedResultsFromTheFirstPage) {
    Select({1, 2, 4});
    ASSERT_TRUE(Preview([&](P& preview) {
        EXPECT_TRUE(preview.IsPressed(P::kSelectedResults));
        EXPECT_TRUE(preview.IsButtonEnabled(P::kSelectedResults));
        EXPECT_EQ(preview.GadgetText(P::kPageText), "Page 1 of 1");
        EXPECT_TRUE(preview.ClickButton(P::kAllResults));
        const int all = PageCountShown(preview);
        EXPECT_GE(all, 2);
        EXPECT_EQ(preview.GadgetText(P::kPageText), "Page 1 of " + std::to_string(all));
        // Moves off the first page, as only there could a repeated press be seen to jump back.
        // This needs the two or more pages checked above.
        preview.PressKey(ui::KeyEnd);
        // Pressing the pressed button again changes nothing: the page shown stays.
        preview.ClickButton(P::kAllResults);
        EXPECT_EQ(preview.GadgetText(P::kPageText), "Page " + std::to_string(all) + " of " + std::to_string(all));
        EXPECT_TRUE(preview.ClickButton(P::kSelectedResults));
        EXPECT_EQ(preview.GadgetText(P::kPageText), "Page 1 of 1");
    }));
}

// Top and bottom margins of six inches each leave no room on the paper for a line.
TEST_F(WordSearchPrinting, APageWithoutRoomForALinePrintsNothingAndSaysSo) {
    // 365760 units make an inch, so each margin is 2194560. Together they take twelve inches of
    // height, more than a Letter or an A4 sheet has upright.
    constexpr int kSixInches = 6 * 365760;
    run->View().Dimension(MarginTop).SetOverride(kSixInches);
    run->View().Dimension(MarginBottom).SetOverride(kSixInches);
    // One answer for the print and one for the preview, each of which must show its own message.
    ui::test::AnswerMessageBoxes boxes({ui::IdOk, ui::IdOk});
    ASSERT_TRUE(Window().OnCommand(W::kPrint));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "no empty page printed";
    EXPECT_FALSE(Preview([](P&) {})) << "no blank preview";
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const auto& box : boxes.Shown()) {
        EXPECT_EQ(box.caption, "Print Results");
        EXPECT_NE(box.text.find("nothing was printed"), std::string::npos) << box.text;
    }
}

}  // namespace
