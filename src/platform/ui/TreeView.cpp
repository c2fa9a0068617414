/*
 * Each call on a TreeView goes to the one tree widget held by its control's core, turns a handle
 * into an item by walking the tree, and then reads or changes that item. The handle, the owner's
 * number and both picture indices are stored in the item itself as data roles, so no separate
 * table has to be kept in step. The other way, the widget's signals become notifications carrying
 * the handle, unless a change made through Quietly is running.
 */
#include "platform/ui/TreeView.h"

// The tree control on the toolkit's tree widget, with items named by handles that stay valid and a
// picture that changes while an item is selected, as the definition window's tree expects.

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace ui {

namespace detail {

namespace {

// The roles start at Qt::UserRole because the toolkit keeps the lower numbers for its own data,
// such as an item's text and icon.
enum Role : int { DataRole = Qt::UserRole, HandleRole, ImageRole, SelectedImageRole };

}  // namespace

// The tree's widget: the pictures, the handles given out and the item showing its selected picture.
class TreeWidget : public QTreeWidget {
public:
    TreeWidget(ControlCore& core, QWidget* parent) : QTreeWidget(parent), core_(core) {
        setHeaderHidden(true);
        setColumnCount(1);
        setRootIsDecorated(false);
        setItemsExpandable(true);
        // Root items have no expander to click, so a double click is the mouse's way to open them.
        setExpandsOnDoubleClick(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
            // The pictures change before the quiet check, so a selection made from code shows the
            // right ones too. Either item may be null, which ShowImage ignores.
            ShowImage(before, false);
            ShowImage(now, true);
            if (quiet_ || core_.codeChange || now == nullptr) return;
            NotifyData data;
            data.index = now->data(0, HandleRole).toInt();
            core_.Notify(Notification::SelectionChanged, data);
        });
        connect(this, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) { Expanded(item, true); });
        connect(this, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) { Expanded(item, false); });
    }

    // A walk over the whole tree, so its cost grows with the number of items. Handle 0 is answered
    // at once, which keeps inserting root items cheap.
    QTreeWidgetItem* Find(int handle) const {
        if (handle == 0) return nullptr;
        for (QTreeWidgetItemIterator it(const_cast<TreeWidget*>(this)); *it != nullptr; ++it)
            if ((*it)->data(0, HandleRole).toInt() == handle) return *it;
        return nullptr;
    }

    void ShowImage(QTreeWidgetItem* item, bool selected) {
        if (item == nullptr) return;
        const int index = item->data(0, selected ? SelectedImageRole : ImageRole).toInt();
        // An index outside the list clears the icon: with three pictures, 0 to 2 show one, while
        // -1 or 3 leaves the item blank.
        item->setIcon(0, index >= 0 && index < images.size() ? images.at(index) : QIcon());
    }

    // Handles count up from 1 and are not reused, even after DeleteAll, so an old handle finds
    // nothing rather than a newer item.
    int NextHandle() { return ++lastHandle_; }

    // Runs a change from code with the notifications held back.
    template <class Change>
    void Quietly(Change&& change) {
        // Restoring the earlier value, not false, lets quiet changes nest: an inner one ending
        // does not let the outer one's signals through.
        const bool was = quiet_;
        quiet_ = true;
        change();
        quiet_ = was;
    }

    QList<QIcon> images;

private:
    void Expanded(QTreeWidgetItem* item, bool open) {
        if (quiet_ || core_.codeChange) return;
        NotifyData data;
        data.index = item->data(0, HandleRole).toInt();
        // The delta tells the two cases apart: 1 for opened, 0 for closed.
        data.delta = open ? 1 : 0;
        core_.Notify(Notification::ItemExpanded, data);
    }

    ControlCore& core_;
    int lastHandle_ = 0;
    bool quiet_ = false;
};

QWidget* MakeTreeView(ControlCore& core, QWidget* parent) { return new TreeWidget(core, parent); }

}  // namespace detail

namespace {

// The cast is unchecked: the control must be one whose widget MakeTreeView created, and that
// widget must still exist.
detail::TreeWidget& TreeOf(const Control& control) {
    return static_cast<detail::TreeWidget&>(*control.Core().widget.data());
}

}  // namespace

// An item takes its icon from this list when ShowImage runs for it, so the list has to be filled
// before items are inserted.
void TreeView::SetImages(const std::vector<std::string>& iconNames) {
    detail::TreeWidget& tree = TreeOf(control_);
    tree.images.clear();
    for (const std::string& name : iconNames) tree.images.append(QIcon::fromTheme(detail::ToQt(name)));
}

TreeView::Item TreeView::InsertItem(Item parent, const std::string& text, int image, int selectedImage, long data) {
    detail::TreeWidget& tree = TreeOf(control_);
    QTreeWidgetItem* above = tree.Find(parent);
    // An unknown parent adds nothing and returns 0; the item does not become a root item instead.
    if (parent != 0 && above == nullptr) return 0;
    auto* item = above != nullptr ? new QTreeWidgetItem(above) : new QTreeWidgetItem(&tree);
    const int handle = tree.NextHandle();
    item->setText(0, detail::ToQt(text));
    // Stored as a 64-bit number because the width of long differs between platforms; ItemData
    // casts it back.
    item->setData(0, detail::DataRole, QVariant::fromValue<qlonglong>(data));
    item->setData(0, detail::HandleRole, handle);
    item->setData(0, detail::ImageRole, image);
    item->setData(0, detail::SelectedImageRole, selectedImage);
    tree.ShowImage(item, false);
    return handle;
}

void TreeView::DeleteAll() {
    detail::TreeWidget& tree = TreeOf(control_);
    tree.Quietly([&] { tree.clear(); });
}

std::string TreeView::ItemText(Item item) const {
    const QTreeWidgetItem* found = TreeOf(control_).Find(item);
    return found != nullptr ? detail::FromQt(found->text(0)) : std::string();
}

// An unknown handle gives 0, which a caller cannot tell from a stored 0.
long TreeView::ItemData(Item item) const {
    const QTreeWidgetItem* found = TreeOf(control_).Find(item);
    return found != nullptr ? static_cast<long>(found->data(0, detail::DataRole).toLongLong()) : 0;
}

bool TreeView::HasChildren(Item item) const {
    const QTreeWidgetItem* found = TreeOf(control_).Find(item);
    return found != nullptr && found->childCount() > 0;
}

void TreeView::SetItemImages(Item item, int image, int selectedImage) {
    detail::TreeWidget& tree = TreeOf(control_);
    QTreeWidgetItem* found = tree.Find(item);
    if (found == nullptr) return;
    found->setData(0, detail::ImageRole, image);
    found->setData(0, detail::SelectedImageRole, selectedImage);
    // Selected means the tree's current item here, as in ShownImage and in the handler that swaps
    // the pictures.
    tree.ShowImage(found, found == tree.currentItem());
}

// Answers from the stored indices, not from the icon, so an index outside the picture list comes
// back as it was set. An unknown item gives -1.
int TreeView::ShownImage(Item item) const {
    const detail::TreeWidget& tree = TreeOf(control_);
    const QTreeWidgetItem* found = tree.Find(item);
    if (found == nullptr) return -1;
    return found->data(0, found == tree.currentItem() ? detail::SelectedImageRole : detail::ImageRole).toInt();
}

void TreeView::Expand(Item item, bool expand) {
    detail::TreeWidget& tree = TreeOf(control_);
    if (QTreeWidgetItem* found = tree.Find(item)) tree.Quietly([&] { found->setExpanded(expand); });
}

bool TreeView::IsExpanded(Item item) const {
    const QTreeWidgetItem* found = TreeOf(control_).Find(item);
    return found != nullptr && found->isExpanded();
}

void TreeView::Select(Item item) {
    detail::TreeWidget& tree = TreeOf(control_);
    QTreeWidgetItem* found = tree.Find(item);
    // Handle 0 or an unknown one finds null, which leaves the tree with no current item.
    tree.Quietly([&] { tree.setCurrentItem(found); });
}

TreeView::Item TreeView::Selected() const {
    const QTreeWidgetItem* current = TreeOf(control_).currentItem();
    return current != nullptr ? current->data(0, detail::HandleRole).toInt() : 0;
}

void TreeView::EnsureVisible(Item item) {
    detail::TreeWidget& tree = TreeOf(control_);
    if (QTreeWidgetItem* found = tree.Find(item)) tree.scrollToItem(found);
}

std::vector<TreeView::Item> TreeView::DisplayOrder() const {
    std::vector<Item> items;
    // The iterator walks each item before its children, collapsed or not.
    for (QTreeWidgetItemIterator it(&TreeOf(control_)); *it != nullptr; ++it)
        items.push_back((*it)->data(0, detail::HandleRole).toInt());
    return items;
}

void TreeView::SetRedraw(bool redraw) {
    detail::TreeWidget& tree = TreeOf(control_);
    tree.setUpdatesEnabled(redraw);
    if (redraw) tree.viewport()->update();
}

}  // namespace ui
