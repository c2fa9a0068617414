#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/CanvasWindow.h"
#include "richtext/CharFormat.h"

class LayoutViewWindows;
class Ruler;

// One marker of the ruler: a shape of our own drawing at a position in layout units from the
// caret column's left edge, kept within its limits while it is dragged.
class RulerItem {
public:
    enum Shape { DownTriangle, UpTriangle, Box, LeftTab, CentreTab, RightTab };
    // How the shape sits on its position, as text alignment flags do.
    enum Anchor : unsigned { AnchorLeft = 0, AnchorRight = 2, AnchorCentre = 6 };

    RulerItem(Ruler& ruler, Shape shape, unsigned anchor, int yOffset, int width, int height);
    virtual ~RulerItem() = default;
    RulerItem(const RulerItem&) = delete;
    RulerItem& operator=(const RulerItem&) = delete;

    virtual void Paint(gdi::DeviceContext& dc) const;
    std::int32_t GetPosition() const { return position_; }
    virtual void SetPosition(std::int32_t position);
    // The shape's box in column pixels: x from the column's left edge, y from the ruler's scale.
    ui::Rect GetRect() const;
    int GetPixelPosition() const;
    // Inside the box grown by two pixels each way.
    virtual bool HitTest(ui::Point point);
    virtual void MoveTo(std::int32_t position, bool onRuler);
    virtual void SetLimits(std::int32_t lower, std::int32_t upper);
    virtual void GetLimits(std::int32_t& lower, std::int32_t& upper) const;
    unsigned GetAnchor() const { return anchor_; }

protected:
    void SetShape(Shape shape, unsigned anchor);
    Ruler& ruler_;

private:
    Shape shape_;
    unsigned anchor_;
    int yOffset_;
    std::int32_t position_ = 0;
    std::int32_t lower_;
    std::int32_t upper_;
    int width_;
    int height_;
};

// A tab stop's marker; it shows only at positions above 0, and one dragged off the ruler goes to 0.
class TabRulerItem : public RulerItem {
public:
    TabRulerItem(Ruler& ruler, int kind);
    void Paint(gdi::DeviceContext& dc) const override;
    void MoveTo(std::int32_t position, bool onRuler) override;
    int KindIndex() const;
    void SetKind(int kind);
    // Left, centre, right and round again.
    void CycleKind() { SetKind((KindIndex() + 1) % TabNone); }
};

// The left-indent marker: a box and the triangle above it. Dragged by its box it carries the
// first-line marker along at the same distance; by the triangle it moves alone.
class ComboRulerItem : public RulerItem {
public:
    ComboRulerItem(Ruler& ruler, RulerItem& firstLine);
    void Paint(gdi::DeviceContext& dc) const override;
    void SetPosition(std::int32_t position) override;
    bool HitTest(ui::Point point) override;
    void SetLimits(std::int32_t lower, std::int32_t upper) override;
    void GetLimits(std::int32_t& lower, std::int32_t& upper) const override;
    bool IsLinked() const { return linked_; }

private:
    RulerItem triangle_;
    RulerItem& firstLine_;
    bool linked_ = true;
};

// The paragraph ruler above the layouts: a scale in the layout's unit from the caret column's left
// edge, with the paragraph's indents and tab stops as markers that the user drags. Each finished
// drag or click is one "Paragraph Formatting" step on the selected paragraphs.
class Ruler : public gdi::CanvasWindow {
public:
    static constexpr int kHeight = 27;
    static constexpr int kMaxTabMarkers = 31;
    // The scale's top and the bottom of the part where markers stay on the ruler, in client pixels.
    static constexpr int kScaleTop = 4;
    static constexpr int kOnRulerBottom = 21;

    Ruler(ui::Window* parent, LayoutViewWindows& layout);
    ~Ruler() override;

    // Places the markers for a paragraph format; kinds holds one tab kind per tab stop.
    void SetParaFormat(const ParaFormat& format, const int* kinds);

    // Geometry, in client pixels and layout units.
    int Origin() const;
    int UnitsToPixels(std::int32_t units) const;
    std::int32_t PixelsToUnits(int x) const;
    // A layout position from the column's left edge as a ruler client x.
    int ClientX(std::int32_t units) const { return UnitsToPixels(units) + Origin(); }

    const RulerItem& RightIndent() const { return rightIndent_; }
    const RulerItem& FirstLine() const { return firstLine_; }
    const ComboRulerItem& LeftIndent() const { return leftIndent_; }
    const std::vector<std::unique_ptr<TabRulerItem>>& Tabs() const { return tabs_; }
    bool IsDragging() const { return captured_; }

    void OnPaint(gdi::DeviceContext& dc, const ui::Rect& clip) override;
    void OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnMouseMove(ui::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnDoubleClick(ui::Point client, unsigned keyState) override;

private:
    struct Scale;
    const Scale& CurrentScale() const;
    ui::Point ToColumnPoint(ui::Point client) const { return {client.x - Origin(), client.y - kScaleTop}; }
    std::int32_t PaperRight() const;
    void PaintColumnBand(gdi::DeviceContext& dc, int width) const;
    void PaintScale(gdi::DeviceContext& dc) const;
    void PaintTabs(gdi::DeviceContext& dc) const;
    void ApplyFormat();

    LayoutViewWindows& layout_;
    RulerItem rightIndent_;
    RulerItem firstLine_;
    ComboRulerItem leftIndent_;
    std::vector<std::unique_ptr<TabRulerItem>> tabs_;
    RulerItem* dragged_ = nullptr;
    bool captured_ = false;
    platform::LogFont scaleFont_;
};
