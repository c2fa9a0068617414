/*
 * Puts the filler's candidates into a virtual list and returns one decision for each call of Run.
 * Run stores the frame in frame_, fills the list and pumps messages until a handler sets
 * stepResult_, then commits or clears the word in the frame and translates the result into a step
 * code. A chosen row and a typed word both end in WordChanged, which previews the word in the grid
 * and decides which buttons are enabled. Column order, sort directions and filters live in the
 * shared InteractiveFillingOptions, and changes to them take effect through Refresh. Outside a
 * stop frame_ is null, so handlers that can run then have to test it.
 */
#include "gridedit/RunningPropertiesViewWindows.h"

// The Interactive Filling window: the candidates of the slot where the filler stopped, with
// preview, typing, killing and choosing, in a loop of its own that hands the decision back to the
// filler while the rest of the program waits.

#include <algorithm>
#include <cstdio>

#include "dictionary/KillList.h"
#include "document/Grid.h"
#include "fill/InteractiveFillingFrame.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/InteractiveFillingPropertiesViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using R = RunningPropertiesViewWindows;

constexpr const char* kDefaultFont = "0,0,0,-11,0,0,0,400,0,0,0,0,3,2,1,34,Tahoma";
constexpr int kDefaultColumnWidth = 56;  // dialog units
constexpr int kNarrowestShare = 20;      // a stored width at most this share of the default is no width

// The titles' string ids, by column kind.
constexpr int kColumnTitles[R::kColumnSlots] = {9090, 9100, 11350, 13480, 9130, 9110, 9120};

// Rectangles hold left, top, right and bottom edges, not sizes: the Next button at {196, 8, 245,
// 22} is 49 wide and 14 high. Controls with the id -1 are plain captions that no code addresses.
ui::DialogTemplate RunningTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        3610,
        "Interactive Filling",
        Rect{0, 0, 255, 240},
        {},
        true,
        {
            {ControlKind::GroupBox, R::kFrame, "", Rect{4, 2, 251, 212}},
            {ControlKind::Static, -1, "Status:", Rect{10, 12, 48, 22}},
            {ControlKind::Static, R::kStatus, "", Rect{50, 12, 190, 22}},
            {ControlKind::Static, -1, "Current:", Rect{10, 26, 48, 36}},
            {ControlKind::Static, R::kCurrent, "", Rect{50, 26, 104, 36}},
            {ControlKind::Static, R::kNextCaption, "Next:", Rect{106, 26, 134, 36}},
            {ControlKind::Static, R::kNextLight, "", Rect{136, 26, 190, 36}},
            {ControlKind::PushButton, R::kNext, "&Next", Rect{196, 8, 245, 22}},
            {ControlKind::PushButton, R::kBack, "&Back", Rect{196, 24, 245, 38}},
            {ControlKind::ListView, R::kList, "", Rect{10, 42, 245, 160}, ui::StyleEnterDoubleClicks},
            {ControlKind::GroupBox, R::kWordGroup, "&Selected word", Rect{10, 164, 245, 208}},
            {ControlKind::Edit, R::kWord, "", Rect{16, 175, 239, 187}},
            {ControlKind::PushButton, R::kLookup, "&Lookup", Rect{16, 190, 66, 204}},
            {ControlKind::PushButton, R::kKill, "&Kill", Rect{189, 190, 239, 204}},
            {ControlKind::PushButton, R::kSetup, "Set&up...", Rect{4, 220, 54, 234}},
            {ControlKind::PushButton, R::kContinue, "&Continue", Rect{95, 220, 145, 234}},
            {ControlKind::PushButton, R::kAbandon, "&Abandon", Rect{148, 220, 198, 234}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{201, 220, 251, 234}},
        }};
}

const ui::TemplateRegistration kRunningTemplateRegistration(RunningTemplate);

ui::AcceleratorTable RunningAccelerators() {
    return {
        {'C', ui::ControlHeld, R::kCopy},
        // Ctrl+K kills the word typed in the box as well, while Kill is enabled.
        {'K', ui::ControlHeld, R::kKillCommand, R::kWord},
        {ui::KeyReturn, ui::ControlHeld, R::kLookupCommand},
        {ui::KeyReturn, ui::ControlHeld | ui::ShiftHeld, R::kLookupNewWindow},
        {ui::KeyReturn, ui::ControlHeld | ui::AltHeld, 12710},
    };
}

std::vector<ui::MenuTemplate> RowMenu() {
    // External Lookup has no command of its own. ShowContextMenu finds its submenu with SubMenuAt
    // and hands it to the view's FillLookupMenu before the menu is shown.
    return {{"&Accept\tEnter", R::kAccept},
            {"&Lookup...\tCtrl+Enter", R::kLookupCommand},
            {"Lookup in &New Window...\tShift+Ctrl+Enter", R::kLookupNewWindow},
            {"&External Lookup", 0, {{}, {"&Setup...", R::kExternalLookupSetup}}},
            {"&Copy\tCtrl+C", R::kCopy},
            {"&Kill\tCtrl+K", R::kKillCommand}};
}

std::vector<ui::MenuTemplate> HeaderMenu() {
    // These four commands carry no column, so ShowContextMenu must store the clicked one in
    // headerColumn_ before it tracks this menu.
    return {{"D&emote", R::kDemote},
            {"&Promote", R::kPromote},
            {"&Ascending Sort", R::kAscending},
            {"&Descending Sort", R::kDescending}};
}

// The format must take exactly one double. A result longer than 63 characters is cut off, not
// overflowed.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

InteractiveFillingOptions& Options() { return InteractiveFillingOptions::Current(); }

}  // namespace

RunningPropertiesViewWindows::RunningPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid)
    : PropertiesViewWindows("Running", parent, view, RunningTemplate(), true, false), view_(view), grid_(grid) {}

RunningPropertiesViewWindows::~RunningPropertiesViewWindows() {
    // WriteSettings reads the column widths from the list control, so it can run only while the
    // window still exists.
    if (HasWindow() && IsCreated()) WriteSettings();
}

// ---- Settings ----

void RunningPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    SetAccelerators(RunningAccelerators());
    // The settings come first: the font, the number of columns and the column titles set up below
    // are all taken from what ReadSettings stores.
    ReadSettings();
    font_.ApplyTo(Item(kList));
    SetColumnCount(Options().shownColumns);
    Item(kLookup).Enable(false);
}

// Restores the font, the column slots and the filters. A slot's index is its position in the list,
// its kind says which data it shows, and each kind must occupy exactly one slot.
void RunningPropertiesViewWindows::ReadSettings() {
    font_.SetFromText(ReadSettingString("FontOutput", kDefaultFont));
    InteractiveFillingOptions& options = Options();
    std::array<bool, kColumnSlots> seen{};
    bool permutation = true;
    for (int i = 0; i < kColumnSlots; ++i) {
        auto& slot = options.columns.at(static_cast<std::size_t>(i));
        slot.kind = ReadSettingIntIndexed("ColumnUsage", i, i);
        slot.descending = ReadSettingIntIndexed("ColumnDescending", i, 0) != 0;
        // A kind that is out of range or already seen spoils the whole order: with stored kinds
        // beginning 0, 1, 1 the third slot fails here. The range tests must stay in front, as the
        // kind is used as an index into seen.
        if (slot.kind < 0 || slot.kind >= kColumnSlots || seen.at(static_cast<std::size_t>(slot.kind)))
            permutation = false;
        else
            seen.at(static_cast<std::size_t>(slot.kind)) = true;
    }
    // A spoiled order is not repaired slot by slot. Every slot returns to its own index as kind
    // and to ascending order, so stored sort directions are dropped as well.
    if (!permutation)
        for (int i = 0; i < kColumnSlots; ++i) options.columns.at(static_cast<std::size_t>(i)) = {i, false};
    // Despite its name, the ColumnHidden setting holds the number of columns shown, counted from
    // the left. At least one column has to remain.
    options.shownColumns = ReadSettingInt("ColumnHidden", kDefaultShownColumns);
    if (options.shownColumns < 1 || options.shownColumns > kColumnSlots) options.shownColumns = kDefaultShownColumns;
    // The fallback for the three filters is the value already in the shared options, so a missing
    // setting changes nothing.
    options.ShowKilled = ReadSettingInt("ShowKilled", options.ShowKilled);
    options.ShowDuplicate = ReadSettingInt("ShowDuplicate", options.ShowDuplicate);
    options.ShowDeadEnd = ReadSettingInt("ShowDeadEnd", options.ShowDeadEnd);
}

void RunningPropertiesViewWindows::WriteSettings() {
    if (font_.Record()) WriteSettingString("FontOutput", FormatFontRecord(*font_.Record()));
    const InteractiveFillingOptions& options = Options();
    const ui::Control list = Item(kList);
    for (int i = 0; i < kColumnSlots; ++i) {
        const auto& slot = options.columns.at(static_cast<std::size_t>(i));
        // Slots beyond the columns now shown are stored with width 0, which SetColumnCount reads
        // as having no width, so such a column starts at the standard width when it is next added.
        WriteSettingIntIndexed("ColumnWidth", i, i < list.ColumnCount() ? list.ColumnWidth(i) : 0);
        WriteSettingIntIndexed("ColumnUsage", i, slot.kind);
        WriteSettingIntIndexed("ColumnDescending", i, slot.descending ? 1 : 0);
    }
    WriteSettingInt("ColumnHidden", options.shownColumns);
    WriteSettingInt("ShowKilled", options.ShowKilled);
    WriteSettingInt("ShowDuplicate", options.ShowDuplicate);
    WriteSettingInt("ShowDeadEnd", options.ShowDeadEnd);
}

// Adds or removes columns at the right end until count remain; the others keep their widths.
// fittedWidths_ runs parallel to the columns: a positive entry is the width last set
// automatically, and 0 marks a width that belongs to the user and must be left alone.
void RunningPropertiesViewWindows::SetColumnCount(int count) {
    const int standard = DialogUnitsToPixelsX(kDefaultColumnWidth);
    ui::Control list = Item(kList);
    for (int i = list.ColumnCount(); i < count; ++i) {
        int width = ReadSettingIntIndexed("ColumnWidth", i, 0);
        // A column without a width of the user's starts at the standard one and grows to its texts.
        const bool fitting = width <= standard / kNarrowestShare;
        // With a standard width of 100 pixels the limit is 100 / 20 = 5: a stored 5 is replaced by
        // 100 and the column fits itself, while a stored 6 is kept as the user's.
        if (fitting) width = standard;
        list.AddColumn(GetColumnTitle(i), width);
        fittedWidths_.resize(static_cast<std::size_t>(i) + 1);
        fittedWidths_[static_cast<std::size_t>(i)] = fitting ? width : 0;
    }
    while (list.ColumnCount() > count) list.DeleteColumn(list.ColumnCount() - 1);
    fittedWidths_.resize(static_cast<std::size_t>(count));
    list_.SetHeaderOwnerDraw(count);
}

// Gives 1 for ascending, -1 for descending and 0 for no sort state. Column 0 reports 0 too,
// although its slot has a direction that a click on its heading reverses.
int RunningPropertiesViewWindows::GetSortState(int column) {
    if (column <= 0 || column >= kColumnSlots) return 0;
    return Options().columns.at(static_cast<std::size_t>(column)).descending ? -1 : 1;
}

std::string RunningPropertiesViewWindows::GetColumnTitle(int column) {
    if (column < 0 || column >= kColumnSlots) return {};
    const int kind = Options().columns.at(static_cast<std::size_t>(column)).kind;
    return kind >= 0 && kind < kColumnSlots ? LoadResourceString(kColumnTitles[kind]) : std::string();
}

// ---- Showing ----

void RunningPropertiesViewWindows::ShowView() {
    PropertiesViewWindows::ShowView();
    // While this window is up the user can't reach the program's other windows, and so can't
    // change the grid under the waiting filler. HideView must undo this on every way out.
    EnableOtherWindows(false);
}

void RunningPropertiesViewWindows::HideView() {
    // The other windows are enabled before this one hides, because a disabled window cannot take
    // over the activation.
    EnableOtherWindows(true);
    PropertiesViewWindows::HideView();
}

// The first anchor is horizontal and the second vertical. The list takes up all extra space, the
// word group stays at the bottom and widens, and the buttons keep their sizes.
void RunningPropertiesViewWindows::LayoutControls() {
    Anchor(kFrame, Stretch, Stretch);
    Anchor(kStatus, Stretch, Fixed);
    Anchor(kNextCaption, FarEdge, Fixed);
    Anchor(kNextLight, FarEdge, Fixed);
    Anchor(kNext, FarEdge, Fixed);
    Anchor(kBack, FarEdge, Fixed);
    Anchor(kList, Stretch, Stretch);
    Anchor(kWordGroup, Stretch, FarEdge);
    Anchor(kWord, Stretch, FarEdge);
    Anchor(kLookup, Fixed, FarEdge);
    Anchor(kKill, FarEdge, FarEdge);
    Anchor(kSetup, Fixed, FarEdge);
    Anchor(kContinue, FarEdge, FarEdge);
    Anchor(kAbandon, FarEdge, FarEdge);
    Anchor(kHelpButtonId, FarEdge, FarEdge);
}

// ---- One stop ----

FillStepCode RunningPropertiesViewWindows::Run(InteractiveFillingFrame* frame, int slotIndex) {
    // Only the first stop of a run shows the window. After Next or Back the state stays kRunning,
    // so the window remains open while the filler moves to another slot.
    if (runningState_ == kIdle) {
        runningState_ = kRunning;
        for (int id : {kNext, kBack, kSetup, kAbandon, kWord, kLookup, kKill}) Item(id).Enable(true);
        ShowView();
    }
    // Must be set before the list is filled, since VisibleRows and CellText take everything from
    // frame_.
    frame_ = frame;
    const int maximum = grid_->SettingValue(GridSetting::MaximumSolutions);
    char status[64];
    // The fill count is capped for display: a count of 12 with a maximum of 10 reads "10 of 10".
    std::snprintf(status, sizeof status, "Stepping through solution %d of %d", std::min(grid_->FillCount(), maximum),
                  maximum);
    status_.SetText(status);
    Item(kNext).SetText(frame->nextLight != nullptr ? "&Next" : "Fi&nish");
    // Enabled provisionally. ShowChosenWord below ends in WordChanged, which disables Next again
    // if the word in the box does not fit the slot.
    Item(kNext).Enable(true);
    Item(kBack).Enable(slotIndex > 0);
    current_.SetText(frame->light->Label(false));
    nextLight_.SetText(frame->nextLight != nullptr ? frame->nextLight->Label(false) : std::string());
    ui::Control list = Item(kList);
    list.SetRedraw(false);
    FillList();
    selectedRow_ = -1;
    if (VisibleRows() > 0) {
        // The frame's own current row is preferred. If it lies outside the visible rows, for
        // example because a filter hides it, the first row is taken.
        selectedRow_ = frame->CurrentRow();
        if (selectedRow_ < 0 || selectedRow_ >= VisibleRows()) selectedRow_ = 0;
    }
    ShowChosenWord();
    list.Enable(true);
    list.SetRedraw(true);
    if (VisibleRows() > 0)
        list.SetFocus();
    else
        Item(kWord).SetFocus();

    // Zero means undecided. OnClicked and Destroy end the loop by storing a control id here, and
    // they run inside WaitForMessages, so Run is still on the stack while any handler of this
    // window executes.
    stepResult_ = 0;
    while (stepResult_ == 0) ui::WaitForMessages();
    // Abandon is the fallback: kAbandon, whether from the button or from Destroy, matches none of
    // the three tests below.
    FillStepCode code = FillStepCode::Abandon;
    if (stepResult_ == kContinue) code = FillStepCode::Continue;
    if (stepResult_ == kNext) code = FillStepCode::Next;
    if (stepResult_ == kBack) code = FillStepCode::Back;

    list.SetRedraw(false);
    // No decision can be taken while the filler is working between stops, so the list and the step
    // buttons stay disabled until the next call of Run enables them.
    for (int id : {kNext, kBack, kList}) Item(id).Enable(false);
    list.SetRedraw(true);
    // Continue and Next commit the text in the box, which may be a typed word with selectedRow_ at
    // -1. Back and Abandon remove the preview instead. Either must happen before frame_ is
    // dropped.
    if (code == FillStepCode::Continue || code == FillStepCode::Next)
        frame->SetWord(selectedRow_, word_.GetText().c_str(), InteractiveFillingFrame::WordAction::Commit);
    else
        frame->SetWord(selectedRow_, nullptr, InteractiveFillingFrame::WordAction::Clear);
    stepResult_ = 0;
    frame_ = nullptr;
    if (code == FillStepCode::Continue || code == FillStepCode::Abandon) {
        runningState_ = kIdle;
        HideView();
    }
    return code;
}

// Ends a run whose last decision was Next or Back. Run leaves the window open and the state at
// kRunning in those cases, expecting another stop.
void RunningPropertiesViewWindows::EndRun() {
    HideView();
    runningState_ = kIdle;
}

void RunningPropertiesViewWindows::AbandonRun() {
    // Destroy does not close the window at this point; it makes the waiting loop in Run return
    // Abandon.
    if (IsWaiting()) Destroy(ui::IdCancel);
}

// Without a frame there are no rows. The frame's rows vector can be longer than this count, so
// loops over what the user sees must stop here and not at its size.
int RunningPropertiesViewWindows::VisibleRows() const { return frame_ != nullptr ? frame_->visibleRows : 0; }

void RunningPropertiesViewWindows::FillList() {
    ui::Control list = Item(kList);
    const int rows = VisibleRows();
    // A list that shrinks below half its rows is emptied first: from 100 rows, 49 goes by way of
    // zero and 50 does not.
    if (rows < list.RowCount() / 2) list.SetRowCount(0);
    list.SetRowCount(rows);
    FitColumns();
    list.RefreshRows();
}

// Widens the automatic columns to their longest visible text. They never shrink here, as the
// search starts from the last fitted width. Every visible row is measured, so the cost grows with
// rows times columns.
void RunningPropertiesViewWindows::FitColumns() {
    ui::Control list = Item(kList);
    fittedWidths_.resize(static_cast<std::size_t>(list.ColumnCount()), 0);
    for (int column = 0; column < list.ColumnCount(); ++column) {
        int& fitted = fittedWidths_[static_cast<std::size_t>(column)];
        // A width other than the one last set means the user dragged the column. Its entry becomes
        // 0 and later calls skip it.
        if (fitted == 0 || list.ColumnWidth(column) != fitted) {
            fitted = 0;
            continue;
        }
        int width = fitted;
        for (int row = 0; row < VisibleRows(); ++row) width = std::max(width, list.CellWidthFor(CellText(row, column)));
        list.SetColumnWidth(column, width);
        fitted = width;
    }
}

void RunningPropertiesViewWindows::SelectRow(int row) {
    ui::Control list = Item(kList);
    list.SetSelection(row);
    if (row >= 0) list.EnsureVisible(row);
}

// Applies filters and sorting again while keeping the user's place. Rows can move or vanish, so
// the selected row is remembered by its entry text and looked up again afterwards; its old index
// serves only if that entry is gone.
void RunningPropertiesViewWindows::Refresh() {
    if (frame_ == nullptr) return;
    const ui::WaitCursor wait;
    const std::string entry =
        selectedRow_ >= 0 ? frame_->rows.at(static_cast<std::size_t>(selectedRow_))->entry : std::string();
    const bool hadRow = selectedRow_ >= 0;
    frame_->ApplyFilters();
    // If the last row has just vanished, the row above takes over: with row 4 selected and 4 rows
    // left, the selection becomes 3. When the only row goes, 0 becomes -1, meaning no row.
    if (selectedRow_ >= VisibleRows()) --selectedRow_;
    if (hadRow) {
        for (int i = 0; i < VisibleRows(); ++i) {
            if (frame_->rows.at(static_cast<std::size_t>(i))->entry != entry) continue;
            selectedRow_ = i;
            break;
        }
    }
    FillList();
    // A killed row leaves the list and the row after it takes its place: the box and the grid show
    // that row's word, the one Next would commit and Kill would kill. A typed word stays.
    if (hadRow)
        ShowChosenWord();
    else
        SelectRow(selectedRow_);
    list_.SetHeaderOwnerDraw(Item(kList).ColumnCount());
    Item(kList).SetFocus();
}

// Brings list, box, preview and buttons into line with selectedRow_. It needs a frame, as does
// OnRowSelected, which it calls.
void RunningPropertiesViewWindows::ShowChosenWord() {
    if (selectedRow_ >= 0) {
        SelectRow(selectedRow_);
        OnRowSelected(selectedRow_);
        return;
    }
    SelectRow(-1);
    const std::string& letters = frame_->letters;
    // A dot stands for an open cell. Without a row, a slot whose letters are complete, such as
    // "CAT", offers them as the word, while "C.T" leaves the box empty.
    word_.SetText(letters.find('.') == std::string::npos ? letters : std::string());
    WordChanged(false);
}

void RunningPropertiesViewWindows::OnRowSelected(int row) {
    selectedRow_ = row;
    word_.SetText(frame_->rows.at(static_cast<std::size_t>(row))->answer);
    WordChanged(false);
}

// Called after every change of the word. Typing gives up the selected row first, and the search
// below restores it if the text matches a visible row. A word taken from a row skips the fit test
// and is previewed by its row number alone.
void RunningPropertiesViewWindows::WordChanged(bool typed) {
    if (frame_ == nullptr) return;
    if (typed) selectedRow_ = -1;
    Item(kLookup).Enable(!word_.GetText().empty());
    if (selectedRow_ >= 0) {
        frame_->SetWord(selectedRow_, nullptr, InteractiveFillingFrame::WordAction::Preview);
        view_->RefreshCurrentLight();
        for (int id : {kNext, kContinue, kKill}) Item(id).Enable(true);
        return;
    }
    const std::string text = frame_->light->AnswerToText(word_.GetText());
    const std::string& letters = frame_->letters;
    // The text must have the slot's length, contain no dot and agree with every letter already
    // fixed. Against "C.T", "CAT" fits; "CATS" is too long, "CAR" clashes with the T and "C.T"
    // still has an open cell.
    bool fits = text.size() == letters.size();
    for (std::size_t i = 0; fits && i < text.size(); ++i)
        fits = text[i] != '.' && (letters[i] == '.' || letters[i] == text[i]);
    // A word that does not fit takes the previous preview off the grid, so the grid never shows a
    // word other than the one in the box. Lookup stays available, as it needs only some text.
    if (!fits) {
        for (int id : {kKill, kNext, kContinue}) Item(id).Enable(false);
        frame_->SetWord(selectedRow_, nullptr, InteractiveFillingFrame::WordAction::Clear);
        view_->RefreshCurrentLight();
        return;
    }
    // Compares the converted text with the row's entry, not its answer, because entry is the form
    // that goes into the grid. The first match wins.
    for (int i = 0; i < VisibleRows() && selectedRow_ < 0; ++i)
        if (frame_->rows.at(static_cast<std::size_t>(i))->entry == text) selectedRow_ = i;
    SelectRow(selectedRow_);
    frame_->SetWord(selectedRow_, text.c_str(), InteractiveFillingFrame::WordAction::Preview);
    view_->RefreshCurrentLight();
    Item(kNext).Enable(true);
    Item(kContinue).Enable(true);
    // A fitting word that is not in the list can be committed, but the Kill button works only on a
    // listed row.
    Item(kKill).Enable(selectedRow_ >= 0);
}

// Supplies the text on demand, both for drawing and for FitColumns. An empty string answers any
// request without a frame or outside the rows and slots, such as one that arrives between two
// stops.
std::string RunningPropertiesViewWindows::CellText(int row, int column) const {
    if (frame_ == nullptr || row < 0 || row >= static_cast<int>(frame_->rows.size()) || column < 0 ||
        column >= kColumnSlots)
        return {};
    const InteractiveFillingFrame::Row& r = *frame_->rows.at(static_cast<std::size_t>(row));
    const KZDictionaryList* dictionaries = frame_->light->Dictionaries();
    const InteractiveFillingFrame::Crossing* weakest =
        r.weakestCrossing >= 0 ? frame_->crossings.at(static_cast<std::size_t>(r.weakestCrossing)).get() : nullptr;
    std::string text;
    switch (Options().columns.at(static_cast<std::size_t>(column)).kind) {
        case kColumnAnswer:
            return r.answer;
        case kColumnDictionary:
            return r.dictionary >= 0 && dictionaries != nullptr ? dictionaries->Name(r.dictionary) : std::string();
        case kColumnAnnotation:
            return r.annotation;
        case kColumnStatus:
            return RowStatusText(r.status);
        case kColumnLight:
            return r.entry;
        case kColumnFillability:
            if (weakest == nullptr) return {};
            text = Format("%.0f", r.fillability);
            break;
        case kColumnWeakest:
            if (weakest == nullptr) return {};
            text = std::to_string(std::max(r.weakestCount, 0)) + " - " + weakest->light->Label(false);
            break;
        default:
            return {};
    }
    // Only the fillability and weakest cases get this far, and both have returned already if
    // weakest is null. The dictionary name is added only for a positive count and a level inside
    // the list, giving for example "3 - label [name]"; a negative count was shown as 0.
    const KZDictionaryList* crossingList = weakest->light->Dictionaries();
    if (r.weakestCount > 0 && crossingList != nullptr && r.weakestLevel >= 0 && r.weakestLevel < crossingList->Count())
        text += " [" + crossingList->Name(r.weakestLevel) + "]";
    return text;
}

// ---- What the user does ----

void RunningPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    // Outside a run there is no filler waiting for an answer, so any button just closes the
    // window.
    if (runningState_ == kIdle) {
        HideView();
        return;
    }
    switch (id) {
        case kSetup:
            Setup();
            return;
        case kLookup:
            view_->LookupWord(this, kDictionaryLookup, word_.GetText());
            return;
        case kKill:
            KillWord();
            // The row must be marked before Refresh, whose filters depend on the status. With no
            // frame VisibleRows is 0, so this test also protects the access to frame_.
            if (selectedRow_ >= 0 && selectedRow_ < VisibleRows())
                frame_->rows.at(static_cast<std::size_t>(selectedRow_))->status = kRowKilled;
            Refresh();
            // Killing the last visible candidate steps back by itself, unless this is the first
            // slot, where Run disabled Back.
            if (VisibleRows() == 0 && Item(kBack).IsEnabled()) stepResult_ = kBack;
            return;
        default:
            stepResult_ = id;
    }
}

void RunningPropertiesViewWindows::KillWord() {
    if (frame_ == nullptr) return;
    const std::string word = word_.GetText();
    if (KillList* killList = grid_->GetKillList()) {
        // Reloading comes before adding: done between Add and Flush, it could discard the new word
        // before it is stored.
        killList->Reload();
        killList->Add(word);
        killList->Flush();
    }
    if (frame_->wordsInUse != nullptr) frame_->wordsInUse->Add(word);
    view_->CheckKillList(this);
}

void RunningPropertiesViewWindows::Setup() {
    InteractiveFillingPropertiesViewWindows setup(this, view_);
    if (setup.Execute() != ui::IdOk) return;
    font_.ApplyTo(Item(kList));
    // The columns are settled before Refresh, which fits the widths of the columns present at that
    // time.
    SetColumnCount(Options().shownColumns);
    Refresh();
}

void RunningPropertiesViewWindows::OnEditChanged(PVWControl&, int id) {
    if (id == kWord) WordChanged(true);
}

std::string RunningPropertiesViewWindows::GetLookupWord() { return word_.GetText(); }

void RunningPropertiesViewWindows::CopySelectedWord() {
    const std::string word = word_.GetText();
    if (!word.empty()) ui::SetClipboardText(word, std::nullopt);
}

// The key reaches the window's accelerator before the edit: in the edit it copies what the user
// selected there, as an edit's Ctrl+C does.
void RunningPropertiesViewWindows::CopyFromFocus() {
    const ui::Control edit = Item(kWord);
    if (!edit.HasFocus()) {
        CopySelectedWord();
        return;
    }
    const auto [start, end] = edit.EditSelection();
    const std::string text = edit.Text();
    // Without a selection the clipboard keeps its content. With 1 to 4 selected in "PLANET", three
    // characters from index 1 are copied: "LAN".
    if (start < end && static_cast<std::size_t>(end) <= text.size())
        ui::SetClipboardText(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                             std::nullopt);
}

// During a run the window must outlive the loop in Run, which still uses its members. So closing
// only records the state and answers kAbandon; Run then hides the window, and the base class
// destroys it only when idle.
void RunningPropertiesViewWindows::Destroy(int id) {
    WriteSettings();
    if (runningState_ != kIdle) {
        runningState_ = kClosedWhileRunning;
        stepResult_ = kAbandon;
        return;
    }
    PropertiesViewWindows::Destroy(id);
}

bool RunningPropertiesViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId != kList) return PropertiesViewWindows::OnNotify(controlId, what, data);
    switch (what) {
        case ui::Notification::ItemTextNeeded:
            data.text = CellText(data.index, data.column);
            return true;
        case ui::Notification::SelectionChanged:
            if (frame_ != nullptr && data.index >= 0 && data.index < VisibleRows()) OnRowSelected(data.index);
            return true;
        case ui::Notification::DoubleClicked:
            if (selectedRow_ >= 0 && selectedRow_ < VisibleRows() && Item(kNext).IsEnabled()) {
                next_.FlashPressed();
                OnClicked(next_, kNext);
            }
            return true;
        case ui::Notification::ColumnClicked:
            for (int slot = 0; slot < kColumnSlots; ++slot) {
                auto& column = Options().columns.at(static_cast<std::size_t>(slot));
                // A click on the first heading reverses the direction of every slot, hidden ones
                // included; a click on another heading reverses that slot alone.
                if (data.column == 0 || slot == data.column) column.descending = !column.descending;
            }
            Refresh();
            return true;
        case ui::Notification::ContextMenu:
            ShowContextMenu(data.point, data.index == 1);
            return true;
        default:
            return PropertiesViewWindows::OnNotify(controlId, what, data);
    }
}

void RunningPropertiesViewWindows::ShowContextMenu(ui::Point screen, bool keyboard) {
    const ui::Control list = Item(kList);
    const ui::Point client = list.ScreenToClient(screen);
    const ui::Rect header = list.HeaderItemRect(0);
    if (!keyboard && client.y >= header.top && client.y < header.bottom) {
        const int column = list.ColumnAt(client.x);
        // The first column and the space beside the columns have no heading menu, which keeps
        // headerColumn_ at 1 or more for the commands that use it.
        if (column < 1 || column >= Options().shownColumns) return;
        headerColumn_ = column;
        ui::Menu menu(HeaderMenu());
        menu.SetHelpContext(kHeaderMenu);
        menu.Track(*this, screen);
        return;
    }
    const ui::Rect bounds = list.Bounds();
    const bool inside = client.x >= 0 && client.y >= 0 && client.x < bounds.Width() && client.y < bounds.Height();
    if (keyboard || !inside) {
        // Asked for from the keyboard: at the selected row, or at the list's corner.
        const int row = list.Selection();
        const ui::Point corner = row >= 0 ? ui::Point{list.RowRect(row).left, list.RowRect(row).top} : ui::Point{};
        // Converting the screen's zero point gives the list's position negated. For a list at
        // (300, 200) origin is (-300, -200), so a row at (0, 40) puts the menu at (300, 240).
        const ui::Point origin = list.ScreenToClient(ui::Point{0, 0});
        screen = ui::Point{corner.x - origin.x, corner.y - origin.y};
    }
    ui::Menu menu(RowMenu());
    menu.SetHelpContext(kRowMenu);
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (ui::Menu* lookups = menu.SubMenuAt(i)) view_->FillLookupMenu(*lookups);
    menu.Track(*this, screen);
}

void RunningPropertiesViewWindows::SetDescending(int slot, bool descending) {
    Options().columns.at(static_cast<std::size_t>(slot)).descending = descending;
    Refresh();
}

// Exchanges kind and direction of two neighbouring slots, while the widths stay with the
// positions. Both first and first + 1 must be valid slots, otherwise at() throws.
void RunningPropertiesViewWindows::SwapSlots(int first) {
    auto& columns = Options().columns;
    std::swap(columns.at(static_cast<std::size_t>(first)), columns.at(static_cast<std::size_t>(first + 1)));
    Refresh();
}

bool RunningPropertiesViewWindows::OnCommand(int id) {
    switch (id) {
        case ui::IdOk:
            if (Item(kContinue).IsEnabled()) OnClicked(continue_, kContinue);
            return true;
        case kAccept:
            next_.FlashPressed();
            OnClicked(next_, kNext);
            return true;
        case kKillCommand:
            OnClicked(kill_, kKill);
            return true;
        case kCopy:
            CopyFromFocus();
            return true;
        case kAscending:
        case kDescending:
            SetDescending(headerColumn_, id == kDescending);
            return true;
        case kPromote:
            // Promoting column 3 swaps slots 2 and 3; demoting it swaps slots 3 and 4.
            // OnCommandState keeps both commands away from the edges.
            SwapSlots(headerColumn_ - 1);
            return true;
        case kDemote:
            SwapSlots(headerColumn_);
            return true;
        case kLookupCommand:
        case kLookupNewWindow:
            if (frame_ != nullptr && Item(kLookup).IsEnabled())
                view_->LookupWord(this, id == kLookupCommand ? kDictionaryLookup : kDictionaryLookupNewWindow,
                                  word_.GetText());
            return true;
        default:
            return PropertiesViewWindows::OnCommand(id);
    }
}

void RunningPropertiesViewWindows::OnCommandState(ui::CommandState& state) {
    const int c = headerColumn_;
    const int shown = Options().shownColumns;
    const bool sortable = c >= 1 && c < kColumnSlots;
    switch (state.id) {
        case kAccept:
            state.enabled = frame_ != nullptr && Item(kNext).IsEnabled();
            return;
        case kKillCommand:
            state.enabled = frame_ != nullptr && Item(kKill).IsEnabled();
            return;
        case kCopy:
            state.enabled = frame_ != nullptr && Item(kList).Selection() >= 0;
            return;
        case kAscending:
        case kDescending:
            state.enabled = frame_ != nullptr && sortable;
            // Works as a pair of radio marks: for a descending slot the comparison is true for
            // kDescending and false for kAscending.
            if (sortable)
                state.checked =
                    Options().columns.at(static_cast<std::size_t>(c)).descending == (state.id == kDescending);
            return;
        case kPromote:
            // Column 0 keeps its place, so column 1 cannot be promoted, and the last shown column
            // cannot be demoted into a hidden slot. With four columns shown, 2 and 3 can be
            // promoted and 1 and 2 demoted.
            state.enabled = frame_ != nullptr && c > 1 && c < shown;
            return;
        case kDemote:
            state.enabled = frame_ != nullptr && c > 0 && c < shown - 1;
            return;
        case kLookupCommand:
        case kLookupNewWindow:
            state.enabled = frame_ != nullptr && Item(kLookup).IsEnabled();
            return;
        default:
            PropertiesViewWindows::OnCommandState(state);
    }
}
