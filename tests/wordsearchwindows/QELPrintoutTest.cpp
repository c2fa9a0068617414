#include "wordsearchwindows/QELPrintout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>

#include "platform/Desktop.h"
#include "platform/gdi/RecordingContext.h"

namespace {

using Page = QELPrintout::PageInfo;

// Lines from a vector, with a set of selected indexes, fed as the printout asks.
class VectorFeeder : public PrintoutFeeder {
public:
    explicit VectorFeeder(std::vector<std::string> lines, std::set<int> selected = {}, std::vector<int> stops = {})
        : lines_(std::move(lines)), selected_(std::move(selected)), stops_(std::move(stops)) {}

    int Count() const override { return static_cast<int>(lines_.size()); }
    int SelectedCount() const override { return static_cast<int>(selected_.size()); }
    void SetSelectedOnly(bool selectedOnly) override {
        selectedOnly_ = selectedOnly;
        next_ = 0;
    }
    void Seek(int n) override { next_ = n; }
    std::string NextLine() override {
        const int n = next_++;
        if (!selectedOnly_) return lines_.at(static_cast<std::size_t>(n));
        return lines_.at(static_cast<std::size_t>(*std::next(selected_.begin(), n)));
    }
    std::vector<int> TabStops() const override { return stops_; }

private:
    std::vector<std::string> lines_;
    std::set<int> selected_;
    std::vector<int> stops_;
    bool selectedOnly_ = false;
    int next_ = 0;
};

// A font the fixed measure makes 5 pixels a character and 10 a line: the average character is
// 5 wide, the column gap 20 and the tab 40.
FontRecord TenPixelFont() {
    FontRecord font;
    font.textColour = ui::Rgb(10, 20, 30);
    font.font.height = -10;
    return font;
}

gdi::DeviceCaps Paper(int width, int height, int dpi = gdi::DeviceCaps::kScreenDpi) {
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.horzRes = width;
    caps.vertRes = height;
    return caps;
}

struct Drawn {
    ui::Point at;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

// Prints a printout on a recording context and reads its texts back, page by page.
struct Printing {
    Printing(PrintoutFeeder& feeder, gdi::DeviceCaps caps, std::array<int, 4> margins = {},
             int units = QELPrintout::kThousandthsOfInch, FontRecord font = TenPixelFont())
        : printout("Results", dialog, feeder, font, units, margins) {
        dc.SetCapabilities(caps);
        printout.SetNoRoomReport([this] { ++reports; });
        printout.SetPrintParams(&dc, ui::Size{caps.horzRes, caps.vertRes});
    }
    int PageCount() {
        int first = 0;
        int last = 0;
        printout.GetPageRange(first, last);
        EXPECT_EQ(first, 1);
        return last;
    }
    std::vector<Drawn> PrintPage(int page) {
        dc.Clear();
        printout.PrintPage(page, ui::Rect{}, 0);
        std::vector<Drawn> drawn;
        for (const auto& call : dc.Calls())
            if (call.op == gdi::RecordingContext::Op::TextOut) drawn.push_back({call.points.at(0), call.text});
        return drawn;
    }

    print::PrintDialogData dialog;
    gdi::RecordingContext dc;
    QELPrintout printout;
    int reports = 0;
};

std::vector<std::string> Words(int count, int length) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word(static_cast<std::size_t>(length), 'a');
        word[0] = static_cast<char>('a' + i % 26);
        word[1] = static_cast<char>('a' + i / 26 % 26);
        words.push_back(word);
    }
    return words;
}

}  // namespace

// Six-letter lines are 30 wide, 50 with their gap: three columns in 170; ten rows in 100.
TEST(QELPrintout, TwentyFiveEqualLinesFillEightRowsOfThreeAndANinthWithOneReadAcross) {
    const std::vector<std::string> words = Words(25, 6);
    VectorFeeder feeder(words);
    Printing p(feeder, Paper(170, 100));
    ASSERT_EQ(p.PageCount(), 1);
    EXPECT_EQ(p.printout.Pages(), (std::vector<Page>{{30, 30, 3}})) << "the last page's end is its capacity";
    const std::vector<Drawn> drawn = p.PrintPage(1);
    ASSERT_EQ(drawn.size(), 25u);
    // The spare 80 pixels go between the columns: the last one ends at the right margin.
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(drawn[static_cast<std::size_t>(k)],
                  (Drawn{{k % 3 * 70, k / 3 * 10}, words[static_cast<std::size_t>(k)]}))
            << k;
    EXPECT_FALSE(p.printout.HasPage(2));
    EXPECT_EQ(p.dc.Calls().back().colour, ui::Rgb(10, 20, 30));
    EXPECT_FALSE(p.dc.Calls().back().opaque);
}

TEST(QELPrintout, EqualLinesFillEveryPageButTheLast) {
    const struct {
        int count;
        std::vector<int> ends;
        int lastPageLines;
    } cases[] = {{0, {}, 0}, {1, {30}, 1}, {30, {30}, 30}, {31, {30, 60}, 1}, {65, {30, 60, 90}, 5}};
    for (const auto& c : cases) {
        VectorFeeder feeder(Words(c.count, 6));
        Printing p(feeder, Paper(170, 100));
        ASSERT_EQ(p.PageCount(), static_cast<int>(c.ends.size())) << c.count;
        for (std::size_t i = 0; i < c.ends.size(); ++i) EXPECT_EQ(p.printout.Pages()[i].end, c.ends[i]) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(static_cast<int>(p.PrintPage(p.PageCount()).size()), c.lastPageLines) << c.count;
        }
        EXPECT_FALSE(p.printout.HasPage(0));
    }
}

// Five one-letter lines lay out six to a row; the wide sixth line allows a single column, whose
// two rows cannot hold the five lines placed: the page ends before it, and it opens the next.
TEST(QELPrintout, AWiderLineThatNarrowsTheColumnsPastThePlacedLinesStartsTheNextPage) {
    std::vector<std::string> lines = {"a", "b", "c", "d", "e", "wwwwwwwwwwwwwww", "f", "g"};
    VectorFeeder feeder(lines);
    Printing p(feeder, Paper(170, 20));
    ASSERT_EQ(p.PageCount(), 3);
    EXPECT_EQ(p.printout.Pages(), (std::vector<Page>{{5, 5, 6}, {7, 75, 1}, {19, 5, 6}}));
    EXPECT_EQ(p.PrintPage(1).back(), (Drawn{{4 * 33, 0}, "e"})) << "the placed lines keep their six columns";
    const std::vector<Drawn> second = p.PrintPage(2);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], (Drawn{{0, 0}, "wwwwwwwwwwwwwww"}));
    // A narrowing that still holds the placed lines keeps them on the page at the new width.
    VectorFeeder narrowing({"a", "b", "cccccccccc", "d"});
    Printing q(narrowing, Paper(170, 20));
    ASSERT_EQ(q.PageCount(), 1);
    EXPECT_EQ(q.printout.Pages()[0], (Page{4, 50, 2}));
}

// Random widths, a few of them wide: every line is printed once, in order, inside the printable
// area, and no line reaches the next one on its row.
TEST(QELPrintout, RandomWidthsPrintEveryLineOnceWithoutOverprinting) {
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> lines;
        const int count = std::uniform_int_distribution<int>(1, 300)(random);
        for (int i = 0; i < count; ++i) {
            const bool wide = std::uniform_int_distribution<int>(0, 20)(random) == 0;
            const int length = std::uniform_int_distribution<int>(1, wide ? 60 : 12)(random);
            lines.push_back(std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26)));
        }
        VectorFeeder feeder(lines);
        Printing p(feeder, Paper(400, 130));
        const int pages = p.PageCount();
        std::vector<std::string> printed;
        for (int page = 1; page <= pages; ++page) {
            const std::vector<Drawn> drawn = p.PrintPage(page);
            EXPECT_FALSE(drawn.empty()) << "round " << round << " page " << page;
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                const int width = static_cast<int>(drawn[k].text.size()) * 5;
                EXPECT_LE(drawn[k].at.y + 10, 130);
                if (width <= 400) {
                    EXPECT_LE(drawn[k].at.x + width, 400) << drawn[k].text;
                }
                if (k + 1 < drawn.size() && drawn[k + 1].at.y == drawn[k].at.y) {
                    EXPECT_LT(drawn[k].at.x + width, drawn[k + 1].at.x) << "round " << round << " page " << page;
                }
                printed.push_back(drawn[k].text);
            }
        }
        EXPECT_EQ(printed, lines) << "round " << round;
    }
}

TEST(QELPrintout, MarginsConvertFromTheirUnitsAtThePrintersResolution) {
    const struct {
        int length;
        int units;
        int dpi;
        int pixels;
    } cases[] = {{1000, QELPrintout::kThousandthsOfInch, 600, 600},
                 {2540, QELPrintout::kHundredthsOfMillimetre, 600, 600},
                 {1270, QELPrintout::kHundredthsOfMillimetre, 300, 150},
                 {5, QELPrintout::kThousandthsOfInch, 300, 2},
                 {0, QELPrintout::kThousandthsOfInch, 1200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QELPrintout::MarginPixels(c.length, c.units, c.dpi), c.pixels) << c.length << " " << c.units;
}

// A one-inch margin on paper with an unprintable 10 by 20 pixel edge: the first line starts
// 86 and 76 pixels into the printable area.
TEST(QELPrintout, TheFirstLineStartsAtTheMarginsInsideThePrintableArea) {
    VectorFeeder feeder({"word"});
    gdi::DeviceCaps caps = Paper(400, 500);
    caps.physicalOffsetX = 10;
    caps.physicalOffsetY = 20;
    caps.horzRes = 380;
    caps.vertRes = 460;
    Printing p(feeder, caps, {1000, 1000, 1000, 1000});
    ASSERT_EQ(p.PageCount(), 1);
    EXPECT_EQ(p.PrintPage(1), (std::vector<Drawn>{{{86, 76}, "word"}}));
    EXPECT_EQ(p.printout.RowsPerPage(), (500 - 192) / 10);
}

TEST(QELPrintout, TheFontGrowsFromTheScreenToThePrinterRoundedAwayFromZero) {
    const struct {
        int height;
        int width;
        int dpi;
        int printerHeight;
        int printerWidth;
    } cases[] = {{-13, 0, 600, -81, 0}, {-3, 3, 144, -5, 5}, {-10, 0, 96, -10, 0}, {12, 7, 192, 24, 14}};
    for (const auto& c : cases) {
        VectorFeeder feeder({"x"});
        FontRecord font = TenPixelFont();
        font.font.height = c.height;
        font.font.width = c.width;
        Printing p(feeder, Paper(8000, 8000, c.dpi), {}, QELPrintout::kThousandthsOfInch, font);
        p.printout.Paginate();
        EXPECT_EQ(p.printout.WorkingFont().font.height, c.printerHeight) << c.height << " at " << c.dpi;
        EXPECT_EQ(p.printout.WorkingFont().font.width, c.printerWidth) << c.width << " at " << c.dpi;
        EXPECT_EQ(p.PrintPage(1).size(), 1u);
        EXPECT_EQ(p.dc.Calls().back().font.height, c.printerHeight);
    }
}

// Top and bottom margins of half an inch leave 4 pixels on a 100-pixel page: no 10-pixel line
// fits, nothing is printed and the user is told once each time the pages are laid out.
TEST(QELPrintout, APageWithoutRoomForALinePrintsNothingAndSaysSo) {
    VectorFeeder feeder(Words(5, 3));
    Printing p(feeder, Paper(170, 100), {0, 500, 0, 500});
    EXPECT_FALSE(p.printout.HasPage(1));
    EXPECT_EQ(p.reports, 1);
    EXPECT_FALSE(p.printout.HasPage(1));
    EXPECT_EQ(p.reports, 1) << "laid out once";
    EXPECT_TRUE(p.PrintPage(1).empty());
    EXPECT_EQ(p.PageCount(), 0);
    EXPECT_EQ(p.reports, 2);
    EXPECT_EQ(p.printout.RowsPerPage(), 0);
    // No lines need no room.
    VectorFeeder empty({});
    Printing q(empty, Paper(170, 100), {0, 500, 0, 500});
    EXPECT_FALSE(q.printout.HasPage(1));
    EXPECT_EQ(q.reports, 0);
}

TEST(QELPrintout, TheSelectionPrintsWhenTheDialogAsksForItAndThereIsOne) {
    const std::vector<std::string> words = Words(12, 6);
    const struct {
        bool asked;
        std::set<int> selected;
        int lines;
    } cases[] = {{true, {1, 3, 4, 5, 9}, 5}, {true, {}, 12}, {false, {1, 3}, 12}};
    for (const auto& c : cases) {
        VectorFeeder feeder(words, c.selected);
        // Three columns of two rows: the second page goes on after the last line of the first.
        Printing p(feeder, Paper(170, 20));
        if (c.asked) p.dialog.flags |= print::PrintDialogData::kSelection;
        const int pages = p.PageCount();
        EXPECT_EQ(p.printout.LineCount(), c.lines);
        std::vector<std::string> printed;
        for (int page = 1; page <= pages; ++page)
            for (const Drawn& d : p.PrintPage(page)) printed.push_back(d.text);
        std::vector<std::string> expected;
        for (int i = 0; i < 12; ++i)
            if (c.lines == 12 || c.selected.count(i) != 0) expected.push_back(words[static_cast<std::size_t>(i)]);
        EXPECT_EQ(printed, expected) << c.asked << " " << c.selected.size();
    }
}

// The busy cursor's state as each line was read, and whether it is shown now.
std::vector<bool> busyAtEachLine;
bool busyNow = false;

void RecordBusy(bool busy) { busyNow = busy; }

class BusyWatchingFeeder : public VectorFeeder {
public:
    using VectorFeeder::VectorFeeder;
    std::string NextLine() override {
        busyAtEachLine.push_back(busyNow);
        return VectorFeeder::NextLine();
    }
};

// Laying the pages out measures every line under the busy cursor; printing a page does not.
TEST(QELPrintout, PagesAreLaidOutUnderTheBusyCursor) {
    const platform::BusyIndicator before = platform::SetBusyIndicator(RecordBusy);
    BusyWatchingFeeder feeder(Words(12, 6));
    Printing p(feeder, Paper(170, 20));
    EXPECT_EQ(p.PageCount(), 2);
    EXPECT_EQ(busyAtEachLine, std::vector<bool>(12, true));
    EXPECT_FALSE(busyNow);
    busyAtEachLine.clear();
    p.PrintPage(1);
    EXPECT_EQ(busyAtEachLine, std::vector<bool>(6, false));
    platform::SetBusyIndicator(before);
}

TEST(QELPrintout, TheDialogOffersTheSelectionOnlyWhenALineIsSelected) {
    for (const bool selected : {false, true}) {
        VectorFeeder feeder(Words(3, 3), selected ? std::set<int>{2} : std::set<int>{});
        Printing p(feeder, Paper(170, 100));
        int range[4] = {-1, -1, -1, -1};
        p.printout.GetDialogInfo(range[0], range[1], range[2], range[3]);
        EXPECT_EQ(range[0], 0);
        EXPECT_EQ(range[1], 0) << "no page numbers";
        EXPECT_EQ(range[2], selected ? 1 : 0);
        EXPECT_EQ(range[3], selected ? INT_MAX : 0);
    }
}

TEST(QELPrintout, TabsMoveOnToTheFeedersStopsThenEveryEightCharacters) {
    const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 5; };
    const struct {
        std::string line;
        std::vector<int> stops;
        std::vector<int> xs;
        int width;
    } cases[] = {{"ab\tcd", {}, {0, 40}, 50},
                 {"abcdefghi\tx", {}, {0, 80}, 85},
                 {"ab\tcd\tef", {30}, {0, 30, 80}, 90},
                 {"ab\t\tc", {20, 30}, {0, 20, 30}, 35},
                 {"plain", {30}, {0}, 25}};
    for (const auto& c : cases) {
        int width = 0;
        std::vector<int> xs;
        for (const auto& piece : QELPrintout::CutAtTabs(c.line, c.stops, 40, measure, width)) xs.push_back(piece.x);
        EXPECT_EQ(xs, c.xs) << c.line;
        EXPECT_EQ(width, c.width) << c.line;
    }
    // The feeder's stops are in average characters (5 pixels here); the tabbed width sets the
    // column: 30 + 10 + gap 20 leaves two columns in 170.
    VectorFeeder feeder({"ab\tcd", "e\tf", "g"}, {}, {6});
    Printing p(feeder, Paper(170, 100));
    ASSERT_EQ(p.PageCount(), 1);
    EXPECT_EQ(p.printout.Pages()[0].columns, 2);
    EXPECT_EQ(p.PrintPage(1),
              (std::vector<Drawn>{{{0, 0}, "ab"}, {{30, 0}, "cd"}, {{130, 0}, "e"}, {{160, 0}, "f"}, {{0, 10}, "g"}}));
}
