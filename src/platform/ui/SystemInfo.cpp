/*
 * Turns what Qt reports about printers, screens, locales and fonts into plain platform structs and
 * strings. Paper goes through one path: an id from the default printer, or from a PDF printer when
 * there is none, becomes a PrinterPaper through a table that also serves the way back from code to
 * id. InstallSystemQueries hands four of the functions over as callbacks, so they run when the
 * engine asks. Nothing is cached here, so each call asks Qt again, and the screen and font queries
 * need the application object to exist.
 */
#include "platform/ui/SystemInfo.h"

// The window layer's answers about paper, units, screens, dates and fonts, taken from the toolkit
// and the locale and handed to the engine at start-up, so that the engine never asks the toolkit
// itself.

#include <QDate>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/ui/QtText.h"

#include <array>
#include <cmath>

namespace ui {
namespace {

// Ids and codes each occur once in the table, so a search in either direction has at most one
// match; a new row must keep that.
struct PaperCode {
    QPageSize::PageSizeId id;
    int code;
};
// The printers' paper codes of the common sizes.
constexpr std::array<PaperCode, 20> kPaperCodes{{
    {QPageSize::Letter, 1},      {QPageSize::Tabloid, 3},     {QPageSize::Ledger, 4},      {QPageSize::Legal, 5},
    {QPageSize::Statement, 6},   {QPageSize::Executive, 7},   {QPageSize::A3, 8},          {QPageSize::A4, 9},
    {QPageSize::A5, 11},         {QPageSize::JisB4, 12},      {QPageSize::JisB5, 13},      {QPageSize::Quarto, 15},
    {QPageSize::Envelope10, 20}, {QPageSize::EnvelopeDL, 27}, {QPageSize::EnvelopeC5, 28}, {QPageSize::EnvelopeC3, 29},
    {QPageSize::EnvelopeC4, 30}, {QPageSize::EnvelopeC6, 31}, {QPageSize::EnvelopeB5, 34}, {QPageSize::A6, 70},
}};

// Rounds instead of truncating, since a product such as 215.9 * 10 may fall just below 2159 in
// binary and would lose a tenth.
int TenthsOfMillimetre(qreal millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }

std::optional<platform::PrinterPaper> SystemDefaultPaper() { return DefaultPrinterPaper(); }

bool SystemUsesUsUnits() { return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem; }

}  // namespace

// The bits in fields tell which members are filled. Landscape changes the orientation alone, not
// the lengths: A4 in landscape gives orientation 2 with width 2100 and length 2970.
platform::PrinterPaper PaperOfPageSize(int pageSizeId, bool landscape) {
    const auto id = static_cast<QPageSize::PageSizeId>(pageSizeId);
    platform::PrinterPaper paper;
    paper.fields = platform::PrinterPaper::kOrientation;
    paper.orientation = landscape ? 2 : 1;
    for (const PaperCode& known : kPaperCodes)
        if (known.id == id) {
            paper.fields |= platform::PrinterPaper::kPaperSize;
            paper.paperSize = known.code;
        }
    const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
    // An id without fixed dimensions, such as Custom, leaves the width and length bits clear.
    if (size.isValid() && !size.isEmpty()) {
        paper.fields |= platform::PrinterPaper::kPaperWidth | platform::PrinterPaper::kPaperLength;
        paper.paperWidth = TenthsOfMillimetre(size.width());
        paper.paperLength = TenthsOfMillimetre(size.height());
    }
    return paper;
}

int PageSizeIdOfPaperCode(int paperCode) {
    for (const PaperCode& known : kPaperCodes)
        if (known.code == paperCode) return known.id;
    // Zero is a valid page size id, so callers must test for -1.
    return -1;
}

// Both paths return a value, with the orientation set to portrait.
std::optional<platform::PrinterPaper> DefaultPrinterPaper() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) return PaperOfPageSize(printer.defaultPageSize().id(), false);
    // Without one the program prints PDF, on the paper the toolkit's PDF printer starts with, so
    // that the layouts paginate on the paper they are printed on.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return PaperOfPageSize(pdf.pageLayout().pageSize().id(), false);
}

bool LocaleUsesUsUnits(const std::string& localeName) {
    // British imperial is a separate value in Qt, so "en_GB" gives false.
    return QLocale(QString::fromStdString(localeName)).measurementSystem() == QLocale::ImperialUSSystem;
}

std::vector<platform::ScreenArea> ScreenWorkAreas() {
    std::vector<platform::ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const auto add = [&](const QScreen* screen) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.left(), r.top(), r.width(), r.height()});
    };
    if (primary) add(primary);
    // The primary screen is in this list too and is skipped so that it appears once.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) add(screen);
    return areas;
}

namespace {
// The locale's time format with seconds, without the time zone its long form adds.
QString TimeWithoutZone(const QString& format) {
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // Quoted text is literal, so a 't' inside it stays. A doubled quote flips the flag twice
        // and leaves it as it was.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        // Drops the zone letter and the spaces before it: "h:mm:ss AP t" becomes "h:mm:ss AP".
        // Each letter of a longer "tttt" is dropped in turn.
        if (!quoted && c == QLatin1Char('t')) {
            while (kept.endsWith(QLatin1Char(' '))) kept.chop(1);
            continue;
        }
        kept.append(c);
    }
    // A zone at the front leaves its following space behind, which goes here.
    return kept.trimmed();
}

// In the user's locale: the program sets no other default.
std::string SystemLocalDateTime(std::int64_t secondsSinceEpoch) {
    // The moment is in local time, so the date and time below are those of the user's zone.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const QLocale locale;
    return detail::FromQt(locale.toString(moment.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                          locale.toString(moment.time(), TimeWithoutZone(locale.timeFormat(QLocale::LongFormat))));
}
}  // namespace

std::string FormatLocaleDate(int year, int month, int day, bool longFormat) {
    const QDate date(year, month, day);
    // A day that does not exist, such as 30 February, gives an empty string.
    if (!date.isValid()) return {};
    const QLocale locale = QLocale::system();
    if (longFormat) return detail::FromQt(locale.toString(date, QLocale::LongFormat));
    return detail::FromQt(locale.toString(date, detail::WithFullYear(locale.dateFormat(QLocale::ShortFormat))));
}

void InstallSystemQueries() {
    // The functions are matched to the queries by position, so their order matters.
    platform::SetSystemQueries({SystemDefaultPaper, SystemUsesUsUnits, ScreenWorkAreas, SystemLocalDateTime});
}

// The order and the lack of duplicates come from QFontDatabase::families(), which the loop only
// filters.
std::vector<std::string> ScalableFontFamilies() {
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family)) families.push_back(detail::FromQt(family));
    return families;
}

}  // namespace ui
