/*
 * Lays out the dialog as four tabs over a row of buttons, ties a control object to each property,
 * and carries values both ways between those controls and the selected cells. UpdateControls is
 * the way in: it enables the controls, then FillAppearance, FillColours and FillTexts load them
 * and disable what the selection cannot use. The handlers at the end are the way out, and write
 * through ChangeCells. Clicks, colours, fonts and list choices go through ApplyChange, while
 * typing takes its own undo checkpoint, governed by editingId_. The selection itself belongs to
 * the view and is asked for afresh on each use.
 */
#include "gridedit/CellPropertiesViewWindows.h"

// The Cell tool window: its controls filled from every selected cell, showing mixed values where
// the cells differ, and each change applied to all of them as one undo step, so that a dozen cells
// can be coloured in one go and undone in one go.

#include <string>

#include "document/Cell.h"
#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/ToolWindowSupport.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using C = CellPropertiesViewWindows;

constexpr const char* kUndoLabel = "Cell Property Change";
// Counted in chars of the std::string that OnEditChanged cuts, and applied to every edit of the
// window alike.
constexpr std::size_t kTextLimit = 998;
// Place i stands for number text i + 1 of a cell, as text 0 is the main number. FillTexts reads
// the corners by this rule, and the cases of OnEditChanged write kNumber2 to text 1, kNumber3 to 2
// and kNumber4 to 3, so the order here must stay in step with both.
constexpr int kCornerIds[3] = {C::kNumber2, C::kNumber3, C::kNumber4};

// Labels of the template that the tabs show and hide with their controls.
enum LabelId : int {
    kMarkerLabel = 14890,
    kFirstEdgeLabel = 14840,  // one a side: north, east, south, west
    kNumber2Label = 8420,
    kNumber3Label = 8430,
    kNumber4Label = 8440,
    kPatternLabel = 14800,
};

const int kTextTab[] = {C::kOwnText, C::kText, C::kTextBlank};
// The ids of the edge lists and of their labels run on by one from the first, in the order of the
// sides; the constructor, the fills and OnSelectionChanged all reach them by adding or subtracting
// the side.
const int kAppearanceTab[] = {C::kOwnHighlight,    C::kHighlight,     C::kOwnBackground,   C::kBackground,
                              C::kOwnBlockType,    C::kBlockType,     C::kBlockColour,     C::kOwnBlockColour,
                              C::kOwnFont,         C::kFont,          kMarkerLabel,        C::kMarker,
                              kFirstEdgeLabel,     C::kFirstEdge,     kFirstEdgeLabel + 1, C::kFirstEdge + 1,
                              kFirstEdgeLabel + 2, C::kFirstEdge + 2, kFirstEdgeLabel + 3, C::kFirstEdge + 3};
const int kNumberTab[] = {C::kOwnNumber, C::kNumber,    C::kNumberSpin, C::kRemoveNumber, kNumber2Label,
                          C::kNumber2,   kNumber3Label, C::kNumber3,    kNumber4Label,    C::kNumber4};
const int kRestrictionTab[] = {kPatternLabel, C::kPattern};

// The counts come from the arrays themselves, so a control added to a tab's list needs no second
// change here.
const TabInfo kTabs[] = {
    {3601, 3602, static_cast<int>(std::size(kTextTab)), kTextTab},
    {3603, 3604, static_cast<int>(std::size(kAppearanceTab)), kAppearanceTab},
    {3605, 3606, static_cast<int>(std::size(kNumberTab)), kNumberTab},
    {3607, 3608, static_cast<int>(std::size(kRestrictionTab)), kRestrictionTab},
};

// The place in this list is the value itself: OnSelectionChanged hands the chosen index to
// SetBlockHole, and FillAppearance selects the item numbered by GetBlockHole. Reordering the names
// would change what a choice stores. The marker names below follow the same rule.
const int kBlockTypeNames[] = {3611, 3612};
const int kMarkerNames[] = {3613, 3614};
// Items 0 to 3 stand for the edge values 0, -1, -2 and -3, and items 4 to 11 for 1 to 8.
// FillAppearance and OnSelectionChanged hold the two halves of this mapping and must change
// together.
const int kEdgeNames[] = {3615, 3616, 3617, 3618, 3619, 3620, 3621, 3622, 3623, 3624, 3625, 3626};

// The controls in the order Tab takes them: each tab's top to bottom, left to right within a row,
// then the buttons under the tabs.
ui::DialogTemplate CellTemplate() {
    // Tick boxes need a third state, because the selected cells may disagree on whether they have
    // a value of their own.
    const unsigned three = ui::StyleThreeState;
    ui::DialogTemplate dialog{
        C::kDialogId,
        "",
        Rect{0, 0, 258, 217},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{4, 4, 254, 194}},
            {ControlKind::CheckBox, C::kOwnText, "&Text:", Rect{12, 28, 60, 38}, three},
            {ControlKind::Edit, C::kText, "", Rect{62, 26, 200, 40}},
            {ControlKind::CheckBox, C::kTextBlank, "Also displayed in blank grid", Rect{62, 46, 220, 56}, three},
            {ControlKind::CheckBox, C::kOwnBlockType, "B&lock type:", Rect{12, 28, 80, 38}, three},
            {ControlKind::DropDownList, C::kBlockType, "", Rect{82, 26, 170, 80}},
            {ControlKind::Static, kMarkerLabel, "Marker:", Rect{12, 46, 80, 56}},
            {ControlKind::DropDownList, C::kMarker, "", Rect{82, 44, 170, 90}},
        }};
    const char* const sides[4] = {"North edge:", "East edge:", "South edge:", "West edge:"};
    for (int s = 0; s < 4; ++s) {
        // Rows lie 16 units apart: the west edge, s = 3, starts at 110 and its label ends at 122,
        // clear of the colour row at 130. The lists' boxes reach 80 down because a drop-down
        // list's height includes its opened part.
        const int top = 62 + 16 * s;
        dialog.controls.push_back(
            {ControlKind::Static, kFirstEdgeLabel + s, sides[s], Rect{12, top + 2, 80, top + 12}});
        dialog.controls.push_back({ControlKind::DropDownList, C::kFirstEdge + s, "", Rect{82, top, 170, top + 80}});
    }
    // Owner-drawn, since these buttons show a colour or a font sample on their face instead of a
    // caption.
    const unsigned face = ui::StyleOwnerDraw;
    dialog.controls.insert(
        dialog.controls.end(),
        {
            {ControlKind::CheckBox, C::kOwnHighlight, "H&ighlight color:", Rect{12, 132, 92, 142}, three},
            {ControlKind::PushButton, C::kHighlight, "", Rect{94, 130, 140, 143}, face},
            {ControlKind::CheckBox, C::kOwnBlockColour, "&Block color:", Rect{148, 132, 200, 142}, three},
            {ControlKind::PushButton, C::kBlockColour, "", Rect{202, 130, 248, 143}, face},
            {ControlKind::CheckBox, C::kOwnBackground, "Bac&kground color:", Rect{12, 147, 92, 157}, three},
            {ControlKind::PushButton, C::kBackground, "", Rect{94, 145, 140, 158}, face},
            {ControlKind::CheckBox, C::kOwnFont, "Text &font:", Rect{12, 166, 92, 176}, three},
            {ControlKind::PushButton, C::kFont, "", Rect{94, 162, 248, 188}, face},
            {ControlKind::CheckBox, C::kOwnNumber, "N&umber:", Rect{12, 28, 70, 38}, three},
            {ControlKind::Edit, C::kNumber, "", Rect{72, 27, 130, 39}},
            {ControlKind::UpDown, C::kNumberSpin, "", Rect{130, 27, 140, 39}, ui::StyleSetBuddyInt, C::kNumber},
            {ControlKind::PushButton, C::kRemoveNumber, "Remove number", Rect{150, 26, 220, 40}},
            {ControlKind::Static, kNumber2Label, "N&E Number:", Rect{12, 48, 70, 58}},
            {ControlKind::Edit, C::kNumber2, "", Rect{72, 46, 130, 58}},
            {ControlKind::Static, kNumber3Label, "&SE Number:", Rect{12, 64, 70, 74}},
            {ControlKind::Edit, C::kNumber3, "", Rect{72, 62, 130, 74}},
            {ControlKind::Static, kNumber4Label, "S&W Number:", Rect{12, 80, 70, 90}},
            {ControlKind::Edit, C::kNumber4, "", Rect{72, 78, 130, 90}},
            {ControlKind::Static, kPatternLabel, "QEL p&attern:", Rect{12, 28, 70, 38}},
            {ControlKind::Edit, C::kPattern, "", Rect{72, 27, 240, 39}},
            {ControlKind::PushButton, C::kPrevious, "< &Previous", Rect{30, 199, 80, 213}},
            {ControlKind::PushButton, C::kNext, "&Next >", Rect{85, 199, 135, 213}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{140, 199, 190, 213}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{195, 199, 245, 213}},
        });
    return dialog;
}

// Being at namespace scope, this is constructed during static initialization. It takes the
// function, not a built dialog, and the window's constructor calls the same function, so both work
// from one layout.
const ui::TemplateRegistration kCellTemplateRegistration(CellTemplate);

// Turns an emptied edit into no value at all. The corner numbers and the pattern go through this;
// the main number does not, because an empty number of its own means something different there
// from having none.
MaybeText UnlessEmpty(const std::string& text) { return text.empty() ? MaybeText() : MaybeText(text); }

}  // namespace

ui::DialogTemplate CellPropertiesViewWindows::Template() { return CellTemplate(); }

// The literal 2 given to blockType_ and marker_ is the length of their name arrays and has to grow
// with them. The colour and font buttons are also given the id of the tick box that tells whether
// the cell has its own value.
CellPropertiesViewWindows::CellPropertiesViewWindows(ui::Window* parent, GridViewWindows* view,
                                                     const char* settingsName, Grid* grid)
    : TabbyPropertiesViewWindows(kTabs, static_cast<int>(std::size(kTabs)), static_cast<int>(std::size(kTabs)),
                                 settingsName, parent, view, CellTemplate(), true),
      view_(view),
      grid_(grid),
      next_(this, kNext),
      previous_(this, kPrevious),
      ownBlockType_(this, kOwnBlockType),
      blockType_(this, kBlockType, 2, kBlockTypeNames),
      ownNumber_(this, kOwnNumber),
      number_(this, kNumber, 50),
      numberSpin_(this, kNumberSpin),
      removeNumber_(this, kRemoveNumber),
      ownText_(this, kOwnText),
      text_(this, kText, 50),
      textBlank_(this, kTextBlank),
      pattern_(this, kPattern),
      marker_(this, kMarker, 2, kMarkerNames),
      ownHighlight_(this, kOwnHighlight),
      highlight_(this, kHighlight, kOwnHighlight),
      ownBackground_(this, kOwnBackground),
      background_(this, kBackground, kOwnBackground),
      ownBlockColour_(this, kOwnBlockColour),
      blockColour_(this, kBlockColour, kOwnBlockColour),
      ownFont_(this, kOwnFont),
      font_(this, kFont, kOwnFont, "ABC") {
    for (int s = 0; s < 4; ++s) {
        edgeCombos_.at(static_cast<std::size_t>(s)) =
            std::make_unique<PVWEnumeration>(this, kFirstEdge + s, static_cast<int>(std::size(kEdgeNames)), kEdgeNames);
    }
    for (std::size_t i = 0; i < cornerNumberEdits_.size(); ++i) {
        cornerNumberEdits_.at(i) = std::make_unique<PVWEdit>(this, kCornerIds[i]);
    }
}

// The base class sets up first, as the lines after it address the controls. The two distances are
// measured here, while the Text edit still has its template size; FitTextEdit rebuilds the layout
// from them, so measuring after a fit would take in the changed boxes.
void CellPropertiesViewWindows::SetupWindow() {
    TabbyPropertiesViewWindows::SetupWindow();
    Item(kNumberSpin).SetRange(1, 32767);
    for (int button : {kHighlight, kBackground, kBlockColour, kFont}) AddToolTip(button);
    const ui::Control text = Item(kText);
    // What the edit's box has beyond one line of text: a box 20 high with a line of 13 leaves a
    // margin of 7, and a font with a line of 30 later gives a box of 37.
    textEditMargin_ = text.Bounds().Height() - text.TextLineHeight();
    textBlankGap_ = Item(kTextBlank).Bounds().top - text.Bounds().bottom;
}

// Resizes the Text edit for a font and moves the tick box beneath it to keep its gap. The font
// must be set before the line height is read, since the height is that of the font then in the
// control. The top stays where it is, so repeated fits do not drift.
void CellPropertiesViewWindows::FitTextEdit(const platform::LogFont& font) {
    ui::Control text = Item(kText);
    text.SetFont(font);
    ui::Rect box = text.Bounds();
    box.bottom = box.top + text.TextLineHeight() + textEditMargin_;
    text.SetBounds(box);
    ui::Control blank = Item(kTextBlank);
    ui::Rect below = blank.Bounds();
    // Taken before the top moves, as the height follows from top and bottom.
    const int height = below.Height();
    below.top = box.bottom + textBlankGap_;
    below.bottom = below.top + height;
    blank.SetBounds(below);
}

// A reference to the view's own list, not a copy: after StepSelection the same call gives the new
// selection.
const std::vector<Cell*>& CellPropertiesViewWindows::Cells() const { return view_->SelectedCells(); }

// Updates the grid once, after the last cell has changed, instead of once a cell. It records no
// undo itself, so a caller must wrap it in ApplyChange or take a checkpoint first.
void CellPropertiesViewWindows::ChangeCells(const std::function<void(Cell&)>& change) {
    for (Cell* cell : Cells()) change(*cell);
    grid_->UpdateCells();
}

void CellPropertiesViewWindows::SetTitle() { SetText(view_->SelectedCellsText() + LoadResourceString(330)); }

// Expects a selection that is not empty and controls already enabled, since it only ever disables.
// Block type is merged over the blocks alone, cells with no lights, which is why it has a first
// flag of its own; the marker and edges are merged over every cell.
void CellPropertiesViewWindows::FillAppearance() {
    bool first = true;
    bool firstBlock = true;
    std::array<bool, 4> canHaveBar{};
    for (Cell* cell : Cells()) {
        if (cell->LightCount() == 0) {
            MergeCheckState(Item(kOwnBlockType), firstBlock, cell->BlockType() != -1 ? ui::Checked : ui::Unchecked);
            const int value = cell->GetBlockHole();
            // The list itself remembers the merge: the first block selects its value, a differing
            // one clears the selection, and a cleared list matches no later value, so it stays
            // blank. Holes 0, 1, 0 thus end with nothing selected. The marker and edge lists below
            // merge the same way.
            if (firstBlock)
                blockType_.SetSelection(value);
            else if (blockType_.GetSelection() != value)
                blockType_.ClearSelection();
            firstBlock = false;
        }
        if (first)
            marker_.SetSelection(cell->Marker());
        else if (marker_.GetSelection() != cell->Marker())
            marker_.ClearSelection();
        for (int s = 0; s < 4; ++s) {
            const int v = grid_->EdgeValue(*cell, s);
            // Positive values follow the four items for zero and below: a value of 2 selects item
            // 5, -3 selects item 3, and 0 selects item 0.
            const int item = v > 0 ? v + 3 : -v;
            PVWEnumeration& edge = *edgeCombos_.at(static_cast<std::size_t>(s));
            if (first)
                edge.SetSelection(item);
            else if (edge.GetSelection() != item)
                edge.ClearSelection();
            // One cell that can have a bar on this side is enough to keep the side's list usable.
            if (grid_->EdgeCanHaveBar(*cell, s)) canHaveBar.at(static_cast<std::size_t>(s)) = true;
        }
        first = false;
    }
    for (int s = 0; s < 4; ++s) {
        if (canHaveBar.at(static_cast<std::size_t>(s))) continue;
        edgeCombos_.at(static_cast<std::size_t>(s))->ClearSelection();
        Item(kFirstEdge + s).Enable(false);
    }
    // Still set after the loop when the selection holds no block, so the controls were never
    // filled and may show an earlier selection's value; they are reset before being disabled.
    if (firstBlock) {
        Item(kOwnBlockType).SetCheck(ui::Unchecked);
        blockType_.ClearSelection();
        Item(kOwnBlockType).Enable(false);
        Item(kBlockType).Enable(false);
    }
}

// Each button shows the colour or font in effect, inherited or not, while its box tells whether
// the cell sets it itself. Where the cell finds none, the view's own appearance stands in.
void CellPropertiesViewWindows::FillColours() {
    const GridViewAppearance& look = view_->Appearance();
    const double xDivisor = ScreenDivisor(true);
    const double yDivisor = ScreenDivisor(false);
    MergedColour highlight, background, block;
    bool first = true;
    bool anyBlock = false;
    bool allHoles = true;
    bool allBlocks = true;
    FontRecord textFont = look.textFont.Get();
    for (Cell* cell : Cells()) {
        const bool isBlock = cell->LightCount() == 0;
        anyBlock = anyBlock || isBlock;
        allBlocks = allBlocks && isBlock;
        // Cleared by the first block whose hole value is 0, the kind that the block colour applies
        // to. It starts true and so says nothing without anyBlock.
        if (isBlock && cell->GetBlockHole() == 0) allHoles = false;
        const std::optional<Colour> shownHighlight = cell->FindBackgroundColour(true);
        MergeCheckState(Item(kOwnHighlight), first,
                        shownHighlight && cell->HighlightColour() ? ui::Checked : ui::Unchecked);
        highlight.Add(shownHighlight.value_or(look.background.Get()));
        const std::optional<Colour> shownBackground = cell->FindBackgroundColour(false);
        MergeCheckState(Item(kOwnBackground), first,
                        shownBackground && cell->BackgroundColour() ? ui::Checked : ui::Unchecked);
        background.Add(shownBackground.value_or(look.background.Get()));
        MergeCheckState(Item(kOwnBlockColour), first, cell->ForegroundColour() ? ui::Checked : ui::Unchecked);
        block.Add(cell->ForegroundColour().value_or(look.foreground.Get()));
        const FontRecord* found = cell->FindTextFont();
        MergeCheckState(Item(kOwnFont), first, found != nullptr && cell->TextFont() ? ui::Checked : ui::Unchecked);
        const FontRecord shownFont = found != nullptr ? *found : look.textFont.Get();
        // -1 marks a cell with lights, which keeps it apart from the two block values in the
        // choice below.
        const int blockValue = isBlock ? cell->GetBlockHole() : -1;
        // The font sample is backed as the cell is: value 0 by the block colour, value 1 by the
        // window background, and a cell with lights by its highlight. It reads the merged colours,
        // so it has to follow this cell's Add calls.
        const Colour sampleBack = blockValue == 0   ? block.value
                                  : blockValue == 1 ? view_->ViewColour(WindowBackgroundColor)
                                                    : highlight.value;
        if (first) {
            font_.SetFont(shownFont, sampleBack, xDivisor, yDivisor);
            textFont = shownFont;
        } else if (!font_.MatchesFont(shownFont, sampleBack, xDivisor, yDivisor)) {
            // With fonts that differ there is no one font to show, so the Text edit falls back to
            // the view's text font.
            font_.SetMixed();
            textFont = look.textFont.Get();
        }
        first = false;
    }
    // The Text edit shows the cell's text in the cell's font, as the grid does.
    ScaleFontRecord(textFont, xDivisor, yDivisor);
    FitTextEdit(textFont.font);
    highlight.ShowIn(highlight_);
    background.ShowIn(background_);
    block.ShowIn(blockColour_);
    // Unticks and blanks the pair before disabling it, so that no colour from a cell it does not
    // apply to stays on show.
    const auto off = [this](int box, PVWColourButton& button) {
        Item(box).SetCheck(ui::Unchecked);
        button.Clear();
        Item(box).Enable(false);
        Item(button.Id()).Enable(false);
    };
    // With one block of value 0 and one cell with lights selected, neither test holds and the
    // three colours stay usable; with blocks alone, highlight and background go.
    if (!anyBlock || allHoles) off(kOwnBlockColour, blockColour_);
    if (allBlocks) {
        off(kOwnHighlight, highlight_);
        off(kOwnBackground, background_);
    }
}

// Shows what the grid shows: a cell without its own number or text contributes its computed number
// or its letters, and the box beside the edit tells the two cases apart.
void CellPropertiesViewWindows::FillTexts() {
    MergedText number, text, pattern;
    std::array<MergedText, 3> corners;
    bool first = true;
    for (Cell* cell : Cells()) {
        // An own number may be empty and still counts as one, so the box is ticked although the
        // edit is blank.
        const MaybeText& ownNumber = cell->GetNumberText(0);
        MergeCheckState(Item(kOwnNumber), first, ownNumber ? ui::Checked : ui::Unchecked);
        number.Add(ownNumber ? *ownNumber : cell->GetComputedNumber().value_or(""));
        MergeCheckState(Item(kOwnText), first, cell->Text() ? ui::Checked : ui::Unchecked);
        // Cells without their own text have no say here. If there is such a cell, kOwnText does
        // not end up ticked, and the check after the loop resets this box whatever was merged into
        // it.
        if (cell->Text()) MergeCheckState(Item(kTextBlank), first, cell->TextBlank() ? ui::Checked : ui::Unchecked);
        text.Add(cell->Text() ? *cell->Text() : cell->GetLetters().value_or(""));
        pattern.Add(cell->Pattern().value_or(""));
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners.at(i).Add(cell->GetNumberText(static_cast<int>(i) + 1).value_or(""));
        first = false;
    }
    number.ShowIn(number_);
    text.ShowIn(text_);
    pattern.ShowIn(pattern_);
    for (std::size_t i = 0; i < corners.size(); ++i) corners.at(i).ShowIn(*cornerNumberEdits_.at(i));
    // Anything but a full tick counts, so a selection where just some cells have their own text
    // cannot change this box either.
    if (Item(kOwnText).Check() != ui::Checked) {
        Item(kTextBlank).SetCheck(ui::Unchecked);
        Item(kTextBlank).Enable(false);
    }
}

// Does nothing before the window exists. An empty selection blanks every control first and then
// disables them, so that no value of the last selection remains visible.
void CellPropertiesViewWindows::UpdateControls(bool focusFirst) {
    if (!IsCreated()) return;
    SetTitle();
    if (Cells().empty()) {
        for (int box : {kOwnBlockType, kOwnNumber, kOwnText, kTextBlank}) Item(box).SetCheck(ui::Unchecked);
        for (PVWEnumeration* list : {&blockType_, &marker_}) list->ClearSelection();
        for (auto& edge : edgeCombos_) edge->ClearSelection();
        for (PVWEdit* edit : {&number_, &text_, &pattern_}) edit->Clear();
        for (auto& corner : cornerNumberEdits_) corner->Clear();
        for (int box : {kOwnHighlight, kOwnBackground, kOwnBlockColour, kOwnFont}) Item(box).SetCheck(ui::Unchecked);
        for (PVWColourButton* button : {&highlight_, &background_, &blockColour_}) button->Clear();
        font_.Clear();
        EnableControls(false);
        return;
    }
    // Must come before the fills: they disable what does not apply to these cells, and enabling
    // afterwards would undo that.
    EnableControls(true);
    FillAppearance();
    FillColours();
    FillTexts();
    // Comes last, once it is settled which controls are disabled.
    if (focusFirst) FocusFirstControl();
}

// Next and Previous stand in none of the tabs' lists, so they are switched here.
void CellPropertiesViewWindows::EnableControls(bool enable) {
    TabbyPropertiesViewWindows::EnableControls(enable);
    Item(kNext).Enable(enable);
    Item(kPrevious).Enable(enable);
}

void CellPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    if (Cells().empty()) return;
    // Moving on changes no cell and takes no undo step. Resetting editingId_ makes typing at the
    // new place start its own step, even when the focus stays in the same edit.
    if (id == kNext || id == kPrevious) {
        editingId_ = 0;
        view_->StepSelection(id == kNext ? 1 : -1);
        SelectFocusedEditText();
        return;
    }
    // Handled as if the user had emptied the edit, which gives the cell an empty number of its
    // own. Clicking a ticked kOwnNumber is different: it drops the own number, and the computed
    // one shows again.
    if (id == kRemoveNumber) {
        number_.Clear();
        OnEditChanged(number_, kNumber);
        return;
    }
    // The state stands for what the cells have now, so ApplyClick does the opposite: ticked
    // removes the own value, unticked gives one. A mixed box counts as ticked, so clicking it
    // removes the value from all the selected cells.
    const bool checked = Item(id).Check() != ui::Unchecked;
    ApplyChange(kUndoLabel, [&] { ApplyClick(id, checked); });
}

// The controls are read before any cell changes, so every cell gets the same values even if the
// change leads to the controls being refilled.
void CellPropertiesViewWindows::ApplyClick(int id, bool checked) {
    const int blockValue = blockType_.GetSelection();
    const FontRecord viewFont = view_->Appearance().textFont.Get();
    const Colour highlight = highlight_.GetColour();
    const Colour background = background_.GetColour();
    const Colour block = blockColour_.GetColour();
    ChangeCells([&](Cell& cell) {
        switch (id) {
            // A cell given its own text starts with the letters it shows, or with a question mark
            // when it has none, so the edit has something to begin from.
            case kOwnText:
                if (checked)
                    cell.ReplaceText(1, MaybeText(), RenewCrossing);
                else
                    cell.ReplaceText(0, cell.GetLetters().value_or("?"), RenewCrossing);
                break;
            case kOwnNumber:
                cell.SetNumberText(0, checked ? MaybeText() : cell.GetComputedNumber());
                break;
            // -1 is the value for no block type of its own, the one FillAppearance tests for;
            // otherwise the block takes the type the list shows. Cells with lights are passed
            // over.
            case kOwnBlockType:
                if (cell.LightCount() == 0) cell.SetBlockHole(checked ? -1 : blockValue);
                break;
            case kTextBlank:
                cell.SetTextBlank(!checked);
                break;
            // A null pointer drops the cell's own colour. Otherwise all the cells take the one
            // colour on the button, and the two colours below work alike.
            case kOwnHighlight:
                cell.SetHighlightColour(checked ? nullptr : &highlight);
                break;
            case kOwnBackground:
                cell.SetBackgroundColour(checked ? nullptr : &background);
                break;
            case kOwnBlockColour:
                cell.SetForegroundColour(checked ? nullptr : &block);
                break;
            // Unlike the colours, the font is looked up cell by cell: each keeps the font it
            // already shows, now as its own, so cells with different fonts are not made alike by
            // the click.
            case kOwnFont: {
                const FontRecord* found = cell.FindTextFont();
                const FontRecord own = found != nullptr ? *found : viewFont;
                cell.SetTextFont(checked ? nullptr : &own);
                break;
            }
            default:
                break;
        }
    });
}

// Works out from the selection again which controls of the newly shown tab apply, after the base
// class has switched tabs. The empty selection is left alone, as UpdateControls has disabled
// everything for it.
void CellPropertiesViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    if (!IsCreated() || Cells().empty()) return;
    bool anyBlock = false;
    bool anyLightCell = false;
    std::array<bool, 4> canHaveBar{};
    for (Cell* cell : Cells()) {
        (cell->LightCount() == 0 ? anyBlock : anyLightCell) = true;
        for (int s = 0; s < 4; ++s) {
            if (grid_->EdgeCanHaveBar(*cell, s)) canHaveBar.at(static_cast<std::size_t>(s)) = true;
        }
    }
    // Only the shown tab's controls can be enabled.
    const auto enable = [this](int id, bool on) {
        if (Item(id).IsVisible()) Item(id).Enable(on);
    };
    // One block among the selected cells is enough here, and one cell with lights for the next
    // line; a mixed selection leaves both groups usable, and ApplyClick skips the cells that a
    // block type does not fit.
    for (int id : {kOwnBlockType, kBlockType, kOwnBlockColour, kBlockColour}) enable(id, anyBlock);
    for (int id : {kOwnHighlight, kHighlight, kOwnBackground, kBackground}) enable(id, anyLightCell);
    enable(kTextBlank, Item(kOwnText).Check() == ui::Checked);
    for (int s = 0; s < 4; ++s) enable(kFirstEdge + s, canHaveBar.at(static_cast<std::size_t>(s)));
    FocusFirstControl();
}

// Choosing a colour gives the cells their own without the tick box being clicked first. Any id
// other than the two tested sets the block colour, so a new colour button needs its own branch.
void CellPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    if (Cells().empty()) return;
    ApplyChange(kUndoLabel, [&] {
        ChangeCells([&](Cell& cell) {
            if (id == kBackground)
                cell.SetBackgroundColour(&colour);
            else if (id == kHighlight)
                cell.SetHighlightColour(&colour);
            else
                cell.SetForegroundColour(&colour);
        });
    });
}

void CellPropertiesViewWindows::OnFontChosen(FontRecord& font, int) {
    if (Cells().empty()) return;
    ApplyChange(kUndoLabel, [&] { ChangeCells([&](Cell& cell) { cell.SetTextFont(&font); }); });
}

// Runs at each change of an edit's text. The cast holds only while the controls reporting here are
// PVWEdit objects.
void CellPropertiesViewWindows::OnEditChanged(PVWControl& control, int id) {
    if (Cells().empty()) return;
    const std::string text = static_cast<PVWEdit&>(control).GetText().substr(0, kTextLimit);
    // The end of the selection, which is the caret while nothing is selected; ReplaceText takes it
    // along with the text.
    const int caret = Item(id).EditSelection().second;
    // Typing three letters in one edit calls this three times, but only the first finds another id
    // and takes a checkpoint, so one undo removes all three. The checkpoint has to precede
    // ChangeCells, or it would already hold the first letter.
    if (id != editingId_) view_->CheckpointUndo(kUndoLabel);
    editingId_ = id;
    ChangeCells([&](Cell& cell) {
        switch (id) {
            case kText:
                cell.ReplaceText(caret, text, RenewCrossing);
                break;
            // Passed on even when empty, which is what the Remove number button relies on.
            case kNumber:
                cell.SetNumberText(0, text);
                break;
            case kNumber2:
                cell.SetNumberText(1, UnlessEmpty(text));
                break;
            case kNumber3:
                cell.SetNumberText(2, UnlessEmpty(text));
                break;
            case kNumber4:
                cell.SetNumberText(3, UnlessEmpty(text));
                break;
            case kPattern:
                cell.SetPattern(UnlessEmpty(text));
                break;
            default:
                break;
        }
    });
}

// 0 is no edit's id, so coming back to the same edit starts a new undo step.
void CellPropertiesViewWindows::OnEditKillFocus(PVWControl&, int) { editingId_ = 0; }

// A negative index means that nothing is selected in the list, as after ClearSelection, and must
// not reach the cells as a value.
void CellPropertiesViewWindows::OnSelectionChanged(int index, int id) {
    if (Cells().empty() || index < 0) return;
    ApplyChange(kUndoLabel, [&] {
        ChangeCells([&](Cell& cell) {
            if (id == kBlockType) {
                if (cell.LightCount() == 0) cell.SetBlockHole(index);
            } else if (id == kMarker) {
                cell.SetMarker(index);
            } else if (id >= kFirstEdge && id < kFirstEdge + 4) {
                // Reverses the mapping in FillAppearance: item 5 stores 2, item 3 stores -3 and
                // item 0 stores 0.
                grid_->SetEdgeValue(cell, id - kFirstEdge, index > 3 ? index - 3 : -index);
            }
        });
    });
}
