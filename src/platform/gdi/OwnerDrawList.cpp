/*
 * Row painting, mouse tracking and the empty-list label are hung onto an existing tree view
 * through three helper objects that share one Impl. The view asks the delegate for each cell, and
 * the delegate calls DrawRow; the mouse filter on the viewport passes moves and presses to the
 * owner and then lets the view have them. Tooltip text, mouse position, row height and measure
 * live in Impl, so what a handler sets is what the helpers read next. Attach comes first:
 * background and empty text are dropped without a view.
 */
#include "platform/gdi/OwnerDrawList.h"

// The rows of a report list painted by the program through a device context, all at one height,
// with the mouse followed over them for hover tooltips and link cursors, for lists whose rows show
// more than plain text can, and the text an empty list shows in place of rows.

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

#include "platform/gdi/PainterContext.h"
#include "platform/gdi/ScreenTextMeasure.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace gdi {

namespace {

constexpr int kDefaultRowHeight = 16;

Point PointOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return Point{at.x(), at.y()};
}

}  // namespace

struct OwnerDrawList::Impl {
    // Each cell paints its part of the whole row, so that any part of a row can be painted again.
    class Delegate : public QStyledItemDelegate {
    public:
        Delegate(OwnerDrawList& owner, Impl& impl) : owner_(owner), impl_(impl) {}

        // DrawRow runs once for each cell painted, each time with the bounds of the whole row: in
        // a list of three columns a full row is drawn three times, with a different part let
        // through by the clip. An owner must therefore draw the same for the same state and not
        // count calls.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
            QTreeView* view = impl_.view;
            if (!view) return;
            RowState state;
            state.row = index.row();
            state.bounds = impl_.Bounds(option.rect.top(), option.rect.height());
            state.selected = view->selectionModel()->isRowSelected(index.row(), QModelIndex());
            state.focused =
                view->hasFocus() && view->currentIndex().isValid() && view->currentIndex().row() == index.row();
            painter->save();
            painter->setClipRect(option.rect, Qt::IntersectClip);
            PainterContext dc(*painter, impl_.measure);
            owner_.DrawRow(dc, state);
            painter->restore();
        }

        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
            return QSize(option.rect.width(), impl_.rowHeight);
        }

    private:
        OwnerDrawList& owner_;
        Impl& impl_;
    };

    // Hands the owner the mouse over the rows before the list acts on it.
    class Mouse : public QObject {
    public:
        Mouse(OwnerDrawList& owner, Impl& impl) : owner_(owner), impl_(impl) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove) {
                const auto& mouse = static_cast<QMouseEvent&>(*event);
                // Stored before the owner is called, because SetToolTip inside OnMouseMove shows
                // the tip at this position.
                impl_.lastGlobal = mouse.globalPosition().toPoint();
                impl_.mouseSeen = true;
                owner_.OnMouseMove(PointOf(mouse), mouse.buttons() != Qt::NoButton);
                // Moves the tip along even when its text stays the same, a case in which
                // SetToolTip returns early.
                impl_.ShowTip();
            } else if (event->type() == QEvent::MouseButtonPress) {
                const auto& mouse = static_cast<QMouseEvent&>(*event);
                if (mouse.button() == Qt::LeftButton || mouse.button() == Qt::RightButton)
                    owner_.OnMouseDown(PointOf(mouse));
            } else if (event->type() == QEvent::Leave) {
                // Hides the tip on screen only; the text stays in tip, so the next move over the
                // rows shows it again unless the owner changes it.
                QToolTip::hideText();
            }
            return false;
        }

    private:
        OwnerDrawList& owner_;
        Impl& impl_;
    };

    // The empty list's text covers the rows' area, and only while the list has no rows.
    class EmptyText : public QObject {
    public:
        explicit EmptyText(Impl& impl) : impl_(impl) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) impl_.PlaceEmptyText();
            return false;
        }

    private:
        Impl& impl_;
    };

    void PlaceEmptyText() const {
        if (!view || !emptyLabel) return;
        const bool shown = !emptyLabel->text().isEmpty() && view->model() != nullptr && view->model()->rowCount() == 0;
        constexpr int kInset = 8;
        emptyLabel->setGeometry(view->viewport()->rect().adjusted(kInset, kInset, -kInset, -kInset));
        if (emptyLabel->isVisible() != shown) emptyLabel->setVisible(shown);
    }

    Rect Bounds(int top, int height) const {
        const QHeaderView* header = view->header();
        // Scrolled 40 pixels to the right, columns of 500 pixels in all give a row from -40 to
        // 460.
        const int left = -header->offset();
        return Rect{left, top, left + header->length(), top + height};
    }

    void ShowTip() const {
        // Before the first move there is no position to show a tip at; the text waits in tip until
        // then.
        if (!view || !mouseSeen) return;
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(lastGlobal, ui::detail::ToQt(tip), view->viewport());
    }

    QPointer<QTreeView> view;
    std::unique_ptr<Delegate> delegate;
    std::unique_ptr<Mouse> mouse;
    std::unique_ptr<EmptyText> emptyText;
    QPointer<QLabel> emptyLabel;
    const TextMeasure* measure = nullptr;
    ScreenTextMeasure screen;
    int rowHeight = kDefaultRowHeight;
    std::string tip;
    bool link = false;
    QPoint lastGlobal;
    bool mouseSeen = false;
};

OwnerDrawList::OwnerDrawList() : impl_(std::make_unique<Impl>()) {}

OwnerDrawList::~OwnerDrawList() {
    if (!impl_->view) return;
    impl_->view->viewport()->removeEventFilter(impl_->mouse.get());
    if (impl_->emptyText) impl_->view->viewport()->removeEventFilter(impl_->emptyText.get());
    // The model connections hold a bare pointer to Impl and end with the label, their context
    // object, so it must go before Impl does.
    delete impl_->emptyLabel.data();
    // The view does not own its delegate, which is destroyed with Impl.
    impl_->view->setItemDelegate(nullptr);
}

void OwnerDrawList::Attach(const ui::Control& list) {
    impl_->view = qobject_cast<QTreeView*>(list.Core().widget.data());
    if (!impl_->view) return;
    impl_->delegate = std::make_unique<Impl::Delegate>(*this, *impl_);
    impl_->mouse = std::make_unique<Impl::Mouse>(*this, *impl_);
    impl_->view->setItemDelegate(impl_->delegate.get());
    // The rows' mouse events go to the viewport, not to the view itself, so tracking and filter
    // belong there.
    impl_->view->viewport()->setMouseTracking(true);
    impl_->view->viewport()->installEventFilter(impl_->mouse.get());
}

bool OwnerDrawList::IsAttached() const { return !impl_->view.isNull(); }

void OwnerDrawList::SetRowHeight(int pixels) {
    impl_->rowHeight = std::max(1, pixels);
    // The view asks the rows' size again only when told that it changed.
    if (impl_->view) impl_->view->doItemsLayout();
}

void OwnerDrawList::SetBackground(Colour colour) {
    if (!impl_->view) return;
    QPalette palette = impl_->view->viewport()->palette();
    palette.setColor(QPalette::Base, ui::detail::ToQColor(colour));
    impl_->view->viewport()->setPalette(palette);
    impl_->view->viewport()->setAutoFillBackground(true);
}

void OwnerDrawList::SetEmptyText(const std::string& text) {
    if (!impl_->view) return;
    if (!impl_->emptyLabel) {
        impl_->emptyLabel = new QLabel(impl_->view->viewport());
        impl_->emptyLabel->setWordWrap(true);
        impl_->emptyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label lies over the viewport, and without this it would keep the mouse from the
        // filter and the list.
        impl_->emptyLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        impl_->emptyLabel->hide();
        impl_->emptyText = std::make_unique<Impl::EmptyText>(*impl_);
        impl_->view->viewport()->installEventFilter(impl_->emptyText.get());
        // Done once, with the first text, so the model has to be set by then for the label to
        // follow its rows.
        if (QAbstractItemModel* model = impl_->view->model()) {
            Impl* impl = impl_.get();
            const auto place = [impl] { impl->PlaceEmptyText(); };
            QObject::connect(model, &QAbstractItemModel::modelReset, impl_->emptyLabel, place);
            QObject::connect(model, &QAbstractItemModel::rowsInserted, impl_->emptyLabel, place);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, impl_->emptyLabel, place);
            QObject::connect(model, &QAbstractItemModel::layoutChanged, impl_->emptyLabel, place);
        }
    }
    impl_->emptyLabel->setText(ui::detail::ToQt(text));
    impl_->PlaceEmptyText();
}

std::string OwnerDrawList::ShownEmptyText() const {
    // A list that is itself hidden also gives an empty result, as its label is then not visible.
    if (!impl_->emptyLabel || !impl_->emptyLabel->isVisible()) return {};
    return ui::detail::FromQt(impl_->emptyLabel->text());
}

// Kept by pointer, not copied: the measure has to live as long as the list may paint or measure
// with it.
void OwnerDrawList::SetTextMeasure(const TextMeasure* measure) { impl_->measure = measure; }

const TextMeasure& OwnerDrawList::Measure() const {
    return impl_->measure != nullptr ? *impl_->measure : impl_->screen;
}

void OwnerDrawList::Repaint() {
    if (impl_->view) impl_->view->viewport()->update();
}

int OwnerDrawList::RowAt(Point point) const {
    if (!impl_->view) return -1;
    const QHeaderView* header = impl_->view->header();
    if (header->count() == 0) return -1;
    // Any column finds the row: the first one lies under every point of a row's left part.
    const int x = std::max(header->sectionViewportPosition(0), 0);
    // The point's x is not used, so a point right of the last column still finds its row. The x
    // asked for is at least 0: with the first column at -40, the view is asked at 0.
    const QModelIndex index = impl_->view->indexAt(QPoint(x, point.y));
    return index.isValid() ? index.row() : -1;
}

Rect OwnerDrawList::RowBounds(int row) const {
    if (!impl_->view || row < 0) return {};
    const QAbstractItemModel* model = impl_->view->model();
    if (model == nullptr || row >= model->rowCount()) return {};
    // The cell supplies top and height only; left and right come from the header as in the
    // delegate, so the result equals what DrawRow gets.
    const QRect cell = impl_->view->visualRect(model->index(row, 0));
    if (!cell.isValid()) return {};
    return impl_->Bounds(cell.top(), cell.height());
}

int OwnerDrawList::RowsWidth() const {
    if (!impl_->view) return 0;
    const QScrollBar* bar = impl_->view->verticalScrollBar();
    // A visible bar has already narrowed the viewport. With a 300-pixel viewport and a 17-pixel
    // bar the result is 283 before the bar comes and 283 after, so rows laid out to it need not
    // change.
    const int barWidth = bar->isVisible() ? 0 : impl_->view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(0, impl_->view->viewport()->width() - barWidth);
}

void OwnerDrawList::SetToolTip(const std::string& text) {
    if (text == impl_->tip) return;
    impl_->tip = text;
    impl_->ShowTip();
}

const std::string& OwnerDrawList::ToolTip() const { return impl_->tip; }

void OwnerDrawList::SetLinkCursor(bool link) {
    impl_->link = link;
    if (impl_->view) impl_->view->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool OwnerDrawList::HasLinkCursor() const { return impl_->link; }

}  // namespace gdi
