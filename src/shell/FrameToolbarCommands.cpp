// The main frame's toolbars: making them where they were stored, storing them, and their lines.
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "gridedit/GridCommandTexts.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/SymmetryGlyphs.h"
#include "layout/LayoutCommandTexts.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutViewWindows.h"
#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/ToolBar.h"
#include "richtext/CharFormat.h"
#include "shell/FrameMenus.h"
#include "shell/FrameToolbars.h"
#include "shell/LorivaneFrameWindow.h"

namespace {

using frametoolbars::ToolbarCount;

// These numbers are stored and cast to and from ui::ToolBarArea, so the two have to agree; kTop to
// kRight is also the range that ArrangeToolbars walks, which leaves floating toolbars alone.
constexpr int kFloating = 0;
constexpr int kTop = 1;
constexpr int kBottom = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;
constexpr int kFontNameWidth = 200;
constexpr int kFontSizeWidth = 50;
constexpr int kFontSizeLimit = 5;
// No toolbar excepted from an edge's lines.
constexpr int kNoToolbar = -1;

// The stored edge: any value outside 0 to 4 reads as the top.
int StoredLocation(const Persist& root, int n, bool grid) {
    int location = kTop;
    if (!root.ReadDword(frametoolbars::LocationValue(n, grid), location) || location < kFloating || location > kRight)
        location = kTop;
    return location;
}

// A value that was never stored gives a default placement, so a caller that needs a real extent
// has to test the width and height, as DockAtStoredPlace does.
WindowPlacement StoredRect(const Persist& root, int n, bool grid) {
    std::string text;
    if (!root.ReadString(frametoolbars::CoordinatesValue(n, grid), text)) return {};
    return ParsePlacement(text);
}

// Its position from its edge inwards.
int CoordinateOf(int location, const WindowPlacement& rect) {
    // Results compare only within one edge. At the bottom a stored top of 900 gives -900 and one
    // of 870 gives -870, so the bar nearer the edge sorts first.
    switch (location) {
        case kTop:
            return rect.top;
        case kBottom:
            return -rect.top;
        case kLeft:
            return rect.left;
        case kRight:
            return -rect.left;
        default:
            return 0;
    }
}

// A rectangle's near side, measured from its edge inwards.
int Inward(int location, const ui::Rect& rect) {
    // At the bottom and right the near side is the far coordinate, negated so that values still
    // grow inwards: a bottom bar whose rectangle ends at 930 gives -930, and the one above it,
    // ending at 900, gives -900.
    switch (location) {
        case kTop:
            return rect.top;
        case kBottom:
            return -rect.bottom;
        case kLeft:
            return rect.left;
        default:
            return -rect.right;
    }
}

// On these two edges a line runs from left to right and lines stack vertically; on the other two
// it is the reverse.
bool Across(int location) { return location == kTop || location == kBottom; }

// Its position along its edge.
int AlongOf(int location, const ui::Rect& rect) { return Across(location) ? rect.left : rect.top; }

// With the stored numbers as a rectangle, Inward and AlongOf measure a stored place just as they
// measure a toolbar on screen.
ui::Rect PlaceOf(const WindowPlacement& stored) {
    return ui::Rect::FromSize(stored.left, stored.top, stored.width, stored.height);
}

int LengthOf(int location, ui::Size size) { return Across(location) ? size.width : size.height; }

// A floating toolbar's window, cut to the work area it lies on; none when it lies on no screen.
std::optional<ui::Rect> FloatingRect(const WindowPlacement& stored) {
    const platform::ScreenArea window{stored.left, stored.top, stored.width, stored.height};
    // ShowToolbar answers the empty result by docking the toolbar at the top.
    if (!platform::IsPlacementOnMonitor(window)) return std::nullopt;
    const platform::ScreenArea area = platform::NearestWorkArea(window);
    // Only the size is cut, and the corner stays as stored: a width of 2000 on a work area of 1920
    // becomes 1920.
    return ui::Rect::FromSize(stored.left, stored.top, std::min(stored.width, area.width),
                              std::min(stored.height, area.height));
}

// The font list's entry for a face: its name in any case, alone or followed by " (", with the
// face's character set; -1 when none has it.
int FontNameEntry(const ui::ToolBar& formatting, const std::string& face, int charSet) {
    // ShowCaretFont passes an empty face when the format at the caret sets none.
    if (face.empty()) return -1;
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // The casts matter because std::tolower is undefined for a negative char, which
                   // letters outside ASCII can be.
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    const std::vector<std::string> entries = formatting.ComboItems(frametoolbars::FontNameCombo);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        if (entry.size() < face.size() || !sameLetters(entry.substr(0, face.size()), face)) continue;
        const std::string_view rest = entry.substr(face.size());
        const int index = static_cast<int>(i);
        // What follows the name decides: "Arial" matches "Arial" and "Arial (Greek)" but not
        // "Arial Black". The character set is compared with the entry's item data, which
        // BuildToolbar sets to 0 for each family.
        if ((rest.empty() || rest.starts_with(" (")) &&
            formatting.ComboItemData(frametoolbars::FontNameCombo, index) == charSet)
            return index;
    }
    return -1;
}

}  // namespace

// The view mode's number is a bit position in the toolbar's mask: mode 3 gives 8, which is in the
// masks 0xF and 0x8 but not in 0x7.
bool LorivaneFrameWindow::IsToolbarOfViewMode(int n) const {
    return (frametoolbars::Table()[static_cast<std::size_t>(n)].viewModes & (1u << viewMode_)) != 0;
}

// Works in two passes: the stored places are read and sorted first, then the toolbars are docked
// one by one in that order. Toolbars that already exist are passed over, so a second call only
// adds the missing ones of the present view mode.
void LorivaneFrameWindow::CreateToolbars() {
    const bool grid = viewMode_ == shellcmd::GridMode;
    std::array<std::optional<frametoolbars::Pending>, ToolbarCount> pending;
    {
        // The block ends this reading before ShowToolbar opens the settings for itself.
        const Persist root(Persist::kRead);
        for (int n = 0; n < ToolbarCount; ++n) {
            if (Toolbar(n) != nullptr || !IsToolbarOfViewMode(n)) continue;
            const int location = StoredLocation(root, n, grid);
            const WindowPlacement stored = StoredRect(root, n, grid);
            pending.at(static_cast<std::size_t>(n)) =
                frametoolbars::Pending{location, CoordinateOf(location, stored), AlongOf(location, PlaceOf(stored))};
        }
    }
    // With no last position on an edge, its first toolbar does not ask for a new line. The wraps
    // go too, as they describe the lines of an earlier arrangement.
    lastLine_ = {};
    wraps_ = frametoolbars::NoWraps;
    // The order is essential: ShowToolbar compares each toolbar only with the one docked just
    // before it on the same edge.
    for (const int n : frametoolbars::CreationOrder(pending)) ShowToolbar(ToolbarAction::ShowAsStored, n);
    // Cleared again so that a later ShowAsStored does not measure itself against these positions.
    lastLine_ = {};
    ArrangeToolbars();
}

// Store only writes and returns. The other two actions first decide whether the toolbar is to be
// shown, then hide it, float it or dock it; Toggle fits it among the toolbars now on screen, while
// ShowAsStored relies on the sequence set by CreateToolbars.
void LorivaneFrameWindow::ShowToolbar(ToolbarAction action, int n) {
    const bool grid = viewMode_ == shellcmd::GridMode;
    ui::ToolBar* toolbar = Toolbar(n);
    if (action == ToolbarAction::Store) {
        if (toolbar == nullptr) return;
        Persist root(Persist::kWrite);
        root.WriteDword(frametoolbars::ShownValue(n), toolbar->IsShown() ? 1 : 0);
        // A hidden toolbar records only that it is hidden, so the place written while it was last
        // on screen survives.
        if (!toolbar->IsShown()) return;
        const ui::Rect rect = toolbar->ScreenRect();
        // The place is kept apart for the grid and the layouts, whereas the shown flag above is
        // shared by both.
        root.WriteDword(frametoolbars::LocationValue(n, grid), static_cast<int>(toolbar->Area()));
        root.WriteString(frametoolbars::CoordinatesValue(n, grid),
                         FormatPlacement(WindowPlacement{0, rect.left, rect.top, rect.Width(), rect.Height()}));
        return;
    }
    const Persist root(Persist::kRead);
    bool show = true;
    if (action == ToolbarAction::Toggle) {
        // A toolbar not yet made counts as hidden, so toggling it makes and shows it.
        show = toolbar == nullptr || !toolbar->IsShown();
    } else {
        int shown = 1;
        // With nothing stored, the toolbar is shown.
        show = !root.ReadDword(frametoolbars::ShownValue(n), shown) || shown != 0;
    }
    if (!show) {
        if (toolbar == nullptr) return;
        // Its place is kept for when it is shown again.
        if (action == ToolbarAction::Toggle) ShowToolbar(ToolbarAction::Store, n);
        // The object is hidden, not destroyed, so the next Toggle can find it in its area and
        // simply show it.
        toolbar->Hide();
        ArrangeToolbars();
        return;
    }
    int location = StoredLocation(root, n, grid);
    const WindowPlacement stored = StoredRect(root, n, grid);
    const std::optional<ui::Rect> floating = location == kFloating ? FloatingRect(stored) : std::nullopt;
    if (location == kFloating && !floating) location = kTop;
    // Hidden in place, it goes back into its line.
    const bool hiddenInPlace = toolbar != nullptr && toolbar->Area() == static_cast<ui::ToolBarArea>(location);
    // For a toolbar made here the local pointer stays null, which is why the lines below ask
    // Toolbar(n) again.
    if (toolbar == nullptr) BuildToolbar(n);
    // It is about to take a new place; an old wrap record could make FitLines pull its line back
    // onto the one before.
    wraps_.at(static_cast<std::size_t>(n)) = frametoolbars::NoWrap;
    if (floating) {
        Toolbar(n)->Float(*floating);
        return;
    }
    if (action == ToolbarAction::Toggle) {
        if (hiddenInPlace)
            Toolbar(n)->Show();
        else
            DockAtStoredPlace(n, location, stored);
        ArrangeToolbars();
        return;
    }
    // A toolbar whose stored position differs from the one before it on that edge starts a line.
    const int coordinate = CoordinateOf(location, stored);
    std::optional<int>& last = lastLine_.at(static_cast<std::size_t>(location));
    // Stored positions of 60, 60 and 90 on one edge give two lines: the first has nothing to
    // compare with, the second matches and the third differs.
    Toolbar(n)->Dock(static_cast<ui::ToolBarArea>(location), last.has_value() && *last != coordinate);
    last = coordinate;
}

// BuildToolbar sets this as the closing callback; it stores the shown flag and, if the toolbar
// still shows, its place.
void LorivaneFrameWindow::ToolbarClosed(int n) { ShowToolbar(ToolbarAction::Store, n); }

// It joins the line its stored place lies on, before the toolbars that start at or after that
// place, or starts a line of its own there.
void LorivaneFrameWindow::DockAtStoredPlace(int n, int location, const WindowPlacement& stored) {
    // The toolbar must exist already; ShowToolbar builds it before coming here.
    ui::ToolBar& toolbar = *Toolbar(n);
    const auto area = static_cast<ui::ToolBarArea>(location);
    const frametoolbars::BarLines current = EdgeLines(location, n);
    // With no other toolbar on the edge, or no stored extent, there is nothing to compare.
    if (current.empty() || stored.width <= 0 || stored.height <= 0) {
        toolbar.Dock(area, false);
        return;
    }
    std::vector<frametoolbars::LineSpan> spans;
    for (const std::vector<int>& line : current) {
        // The front toolbar speaks for the line, since EdgeLines groups toolbars with the same
        // near side; the thickness becomes that of the thickest one.
        frametoolbars::LineSpan span{Inward(location, Toolbar(line.front())->ScreenRect()), 0};
        for (const int m : line) {
            const ui::Rect r = Toolbar(m)->ScreenRect();
            span.thickness = std::max(span.thickness, Across(location) ? r.Height() : r.Width());
        }
        spans.push_back(span);
    }
    const ui::Rect place = PlaceOf(stored);
    const frametoolbars::LinePlace at =
        frametoolbars::PlaceOnLines(spans, Inward(location, place), Across(location) ? place.Height() : place.Width());
    frametoolbars::BarLines lines = current;
    if (at.newLine) {
        // The line index may equal the number of lines, which appends the new line at the end.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.line), std::vector<int>{n});
    } else {
        std::vector<int>& line = lines.at(at.line);
        // A tie goes to the returning toolbar: with others at 0 and 300 and a stored place at 300,
        // it goes between them.
        const auto before = std::find_if(line.begin(), line.end(), [&](int m) {
            return AlongOf(location, Toolbar(m)->ScreenRect()) >= AlongOf(location, place);
        });
        line.insert(before, n);
    }
    DockInLines(location, lines, current);
}

// Rebuilds the lines from where the toolbars stand on screen, so no separate record has to be kept
// in step. Hidden toolbars and the excepted one are left out, and no returned line is empty.
frametoolbars::BarLines LorivaneFrameWindow::EdgeLines(int location, int except) const {
    std::vector<std::pair<std::pair<int, int>, int>> keyed;
    for (int n = 0; n < ToolbarCount; ++n) {
        const ui::ToolBar* toolbar = Toolbar(n);
        if (n == except || toolbar == nullptr || !toolbar->IsShown() || static_cast<int>(toolbar->Area()) != location)
            continue;
        const ui::Rect r = toolbar->ScreenRect();
        keyed.push_back({{Inward(location, r), AlongOf(location, r)}, n});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    frametoolbars::BarLines lines;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // After sorting, a line ends where the near side changes: the keys (0,0), (0,200) and
        // (30,0) give a line of two and a line of one.
        if (i == 0 || keyed[i].first.first != keyed[i - 1].first.first) lines.emplace_back();
        lines.back().push_back(keyed[i].second);
    }
    return lines;
}

void LorivaneFrameWindow::DockInLines(int location, const frametoolbars::BarLines& lines,
                                      const frametoolbars::BarLines& current) {
    // Equal lines move nothing, so a resize that changes no line docks no toolbar again.
    if (lines == current) return;
    // This toolbar is the anchor: it stays put if it is still to come first, otherwise the new
    // first one is docked before it and the rest follow in a chain.
    ui::ToolBar* first = current.empty() ? nullptr : Toolbar(current.front().front());
    ui::ToolBar* previous = nullptr;
    for (const std::vector<int>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            ui::ToolBar* toolbar = Toolbar(line[i]);
            // The flag starts a new line. Going from {{0,1}} to {{3,0},{1}}, toolbar 3 is docked
            // before 0, then 0 after 3 on the same line, then 1 after 0 on a new line.
            if (previous != nullptr)
                toolbar->DockAfter(*previous, i == 0);
            else if (first == nullptr)
                toolbar->Dock(static_cast<ui::ToolBarArea>(location), false);
            else if (toolbar != first)
                toolbar->DockBefore(*first);
            previous = toolbar;
        }
    }
}

void LorivaneFrameWindow::BuildToolbar(int n) {
    gridedit::RegisterSymmetryGlyphs();
    gridedit::RegisterPatternGlyphs();
    const frametoolbars::Toolbar& row = frametoolbars::Table()[static_cast<std::size_t>(n)];
    auto toolbar = std::make_unique<ui::ToolBar>(*this, row.caption);
    // The formatting toolbar is known only by being last in the table, here and wherever
    // Toolbar(ToolbarCount - 1) is used.
    const bool formatting = n == ToolbarCount - 1;
    if (formatting) {
        toolbar->AddCombo(frametoolbars::FontNameCombo, kFontNameWidth, false, 0);
        toolbar->AddCombo(frametoolbars::FontSizeCombo, kFontSizeWidth, true, kFontSizeLimit);
    }
    for (const frametoolbars::Item& item : row.items) {
        // An id of 0 marks a separator, so no command may have it.
        if (item.id == 0) {
            toolbar->AddSeparator();
            continue;
        }
        toolbar->AddButton(item.id, item.kind, frametoolbars::IconName(item.id), ToolTipText(item.id));
    }
    if (formatting) {
        for (const int size : frametoolbars::FontSizes())
            toolbar->AddComboItem(frametoolbars::FontSizeCombo, std::to_string(size), size);
        for (const std::string& family : ui::ScalableFontFamilies())
            toolbar->AddComboItem(frametoolbars::FontNameCombo, family, 0);
    }
    // The callback holds the frame and the number, not the toolbar's address.
    toolbar->OnUserClosing([this, n] { ToolbarClosed(n); });
    toolbars_.at(static_cast<std::size_t>(n)) = std::move(toolbar);
}

// The frame's commands have their texts with the frame, the views' with the views: the view shown
// answers first for an id both views have.
std::string LorivaneFrameWindow::CommandText(int id) const {
    if (std::string text = CommandString(id); !text.empty()) return text;
    if (id >= shellcmd::RecentFirst && id <= shellcmd::RecentLast) return "Open this recently used crossword";
    if (InLayoutMode()) {
        // An id the layouts have no text for falls through to the grid's texts.
        if (std::string text = layoutcmd::CommandText(id); !text.empty()) return text;
    }
    return gridcmd::CommandText(id);
}

// Each slot has to end up empty, because CreateToolbars skips any toolbar that still exists.
void LorivaneFrameWindow::DestroyToolbars() {
    for (int n = 0; n < ToolbarCount; ++n) {
        if (Toolbar(n) == nullptr) continue;
        ShowToolbar(ToolbarAction::Store, n);
        toolbars_.at(static_cast<std::size_t>(n)).reset();
    }
}

// A new colour scheme: the toolbars are taken down and made again, each stored first so that it
// comes back where it was and as it was shown, with nothing drawn for them left in the old colours.
void LorivaneFrameWindow::OnSystemColoursChanged() {
    DestroyToolbars();
    CreateToolbars();
    // The font boxes have just been made again and hold no choice until this fills them.
    ShowCaretFont();
}

// Reads the lines of each edge, lets FitLines break or rejoin them for the edge's present length,
// and docks again only where the result differs.
void LorivaneFrameWindow::ArrangeToolbars() {
    for (int location = kTop; location <= kRight; ++location) {
        const frametoolbars::BarLines lines = EdgeLines(location, kNoToolbar);
        if (lines.empty()) continue;
        std::array<int, ToolbarCount> lengths{};
        for (int n = 0; n < ToolbarCount; ++n)
            if (Toolbar(n) != nullptr)
                lengths.at(static_cast<std::size_t>(n)) = LengthOf(location, Toolbar(n)->PreferredSize());
        // Any toolbar on the edge could be asked; the front one surely exists because the lines
        // are not empty.
        const int edge = Toolbar(lines.front().front())->EdgeLength();
        DockInLines(location, frametoolbars::FitLines(lines, lengths, edge, wraps_), lines);
    }
}

void LorivaneFrameWindow::OnSize(ui::Size client) {
    // The base class handles the new size first, so the arranging works from what it leaves.
    ui::DecoratedFrame::OnSize(client);
    ArrangeToolbars();
}

bool LorivaneFrameWindow::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId != frametoolbars::FontNameCombo && controlId != frametoolbars::FontSizeCombo)
        return DecoratedFrame::OnNotify(controlId, what, data);
    switch (what) {
        case ui::Notification::KeyDown:
            return FontBoxKey(controlId, data.key);
        case ui::Notification::ListClosed:
            FocusLayoutView();
            return true;
        default:
            return FontBoxChanged(controlId, what, data);
    }
}

// Enter goes back to the layout, and leaving the box applies what was typed. Escape goes back
// without applying: the size box is emptied, which applies nothing as it is left and then shows
// the caret's size again, and the name box shows the caret's font. Tab stays in the box.
bool LorivaneFrameWindow::FontBoxKey(int id, int key) {
    switch (key) {
        case ui::KeyReturn:
            FocusLayoutView();
            return true;
        case ui::KeyEscape:
            // This has to come before the emptying, as it fills the size box too; in the other
            // order the size would be back and would be entered when the box loses the focus.
            ShowCaretFont();
            if (id == frametoolbars::FontSizeCombo) Toolbar(ToolbarCount - 1)->SetComboText(id, "");
            FocusLayoutView();
            return true;
        case ui::KeyTab:
            return true;
        default:
            return false;
    }
}

void LorivaneFrameWindow::FocusLayoutView() {
    // Outside the layout mode the view pointer is not touched.
    if (InLayoutMode()) layoutView_->SetFocus();
}

bool LorivaneFrameWindow::FontBoxChanged(int id, ui::Notification what, const ui::NotifyData& data) {
    ui::ToolBar* formatting = Toolbar(ToolbarCount - 1);
    if (!InLayoutMode() || formatting == nullptr) return false;
    layout::LayoutModel& model = layoutView_->Model();
    if (id == frametoolbars::FontNameCombo && what == ui::Notification::SelectionChanged) {
        model.FontNameChosen(data.text, formatting->ComboItemData(id, data.index));
    } else if (id == frametoolbars::FontSizeCombo &&
               (what == ui::Notification::SelectionChanged || what == ui::Notification::FocusLost)) {
        model.FontSizeEntered(data.text);
    } else {
        return false;
    }
    layoutView_->RefreshView();
    // Shows what the model made of the entry, which need not be the text that was typed.
    ShowCaretFont();
    // The typing goes on in the layout.
    FocusLayoutView();
    return true;
}

void LorivaneFrameWindow::ShowCaretFont() {
    ui::ToolBar* formatting = Toolbar(ToolbarCount - 1);
    if (!InLayoutMode() || formatting == nullptr) return;
    constexpr int kTwipsPerHalfPoint = 10;
    const CharFormat& format = layoutView_->Model().TypingFormat();
    std::string size;
    if ((format.Mask & CFM_SIZE) != 0) {
        // Heights are in twips, ten to a half point, rounded to the nearest half: 240 gives 24 and
        // "12", and 245 gives 25 and "12.5".
        const int halfPoints = (format.Height + kTwipsPerHalfPoint / 2) / kTwipsPerHalfPoint;
        size = std::to_string(halfPoints / 2) + (halfPoints % 2 != 0 ? ".5" : "");
    }
    formatting->SetComboText(frametoolbars::FontSizeCombo, size);
    const std::string face = (format.Mask & CFM_FACE) != 0 ? format.FaceName : "";
    const int entry = FontNameEntry(*formatting, face, format.CharSet);
    // A font missing from the list is still shown, as plain text.
    if (entry >= 0) {
        formatting->SelectComboItem(frametoolbars::FontNameCombo, entry);
    } else {
        formatting->SetComboText(frametoolbars::FontNameCombo, face);
    }
}
