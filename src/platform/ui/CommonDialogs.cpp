#include "platform/ui/CommonDialogs.h"

// The file, folder, colour and font dialogs on the toolkit's own, with filters given in the
// program's "label|patterns" form and file dates shown with the full year; tests answer them
// through hooks instead of a hand.

#include <QAbstractFileIconProvider>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

constexpr const char* kNothingChosenWithoutScreen = "nothing can be chosen in a program that shows no window";

// Font heights in pixels are those of a 96-dot screen, as in the toolkit's font records.
constexpr int kTenths = 10;
constexpr int kTenthsPerInch = 720;
constexpr int kScreenDpi = 96;
int TenthsOfPoints(int pixels) { return (pixels * kTenthsPerInch + kScreenDpi / 2) / kScreenDpi; }

// The columns of the toolkit's file list.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// A file's date as the list shows it: the toolkit's own list dates files in the locale's short
// format, which may give the year in two digits; this one gives it in full.
QString FileDateText(const QDateTime& time) {
    const QLocale locale = QLocale::system();
    return locale.toString(time, detail::WithFullYear(locale.dateTimeFormat(QLocale::ShortFormat)));
}

class FullYearFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        return FileDateText(files->lastModified(mapToSource(index)));
    }
};

// What the list's columns typically show beside a crossword: sizes up to the hundreds of
// megabytes, the types of folders and of the files the programs read and write, and dates whose
// month, day and hour take two digits, in either half of the day (AM is wider than PM in many fonts).
QStringList TypicalFileTexts(const QFileSystemModel& files, int column) {
    QStringList texts;
    const QLocale locale = QLocale::system();
    switch (column) {
        case kSizeColumn: {
            constexpr qint64 kKibibyte = 1024;
            constexpr qint64 kWidestSizes[] = {999, 1023 * kKibibyte + 1000, 999 * kKibibyte * kKibibyte + 1000};
            for (const qint64 bytes : kWidestSizes) texts.append(locale.formattedDataSize(bytes));
            break;
        }
        case kTypeColumn: {
            if (const QAbstractFileIconProvider* icons = files.iconProvider())
                texts.append(icons->type(QFileInfo(QDir::tempPath())));
            const QMimeDatabase types;
            for (const char* name : {"application/vnd.sqlite3", "application/pdf", "text/plain", "text/rtf",
                                     "text/html", "image/png", "image/jpeg", "application/octet-stream"})
                texts.append(types.mimeTypeForName(QString::fromLatin1(name)).comment());
            break;
        }
        case kDateColumn: {
            constexpr int kYear = 2026, kMonth = 12, kDay = 28, kMorningHour = 10, kEveningHour = 22, kMinute = 59;
            for (const int hour : {kMorningHour, kEveningHour})
                texts.append(FileDateText(QDateTime(QDate(kYear, kMonth, kDay), QTime(hour, kMinute))));
            break;
        }
        default:
            break;
    }
    return texts;
}

// The toolkit's list starts its size, type and date columns narrower than what they typically
// show; each is widened to that in the list's font, a width the user chose wider being kept.
void WidenFileColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>();
    const auto* proxy = list != nullptr ? qobject_cast<const QAbstractProxyModel*>(list->model()) : nullptr;
    const auto* files = proxy != nullptr ? qobject_cast<const QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    if (files == nullptr) return;  // the desktop's own dialog
    QHeaderView& header = *list->header();
    // The room every column needs: the last one, the date, is stretched to the list's width, and so
    // cut to it while the list is narrower, whatever width it was given.
    int needed = header.sectionSize(0);
    for (const int column : {kSizeColumn, kTypeColumn, kDateColumn}) {
        int width = header.sectionSize(column);
        for (const QString& text : TypicalFileTexts(*files, column))
            width = std::max(width, detail::CellWidthFor(list, text));
        header.resizeSection(column, width);
        needed += width;
    }
    // Once shown, the dialog widens for the list to show every column, as far as the screen allows,
    // moving left where it would reach past the screen's edge. The files come in after the dialog
    // shows: room is kept for the vertical scroll bar a long folder brings.
    QTimer::singleShot(0, &dialog, [&dialog, list, needed] {
        const int scrollBar =
            list->verticalScrollBar()->isVisible() ? 0 : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int missing = std::max(needed, list->header()->length()) + scrollBar - list->viewport()->width();
        if (missing <= 0) return;
        const QScreen* screen = dialog.screen();
        const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
        const int widest = screen != nullptr ? area.width() : dialog.width() + missing;
        dialog.resize(std::min(dialog.width() + missing, widest), dialog.height());
        if (screen != nullptr && dialog.frameGeometry().right() > area.right())
            dialog.move(std::max(area.left(), dialog.x() - (dialog.frameGeometry().right() - area.right())),
                        dialog.y());
    });
}

QString NameFilters(const std::string& filter) {
    QStringList filters;
    for (const std::string& name : FileFilterNames(filter)) filters.append(detail::ToQt(name));
    return filters.join(QStringLiteral(";;"));
}

QString SystemPath(const std::string& path) { return QString::fromStdString(platform::SystemPath(path)); }

// Runs the test's step on the dialog once it shows, when a test has one waiting. With no screen,
// nothing is chosen. Closed, it hands the keys back to its owner, as the program's own dialogs do.
int RunShown(QDialog& dialog) {
    if (auto step = detail::TakeCommonDialogStep()) {
        QTimer::singleShot(0, &dialog, std::move(step));
    } else if (RunsWithoutScreen()) {
        TellWithoutScreen(detail::FromQt(dialog.windowTitle()), kNothingChosenWithoutScreen);
        return QDialog::Rejected;
    }
    const int closed = dialog.exec();
    if (QWidget* owner = dialog.parentWidget()) detail::TakeKeysIfUnclaimed(*owner);
    return closed;
}

// A file dialog that may refuse a name in a folder that is not there: it says so and stays open,
// so the name can be put right before the program tries to write there.
class FileDialog : public QFileDialog {
public:
    FileDialog(Window* owner, const QString& title, const QString& folder)
        : QFileDialog(detail::ParentWidget(owner), title, folder), owner_(owner) {}

    void RequireFolder() {
        // The check runs as the dialog accepts, which the desktop's own dialog does after it is gone.
        setOption(QFileDialog::DontUseNativeDialog);
        folderMustExist_ = true;
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (folderMustExist_ && !chosen.isEmpty()) {
            const QFileInfo file(chosen.front());
            if (!file.isDir() && !file.absoluteDir().exists()) {
                const std::string folder = platform::PathFromSystem(file.absolutePath().toStdString());
                MessageBox(owner_, "The folder \"" + folder + "\" does not exist.\nChoose a folder that does.",
                           detail::FromQt(windowTitle()), IconExclamation);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    Window* owner_;
    bool folderMustExist_ = false;
};

}  // namespace

std::vector<std::string> FileFilterNames(const std::string& filter) {
    const QStringList parts = detail::ToQt(filter).split(QLatin1Char('|'));
    std::vector<std::string> names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QStringLiteral("(") + patterns + QLatin1Char(')');
        // A label that already shows its patterns keeps them once.
        const QString name = parts[i].contains(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown;
        names.push_back(detail::FromQt(name));
    }
    return names;
}

bool ChooseFile(Window* owner, FileDialogKind kind, FileRequest& request) {
    if (auto* answer = detail::FileAnswerer()) return (*answer)(kind, request);
    FileDialog dialog(owner, detail::ToQt(request.title), SystemPath(request.folder));
    dialog.setProxyModel(new FullYearFileDates(&dialog));
    WidenFileColumns(dialog);
    if (kind == FileDialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        const bool existing = kind == FileDialogKind::Open && !request.mayNameNewFile;
        dialog.setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        dialog.setNameFilter(NameFilters(request.filter));
        const QStringList filters = dialog.nameFilters();
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
        dialog.setDefaultSuffix(detail::ToQt(request.defaultExtension));
        if (!request.path.empty()) dialog.selectFile(SystemPath(request.path));
        if (request.folderMustExist) dialog.RequireFolder();
    }
    QCheckBox* readOnly = nullptr;
    if (kind == FileDialogKind::Open && request.showReadOnly) {
        // The desktop's own dialogs have no such box: the toolkit's dialog takes one below its fields.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        readOnly = new QCheckBox(detail::ToQt(kReadOnlyBoxText), &dialog);
        readOnly->setObjectName(QStringLiteral("readOnly"));
        readOnly->setChecked(request.readOnly);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (RunShown(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    if (readOnly != nullptr) request.readOnly = readOnly->isChecked();
    request.path = platform::PathFromSystem(dialog.selectedFiles().front().toStdString());
    request.filterIndex = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

namespace {

// A Help button beside OK and Cancel, calling the request's help.
void OfferHelp(QDialog& dialog, const std::function<void()>& help) {
    if (!help) return;
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr) return;
    QPushButton* button = buttons->addButton(QDialogButtonBox::Help);
    button->setText(QStringLiteral("&Help"));
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [help] { help(); });
}

struct NamedColour {
    const char* name;
    Colour colour;
};

// The text colours the font dialog offers: the sixteen of the standard palette, by name.
constexpr NamedColour kTextColours[] = {
    {"Black", Rgb(0, 0, 0)},       {"Maroon", Rgb(128, 0, 0)},    {"Green", Rgb(0, 128, 0)},
    {"Olive", Rgb(128, 128, 0)},   {"Navy", Rgb(0, 0, 128)},      {"Purple", Rgb(128, 0, 128)},
    {"Teal", Rgb(0, 128, 128)},    {"Gray", Rgb(128, 128, 128)},  {"Silver", Rgb(192, 192, 192)},
    {"Red", Rgb(255, 0, 0)},       {"Lime", Rgb(0, 255, 0)},      {"Yellow", Rgb(255, 255, 0)},
    {"Blue", Rgb(0, 0, 255)},      {"Fuchsia", Rgb(255, 0, 255)}, {"Aqua", Rgb(0, 255, 255)},
    {"White", Rgb(255, 255, 255)},
};

QIcon Swatch(Colour colour) {
    constexpr int kSide = 12;
    QPixmap swatch(kSide, kSide);
    swatch.fill(detail::ToQColor(colour));
    return QIcon(swatch);
}

// The "Color:" list of the font dialog, in its Effects box, starting at the request's colour; a
// colour that is none of the named ones stays offered as "Custom". The sample shows the colour.
QComboBox* AddTextColours(QFontDialog& dialog, Colour current) {
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("textColour"));
    for (const NamedColour& named : kTextColours)
        combo->addItem(Swatch(named.colour), QString::fromLatin1(named.name), QVariant::fromValue(named.colour));
    int index = combo->findData(QVariant::fromValue(current));
    if (index < 0) {
        combo->addItem(Swatch(current), QStringLiteral("Custom"), QVariant::fromValue(current));
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
    auto* label = new QLabel(QStringLiteral("&Color:"));
    label->setBuddy(combo);
    QGroupBox* effects = nullptr;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->findChild<QCheckBox*>() != nullptr) effects = box;
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo, 1);
    if (effects != nullptr && effects->layout() != nullptr) {
        if (auto* column = qobject_cast<QBoxLayout*>(effects->layout())) column->addLayout(row);
    } else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The sample line shows the text in the chosen colour.
    const auto showInSample = [&dialog, combo] {
        for (QLineEdit* sample : dialog.findChildren<QLineEdit*>()) {
            if (qobject_cast<QGroupBox*>(sample->parentWidget()) == nullptr) continue;
            QPalette palette = sample->palette();
            palette.setColor(QPalette::Text, detail::ToQColor(combo->currentData().value<Colour>()));
            sample->setPalette(palette);
        }
    };
    QObject::connect(combo, &QComboBox::currentIndexChanged, &dialog, showInSample);
    showInSample();
    return combo;
}

// The font the dialog starts on. A face that is not installed is drawn in a stand-in; the dialog
// lists only installed faces and would otherwise open on its first, so it opens on the stand-in the
// text is shown in. The dialog picks its style by a name, and falls back to the first it lists (an
// italic one, say) when a face names its plain style otherwise ("Book"); so it is given the name of
// the very style the text is drawn in, and starts with exactly the effects asked for.
QFont DialogStartFont(const platform::LogFont& font) {
    QFont start = detail::ToQFont(font);
    const QFontInfo shown(start);
    start.setFamily(shown.family());
    if (QFontDatabase::styles(shown.family()).contains(shown.styleName())) start.setStyleName(shown.styleName());
    return start;
}

// The pitch bits of a font record as the chosen face has them; the family bits stay only while the
// face does, since another face's family is unknown here.
std::uint8_t PitchAndFamilyOf(const QFont& chosen, bool sameFace, const platform::LogFont& before) {
    using platform::LogFont;
    const std::uint8_t family = sameFace ? static_cast<std::uint8_t>(before.pitchAndFamily & ~LogFont::kPitchBits) : 0;
    return static_cast<std::uint8_t>(family |
                                     (QFontInfo(chosen).fixedPitch() ? LogFont::kFixedPitch : LogFont::kVariablePitch));
}

}  // namespace

bool ChooseColour(Window* owner, ColourRequest& request) {
    if (auto* answer = detail::ColourAnswerer()) return (*answer)(request);
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, detail::ToQColor((*request.custom)[static_cast<std::size_t>(i)]));
    }
    QColorDialog dialog(detail::ToQColor(request.colour), detail::ParentWidget(owner));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(detail::ToQt(request.title));
    OfferHelp(dialog, request.help);
    const bool chosen = RunShown(dialog) == QDialog::Accepted;
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i)
            (*request.custom)[static_cast<std::size_t>(i)] = detail::FromQColor(QColorDialog::customColor(i));
    }
    if (chosen) request.colour = detail::FromQColor(dialog.selectedColor());
    return chosen;
}

namespace {

// The font dialog owned by the parent window, shown over the control when there is one.
bool ChooseFontIn(QWidget* parent, QWidget* over, FontRequest& request) {
    if (auto* answer = detail::FontAnswerer()) {
        request.pointSizeTenths = 0;
        if (!(*answer)(request)) return false;
        if (request.pointSizeTenths <= 0) request.pointSizeTenths = TenthsOfPoints(std::abs(request.font.height));
        return true;
    }
    const QFont startFont = DialogStartFont(request.font);
    QFontDialog dialog(startFont, parent);
    if (over != nullptr) detail::CentreOverWhenShown(dialog, *over);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (request.scalableOnly) {
        dialog.setOption(QFontDialog::ScalableFonts);
        // The lists are filled when a font is set, so the filter needs the font set again.
        dialog.setCurrentFont(startFont);
    }
    dialog.setWindowTitle(detail::ToQt(request.title));
    OfferHelp(dialog, request.help);
    const QComboBox* colours = request.offerColour ? AddTextColours(dialog, request.colour) : nullptr;
    const int closed = RunShown(dialog);
    if (over != nullptr) over->setFocus(Qt::OtherFocusReason);
    if (closed != QDialog::Accepted) return false;
    if (colours != nullptr) request.colour = colours->currentData().value<Colour>();
    const QFont selected = dialog.selectedFont();
    const platform::LogFont chosen = detail::FromQFont(selected);
    // What the toolkit's dialog cannot show is kept as it came in: a face the stand-in was left
    // standing for, and a weight or slant the face was left drawing in its style (a face without
    // a bold or italic style of its own is drawn thickened or slanted).
    const bool sameFace = selected.family() == startFont.family();
    if (!sameFace) request.font.faceName = chosen.faceName;
    if (!sameFace || selected.styleName() != startFont.styleName() || startFont.styleName().isEmpty()) {
        request.font.weight = chosen.weight;
        request.font.italic = chosen.italic;
    }
    request.font.height = chosen.height;
    request.font.underline = chosen.underline;
    request.font.strikeOut = chosen.strikeOut;
    request.font.pitchAndFamily = PitchAndFamilyOf(selected, sameFace, request.font);
    request.pointSizeTenths = selected.pointSizeF() > 0 ? static_cast<int>(std::lround(selected.pointSizeF() * kTenths))
                                                        : TenthsOfPoints(std::abs(chosen.height));
    return true;
}

}  // namespace

bool ChooseFont(Window* owner, FontRequest& request) {
    return ChooseFontIn(detail::ParentWidget(owner), nullptr, request);
}

bool ChooseFont(const Control& over, FontRequest& request) {
    QWidget* control = over.Core().widget.data();
    return ChooseFontIn(control != nullptr ? control->window() : nullptr, control, request);
}

}  // namespace ui
