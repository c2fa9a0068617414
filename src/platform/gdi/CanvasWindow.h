#pragma once
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MyScroller.h"
#include "platform/ui/Window.h"

namespace gdi {

enum class MouseButton { Left, Right };

// The mouse cursor shapes a canvas shows: the program's own cursors map onto these.
enum class CursorShape {
    Arrow,
    Cross,
    Create,
    SizeAcross,
    SizeDown,
    // Diagonal sizing: top-left to bottom-right, and bottom-left to top-right.
    SizeFalling,
    SizeRising,
    // The end of a light a press would move, pointing the way it goes: the left, right, top or
    // bottom end.
    EndLeft,
    EndRight,
    EndTop,
    EndBottom,
    // A light moved whole, across or down.
    MoveAcross,
    MoveDown,
    // While a fill runs: in place of Create, of the across shapes and of the down shapes.
    FillingCreate,
    FillingAcross,
    FillingDown
};
// Every shape, in the order above.
inline constexpr CursorShape kAllCursorShapes[] = {
    CursorShape::Arrow,    CursorShape::Cross,         CursorShape::Create,        CursorShape::SizeAcross,
    CursorShape::SizeDown, CursorShape::SizeFalling,   CursorShape::SizeRising,    CursorShape::EndLeft,
    CursorShape::EndRight, CursorShape::EndTop,        CursorShape::EndBottom,     CursorShape::MoveAcross,
    CursorShape::MoveDown, CursorShape::FillingCreate, CursorShape::FillingAcross, CursorShape::FillingDown,
};

// A window that paints itself through a device context, with scroll bars over a picture larger
// than the window, and the mouse, key and character events of a custom window. Points given to
// the events are client points; ScrollPosition turns them into picture points.
class CanvasWindow : public ui::Window {
public:
    explicit CanvasWindow(ui::Window* parent);
    ~CanvasWindow() override;

    // The classic sunken edge, dark above and left, light below and right, in place of the plain frame.
    void SetSunkenEdge();
    // A window that only shows something: neither Tab nor a click gives it the focus, which stays
    // where it was.
    void TakeNoFocus();
    void Invalidate();
    void Invalidate(const Rect& client);
    // Paints what is invalid now instead of at the next pass of the event loop.
    void UpdateNow();
    bool HasFocus() const;

    // The picture's size in pixels; the scroll bars cover what the window cannot show.
    void SetScrollRange(Size picture);
    void SetLineSteps(Size steps);
    Point ScrollPosition() const;
    void ScrollTo(Point position);
    void ScrollLines(int lines);
    Size ViewSize() const;
    void SetCursorShape(CursorShape shape);
    // The cursor the window shows now.
    CursorShape ShownCursor() const;
    // The tooltip over the whole window; empty: none.
    void SetToolTip(const std::string& text);
    ui::Point ClientToScreen(ui::Point client) const;
    // Measures text with these metrics instead of the fonts' own (tests); none: the fonts'.
    void SetTextMeasure(const TextMeasure* measure) { measure_ = measure; }

    // The device context passed to OnPaint maps picture points: the scroll position is its origin.
    virtual void OnPaint(DeviceContext& dc, const Rect& clip);
    virtual void OnMouseDown(MouseButton button, Point client, unsigned keyState);
    virtual void OnMouseUp(MouseButton button, Point client, unsigned keyState);
    virtual void OnMouseMove(Point client, unsigned keyState);
    virtual void OnDoubleClick(Point client, unsigned keyState);
    // Sees a key before the key-down handler; true takes it whole: neither OnKeyDown nor OnChar
    // hears of it.
    virtual bool PreProcessKey(int key, unsigned keyState);
    virtual void OnKeyUp(int key, unsigned keyState);
    // A character typed, in code page 1252; Backspace arrives as 8, and Escape, Enter and Tab as 27,
    // 13 and 9 after their key-down.
    virtual void OnChar(char character, unsigned keyState);
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    // A request of the vertical bar (a line, a page, the thumb); true: the window scrolled itself,
    // false: the scroller's own steps apply.
    virtual bool OnVerticalScroll(ScrollCode code);

    const TextMeasure* Measure() const { return measure_; }

    // The screen's logical pixels per inch across and down.
    static Size ScreenPixelsPerInch();
    static void Beep();

private:
    const TextMeasure* measure_ = nullptr;
};

}  // namespace gdi
