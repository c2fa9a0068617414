#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/LogFont.h"
#include "platform/gdi/DeviceContext.h"
#include "propview/PVWButtons.h"
#include "propview/PropertiesViewWindows.h"

// The Insert Any Character dialog: every character of a font in a grid of fifteen columns, one
// picked with the mouse or the arrow keys and typed into the window that opened it as often as
// Insert is pressed. It stays open until it is closed.
class InsertSymbolViewWindows : public PropertiesViewWindows {
public:
    enum : int { kResource = 12420, kDisplay = 12430, kInsert = 12450 };
    static constexpr int kColumns = 15;
    // The code page's characters that a font shows: from the blank to the last byte.
    static constexpr int kFirstCharacter = 32;
    static constexpr int kEndCharacter = 256;
    // Below this cell height the grid shows nothing.
    static constexpr int kMinimumFontHeight = 5;

    // The font of the characters at each paint (none: no grid), and how a picked character is
    // typed into the opener.
    using FontSource = std::function<std::optional<platform::LogFont>()>;
    using Typist = std::function<void(char)>;

    InsertSymbolViewWindows(ui::Window* parent, PropertyViewHost* host, FontSource font, Typist type);
    ~InsertSymbolViewWindows() override;

    int First() const { return first_; }
    int End() const { return end_; }
    int Selected() const { return selected_; }
    int Rows() const { return first_ < end_ ? (end_ - first_ + kColumns - 1) / kColumns : 0; }

    // The cell of a character in the display area as last painted.
    ui::Rect CharacterCell(int character) const { return Cell(character - first_, Rows()); }
    // Draws the grid into the display area, which fixes the characters and the selection.
    void PaintCharacters(gdi::DeviceContext& dc, const ui::Rect& area);
    // The character under a point of the display area becomes the selection (none for an empty cell).
    void CharacterClicked(ui::Point point);
    void CharacterDoubleClicked();
    // The arrow keys move the selection through the grid, wrapping round its edges.
    void MoveSelection(int key);

protected:
    void SetupWindow() override;
    void OnClicked(PVWControl& control, int id) override;
    void LayoutControls() override;
    bool OnKeyDown(int key, unsigned keyState) override;

private:
    class FontDisplay;
    ui::Rect Cell(int index, int rows) const;
    void Repaint();

    FontSource fontSource_;
    Typist type_;
    std::unique_ptr<FontDisplay> display_;
    PVWPushButton insert_;
    int first_ = -1;
    int end_ = -1;
    int selected_ = -1;
    ui::Size area_;
};
