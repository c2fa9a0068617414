// The report list's extended selection, movable columns, column backgrounds and Enter; the date
// picker with its check box; the locale's dates, in the clue lists and the file dialog's list; the wait cursor;
// the open dialog's read-only box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::Notification;

enum : int { kList = 101, kPlainList = 102, kDate = 103, kBareDate = 104 };

ui::DialogTemplate ListTemplate() {
    using ui::Rect;
    return ui::DialogTemplate{600,
                              "Lists",
                              Rect{0, 0, 300, 200},
                              {},
                              true,
                              {
                                  {ControlKind::ListView, kList, "", Rect{5, 5, 295, 120},
                                   ui::StyleExtendedSel | ui::StyleMovableColumns | ui::StyleEnterDoubleClicks},
                                  {ControlKind::ListView, kPlainList, "", Rect{5, 125, 150, 160}},
                                  {ControlKind::DatePicker, kDate, "", Rect{5, 165, 150, 178}, ui::StyleDateCheckBox},
                                  {ControlKind::DatePicker, kBareDate, "", Rect{155, 165, 295, 178}},
                              }};
}

class ListDialog : public ui::Dialog {
public:
    ListDialog() : ui::Dialog(nullptr, ListTemplate()) {}

    bool OnNotify(int id, Notification what, ui::NotifyData& data) override {
        if (what == Notification::ItemTextNeeded) {
            ++textRequests;
            const bool first = data.index == 0 && data.column == 1 && !firstCell.empty();
            data.text = first ? firstCell : "r" + std::to_string(data.index) + "c" + std::to_string(data.column);
            return true;
        }
        events.push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(what)) + ":" +
                         std::to_string(data.index));
        return ui::Dialog::OnNotify(id, what, data);
    }

    std::vector<std::string> events;
    int textRequests = 0;
    std::string firstCell;  // the text of row 0, column 1, when not empty
};

class ReportListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog_.Create();
        dialog_.Show();
        for (const char* title : {"A", "B", "C"}) List().AddColumn(title, 60);
        List().SetRowCount(20);
    }

    ui::Control List() { return dialog_.Item(kList); }

    std::string Event(int id, Notification what, int index) {
        return std::to_string(id) + ":" + std::to_string(static_cast<int>(what)) + ":" + std::to_string(index);
    }

    ListDialog dialog_;
};

TEST_F(ReportListTest, ExtendedSelectionIsReadSetAndReportedForUsersOnly) {
    List().SetSelectedItems({2, 3, 4, 9});
    EXPECT_EQ(List().SelectedItems(), (std::vector<int>{2, 3, 4, 9}));
    EXPECT_TRUE(List().IsItemSelected(9));
    EXPECT_TRUE(dialog_.events.empty());
    ASSERT_TRUE(ui::test::ChooseMore(dialog_, kList, 3));
    EXPECT_EQ(List().SelectedItems(), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(List().FocusedItem(), 3);
    EXPECT_EQ(dialog_.events.back(), Event(kList, Notification::SelectionChanged, 3));
    List().SetItemSelected(3, true);
    List().SetFocusedItem(7);
    EXPECT_EQ(List().SelectedItems(), (std::vector<int>{2, 3, 4, 9}));
    EXPECT_EQ(List().FocusedItem(), 7);
    EXPECT_FALSE(ui::test::ChooseMore(dialog_, kPlainList, 0));
}

TEST_F(ReportListTest, ColumnsMoveAndTheirOrderIsReadAndSet) {
    EXPECT_EQ(List().ColumnOrder(), (std::vector<int>{0, 1, 2}));
    List().SetColumnOrder({2, 0, 1});
    EXPECT_EQ(List().ColumnOrder(), (std::vector<int>{2, 0, 1}));
    List().SetColumnOrder({1, 1, 0});
    EXPECT_EQ(List().ColumnOrder(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(List().ColumnWidth(2), 60);
}

TEST_F(ReportListTest, ColumnBackgroundsAndEnterAsDoubleClick) {
    List().SetColumnBackground(1, ui::Rgb(200, 200, 200));
    EXPECT_EQ(List().ColumnBackground(1), ui::Rgb(200, 200, 200));
    EXPECT_FALSE(List().ColumnBackground(0).has_value());
    const ui::Image shot = dialog_.Grab();
    const ui::Rect list = List().Bounds();
    const ui::Rect row = List().RowRect(0);
    const int y = list.top + row.top + row.Height() / 2;
    const auto cellEnd = [&](int column) { return list.left + row.left + List().HeaderItemRect(column).right - 4; };
    EXPECT_EQ(shot.Pixel(cellEnd(1), y), ui::Rgb(200, 200, 200));
    EXPECT_NE(shot.Pixel(cellEnd(0), y), ui::Rgb(200, 200, 200));

    ASSERT_TRUE(ui::test::Choose(dialog_, kList, 5));
    ASSERT_TRUE(ui::test::PressKey(dialog_, kList, ui::KeyReturn));
    EXPECT_EQ(dialog_.events.back(), Event(kList, Notification::DoubleClicked, 5));
}

// A drawn header's line leaves its end point out, as a pen drawn from one point to the next does, so
// that lines joined end to start paint their corners once. Found as the pixels the line changes.
TEST_F(ReportListTest, DrawnHeaderLinesLeaveTheirEndPointsOut) {
    using ui::Point;
    std::vector<ui::HeaderLine> lines;
    List().SetHeaderDrawer([&lines](int column, const ui::Rect&, bool, int) -> std::optional<ui::HeaderItemDrawing> {
        if (column != 0) return std::nullopt;
        return ui::HeaderItemDrawing{lines, ui::Rect{}, ""};
    });
    struct Case {
        const char* name;
        Point from;
        Point to;
    };
    const Case cases[] = {{"right", {10, 8}, {20, 8}}, {"left", {30, 8}, {20, 8}},     {"down", {15, 2}, {15, 12}},
                          {"up", {15, 14}, {15, 4}},   {"diagonal", {10, 3}, {16, 9}}, {"steep", {40, 14}, {44, 6}}};
    for (const Case& c : cases) {
        lines.clear();
        const ui::Image blank = dialog_.Grab();
        lines = {ui::HeaderLine{c.from, c.to, false}};
        const ui::Image drawn = dialog_.Grab();
        std::vector<Point> changed;
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x)
                if (drawn.Pixel(x, y) != blank.Pixel(x, y)) changed.push_back(Point{x, y});
        const int dx = c.to.x - c.from.x;
        const int dy = c.to.y - c.from.y;
        ASSERT_EQ(changed.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)))) << c.name;
        // The start is painted: the changed pixel furthest back along the line.
        const auto [minX, maxX] =
            std::minmax_element(changed.begin(), changed.end(), [](Point a, Point b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(changed.begin(), changed.end(), [](Point a, Point b) { return a.y < b.y; });
        const Point start{dx < 0 ? maxX->x : minX->x, dy < 0 ? maxY->y : minY->y};
        const auto painted = [&](Point p) { return std::find(changed.begin(), changed.end(), p) != changed.end(); };
        const Point end{start.x + dx, start.y + dy};
        EXPECT_FALSE(painted(end)) << c.name;
        const Point beforeEnd{end.x - (dx > 0) + (dx < 0), end.y - (dy > 0) + (dy < 0)};
        if (std::abs(dx) == std::abs(dy) || dx == 0 || dy == 0) {
            EXPECT_TRUE(painted(beforeEnd)) << c.name;
        }
    }
}

// Each row of a report list is one line: a text with line breaks makes no row taller and shows its
// lines side by side, a space where each break was.
TEST_F(ReportListTest, ATextWithLineBreaksShowsOnOneLineOfItsRow) {
    List().SetColumnWidth(1, 200);
    const auto shownAfter = [&](const std::string& text) {
        dialog_.firstCell = text;
        List().SetRowCount(20);
        return dialog_.Grab();
    };
    const ui::Image spaced = shownAfter("first second third");
    const ui::Rect row = List().RowRect(0);
    const ui::Rect below = List().RowRect(1);
    for (const char* broken : {"first\nsecond\nthird", "first\r\nsecond\rthird"}) {
        const ui::Image shown = shownAfter(broken);
        EXPECT_EQ(List().RowRect(0), row) << broken;
        EXPECT_EQ(List().RowRect(1), below) << broken;
        // The first two rows, across the three columns, look as they do with the spaced text.
        const ui::Rect list = List().Bounds();
        int differing = 0;
        for (int y = list.top + row.top; y < list.top + below.bottom; ++y)
            for (int x = list.left + row.left; x < list.left + List().HeaderItemRect(2).right; ++x)
                differing += shown.Pixel(x, y) != spaced.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << broken;
    }
}

TEST_F(ReportListTest, AVirtualListAsksOnlyForTheRowsOnScreen) {
    List().SetRowCount(100000);
    dialog_.textRequests = 0;
    dialog_.Grab();
    EXPECT_GT(dialog_.textRequests, 0);
    EXPECT_LT(dialog_.textRequests, 3 * 60);
}

TEST_F(ReportListTest, DatePickersWithAndWithoutTheirCheckBox) {
    ui::Control date = dialog_.Item(kDate);
    date.SetDate({2024, 2, 29});
    date.SetCheck(ui::Unchecked);
    EXPECT_EQ(date.GetDate(), (ui::Date{2024, 2, 29}));
    EXPECT_EQ(date.Check(), ui::Unchecked);
    EXPECT_TRUE(dialog_.events.empty());
    ASSERT_TRUE(ui::test::Click(dialog_, kDate));
    EXPECT_EQ(date.Check(), ui::Checked);
    ASSERT_TRUE(ui::test::PickDate(dialog_, kDate, {2025, 7, 1}));
    EXPECT_EQ(date.GetDate(), (ui::Date{2025, 7, 1}));
    // The edit follows the calendar while the keys step through it, each step a change.
    EXPECT_GE(dialog_.events.size(), 2u);
    EXPECT_EQ(dialog_.events.back(), Event(kDate, Notification::Changed, -1));
    EXPECT_EQ(dialog_.Item(kBareDate).Check(), ui::Checked);
}

// A locale whose short dates give the year in two digits, set as the program starts: the toolkit
// reads the system's locale once, at the first test that asks, whatever order the tests run in.
const bool kTwoDigitYearLocale = setenv("LC_ALL", "en_US.UTF-8", 1) == 0;

void UseTwoDigitYearLocale() {
    ASSERT_TRUE(kTwoDigitYearLocale);
    ui::test::EnsureApplication();
    ASSERT_FALSE(QLocale::system().dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy")));
}

TEST(LocaleDatesTest, ShortAndLongFormatsShowTheDay) {
    UseTwoDigitYearLocale();
    const std::string shortText = ui::FormatLocaleDate(2026, 12, 31, false);
    const std::string longText = ui::FormatLocaleDate(2026, 12, 31, true);
    EXPECT_NE(shortText.find("31"), std::string::npos) << shortText;
    EXPECT_NE(shortText.find("2026"), std::string::npos) << "the year in full: " << shortText;
    EXPECT_NE(longText.find("2026"), std::string::npos) << longText;
    EXPECT_GT(longText.size(), shortText.size());
    EXPECT_EQ(ui::FormatLocaleDate(2026, 2, 30, false), "");
}

TEST(WaitCursorTest, ShownWhileTheObjectsLive) {
    ui::test::EnsureApplication();
    EXPECT_FALSE(ui::IsWaitCursorShown());
    {
        ui::WaitCursor outer;
        {
            ui::WaitCursor inner;
            EXPECT_TRUE(ui::IsWaitCursorShown());
        }
        EXPECT_TRUE(ui::IsWaitCursorShown());
    }
    EXPECT_FALSE(ui::IsWaitCursorShown());
}

TEST(OpenDialogTest, TheReadOnlyBoxIsOfferedAndReadBack) {
    ui::test::EnsureApplication();
    const std::string folder = LV_TEST_TMP_DIR;
    ui::FileRequest request;
    request.title = "Open Clue Database";
    request.filter = "Lorivane Clue Databases (*.lvc)|*.lvc|All Files (*.*)|*.*";
    request.folder = folder;
    request.showReadOnly = true;
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("readOnly"));
        sawBox = box != nullptr && box->isVisible();
        if (box) box->setChecked(true);
        dialog->selectFile(QString::fromStdString(folder));
        dialog->reject();
    });
    EXPECT_FALSE(ui::ChooseFile(nullptr, ui::FileDialogKind::Open, request));
    EXPECT_TRUE(sawBox);

    ui::test::AnswerFileDialogs answer([](ui::FileDialogKind, ui::FileRequest& asked) {
        asked.readOnly = asked.showReadOnly;
        asked.path = "/x/clues.lvc";
        return true;
    });
    ASSERT_TRUE(ui::ChooseFile(nullptr, ui::FileDialogKind::Open, request));
    EXPECT_TRUE(request.readOnly);
}

// Opens the open dialog on the folder and hands its file list to look, again and again while the
// folder is read in the background, until look answers true or the time is up; then cancels.
void LookAtTheFileList(const std::string& folder, const std::function<bool(const QTreeView&)>& look) {
    ui::FileRequest request;
    request.title = "Open Clue Database";
    request.filter = "All Files (*.*)|*.*";
    request.folder = folder;
    constexpr int kPollMilliseconds = 20;
    constexpr int kPolls = 250;
    int polls = 0;
    std::function<void()> poll = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const auto* list = dialog->findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        if (look(*list) || ++polls == kPolls)
            dialog->reject();
        else
            QTimer::singleShot(kPollMilliseconds, poll);
    };
    QTimer::singleShot(0, poll);
    EXPECT_FALSE(ui::ChooseFile(nullptr, ui::FileDialogKind::Open, request));
}

constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

TEST(OpenDialogTest, TheFileListGivesTheYearInFull) {
    UseTwoDigitYearLocale();
    const std::string folder = LV_TEST_TMP_DIR + "/dated";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/clues.lvc") << "clues";
    QString shown;
    LookAtTheFileList(folder, [&](const QTreeView& list) {
        const QModelIndex root = list.rootIndex();
        if (list.model()->rowCount(root) > 0) shown = list.model()->index(0, kDateColumn, root).data().toString();
        return !shown.isEmpty();
    });
    const int year = QFileInfo(QString::fromStdString(folder + "/clues.lvc")).lastModified().date().year();
    EXPECT_TRUE(shown.contains(QString::number(year))) << shown.toStdString();
}

// At the dialog's first size, the size, type and date of what a setter keeps beside a crossword
// show whole in the list's font: a folder, a clue database, a crossword, a PDF and a text, with
// dates whose month, day and hour take two digits, in the morning and in the evening.
TEST(OpenDialogTest, TheFileListsColumnsHoldTheirTexts) {
    // A first start: no column widths kept by an earlier dialog.
    const std::string configuration = LV_TEST_TMP_DIR + "/first-start-configuration";
    std::filesystem::remove_all(configuration);
    setenv("XDG_CONFIG_HOME", configuration.c_str(), 1);
    UseTwoDigitYearLocale();
    const std::string folder = LV_TEST_TMP_DIR + "/typical";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/Crosswords");
    // Enough of each kind's opening bytes for the desktop's type to be read from the content.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Clues.lvc", std::string("SQLite format 3", 16)},
        {"Week 12.lvm", "[Lorivane 60]\n[Grid 5 5]\n"},
        {"Week 12.pdf", "%PDF-1.4\n"},
        {"Word list.txt", "WORD\n"},
    };
    constexpr std::uintmax_t kLargeFileBytes = 1023 * 1024 + 1000;
    const QDateTime morning(QDate(2026, 12, 28), QTime(10, 59));
    const QDateTime evening(QDate(2026, 12, 28), QTime(22, 59));
    for (const auto& [name, text] : files) {
        const QDateTime& modified = name.starts_with("Week") ? morning : evening;
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        if (name.ends_with(".pdf")) std::filesystem::resize_file(path, kLargeFileBytes);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // The folder too, or its date would be whenever the test runs.
    std::filesystem::last_write_time(
        folder + "/Crosswords",
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(morning.toSecsSinceEpoch()))));
    const int shownRows = static_cast<int>(files.size()) + 1;
    std::vector<std::string> cut;
    bool listed = false;
    LookAtTheFileList(folder, [&](const QTreeView& list) {
        const QModelIndex root = list.rootIndex();
        // The types come in last.
        constexpr int kTypeColumn = 2;
        listed = list.model()->rowCount(root) == shownRows;
        for (int row = 0; listed && row < shownRows; ++row)
            listed = !list.model()->index(row, kTypeColumn, root).data().toString().isEmpty();
        if (!listed) return false;
        for (int row = 0; row < shownRows; ++row) {
            for (int column = kSizeColumn; column <= kDateColumn; ++column) {
                const QModelIndex cell = list.model()->index(row, column, root);
                // What the cell needs to draw its text unshortened, margins included.
                const int needed = list.sizeHintForIndex(cell).width();
                if (needed > list.header()->sectionSize(column))
                    cut.push_back(cell.data().toString().toStdString() + " needs " + std::to_string(needed) +
                                  " pixels, has " + std::to_string(list.header()->sectionSize(column)));
            }
        }
        // And the list shows them without a scroll to the right.
        const int dateEnd =
            list.header()->sectionViewportPosition(kDateColumn) + list.header()->sectionSize(kDateColumn);
        if (dateEnd > list.viewport()->width())
            cut.push_back("the date column ends at " + std::to_string(dateEnd) + " pixels, the list shows " +
                          std::to_string(list.viewport()->width()));
        return true;
    });
    EXPECT_TRUE(listed);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// A folder long enough for the list to scroll: the scroll bar takes no room from the date column.
TEST(OpenDialogTest, TheDateColumnStaysWholeBesideAScrollBar) {
    ui::test::EnsureApplication();
    const std::string configuration = LV_TEST_TMP_DIR + "/first-start-configuration-long";
    std::filesystem::remove_all(configuration);
    setenv("XDG_CONFIG_HOME", configuration.c_str(), 1);
    const std::string folder = LV_TEST_TMP_DIR + "/long";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    constexpr int kFiles = 80;
    for (int i = 0; i < kFiles; ++i) std::ofstream(folder + "/week " + std::to_string(i) + ".lvm") << "[Lorivane 60]\n";
    int dateEnd = 0;
    int shown = 0;
    bool scrolling = false;
    LookAtTheFileList(folder, [&](const QTreeView& list) {
        scrolling = list.model()->rowCount(list.rootIndex()) == kFiles && list.verticalScrollBar()->isVisible();
        if (!scrolling) return false;
        dateEnd = list.header()->sectionViewportPosition(kDateColumn) + list.header()->sectionSize(kDateColumn);
        shown = list.viewport()->width();
        return true;
    });
    ASSERT_TRUE(scrolling);
    EXPECT_LE(dateEnd, shown);
}

}  // namespace

// The width the file lists and the clipped-cell check give a text is what the list's own item
// needs to draw it unshortened, in the widest texts the lists show: dates with the full year and
// seconds as the C locale writes them, sizes and types.
TEST(OpenDialogTest, TheCellWidthOfATextIsWhatTheListsItemNeeds) {
    ui::test::EnsureApplication();
    const QStringList texts = {QStringLiteral("28 Dec 2026 22:59:00"),
                               QStringLiteral("28/12/2026 10:59 AM"),
                               QStringLiteral("Wednesday, 30 December 2026 23:58:59"),
                               QStringLiteral("1023.98 KiB"),
                               QStringLiteral("empty document"),
                               QStringLiteral("SQLite3 database")};
    QStandardItemModel model;
    for (const QString& text : texts) model.appendRow(new QStandardItem(text));
    QTreeView list;
    list.setModel(&model);
    for (const int size : {8, 9, 10, 11, 13}) {
        QFont font = list.font();
        font.setPointSize(size);
        list.setFont(font);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex cell = model.index(row, 0);
            EXPECT_GE(ui::detail::CellWidthFor(&list, cell.data().toString()), list.sizeHintForIndex(cell).width())
                << cell.data().toString().toStdString() << " at " << size << " points";
        }
    }
}
