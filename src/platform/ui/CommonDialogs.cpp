#include "platform/ui/CommonDialogs.h"

// The file, folder, colour and font dialogs on the toolkit's own, with filters given in the
// program's "label|patterns" form and file dates shown with the full year; tests answer them
// through hooks instead of a hand.

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLocale>

#include "platform/Paths.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
Colour FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// The toolkit's own file list dates files in the locale's short format, which may give the year in
// two digits; this list gives it in full.
class FullYearFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        static constexpr int kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QLocale locale = QLocale::system();
        return locale.toString(files->lastModified(mapToSource(index)),
                               detail::WithFullYear(locale.dateTimeFormat(QLocale::ShortFormat)));
    }
};

QString NameFilters(const std::string& filter) {
    QStringList filters;
    for (const std::string& name : FileFilterNames(filter)) filters.append(detail::ToQt(name));
    return filters.join(QStringLiteral(";;"));
}

QString SystemPath(const std::string& path) { return QString::fromStdString(platform::SystemPath(path)); }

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
    QFileDialog dialog(detail::ParentWidget(owner), detail::ToQt(request.title), SystemPath(request.folder));
    dialog.setProxyModel(new FullYearFileDates(&dialog));
    if (kind == FileDialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(kind == FileDialogKind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        dialog.setNameFilter(NameFilters(request.filter));
        const QStringList filters = dialog.nameFilters();
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
        dialog.setDefaultSuffix(detail::ToQt(request.defaultExtension));
        if (!request.path.empty()) dialog.selectFile(SystemPath(request.path));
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    if (readOnly != nullptr) request.readOnly = readOnly->isChecked();
    request.path = platform::PathFromSystem(dialog.selectedFiles().front().toStdString());
    request.filterIndex = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool ChooseColour(Window* owner, ColourRequest& request) {
    if (auto* answer = detail::ColourAnswerer()) return (*answer)(request);
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, ToQColor((*request.custom)[static_cast<std::size_t>(i)]));
    }
    QColorDialog dialog(ToQColor(request.colour), detail::ParentWidget(owner));
    dialog.setWindowTitle(detail::ToQt(request.title));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i)
            (*request.custom)[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    }
    if (chosen) request.colour = FromQColor(dialog.selectedColor());
    return chosen;
}

bool ChooseFont(Window* owner, FontRequest& request) {
    if (auto* answer = detail::FontAnswerer()) return (*answer)(request);
    QFontDialog dialog(detail::ToQFont(request.font), detail::ParentWidget(owner));
    dialog.setWindowTitle(detail::ToQt(request.title));
    if (dialog.exec() != QDialog::Accepted) return false;
    const platform::LogFont chosen = detail::FromQFont(dialog.selectedFont());
    // What the toolkit's dialog cannot show is kept as it came in.
    request.font.faceName = chosen.faceName;
    request.font.height = chosen.height;
    request.font.weight = chosen.weight;
    request.font.italic = chosen.italic;
    request.font.underline = chosen.underline;
    request.font.strikeOut = chosen.strikeOut;
    return true;
}

}  // namespace ui
