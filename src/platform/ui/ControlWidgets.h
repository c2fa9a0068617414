#pragma once
// Toolkit pieces of the controls, for the window layer's own sources.
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QString>
#include <QTreeView>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/WindowCore.h"

namespace ui::detail {

// The rows of a report list view: texts kept here, or asked of the owner row by row (virtual rows).
class RowModel : public QAbstractTableModel {
public:
    explicit RowModel(ControlCore& core);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::string Text(int row, int column) const;
    void Reset();
    void BeginInsert(int row);
    void EndInsert();
    void AddTitle(const QString& title);
    // Told to the views as a column that went, not as a new model: the header keeps the other
    // sections' sizes and the selection keeps its rows.
    void RemoveColumn(int column);

    std::vector<QString> titles;
    std::vector<std::optional<Colour>> backgrounds;  // per column
    std::vector<std::vector<std::string>> stored;
    int virtualRows = -1;

private:
    ControlCore& core_;
};

// A date picker: the date edit, after a check box when the style asks for one.
class DatePickerWidget : public QWidget {
public:
    DatePickerWidget(ControlCore& core, QWidget* parent);

    QCheckBox* box = nullptr;
    QDateEdit* edit = nullptr;
};

// The tree's widget (TreeView.cpp).
QWidget* MakeTreeView(ControlCore& core, QWidget* parent);

// The rich edit's widget (RichEdit.cpp).
QWidget* MakeRichEdit(ControlCore& core, QWidget* parent, const ControlTemplate& t);

// The most characters an edit of any kind (single-line, multi-line, rich, a combo box's) takes from
// the user, whichever way they arrive; 0 or less for the most a single-line edit can hold and no
// limit elsewhere.
void SetTextLimit(ControlCore& core, int characters);

// Whether the control's caption shows whole in its rectangle, measured with its own font.
bool CaptionFits(const ControlCore& control);
// The same for any widget: labels, check boxes, radio and push buttons, and disabled line edits'
// text (an enabled edit scrolls to what it cuts off).
bool CaptionFits(const QWidget* widget);
// Where a captioned control draws: a label's text, a check box's or radio button's indicator and
// caption, a push button or disabled line edit whole; empty for other widgets. In its own pixels.
QRect CaptionExtent(const QWidget* widget);
// Where a group box draws its title, in its own pixels; empty for none.
QRect ShownGroupTitle(const QGroupBox* group);
// An edit that takes no typing is drawn in the button face colour, so the user sees that it is
// read-only; a writable one in the window colour, and in the face colour again while disabled.
void ShowReadOnly(QWidget& edit, bool readOnly);
// Read-only text still takes the caret keys: arrows, Home, End and the page keys move the caret,
// Shift selects and the selection copies; only typing is refused.
void SetTextReadOnly(QWidget& edit, bool readOnly);
// Without the focus an edit keeps its selection; unless its style keeps it shown, the selected text
// is drawn as the rest, so that only the box being typed in shows one.
void RefreshSelectionLook(const ControlCore& core);
void SetFaceSwatch(QWidget* widget, std::optional<Colour> colour);
void SetFaceSample(QWidget* widget, const QString& text, const QFont& font, Colour textColour, Colour background);
void SetHeaderDrawer(QWidget* widget, HeaderItemDrawer drawer);
// The title a header item shows and the width it is drawn in: the owner's drawing where the owner
// draws the item, else the model's title in the section less the style's margins.
struct HeaderTitle {
    QString text;
    int room = 0;
};
HeaderTitle ShownHeaderTitle(const QHeaderView* header, int section);
// The width a report list's cell needs to show the text whole, in the list's font.
int CellWidthFor(const QTreeView* view, const QString& text);

}  // namespace ui::detail
