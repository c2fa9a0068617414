#pragma once
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

// A dialog's tree control (kind TreeView): items under items, each with a text, a number the owner
// keeps in it and two pictures from the tree's image list, one shown while it is selected. Items
// are named by handles that stay valid until they are deleted; 0 names none. Every setter is
// silent; the user's choice of an item raises SelectionChanged and the user's opening or closing
// of a group ItemExpanded, both with the item's handle as the index.
class TreeView {
public:
    using Item = int;

    explicit TreeView(Control control) : control_(control) {}

    // The pictures by index: named icons of the desktop's theme.
    void SetImages(const std::vector<std::string>& iconNames);

    // Appends an item under parent (0: a root item).
    Item InsertItem(Item parent, const std::string& text, int image, int selectedImage, long data);
    void DeleteAll();

    std::string ItemText(Item item) const;
    long ItemData(Item item) const;
    bool HasChildren(Item item) const;
    void SetItemImages(Item item, int image, int selectedImage);
    // The picture the item shows now.
    int ShownImage(Item item) const;

    void Expand(Item item, bool expand);
    bool IsExpanded(Item item) const;
    void Select(Item item);
    Item Selected() const;
    void EnsureVisible(Item item);

    // Every item from the top down as the tree would show them all opened: each item, then its
    // children, then the item after it.
    std::vector<Item> DisplayOrder() const;

    // Off: changes are not painted until it is turned on again, with one repaint.
    void SetRedraw(bool redraw);

private:
    Control control_;
};

}  // namespace ui
