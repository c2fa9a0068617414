#include "propview/InsertSymbolViewWindows.h"

// The Insert Any Character dialog: the font's characters painted in a grid through an owner-drawn
// control, picked by mouse or arrow keys and typed into the opener as often as Insert is pressed,
// for characters that the keyboard cannot type.

#include <cmath>

#include "platform/gdi/OwnerDrawControl.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Notification.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using I = InsertSymbolViewWindows;
using ui::ControlKind;
using ui::Rect;

// The cell height is a sixteenth of the area, less a margin.
constexpr int kHeightDivisor = 16;
constexpr int kHeightMargin = 2;

ui::DialogTemplate InsertSymbolTemplate() {
    return ui::DialogTemplate{I::kResource,
                              "Insert Any Character",
                              Rect{0, 0, 278, 260},
                              {},
                              true,
                              {
                                  {ControlKind::Static, I::kDisplay, "", Rect{3, 3, 275, 238}, ui::StyleNotify},
                                  {ControlKind::PushButton, I::kInsert, "&Insert", Rect{115, 242, 163, 256},
                                   ui::StyleDefault | ui::StyleDisabled},
                                  {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{167, 242, 215, 256}},
                                  {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{219, 242, 267, 256}},
                              }};
}

const ui::TemplateRegistration kInsertSymbolTemplateRegistration(InsertSymbolTemplate);

}  // namespace

// The area the grid is painted in: it hands its paint and mouse to the dialog.
class InsertSymbolViewWindows::FontDisplay : public gdi::OwnerDrawControl {
public:
    explicit FontDisplay(InsertSymbolViewWindows& owner) : owner_(owner) {}

    void Paint(gdi::DeviceContext& dc, const ui::Rect& rect) override { owner_.PaintCharacters(dc, rect); }
    void OnMouseDown(ui::Point point) override { owner_.CharacterClicked(point); }
    void OnDoubleClick(ui::Point point) override {
        owner_.CharacterClicked(point);
        owner_.CharacterDoubleClicked();
    }

private:
    InsertSymbolViewWindows& owner_;
};

InsertSymbolViewWindows::InsertSymbolViewWindows(ui::Window* parent, PropertyViewHost* host, FontSource font,
                                                 Typist type)
    : PropertiesViewWindows("InsertSymbol", parent, host, InsertSymbolTemplate(), false, false),
      fontSource_(std::move(font)),
      type_(std::move(type)),
      display_(std::make_unique<FontDisplay>(*this)),
      insert_(this, kInsert) {}

InsertSymbolViewWindows::~InsertSymbolViewWindows() = default;

void InsertSymbolViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    display_->Attach(Item(kDisplay));
    // The arrows move the selected character, so the area is where the keys go first.
    display_->TakeFocus();
    display_->SetSunkenEdge();
    Item(kDisplay).SetFocus();
}

void InsertSymbolViewWindows::LayoutControls() {
    Anchor(kDisplay, Stretch, Stretch);
    for (const int id : {static_cast<int>(kInsert), static_cast<int>(ui::IdCancel), static_cast<int>(kHelpButtonId)})
        Anchor(id, FarEdge, FarEdge);
}

// Column k spans (k W + 7) / 15 to ((k + 1) W + 7) / 15; rows likewise over the height.
ui::Rect InsertSymbolViewWindows::Cell(int index, int rows) const {
    const int column = index % kColumns;
    const int row = index / kColumns;
    const int w = area_.width;
    const int h = area_.height;
    return Rect{(column * w + kColumns / 2) / kColumns, (row * h + rows / 2) / rows,
                ((column + 1) * w + kColumns / 2) / kColumns, ((row + 1) * h + rows / 2) / rows};
}

void InsertSymbolViewWindows::PaintCharacters(gdi::DeviceContext& dc, const ui::Rect& area) {
    area_ = {area.Width(), area.Height()};
    std::optional<platform::LogFont> font = fontSource_ ? fontSource_() : std::nullopt;
    if (font) font->height = area_.height / kHeightDivisor - kHeightMargin;
    if (!font || font->height < kMinimumFontHeight) {
        first_ = end_ = selected_ = -1;
        dc.FillRect(area, gdi::Brush::Solid(ui::syscolour::Window));
        if (IsCreated()) insert_.Item().Enable(false);
        return;
    }
    first_ = kFirstCharacter;
    end_ = kEndCharacter;
    if (selected_ < first_ || selected_ >= end_) selected_ = first_;
    const int rows = Rows();
    // The cells past the last character show the white of the area, as the rest of it does.
    dc.FillRect(area, gdi::Brush::Solid(ui::syscolour::Window));
    dc.SelectFont(*font);
    dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, ui::syscolour::WindowText});
    for (int k = 1; k < kColumns; ++k) {
        const int x = Cell(k, rows).left;
        dc.MoveTo({x, 0});
        dc.LineTo({x, area_.height});
    }
    for (int r = 1; r < rows; ++r) {
        const int y = Cell(r * kColumns, rows).top;
        dc.MoveTo({0, y});
        dc.LineTo({area_.width, y});
    }
    const int textHeight = dc.Metrics().height;
    dc.SetTextAlign(gdi::AlignCentre | gdi::AlignTop);
    for (int c = first_; c < end_; ++c) {
        const int index = c - first_;
        Rect cell = Cell(index, rows);
        if (index % kColumns != 0) ++cell.left;
        if (index >= kColumns) ++cell.top;
        const int column = index % kColumns;
        const int row = index / kColumns;
        const int x = static_cast<int>((column + 0.5) * area_.width / kColumns + 0.5);
        const int y = static_cast<int>((row + 0.5) * area_.height / rows + 0.5 - textHeight / 2.0);
        const bool selected = c == selected_;
        dc.SetTextColour(selected ? ui::syscolour::HighlightText : ui::syscolour::WindowText);
        dc.SetBackground(selected ? ui::syscolour::Highlight : ui::syscolour::Window, gdi::BackgroundMode::Opaque);
        dc.MoveTo({x, y});
        dc.TextOutAtPosition(std::string(1, static_cast<char>(c)), &cell, true);
    }
    if (IsCreated()) insert_.Item().Enable(selected_ >= 0);
}

void InsertSymbolViewWindows::Repaint() {
    if (display_->IsAttached()) display_->Repaint();
}

void InsertSymbolViewWindows::CharacterClicked(ui::Point point) {
    selected_ = -1;
    const int rows = Rows();
    for (int c = first_; c < end_ && c >= 0; ++c) {
        const Rect cell = Cell(c - first_, rows);
        if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top && point.y < cell.bottom) {
            selected_ = c;
            break;
        }
    }
    Repaint();
}

void InsertSymbolViewWindows::CharacterDoubleClicked() {
    if (selected_ < 0 || !insert_.Item().IsEnabled()) return;
    insert_.FlashPressed();
    OnClicked(insert_, kInsert);
}

// Up from the top row goes to the same column of the last row, or the row above it where the
// last row is short; Down likewise the other way.
void InsertSymbolViewWindows::MoveSelection(int key) {
    if (first_ >= end_) return;
    const int all = Rows() * kColumns;
    int s = selected_;
    switch (key) {
        case ui::KeyLeft:
            if (--s < first_) s = end_ - 1;
            break;
        case ui::KeyRight:
            if (++s >= end_) s = first_;
            break;
        case ui::KeyUp:
            s -= kColumns;
            if (s < first_) s += all;
            if (s >= end_) s -= kColumns;
            break;
        case ui::KeyDown:
            s += kColumns;
            if (s >= end_) s -= all;
            if (s < first_) s += kColumns;
            break;
        default:
            return;
    }
    selected_ = s;
    Repaint();
}

// The arrows move the selected character only in the character area; on a button they are the
// button's own.
bool InsertSymbolViewWindows::OnKeyDown(int key, unsigned keyState) {
    const bool arrow = key == ui::KeyLeft || key == ui::KeyRight || key == ui::KeyUp || key == ui::KeyDown;
    if (arrow && Item(kDisplay).HasFocus()) {
        MoveSelection(key);
        return true;
    }
    return PropertiesViewWindows::OnKeyDown(key, keyState);
}

void InsertSymbolViewWindows::OnClicked(PVWControl&, int id) {
    if (id != kInsert || selected_ < 0) return;
    if (type_) type_(static_cast<char>(selected_));
    Repaint();
}
