/*
 * Shows a paragraph's alignment, indents, break and section columns and writes them back on OK.
 * SetupWindow fills in the values whose Mask bits are set. The section box goes through
 * EnableColumns and the columns arrows through EnableColumnGap, which suit the column fields and
 * the column break button to the number of columns. Destroy calls WriteResult on OK, and that
 * builds the Mask anew from the fields that hold something. Indents and the gap pass between
 * fields and code in twips.
 */
#include "layout/ParagraphViewWindows.h"

// The layout's Paragraph dialog, editing a copy of the format and the section's columns, which the
// caller applies as one undo step when the dialog closes with OK.

#include <algorithm>

#include "layout/Pagination.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using P = ParagraphViewWindows;
using ui::ControlKind;
using ui::Rect;

constexpr int kAlignmentNames[] = {5090, 5100, 5110};
// These are list positions: they follow kAlignmentNames here and index kAlignments in WriteResult,
// so all three must keep the same order.
enum AlignmentEntry : int { EntryLeft = 0, EntryCentred = 1, EntryRight = 2 };
constexpr int kIndentLimit = 12;
constexpr int kColumnsLimit = 3;  // two digits and the terminator
// One arrow click, in twips, per unit: points, tenths of inches, inches, millimetres, centimetres.
constexpr int kArrowSteps[kMeasurementUnitCount] = {5, 9, 9, 5, 5};

// A control at a place and size in dialog units.
Rect At(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

// Arrows lie over the right end of their edit and name it in the last field: the Left edit spans
// 63 to 123, its arrows 113 to 123. The ids tie the controls to the members built in the
// constructor.
ui::DialogTemplate ParagraphTemplate() {
    const unsigned radio = ui::StyleAutoCheck;
    return ui::DialogTemplate{
        P::kResource,
        "Paragraph",
        Rect{0, 0, 220, 228},
        {},
        false,
        {
            {ControlKind::GroupBox, 0, "", At(3, 3, 214, 203)},
            {ControlKind::Static, 0, "&Alignment:", At(8, 9, 54, 10)},
            {ControlKind::DropDownList, P::kAlignment, "", At(63, 8, 60, 44)},
            {ControlKind::GroupBox, 109, "Indentation", At(8, 21, 204, 57)},
            {ControlKind::Static, 0, "&Left:", At(12, 33, 50, 8)},
            {ControlKind::Edit, P::kLeft, "", At(63, 31, 60, 12)},
            {ControlKind::UpDown, P::kLeftArrows, "", At(113, 31, 10, 12), ui::StyleNone, P::kLeft},
            {ControlKind::Static, P::kLeftUnit, "", At(125, 33, 64, 8)},
            {ControlKind::Static, 0, "&Right:", At(12, 48, 50, 8)},
            {ControlKind::Edit, P::kRight, "", At(63, 46, 60, 12)},
            {ControlKind::UpDown, P::kRightArrows, "", At(113, 46, 10, 12), ui::StyleNone, P::kRight},
            {ControlKind::Static, P::kRightUnit, "", At(125, 48, 64, 8)},
            {ControlKind::Static, 0, "&First line:", At(12, 63, 50, 8)},
            {ControlKind::Edit, P::kFirstLine, "", At(63, 61, 60, 12)},
            {ControlKind::UpDown, P::kFirstLineArrows, "", At(113, 61, 10, 12), ui::StyleNone, P::kFirstLine},
            {ControlKind::Static, P::kFirstLineUnit, "", At(125, 63, 64, 8)},
            {ControlKind::GroupBox, 10580, "Break", At(8, 82, 204, 55)},
            {ControlKind::RadioButton, P::kNoBreak, "&None", At(12, 93, 176, 10), radio | ui::StyleGroup},
            {ControlKind::RadioButton, P::kPageBreak, "Start on a new &page", At(12, 107, 176, 10), radio},
            {ControlKind::RadioButton, P::kColumnBreak, "Start a new colu&mn", At(12, 121, 176, 10), radio},
            {ControlKind::GroupBox, 10570, "Section", At(8, 141, 204, 60)},
            {ControlKind::CheckBox, P::kSection, "Paragraphs are in a separate &section", At(12, 153, 174, 10),
             ui::StyleAutoCheck},
            {ControlKind::Static, P::kColumnsLabel, "Col&umns:", At(21, 167, 42, 10)},
            {ControlKind::Edit, P::kColumns, "", At(63, 166, 28, 12), ui::StyleNumber},
            {ControlKind::UpDown, P::kColumnsArrows, "", At(81, 166, 10, 12), ui::StyleNone, P::kColumns},
            {ControlKind::Static, P::kGapLabel, "Column &gap:", At(21, 184, 60, 10)},
            {ControlKind::Edit, P::kGap, "", At(82, 183, 60, 12)},
            {ControlKind::UpDown, P::kGapArrows, "", At(132, 183, 10, 12), ui::StyleNone, P::kGap},
            {ControlKind::Static, P::kGapUnit, "", At(143, 185, 64, 8)},
            {ControlKind::PushButton, ui::IdOk, "&OK", At(64, 210, 48, 14), ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", At(116, 210, 48, 14)},
            {ControlKind::PushButton, kHelpButtonId, "&Help", At(168, 210, 48, 14)},
        }};
}

const ui::TemplateRegistration kParagraphTemplateRegistration(ParagraphTemplate);

// An empty field stands for no value, and WriteResult then leaves the matching Mask bit clear.
bool Holds(const PVWEdit& edit) { return !edit.GetText().empty(); }

}  // namespace

// The format and the paragraphs are kept by pointer and written on OK, so they must outlive the
// dialog; either paragraph may be null. width comes in layout units and is brought down to twips
// to match the fields: 2286000 / 254 = 9000.
ParagraphViewWindows::ParagraphViewWindows(ui::Window* parent, PropertyViewHost* host, MeasurementUnit unit,
                                           ParaFormat& format, FormattedTextParagraph* breakParagraph,
                                           FormattedTextParagraph* sectionParagraph, int width)
    : PropertiesViewWindows("Paragraph", parent, host, ParagraphTemplate(), false, false),
      unit_(unit),
      format_(&format),
      breakParagraph_(breakParagraph),
      sectionParagraph_(sectionParagraph),
      width_(width / static_cast<int>(layout::kUnitsPerTwip)),
      alignment_(this, kAlignment, static_cast<int>(std::size(kAlignmentNames)), kAlignmentNames),
      left_(this, kLeft, kIndentLimit),
      leftArrows_(this, kLeftArrows),
      leftUnit_(this, kLeftUnit),
      right_(this, kRight, kIndentLimit),
      rightArrows_(this, kRightArrows),
      rightUnit_(this, kRightUnit),
      firstLine_(this, kFirstLine, kIndentLimit),
      firstLineArrows_(this, kFirstLineArrows),
      firstLineUnit_(this, kFirstLineUnit),
      noBreak_(this, kNoBreak),
      pageBreak_(this, kPageBreak),
      columnBreak_(this, kColumnBreak),
      section_(this, kSection),
      columnsLabel_(this, kColumnsLabel),
      columns_(this, kColumns, kColumnsLimit),
      columnsArrows_(this, kColumnsArrows),
      gapLabel_(this, kGapLabel),
      gap_(this, kGap),
      gapArrows_(this, kGapArrows),
      gapUnit_(this, kGapUnit) {}

void ParagraphViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    const std::string unitName = LoadResourceString(MeasurementUnitNameId(unit_));
    for (PVWStatic* name : {&leftUnit_, &rightUnit_, &firstLineUnit_}) name->SetText(unitName);
    // The dialog's Left is where the lines after the first start; First line is relative to it.
    if ((format_->Mask & PFM_OFFSET) != 0) {
        // A StartIndent of 0 and an Offset of 360 show First line as -360 and Left as 360. Left is
        // the sum of two values, so it isn't filled unless both Mask bits are set.
        firstLine_.SetTwips(unit_, -format_->Offset);
        if ((format_->Mask & PFM_STARTINDENT) != 0) left_.SetTwips(unit_, format_->StartIndent + format_->Offset);
    }
    if ((format_->Mask & PFM_RIGHTINDENT) != 0) right_.SetTwips(unit_, format_->RightIndent);
    // Without the alignment bit no entry is selected, rather than a default that WriteResult would
    // store as a choice.
    if ((format_->Mask & PFM_ALIGNMENT) != 0)
        alignment_.SetSelection(format_->Alignment == PFA_RIGHT    ? EntryRight
                                : format_->Alignment == PFA_CENTER ? EntryCentred
                                                                   : EntryLeft);
    else
        alignment_.ClearSelection();
    // Zero columns means that no section starts here; a null section paragraph counts the same.
    const int columns = sectionParagraph_ != nullptr ? sectionParagraph_->SectionColumns : 0;
    section_.Item().SetCheck(columns > 0 ? ui::Checked : ui::Unchecked);
    EnableColumns(columns);
    gapUnit_.SetText(unitName);
    const int kind = breakParagraph_ != nullptr ? breakParagraph_->Break : BreakNone;
    noBreak_.Item().SetCheck(kind == BreakNone ? ui::Checked : ui::Unchecked);
    pageBreak_.Item().SetCheck(kind == BreakPage ? ui::Checked : ui::Unchecked);
    columnBreak_.Item().SetCheck(kind == BreakColumn ? ui::Checked : ui::Unchecked);
}

// n below 1 means no section. At 1 the number can be edited while the gap stays off; from 2 on
// EnableColumnGap enables that as well.
void ParagraphViewWindows::EnableColumns(int n) {
    if (n < 1)
        columns_.Clear();
    else
        columns_.SetInt(n);
    for (PVWControl* control : std::initializer_list<PVWControl*>{&columnsLabel_, &columns_, &columnsArrows_})
        control->Item().Enable(n >= 1);
    EnableColumnGap(n);
}

// A column break needs columns to break between.
void ParagraphViewWindows::EnableColumnGap(int n) {
    // The choice must go back to None before the button is disabled: a disabled but checked button
    // would still make WriteResult store a column break.
    if (columnBreak_.Item().Check() == ui::Checked && n <= 1) {
        noBreak_.Item().SetCheck(ui::Checked);
        columnBreak_.Item().SetCheck(ui::Unchecked);
    }
    columnBreak_.Item().Enable(n > 1);
    if (n < 2)
        gap_.Clear();
    else if (sectionParagraph_ != nullptr)
        gap_.SetTwips(unit_, sectionParagraph_->ColumnGap);
    for (PVWControl* control : std::initializer_list<PVWControl*>{&gapLabel_, &gap_, &gapArrows_, &gapUnit_})
        control->Item().Enable(n > 1);
}

void ParagraphViewWindows::OnClicked(PVWControl&, int id) {
    if (id == kSection) EnableColumns(section_.Item().Check() == ui::Checked ? 1 : 0);
}

// Each click moves a value one step, raised to its lower bound and then lowered to its upper
// bound, so that the upper bound wins where the bounds cross.
bool ParagraphViewWindows::OnDeltaPos(int delta, int id) {
    const int step = kArrowSteps[std::clamp(unit_, 0, kMeasurementUnitCount - 1)] * (delta > 0 ? 1 : -1);
    const int left = Twips(left_);
    const int right = Twips(right_);
    const int firstLine = Twips(firstLine_);
    // A first line set in further than the rest needs room of its own; a negative one lies within
    // the left indent and needs none.
    const int hanging = std::max(firstLine, 0);
    const auto move = [&](PVWEdit& edit, int lower, int upper) {
        edit.SetTwips(unit_, std::min(std::max(Twips(edit) + step, lower), upper));
    };
    switch (id) {
        case kLeftArrows:
            // With a width of 9000, Right at 500 and First line at 300, Left can rise to 8200 -
            // kMinTextWidth, which leaves that much room on the narrowest line.
            move(left_, 0, width_ - right - hanging - kMinTextWidth);
            break;
        case kRightArrows:
            move(right_, 0, width_ - left - hanging - kMinTextWidth);
            break;
        case kFirstLineArrows:
            // The lower bound lets the first line reach the column's left edge and no further:
            // with Left at 720 it stops at -720.
            move(firstLine_, -left, width_ - right - left - kMinTextWidth);
            break;
        case kColumnsArrows: {
            // The arrows stop at 1; leaving the section is up to its check box. The gap and the
            // column break button must follow as the count passes between 1 and 2.
            const int n = std::min(std::max(columns_.GetInt() + (delta > 0 ? 1 : -1), 1), kMaxColumns);
            columns_.SetInt(n);
            EnableColumnGap(n);
            break;
        }
        case kGapArrows:
            move(gap_, kMinGap, kMaxGap);
            break;
        default:
            break;
    }
    return true;
}

void ParagraphViewWindows::Destroy(int id) {
    // The fields are read before the base class carries on with the closing. Other ids write
    // nothing back.
    if (id == ui::IdOk) WriteResult();
    PropertiesViewWindows::Destroy(id);
}

void ParagraphViewWindows::WriteResult() {
    // The old Mask is dropped and rebuilt to name just the values set below; a blank field leaves
    // its old value in format_ without its bit.
    format_->Mask = 0;
    static constexpr std::uint16_t kAlignments[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT};
    const int entry = alignment_.GetSelection();
    if (entry >= 0 && entry < static_cast<int>(std::size(kAlignments))) {
        format_->Alignment = kAlignments[entry];
        format_->Mask |= PFM_ALIGNMENT;
    }
    if (Holds(left_) && Holds(firstLine_)) {
        format_->StartIndent = Twips(left_) + Twips(firstLine_);
        format_->Mask |= PFM_STARTINDENT;
    }
    if (Holds(right_)) {
        format_->RightIndent = Twips(right_);
        format_->Mask |= PFM_RIGHTINDENT;
    }
    if (Holds(firstLine_)) {
        format_->Offset = -Twips(firstLine_);
        format_->Mask |= PFM_OFFSET;
    }
    if (sectionParagraph_ != nullptr) {
        // Typed numbers don't pass the arrows' bounds, so they are clamped here. Zero is allowed
        // and means no section.
        const int n = std::clamp(columns_.GetInt(), 0, kMaxColumns);
        sectionParagraph_->SectionColumns = n;
        // With one column or none the stored ColumnGap is kept, not overwritten.
        if (n > 1) sectionParagraph_->ColumnGap = Twips(gap_);
    }
    if (breakParagraph_ != nullptr)
        breakParagraph_->Break = pageBreak_.Item().Check() == ui::Checked     ? BreakPage
                                 : columnBreak_.Item().Check() == ui::Checked ? BreakColumn
                                                                              : BreakNone;
}
