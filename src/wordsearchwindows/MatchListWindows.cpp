/*
 * Turns a scroll position and mouse or key input into line numbers of a shared MatchList, which
 * holds the caret and the selection, and repaints after changes. lineHeight_ links the two: it is
 * 0 until the first paint measures the fonts, and again after SetFonts, so code that divides by it
 * must check it first. Painting also records which lines were not shown whole, and mouse moves use
 * that record for tooltips. A second, smaller window paints a pane's caption and passes its clicks
 * to the owner by pane index.
 */
#include "wordsearchwindows/MatchListWindows.h"

// The window of one result list: only the visible lines are painted, in two fonts, from the pane's
// list, with keys, mouse drags that scroll past the edge, and tooltips for lines too long to show,
// so that a list of a million words scrolls as fast as a short one.

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/ui/Colour.h"
#include "platform/ui/Notification.h"

namespace {

// The caret's frame and the pane label's caption colours, active and inactive.
constexpr ui::Colour CaretFrameColour = ui::Rgb(0, 128, 0);  // entry 2 of the standard palette
constexpr ui::Colour ActiveCaptionColour = ui::Rgb(0, 84, 153);
constexpr ui::Colour InactiveCaptionColour = ui::Rgb(191, 205, 219);
constexpr ui::Colour CaptionTextColour = ui::Rgb(255, 255, 255);
constexpr ui::Colour InactiveCaptionTextColour = ui::Rgb(0, 0, 0);
constexpr int TextLeft = 2;

}  // namespace

MatchListWindows::MatchListWindows(ui::Window* parent, MatchListOwner& owner, MatchList& list, int id)
    : gdi::CanvasWindow(parent), owner_(owner), list_(list), id_(id) {}

void MatchListWindows::SetFonts(const platform::LogFont& key, const platform::LogFont& annotation, ui::Colour keyColour,
                                ui::Colour annotationColour) {
    keyFont_ = key;
    annotationFont_ = annotation;
    keyColour_ = keyColour;
    annotationColour_ = annotationColour;
    // Forces the next paint to measure the new fonts and recompute the scroll range.
    lineHeight_ = 0;
}

void MatchListWindows::EndBatch(bool flush) {
    if (!flush) return;
    UpdateScrollRange();
    // The range is updated on each flush, but a repaint follows only when the list reports a
    // pending position.
    if (list_.TakePendingFrom() >= 0) Invalidate();
}

void MatchListWindows::UpdateScrollRange() {
    // The lines are cut at the right edge and their whole text shown as a tip: the list never scrolls across.
    SetScrollRange({0, list_.GetCount() * std::max(lineHeight_, 1)});
    SetLineSteps({1, std::max(lineHeight_, 1)});
}

int MatchListWindows::LineAt(gdi::Point client) const {
    if (lineHeight_ <= 0) return 0;
    return (ScrollPosition().y + client.y) / lineHeight_;
}

// ---- Painting ----

void MatchListWindows::MeasureLines(gdi::DeviceContext& dc) {
    dc.SelectFont(annotationFont_);
    const int annotation = dc.TextExtent("x").height;
    dc.SelectFont(keyFont_);
    // One height serves all lines, the taller of the two fonts, so that a line's position is a
    // plain multiplication.
    const int height = std::max(annotation, dc.TextExtent("x").height);
    if (height != lineHeight_) {
        lineHeight_ = height;
        UpdateScrollRange();
    }
}

void MatchListWindows::OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) {
    MeasureLines(dc);
    // The record describes the latest paint only and is refilled by PaintLine below.
    incompleteLines_.clear();
    const gdi::Size view = ViewSize();
    const int top = ScrollPosition().y;
    int y = top - top % std::max(lineHeight_, 1);
    int index = lineHeight_ > 0 ? top / lineHeight_ : 0;
    // An empty list has no line to carry the caret, so a framed blank line shows that it has the
    // focus.
    if (list_.GetCount() == 0 && HasFocus()) {
        dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, CaretFrameColour});
        dc.SelectBrush(gdi::Brush::Solid(ui::syscolour::Window));
        dc.Rectangle({0, y, view.width, y + lineHeight_});
        y += lineHeight_;
    }
    for (; lineHeight_ > 0 && y < top + view.height && index < list_.GetCount(); ++index, y += lineHeight_)
        PaintLine(dc, index, {1, y, view.width - 2, y + lineHeight_}, clip);
    if (y < top + view.height)
        dc.FillRect({0, y, view.width, top + view.height}, gdi::Brush::Solid(ui::syscolour::Window));
}

void MatchListWindows::PaintLine(gdi::DeviceContext& dc, int index, const gdi::Rect& line, const gdi::Rect& clip) {
    gdi::Rect rect = line;
    // Clears the full width, margins included: OnPaint passes a right edge of view width - 2, so
    // adding 2 gives the view's edge.
    dc.FillRect({0, line.top, line.right + 2, line.bottom}, gdi::Brush::Solid(ui::syscolour::Window));
    if (index == list_.caret && HasFocus()) {
        dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, CaretFrameColour});
        dc.SelectBrush(gdi::Brush::Hollow());
        dc.Rectangle(rect);
        // Shrinks by one on each side so that the background fill below does not cover the caret's
        // frame.
        rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    const bool selected = list_.IsSelected(index);
    const ui::Colour background = !selected    ? ui::syscolour::Window
                                  : HasFocus() ? ui::syscolour::Highlight
                                               : ui::syscolour::ButtonFace;
    const ui::Colour text = !selected ? keyColour_ : HasFocus() ? ui::syscolour::HighlightText : keyColour_;
    dc.FillRect(rect, gdi::Brush::Solid(background));
    dc.SaveState();
    // Cuts long text at the line's edge; RestoreState lifts this clip again before the next line.
    dc.IntersectClip(rect);
    dc.SetBackground(background, gdi::BackgroundMode::Transparent);
    dc.SetTextColour(text);
    const MatchList::Entry* entry = list_.GetEntry(index);
    const std::string_view key = entry->Key();
    // The entry's text is the key followed by its annotation, so the annotation starts keyLength
    // characters in and is empty when the key is the whole text.
    const char* rest = entry->Text() + entry->keyLength;
    dc.SelectFont(keyFont_);
    int right = TextLeft + dc.TextExtent(key).width;
    dc.TextOut({TextLeft, rect.top}, key);
    if (*rest) {
        dc.SelectFont(annotationFont_);
        // On a selected line the annotation keeps the key's colour, which was chosen to suit the
        // selection background.
        if (!selected) dc.SetTextColour(annotationColour_);
        dc.TextOut({right, rect.top}, rest);
        right += dc.TextExtent(rest).width;
        dc.SelectFont(keyFont_);
    }
    dc.RestoreState();
    const bool inside = line.top >= clip.top && line.bottom <= clip.bottom;
    // right is where the text would end uncut: a key 50 wide and an annotation 30 wide end at 82,
    // too long for an edge at 78. Lines not wholly within the clip are recorded too.
    if (right > rect.right || !inside) incompleteLines_.insert(index);
}

// ---- Keys ----

bool MatchListWindows::OnKeyDown(int key, unsigned keyState) {
    // Keys are swallowed while the left button is down, so that they cannot move the caret in the
    // middle of a drag.
    if (leftDown_) return true;
    if (key == ui::KeyApps || (key == ui::KeyF10 && keyState == ui::ShiftHeld)) {
        ShowContextMenu(nullptr);
        return true;
    }
    const int pageLines = lineHeight_ > 0 ? ViewSize().height / lineHeight_ : 0;
    if (!list_.KeyDown(key, keyState & ui::ShiftHeld, keyState & ui::ControlHeld, pageLines)) return false;
    ScrollCaretIntoView();
    Invalidate();
    return true;
}

bool MatchListWindows::MoveCaret(int key, bool testOnly) {
    int target = 0;
    if (key == ui::KeyUp)
        target = list_.caret - 1;
    else if (key == ui::KeyDown)
        target = list_.caret + 1;
    else if (key == ui::KeyEnd)
        target = list_.GetCount() - 1;
    if (target < 0 || target >= list_.GetCount()) return false;
    if (testOnly) return true;
    // Without a caret, Up and Down have nothing to start from; the other keys first put the caret
    // on their target.
    if (list_.caret < 0) {
        if (key == ui::KeyUp || key == ui::KeyDown) return false;
        list_.caret = target;
    }
    OnKeyDown(key, ui::NoKeys);
    return true;
}

void MatchListWindows::ScrollCaretIntoView() {
    if (lineHeight_ <= 0 || list_.caret < 0) return;
    const int top = ScrollPosition().y;
    const int height = ViewSize().height;
    const int firstWhole = (top + lineHeight_ - 1) / lineHeight_;
    const int lastWhole = (top + height - lineHeight_ + 1) / lineHeight_;
    if (list_.caret < firstWhole) {
        ScrollTo({0, list_.caret * lineHeight_});
    } else if (list_.caret > lastWhole) {
        const int bottom = (list_.caret + 1) * lineHeight_ - height;
        ScrollTo({0, bottom + (lineHeight_ - bottom % lineHeight_) % lineHeight_});
    }
}

// A page turns whole lines, so that the line at the top is not cut.
bool MatchListWindows::OnVerticalScroll(ScrollCode code) {
    if (code != ScrollCode::PageUp && code != ScrollCode::PageDown) return false;
    const int height = ViewSize().height;
    // A view 100 high with lines of 16 turns 6 lines, 96 pixels; a view lower than one line still
    // moves by one line.
    const int page = lineHeight_ > 0 ? std::max(height / lineHeight_, 1) * lineHeight_ : height;
    const int top = ScrollPosition().y;
    ScrollTo({0, code == ScrollCode::PageUp ? top - page : top + page});
    return true;
}

// ---- Mouse ----

void MatchListWindows::OnMouseDown(gdi::MouseButton button, gdi::Point client, unsigned keyState) {
    const bool shift = keyState & ui::ShiftHeld;
    const bool ctrl = keyState & ui::ControlHeld;
    // Comes before the press reaches the list, because OnFocusGained selects the first line of a
    // list without a caret and would otherwise override the pressed line.
    SetFocus();
    if (button == gdi::MouseButton::Left) {
        leftDown_ = true;
        lastMouse_ = client;
        SetTimer(DragTimer, DragTimerMilliseconds);
        list_.ButtonDown(LineAt(client), shift, ctrl);
    } else if (!leftDown_) {
        list_.RightButtonDown(LineAt(client), shift, ctrl);
    }
    Invalidate();
}

void MatchListWindows::OnMouseMove(gdi::Point client, unsigned) {
    lastMouse_ = client;
    if (list_.dragOrigin >= 0) {
        // The drag is still open although the button is no longer held, so it is dropped instead
        // of extended.
        if (!leftDown_) {
            list_.AbandonDrag();
        } else {
            list_.DragTo(LineAt(client));
            Invalidate();
        }
    }
    const int line = LineAt(client);
    // The record dates from the last paint and the list may have shrunk since, hence the check
    // against the count.
    const bool cut = incompleteLines_.count(line) > 0 && line < list_.GetCount();
    SetToolTip(cut ? list_.GetText(line) : "");
}

void MatchListWindows::OnTimer(int id) {
    if (id != DragTimer || !leftDown_ || list_.dragOrigin < 0) return;
    const int height = ViewSize().height;
    if (lastMouse_.y < 0)
        ScrollLines(-1);
    else if (lastMouse_.y >= height)
        ScrollLines(1);
    // A pointer resting outside the view sends no moves, so the timer extends the drag from the
    // last known position. LineAt must run after the scroll to pick up the new offset.
    list_.DragTo(LineAt(lastMouse_));
    Invalidate();
}

void MatchListWindows::OnMouseUp(gdi::MouseButton button, gdi::Point client, unsigned) {
    if (button == gdi::MouseButton::Left) {
        leftDown_ = false;
        KillTimer(DragTimer);
        list_.ButtonUp();
        Invalidate();
    } else if (!leftDown_) {
        ShowContextMenu(&client);
    }
}

void MatchListWindows::OnDoubleClick(gdi::Point, unsigned) { owner_.OnListDoubleClick(*this); }

// A null point means the menu was asked for by key; it then opens at the window's top left corner.
void MatchListWindows::ShowContextMenu(const ui::Point* client) {
    owner_.ShowListMenu(*this, ClientToScreen(client ? *client : ui::Point{}));
}

void MatchListWindows::OnFocusGained() {
    owner_.OnListFocus(*this, true);
    if (list_.caret < 0) {
        // The caret is set even in an empty list, while a selection is made only when there is a
        // line to select.
        list_.caret = 0;
        if (list_.GetCount() > 0) list_.SelectFirst({});
    }
    Invalidate();
}

void MatchListWindows::OnFocusLost() {
    owner_.OnListFocus(*this, false);
    Invalidate();
}

// ---- The label ----

MatchListLabelWindows::MatchListLabelWindows(ui::Window* parent, MatchListOwner& owner, int id)
    : gdi::CanvasWindow(parent), owner_(owner), id_(id) {
    SetSunkenEdge();
    // A press on the label gives the focus to its list.
    TakeNoFocus();
}

void MatchListLabelWindows::OnMouseDown(gdi::MouseButton button, gdi::Point, unsigned) {
    if (button == gdi::MouseButton::Left) owner_.OnLabelPress(index_);
}

void MatchListLabelWindows::OnDoubleClick(gdi::Point, unsigned) { owner_.OnLabelDoubleClick(index_); }

void MatchListLabelWindows::OnMouseUp(gdi::MouseButton button, gdi::Point client, unsigned) {
    if (button == gdi::MouseButton::Right) owner_.ShowLabelMenu(index_, ClientToScreen(client));
}

void MatchListLabelWindows::SetLabel(int index, const std::string& name) {
    index_ = index;
    name_ = name;
    MakeCaption();
}

// A negative count leaves the number out of the caption; 0 is shown as (0).
void MatchListLabelWindows::SetCount(int count) {
    count_ = count;
    MakeCaption();
}

void MatchListLabelWindows::SetActive(bool active, bool focused) {
    active_ = active;
    focused_ = focused;
    Invalidate();
}

// Index 0 with the name Words and count 12 gives " &1 Words (12)"; OnPaint splits the text at the
// first ampersand, which must therefore come before the name.
void MatchListLabelWindows::MakeCaption() {
    caption_ = " &" + std::to_string(index_ + 1) + " " + name_;
    if (count_ >= 0) caption_ += " (" + std::to_string(count_) + ")";
    Invalidate();
}

void MatchListLabelWindows::OnPaint(gdi::DeviceContext& dc, const gdi::Rect&) {
    const gdi::Size view = ViewSize();
    // Three looks: button colours for an inactive pane, the pale caption for the active pane
    // without focus, the strong caption with it.
    const ui::Colour background = !active_   ? ui::syscolour::ButtonFace
                                  : focused_ ? ActiveCaptionColour
                                             : InactiveCaptionColour;
    const ui::Colour text = !active_   ? ui::syscolour::ButtonText
                            : focused_ ? CaptionTextColour
                                       : InactiveCaptionTextColour;
    dc.FillRect({0, 0, view.width, view.height}, gdi::Brush::Solid(background));
    dc.SetBackground(background, gdi::BackgroundMode::Transparent);
    dc.SetTextColour(text);
    // The pane's number is the label's mnemonic, underlined as a dialog's labels show theirs.
    const std::size_t mark = caption_.find('&');
    const std::string before = caption_.substr(0, mark);
    const std::string digit = mark != std::string::npos ? caption_.substr(mark + 1, 1) : std::string();
    std::string after = mark != std::string::npos ? caption_.substr(std::min(mark + 2, caption_.size())) : "";
    // Ampersands within the name are dropped from the painted text, so A&B appears as AB.
    after.erase(std::remove(after.begin(), after.end(), '&'), after.end());
    platform::LogFont underlined = font_;
    underlined.underline = 1;
    int x = 1;
    // The pairs hold references to the locals above, which must outlive the loop; x advances by
    // each part's width so the three join into one line.
    const std::pair<const std::string&, const platform::LogFont&> parts[] = {
        {before, font_}, {digit, underlined}, {after, font_}};
    for (const auto& [text, font] : parts) {
        dc.SelectFont(font);
        dc.TextOut({x, 1}, text);
        x += dc.TextExtent(text).width;
    }
}
