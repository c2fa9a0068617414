/*
 * Turns mouse, keyboard, scroll and command events into calls on model_, and shows the outcome
 * through the host, the ruler and a repaint. Most handlers change the model and then call
 * RefreshView, which sets the scroll range, brings the caret into view and passes on selection and
 * status, in that order. The mouse arrives in client coordinates, while the model works in view
 * coordinates, which include the scroll position. A left-button drag lives in leftDown_,
 * dragHandle_, dragRect_ and pointer_, shared by the mouse handlers, the auto-scroll timer and
 * Escape.
 */
#include "layout/LayoutViewWindows.h"

// The layout view's window: painting the pages, following the mouse and keys, scrolling and zoom,
// the ruler and Paragraph dialog, and the commands it hands to the model and the frame, so that the
// model holds nothing that needs a window.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/GridViewAppearance.h"
#include "layout/LayoutCommands.h"
#include "layout/ParagraphViewWindows.h"
#include "layout/Ruler.h"
#include "platform/Numbers.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Help.h"
#include "platform/ui/Notification.h"
#include "propview/InsertSymbolViewWindows.h"

namespace {

constexpr int kPicture = 1;  // a click on the grid picture selects its one character
constexpr ui::Colour kMeasuringBackground = ui::Rgb(255, 255, 255);
constexpr int kFullZoom = 100;
constexpr int kLayoutViewHelpTopic = 11360;
constexpr int kAutoScrollTimer = 1;
constexpr int kAutoScrollMilliseconds = 50;

bool Held(unsigned keyState, unsigned key) { return (keyState & key) != 0; }

}  // namespace

// Members are built in the order the class declares them, so measuring_ has to be declared ahead
// of model_, whose constructor is given its context.
LayoutViewWindows::LayoutViewWindows(ui::Window* parent, Grid& grid, LayoutGridSource& source, LayoutViewHost& host)
    : gdi::CanvasWindow(parent),
      host_(host),
      measuring_(1, 1, kMeasuringBackground),
      model_(grid, source, measuring_.Context()) {
    model_.SetHost(&host_);
    Show(false);
}

void LayoutViewWindows::SetLayout(int kind, std::int32_t anchor, std::int32_t active) {
    model_.SetClientSize(ViewSize());
    model_.SetLayout(kind);
    model_.Select(anchor, active);
    // Showing another layout is no move of the caret by the user, so false keeps the field window
    // from being brought up.
    Refresh(false);
}

void LayoutViewWindows::SetZoom(int percent) {
    host_.SetViewSetting(LayoutZoomFactor, percent);
    // The scroll range comes from the page box and page count, so it is set only after the new
    // layout, and the caret is brought into view only within that range.
    model_.Relayout();
    ApplyScrollRange();
    ScrollCaretIntoView();
    model_.ForgetGridRect();
    Invalidate();
}

ui::Point LayoutViewWindows::ViewPoint(ui::Point client) const {
    const ui::Point scroll = ScrollPosition();
    return {client.x + scroll.x, client.y + scroll.y};
}

void LayoutViewWindows::ApplyScrollRange() {
    const ui::Rect& page = model_.PageRect();
    const int pages = static_cast<int>(model_.Pages().size());
    // The margin left of a page is repeated on its right, and each page takes page.bottom of
    // height, the gap above it included. With a page box from (10, 10) to (610, 810) and 3 pages
    // the range is 620 by 2440.
    SetScrollRange({page.right + page.left, page.top + pages * page.bottom});
    SetLineSteps(LineSteps());
}

ui::Size LayoutViewWindows::LineSteps() const {
    // The scales are twips per pixel. At a small zoom the quotient could round to 0, and then
    // neither the arrows nor auto-scrolling would move the view; hence the minimum of 1.
    return {std::max(1, platform::RoundHalfAwayFromZero(kLineStepTwips / model_.XScale())),
            std::max(1, platform::RoundHalfAwayFromZero(kLineStepTwips / model_.YScale()))};
}

void LayoutViewWindows::ScrollCaretIntoView() {
    const ui::Size client = ViewSize();
    if (client.width <= 0 || client.height <= 0) return;
    const layout::CaretBox caret = model_.CaretRect(model_.Active());
    ui::Point scroll = ScrollPosition();
    // A caret that is out of view is centred, one in view causes no scrolling. With a window 400
    // high, a caret from 900 to 920 gives a scroll of 710, which puts it at 190 to 210 in the
    // window.
    if (caret.top < scroll.y || caret.bottom > scroll.y + client.height)
        scroll.y = std::max(0, (caret.top + caret.bottom - client.height) / 2);
    if (caret.x < scroll.x || caret.x >= scroll.x + client.width) scroll.x = std::max(0, caret.x - client.width / 2);
    if (scroll != ScrollPosition()) ScrollTo(scroll);
}

void LayoutViewWindows::RefreshView() { Refresh(true); }

// After every change: the scroll range, the caret in view, the picture, the status bar and the
// grid's selection.
void LayoutViewWindows::Refresh(bool followField) {
    ApplyScrollRange();
    ScrollCaretIntoView();
    ShowChange(followField);
}

// The picture, the status bar, the grid's selection and the ruler after a change, wherever the
// view is scrolled.
void LayoutViewWindows::ShowChange(bool followField) {
    Invalidate();
    std::vector<Light*> lights;
    if (model_.SelectionStart() < model_.SelectionEnd()) {
        for (std::size_t k : model_.TouchedInstances()) {
            Light* owner = model_.Instances()[k]->owner;
            // Instances of one light that follow one another add it once; only the last light
            // added is compared.
            if (owner != nullptr && (lights.empty() || lights.back() != owner)) lights.push_back(owner);
        }
    } else if (model_.CaretItem().owner != nullptr) {
        lights.push_back(model_.CaretItem().owner);
    }
    // With no light under the caret or selection the host is not called, so the grid is not handed
    // an empty selection.
    if (!lights.empty()) host_.SelectLightsFromLayout(lights);
    host_.ShowLayoutStatus(model_.Status(), overwrite_);
    if (const int field = CaretFieldIndex(); followField && field >= 0) host_.ShowFieldWindow(field, false);
    ShowParagraphOnRuler();
}

int LayoutViewWindows::CaretFieldIndex() const {
    const Instance& item = model_.CaretItem();
    // Items below FirstSchema also yield -1, so callers need only test for 0 or more.
    return item.kind == Instance::Field && item.item >= Instance::FirstSchema ? item.item : -1;
}

// The dialog records its own step; the layout only lays itself out again.
void LayoutViewWindows::CmGridScaling() {
    model_.SaveSelection();
    if (!host_.RunGridScaling(model_.Kind(), model_.MaxGridSize())) return;
    model_.ApplyEdit(false, nullptr, nullptr);
}

void LayoutViewWindows::SetRuler(Ruler* ruler) {
    ruler_ = ruler;
    ShowParagraphOnRuler();
}

// The ruler follows the caret's paragraph, and its scale the caret's column.
void LayoutViewWindows::ShowParagraphOnRuler() {
    ParaFormat format;
    TabKinds kinds{};
    std::int32_t left = 0;
    std::int32_t width = 0;
    // Without a paragraph the ruler and the stored column stay as they were.
    if (model_.GetParagraphFormat(format, &kinds, &left, &width) == nullptr) return;
    const bool moved = left != columnLeft_ || width != columnWidth_;
    // The column is stored before the test for a ruler, because GetRulerOrigin reads it whether or
    // not a ruler is attached.
    columnLeft_ = left;
    columnWidth_ = width;
    if (ruler_ == nullptr) return;
    ruler_->SetParaFormat(format, kinds.data());
    if (moved) ruler_->Invalidate();
}

// Every page of the view starts at the same x.
int LayoutViewWindows::GetRulerOrigin() const {
    // Layout units are divided down to twips and then to pixels. At 15 twips a pixel, a column
    // 1440 twips into a page that starts at 10 has its origin at 106, less the horizontal scroll.
    return model_.PageRect().left +
           platform::RoundHalfAwayFromZero(columnLeft_ /
                                           (static_cast<double>(layout::kUnitsPerTwip) * model_.XScale())) -
           ScrollPosition().x;
}

void LayoutViewWindows::CmParagraph() {
    PropertyViewHost* dialogHost = host_.DialogHost();
    ParaFormat format;
    std::int32_t width = 0;
    std::vector<FormattedTextParagraph*> sections;
    FormattedTextParagraph* first = model_.GetParagraphFormat(format, nullptr, nullptr, &width, &sections);
    if (first == nullptr || dialogHost == nullptr) return;
    // If no section paragraph is reported, the first paragraph stands in, so the dialog has
    // columns and a gap to show.
    const FormattedTextParagraph* section = sections.empty() ? first : sections.front();
    // The dialog edits copies, so that the walk over the paragraphs finds the sections as they were.
    FormattedTextParagraph breakParagraph(first->Format, first->Kinds.data(), DefaultCharFormat());
    breakParagraph.Break = first->Break;
    FormattedTextParagraph sectionParagraph(section->Format, section->Kinds.data(), DefaultCharFormat());
    sectionParagraph.SectionColumns = section->SectionColumns;
    sectionParagraph.ColumnGap = section->ColumnGap;
    ParagraphViewWindows dialog(this, dialogHost, model_.Source().GetIntSetting(LayoutUnitType), format,
                                &breakParagraph, &sectionParagraph, width);
    if (dialog.Execute() != ui::IdOk) return;
    model_.SetParagraphFormat(format, layout::labels::ParagraphFormatting,
                              {nullptr, nullptr, &breakParagraph, &sectionParagraph, true});
    RefreshView();
}

// Lookup outside any word does nothing.
void LayoutViewWindows::CmLookup(int id) {
    const std::string word = model_.LookupText();
    if (!word.empty()) host_.LookupWord(id, word);
}

// The font dialog starts from the selection's format as the screen shows it at full size.
void LayoutViewWindows::CmFont() {
    CharFormat format = model_.TypingFormat();
    // The same resolution turns the format into a font here and the chosen height back into a size
    // below; the two must agree, or an unchanged font would come back in another size.
    const int perInch = measuring_.Context().Capabilities().logPixelsY;
    ui::FontRequest request{"Font", CharFormatToLogFont(format, perInch, kFullZoom), format.TextColour};
    request.offerColour = true;
    // A layout is printed and scaled, which only outline fonts stand up to.
    request.scalableOnly = true;
    if (!ui::ChooseFont(this, request) || perInch <= 0) return;
    constexpr int kTenthsPerInch = 720;
    // Sizes are in tenths of a point, 720 to the inch: a height of -16 at 96 per inch gives 16 *
    // 720 / 96 = 120, or 12 points. The sign is dropped because a negative font height only says
    // how the height is measured.
    const int tenths = static_cast<int>(std::lround(std::abs(request.font.height) * double{kTenthsPerInch} / perInch));
    FontDataToCharFormat(request.font, tenths, request.colour, format);
    model_.SetCharacterFormat(format);
    RefreshView();
}

void LayoutViewWindows::CmAnyCharacter() {
    PropertyViewHost* dialogHost = host_.DialogHost();
    if (dialogHost == nullptr) return;
    const CharFormat& format = model_.TypingFormat();
    const platform::LogFont font =
        CharFormatToLogFont(format, measuring_.Context().Capabilities().logPixelsY, kFullZoom);
    InsertSymbolViewWindows dialog(
        this, dialogHost, [font] { return std::optional<platform::LogFont>(font); },
        [this](char c) { OnChar(c, ui::NoKeys); });
    dialog.Execute();
}

void LayoutViewWindows::OnPaint(gdi::DeviceContext& dc, const ui::Rect&) {
    // The model is given the scroll position and window size before it paints. The drag frame
    // comes after the pages, which would otherwise cover it.
    model_.SetScroll(ScrollPosition());
    model_.SetClientSize(ViewSize());
    model_.Paint(dc);
    if (dragHandle_ != kNoHandle) dc.FocusRect(dragRect_);
    // The ruler's scale scrolls and zooms with the pages.
    if (ruler_ != nullptr) ruler_->Invalidate();
}

void LayoutViewWindows::OnSize(ui::Size client) {
    model_.SetClientSize(client);
    model_.Relayout();
    ApplyScrollRange();
    // The layout may have become shorter or narrower, so the present position is applied again
    // under the new range.
    ScrollTo(ScrollPosition());
    Invalidate();
}

// Besides finding the handle, this sets the cursor, and some callers want only that. kNoHandle
// doubles as the number of handles, so it must stay one past the last index.
int LayoutViewWindows::HandleHitTest(ui::Point point) {
    int handle = kNoHandle;
    if (model_.GridSelection() == 2) {
        const auto handles = layout::LayoutModel::HandleRects(model_.GridRect());
        for (int k = 0; k < kNoHandle && handle == kNoHandle; ++k) {
            const ui::Rect& r = handles[static_cast<std::size_t>(k)];
            if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) handle = k;
        }
    }
    static constexpr gdi::CursorShape kCursors[] = {gdi::CursorShape::SizeFalling, gdi::CursorShape::SizeAcross,
                                                    gdi::CursorShape::SizeRising, gdi::CursorShape::SizeDown};
    // Handles run from the top left corner down the left side and round: 0 top left, 1 left, 2
    // bottom left, 3 bottom, then right side and top. Opposite ones are 4 apart and share a
    // cursor, hence the remainder.
    SetCursorShape(handle == kNoHandle ? gdi::CursorShape::Arrow : kCursors[handle % 4]);
    return handle;
}

// The picture keeps at least 720 twips each way and fits its column and page; corner handles
// keep its proportions.
ui::Rect LayoutViewWindows::DraggedRect(ui::Point p) const {
    const ui::Rect& grid = model_.GridRect();
    ui::Rect r = dragRect_;
    const double xScale = model_.XScale();
    const double yScale = model_.YScale();
    const int minW = platform::RoundHalfAwayFromZero(kMinimumGridTwips / xScale);
    const int minH = platform::RoundHalfAwayFromZero(kMinimumGridTwips / yScale);
    const double maxW = model_.MaxGridSize().width / xScale;
    const double maxH = model_.MaxGridSize().height / yScale;
    // Each edge is limited against the opposite one, which stays put. With the right edge at 500,
    // a minimum of 48 and a maximum of 400, the left edge keeps within 100 to 452 wherever the
    // pointer goes.
    const int left = std::max(std::min(p.x, r.right - minW), static_cast<int>(r.right - maxW));
    const int right = std::min(std::max(p.x, r.left + minW), static_cast<int>(r.left + maxW));
    const int top = std::max(std::min(p.y, r.bottom - minH), static_cast<int>(r.bottom - maxH));
    const int bottom = std::min(std::max(p.y, r.top + minH), static_cast<int>(r.top + maxH));
    switch (dragHandle_) {
        case 1:
            r.left = left;
            return r;
        case 3:
            r.bottom = bottom;
            return r;
        case 5:
            r.right = right;
            return r;
        case 7:
            r.top = top;
            return r;
        default:
            break;
    }
    // The proportions come from the picture itself and not from the dragged frame, whose rounding
    // would add up over many moves.
    const double aspect = grid.Height() > 0 ? static_cast<double>(grid.Width()) / grid.Height() : 1.0;
    const bool topMoves = dragHandle_ == 0 || dragHandle_ == 6;
    const bool leftMoves = dragHandle_ == 0 || dragHandle_ == 2;
    const double height = topMoves ? r.bottom - top : bottom - r.top;
    // The larger of the two wishes wins, then the limits cut it down. For a 300 by 200 picture
    // pulled to 310 by 220, the height asks for a width of 330; if at most 210 of height is
    // allowed, the result is 315 by 210.
    double w = std::max(aspect * height, static_cast<double>(leftMoves ? r.right - left : right - r.left));
    w = std::min(w, maxW);
    double h = w / aspect;
    if (h > maxH) {
        h = maxH;
        w = aspect * maxH;
    }
    // Only the edges at the dragged corner move; the opposite corner stays where it was.
    if (leftMoves)
        r.left = static_cast<int>(r.right - w);
    else
        r.right = static_cast<int>(r.left + w);
    if (topMoves)
        r.top = static_cast<int>(r.bottom - h);
    else
        r.bottom = static_cast<int>(r.top + h);
    return r;
}

void LayoutViewWindows::OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned) {
    if (!HasFocus()) SetFocus();
    const ui::Point p = ViewPoint(client);
    bool onGrid = false;
    const std::int32_t position = model_.PointToPosition(p, false, &onGrid);
    if (button == gdi::MouseButton::Right) {
        const int g = onGrid ? kPicture : 0;
        // A right click within the selection or at either edge of it keeps the selection for the
        // menu, which opens when the button is released. Elsewhere the click first selects its own
        // place, or the picture.
        if (position < model_.SelectionStart() || model_.SelectionEnd() < position + g) {
            model_.Select(position, position + g);
            RefreshView();
        }
        return;
    }
    leftDown_ = true;
    // Handles are tested before text, so pressing one starts a resize and leaves the picture
    // selected.
    dragHandle_ = HandleHitTest(p);
    if (dragHandle_ != kNoHandle) {
        dragRect_ = model_.GridRect();
        Invalidate();
        return;
    }
    if (onGrid) {
        model_.Select(position, position + kPicture);
    } else {
        const std::int32_t place = model_.EmptyItemNear(position);
        model_.Select(place, place);
    }
    RefreshView();
}

void LayoutViewWindows::OnMouseMove(ui::Point client, unsigned) {
    if (!leftDown_) {
        HandleHitTest(ViewPoint(client));
        return;
    }
    // The pointer is kept in client coordinates because the pages scroll beneath it: at each timer
    // tick a resting pointer then stands for a new point of the view.
    pointer_ = client;
    FollowPointer();
}

// The drag goes on to the point under the pointer, and a pointer outside the window scrolls the
// pages towards it a line at a time, on each move and while it rests there.
void LayoutViewWindows::FollowPointer() {
    const ui::Point p = ViewPoint(pointer_);
    if (dragHandle_ != kNoHandle) {
        dragRect_ = DraggedRect(p);
        Invalidate();
    } else {
        ExtendSelectionTo(p);
    }
    ScrollTowardsPointer();
    // A drag that selected the picture alone shows the sizing cursors over its handles.
    if (dragHandle_ == kNoHandle) HandleHitTest(ViewPoint(pointer_));
}

void LayoutViewWindows::ExtendSelectionTo(ui::Point p) {
    bool onGrid = false;
    std::int32_t position = model_.PointToPosition(p, true, &onGrid);
    // Going forward, the end must pass the picture to include it: from 4 with the picture at 7 the
    // selection ends at 8. Going backward from 9, ending at 7 already covers it.
    if (onGrid && position >= model_.Anchor()) position += kPicture;
    if (position == model_.Active()) return;
    model_.Select(model_.Anchor(), position);
    // The drag's own steps keep the pointer's end in view: centring the caret would jump.
    ShowChange(true);
}

void LayoutViewWindows::ScrollTowardsPointer() {
    const ui::Size view = ViewSize();
    const ui::Size step = LineSteps();
    // Inside the window the answer is 0, left of or above it a step back, and from the far edge on
    // a step forward.
    const auto towards = [](int at, int size, int by) { return at < 0 ? -by : at >= size ? by : 0; };
    const ui::Point by{towards(pointer_.x, view.width, step.width), towards(pointer_.y, view.height, step.height)};
    if (by.x == 0 && by.y == 0) {
        KillTimer(kAutoScrollTimer);
        return;
    }
    const ui::Point from = ScrollPosition();
    ScrollTo({from.x + by.x, from.y + by.y});
    Invalidate();
    // Starting the timer here makes the drag go on while the mouse rests. Coming back inside the
    // window stops it above, and so do releasing the button and Escape.
    SetTimer(kAutoScrollTimer, kAutoScrollMilliseconds);
}

void LayoutViewWindows::OnTimer(int id) {
    if (id != kAutoScrollTimer) return;
    if (leftDown_)
        FollowPointer();
    else
        KillTimer(kAutoScrollTimer);
}

void LayoutViewWindows::OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned) {
    if (button == gdi::MouseButton::Right) {
        ShowContextMenu(&client);
        return;
    }
    leftDown_ = false;
    KillTimer(kAutoScrollTimer);
    // Called only for the cursor. Whether a resize ends here depends on the handle taken at the
    // press, not on what now lies under the pointer.
    HandleHitTest(ViewPoint(client));
    if (dragHandle_ == kNoHandle) return;
    const ui::Rect r = dragRect_;
    EndDrag();
    // The frame is in pixels and the host takes twips: 300 pixels at 15 twips a pixel are stored
    // as 4500. The selection is saved before the size changes, and the layout is redone after it.
    model_.SaveSelection();
    host_.SetLayoutGridSize(model_.Kind(), platform::RoundHalfAwayFromZero(r.Width() * model_.XScale()),
                            platform::RoundHalfAwayFromZero(r.Height() * model_.YScale()));
    model_.ApplyEdit(false, nullptr, nullptr);
    RefreshView();
}

void LayoutViewWindows::EndDrag() {
    // Nothing is sent to the host here, so Escape can use this to drop a resize, while OnMouseUp
    // stores the size itself.
    dragHandle_ = kNoHandle;
    Invalidate();
}

void LayoutViewWindows::OnDoubleClick(ui::Point, unsigned) {
    // The press has already selected the picture, so a selection one position long stands for it
    // and opens the scaling dialog if that is enabled. Otherwise both ends move out to the word's
    // limits.
    if (model_.Anchor() + kPicture == model_.Active()) {
        if (model_.CommandEnabled(layoutcmd::GridScaling)) {
            CmGridScaling();
            RefreshView();
        }
        return;
    }
    model_.Select(model_.WordBoundary(model_.Anchor(), layout::WordStart),
                  model_.WordBoundary(model_.Active(), layout::WordEnd));
    RefreshView();
}

void LayoutViewWindows::Navigate(std::int32_t target, bool extend, bool resetCaretItem) {
    // Without extend, both ends go to the target and the selection collapses there.
    model_.Select(extend ? model_.Anchor() : target, target, resetCaretItem);
    RefreshView();
}

// Left and Right: where several items meet at the caret, the keys first step through them, the
// caret staying put; a step of one position keeps the caret's item unless Shift extends.
void LayoutViewWindows::StepCaret(bool right, bool shift, bool control) {
    const std::int32_t active = model_.Active();
    // The order of the cases matters. A selection first collapses towards the key: from 3 to 7,
    // Right goes to 7 and Left to 3, with no further step. Only a bare caret steps through the
    // items at its place, and only then does it move on, as far as Length() - 1.
    if (model_.SelectionStart() != model_.SelectionEnd() && !shift) {
        Navigate(right ? model_.SelectionEnd() : model_.SelectionStart(), false);
    } else if (control) {
        Navigate(model_.WordBoundary(active, right ? layout::NextWord : layout::PreviousWord), shift);
    } else if (!shift && model_.CycleCaretItem(right)) {
        // The target is the present position, and the caret item must not be reset, or the item
        // just stepped to would be lost.
        Navigate(active, false, false);
    } else if (right ? active + 1 < model_.Length() : active > 0) {
        Navigate(right ? active + 1 : active - 1, shift, shift);
    }
}

bool LayoutViewWindows::PreProcessKey(int key, unsigned) {
    // The Tab key types a tab and keeps the focus in the layout; taken before it is a key-down, it
    // types no second tab as a character.
    if (key != ui::KeyTab) return false;
    model_.TypeCharacter('\t', false);
    RefreshView();
    return true;
}

bool LayoutViewWindows::OnKeyDown(int key, unsigned keyState) {
    const bool shift = Held(keyState, ui::ShiftHeld);
    const bool control = Held(keyState, ui::ControlHeld);
    const std::int32_t active = model_.Active();
    const std::int32_t length = model_.Length();
    switch (key) {
        case ui::KeyF1:
            ui::Help::Instance().Show(this, kLayoutViewHelpTopic);
            return true;
        case ui::KeyBack:
        case ui::KeyDelete:
            model_.DeleteKey(key == ui::KeyDelete);
            RefreshView();
            return true;
        case ui::KeyLeft:
        case ui::KeyRight:
            StepCaret(key == ui::KeyRight, shift, control);
            return true;
        case ui::KeyUp:
        case ui::KeyDown:
            Navigate(model_.LineStepTarget(key == ui::KeyDown), shift);
            return true;
        case ui::KeyPageUp:
        case ui::KeyPageDown: {
            const layout::CaretBox caret = model_.CaretRect(active);
            const int shiftBy = key == ui::KeyPageDown ? ViewSize().height : -ViewSize().height;
            // The target is the caret's mid-height moved by one window height, at the same x.
            std::int32_t b = model_.PointToPosition({caret.x, (caret.top + caret.bottom) / 2 + shiftBy}, false);
            // If that finds the same position, as can happen near either end, the caret still
            // moves by one, kept between 0 and length - 1.
            if (b == active) b = key == ui::KeyPageDown ? std::min(b + 1, length - 1) : std::max(b - 1, 0);
            Navigate(b, shift);
            return true;
        }
        case ui::KeyHome:
        case ui::KeyEnd: {
            const layout::LineIndex* line = layout::FindLine(model_.Pages(), active);
            // The ends of the document serve for Ctrl, and also when the caret's line cannot be
            // found.
            std::int32_t b = key == ui::KeyHome ? 0 : std::max(0, length - 1);
            if (!control && line != nullptr) b = key == ui::KeyHome ? line->startPos : line->endPos;
            Navigate(b, shift);
            return true;
        }
        case ui::KeyReturn:
            // With Ctrl or Alt, Enter is one of the frame's accelerators (properties, lookups), left
            // to the view only while its command is disabled.
            if (control || Held(keyState, ui::AltHeld)) return false;
            model_.InsertText("\r\n", layout::labels::InsertParagraph);
            RefreshView();
            return true;
        case ui::KeyEscape:
            // A resize is given up without storing a size. With leftDown_ cleared, later moves
            // only set the cursor, although the button may still be down.
            if (dragHandle_ != kNoHandle) EndDrag();
            leftDown_ = false;
            KillTimer(kAutoScrollTimer);
            return true;
        case ui::KeyInsert:
            overwrite_ = !overwrite_;
            // The flag is held twice, here for the status bar and in the model for typing, and
            // both must change together.
            model_.SetOverwrite(overwrite_);
            host_.ShowLayoutStatus(model_.Status(), overwrite_);
            return true;
        case ui::KeyApps:
            ShowContextMenu(nullptr);
            return true;
        default:
            return false;
    }
}

void LayoutViewWindows::OnChar(char character, unsigned keyState) {
    // As a signed char, a letter from 0x80 up would be negative and be dropped as a control
    // character. Enter and Backspace, below 0x20, have already been dealt with as key-downs.
    const auto code = static_cast<unsigned char>(character);
    if (Held(keyState, ui::ControlHeld) || (code < 0x20 && character != '\t')) return;
    model_.TypeCharacter(character, model_.Source().GetIntSetting(SmartQuotes) != 0);
    RefreshView();
}

void LayoutViewWindows::ShowContextMenu(const ui::Point* client) {
    ui::Point point;
    if (client != nullptr) {
        point = *client;
    } else {
        // Opened from the keyboard, the menu appears at the selection's end. That box is in view
        // coordinates, so the scroll is taken off before the change to screen coordinates.
        const layout::CaretBox caret = model_.CaretRect(model_.SelectionEnd());
        const ui::Point scroll = ScrollPosition();
        point = {caret.x - scroll.x, caret.top - scroll.y};
    }
    host_.ShowLayoutContextMenu(model_.ContextMenuId(), ClientToScreen(point));
}

void LayoutViewWindows::CopyToClipboard(bool cut) {
    std::string rtf = model_.SelectionRtf();
    std::string text = model_.SelectionText();
    // The first grid character becomes the grid itself; any other has nothing to show.
    const auto placeGrid = [&](std::string& copied, bool textArt) {
        const std::size_t at = copied.find(Grid::kGridCharacter);
        if (at == std::string::npos) return;
        const std::string grid = host_.CopiedGrid(model_.Kind(), textArt);
        // All grid characters go before the grid is inserted, so its own content is not searched.
        // The index stays right because it was the first of them: with grid characters after "ab"
        // and "cd", the grid lands between the two.
        std::erase(copied, Grid::kGridCharacter);
        copied.insert(at, grid);
    };
    placeGrid(rtf, false);
    placeGrid(text, true);
    ui::SetClipboardRichText(text, rtf);
    // Cutting comes last, when both forms have been read from the selection.
    if (cut) model_.CutSelection();
}

void LayoutViewWindows::PasteFromClipboard() {
    const std::optional<std::string> rtf = ui::ClipboardRtf();
    // Rich text takes precedence: when the clipboard has it, the plain text is passed as empty, so
    // the model receives one form only.
    model_.Paste(rtf.value_or(std::string()), rtf ? std::string() : ui::ClipboardText());
}

bool LayoutViewWindows::OnCommand(int id) {
    // Cases that break go on to the refresh at the end. Those that return at once either refresh
    // for themselves after a change or only call the host.
    switch (id) {
        case layoutcmd::Copy:
        case layoutcmd::Cut:
            if (model_.SelectionStart() < model_.SelectionEnd()) CopyToClipboard(id == layoutcmd::Cut);
            break;
        case layoutcmd::Paste:
            PasteFromClipboard();
            break;
        case layoutcmd::Properties:
            host_.ShowLayoutViewProperties();
            return true;
        case layoutcmd::FieldProperties:
            if (const int field = CaretFieldIndex(); field >= 0) host_.ShowFieldWindow(field, true);
            return true;
        case layoutcmd::GridScaling:
            if (model_.CommandEnabled(id)) CmGridScaling();
            break;
        case layoutcmd::Paragraph:
            CmParagraph();
            return true;
        case layoutcmd::AnyCharacter:
            CmAnyCharacter();
            return true;
        case layoutcmd::Font:
            CmFont();
            return true;
        case layoutcmd::WordSearch:
            host_.ShowWordSearch();
            return true;
        case layoutcmd::ClueWorkshop:
            host_.ShowClueWorkshop();
            return true;
        case layoutcmd::Lookup:
        case layoutcmd::LookupNewWindow:
        case layoutcmd::DefaultExternalLookup:
            CmLookup(id);
            return true;
        default:
            if (id >= layoutcmd::FirstExternalLookup && id <= layoutcmd::LastExternalLookup) {
                CmLookup(id);
                return true;
            }
            // A command that is disabled, or that the model does not take, goes on to the base
            // window.
            if (!model_.CommandEnabled(id) || !model_.Command(id)) return ui::Window::OnCommand(id);
    }
    RefreshView();
    return true;
}

void LayoutViewWindows::OnCommandState(ui::CommandState& state) {
    // Paste depends on the clipboard, which the model knows nothing of, so it is answered here.
    if (state.id == layoutcmd::Paste) {
        state.enabled = ui::ClipboardHasText() || ui::ClipboardRtf().has_value();
        return;
    }
    bool checked = state.checked.value_or(false);
    state.enabled = model_.CommandEnabled(state.id, &checked);
    state.checked = checked;
}

// The user fields stand at the popup's top, before its first separator.
void LayoutViewWindows::FillInsertFieldMenu(ui::Menu& menu) const {
    int j = 0;
    for (; j <= layoutcmd::LastUserField - layoutcmd::FirstUserField; ++j) {
        const std::string name = model_.UserFieldName(j);
        if (name.empty()) break;
        const int id = layoutcmd::FirstUserField + j;
        // An entry already at j is replaced; at the separator the new name is inserted before it
        // and pushes it down. With one old entry and the names A, B and C, the menu becomes A, B,
        // C, separator.
        if (j < menu.ItemCount() && !menu.IsSeparatorAt(j)) menu.DeleteAt(j);
        menu.InsertBefore(j, id, name);
        menu.Enable(id, model_.CommandEnabled(id));
    }
    // Field entries left from a longer list are removed. Going from the bottom up, a deletion does
    // not shift the positions still to be visited.
    for (int position = menu.ItemCount() - 1; position >= j; --position) {
        const int id = menu.IdAt(position);
        if (id >= layoutcmd::FirstUserField && id <= layoutcmd::LastUserField) menu.DeleteAt(position);
    }
}
