/*
 * Turns the check boxes and radio buttons of a modal dialog into one PrintOptions mask and hands
 * it, with a grid placement, to a print job. The constructor loads the mask from the stored
 * settings and SetupWindow copies it into the controls, which then hold the current choices.
 * Clicks, apart from the one on page setup, end in UpdateControls, which works out page numbers
 * and enabled controls afresh. Print reads the controls back into options_ before the job starts,
 * and the destructor stores what options_ holds by then.
 */
#include "layoutwindows/GridOutputViewWindows.h"

// The Print Crossword dialog: the layouts to print and the pages each will take, the placement of a
// grid printed alone, page setup and the printing itself. The choices are kept even after Cancel,
// so that Print Preview shows what the dialog was last left choosing.

#include <cstdio>

#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"
#include "layout/LorivanePrintout.h"
#include "layoutwindows/PageSetup.h"
#include "persist/Persist.h"
#include "platform/print/Printer.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using layout::PrintOptions;
using ui::ControlKind;
using ui::Rect;
using G = GridOutputViewWindows;

constexpr int kOffsetLimit = 12;  // eleven characters
// A name's position here is the selection index, which SetupWindow takes from the GridAlignment
// setting and Print passes on to the printout, so the order must match those values.
constexpr int kAlignmentNames[] = {5090, 5100, 5110};

// The stored choices: each a 0 or 1 under "Printing" and the key. The keys follow the layouts'
// internal words: "Solution" is the full solution, "Publication" the box captioned "S&olution".
constexpr const char* kSettingsName = "Printing";

struct OptionSetting {
    const char* key;
    PrintOptions bit;
    int fallback;
};
// One row serves both StoredPrintChoices and the destructor, so a new option is read and written
// once it has its row. The fallbacks alone give the puzzle plus the numbers bits of all three
// layouts: the numbers boxes start ticked even where their layout is not chosen.
constexpr OptionSetting kOptionSettings[] = {
    {"PrintPuzzle", layout::PrintPuzzle, 1},         {"PrintPuzzleNumbers", layout::PrintPuzzleNumbers, 1},
    {"PrintSolution", layout::PrintFullSolution, 0}, {"PrintSolutionNumbers", layout::PrintFullSolutionNumbers, 1},
    {"PrintPublication", layout::PrintSolution, 0},  {"PrintPublicationNumbers", layout::PrintSolutionNumbers, 1},
    {"PrintGridOnly", layout::PrintGridOnly, 0},
};

// The check box of each option bit.
struct OptionBox {
    int id;
    PrintOptions bit;
};
// The grid-only row belongs to a radio button. OptionsFromControls reads it like the others, while
// SetupWindow skips it because it sets the radio pair itself.
constexpr OptionBox kOptionBoxes[] = {
    {G::kPuzzle, layout::PrintPuzzle},
    {G::kPuzzleNumbers, layout::PrintPuzzleNumbers},
    {G::kSolution, layout::PrintSolution},
    {G::kSolutionNumbers, layout::PrintSolutionNumbers},
    {G::kFullSolution, layout::PrintFullSolution},
    {G::kFullSolutionNumbers, layout::PrintFullSolutionNumbers},
    {G::kGridOnly, layout::PrintGridOnly},
};

// The parts in printing order: their box, its numbers box and the layout they print.
struct Part {
    int box;
    int numbers;
    int kind;
};
// Page numbers are handed out in this order, and captions_ is indexed in step with it, so its
// three entries and these rows must stay aligned.
constexpr Part kParts[] = {
    {G::kPuzzle, G::kPuzzleNumbers, layout::Puzzle},
    {G::kSolution, G::kSolutionNumbers, layout::Publication},
    {G::kFullSolution, G::kFullSolutionNumbers, layout::Solution},
};

constexpr int kPlacementControls[] = {G::kAlignmentLabel, G::kAlignment,    G::kOffsetXLabel, G::kOffsetX,
                                      G::kUnitX,          G::kOffsetYLabel, G::kOffsetY,      G::kUnitY};

// The Print button carries IdOk, the id on which CloseWindow starts the job and which
// UpdateControls greys when nothing is chosen.
ui::DialogTemplate PrintTemplate() {
    const unsigned radio = ui::StyleAutoCheck;
    const unsigned box = ui::StyleAutoCheck;
    return ui::DialogTemplate{
        G::kDialogId,
        "Print Crossword",
        Rect{0, 0, 300, 166},
        {},
        false,
        {
            {ControlKind::GroupBox, 9840, "Format", Rect{6, 4, 146, 140}},
            {ControlKind::RadioButton, G::kTextAndGrid, "&Text and grid", Rect{12, 16, 140, 26},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, G::kGridOnly, "&Grid only", Rect{12, 30, 140, 40}, radio},
            {ControlKind::Static, G::kAlignmentLabel, "Grid &alignment:", Rect{22, 48, 80, 58}},
            {ControlKind::DropDownList, G::kAlignment, "", Rect{82, 46, 140, 100}},
            {ControlKind::Static, G::kOffsetXLabel, "Grid offset &X:", Rect{22, 66, 80, 76}},
            {ControlKind::Edit, G::kOffsetX, "", Rect{82, 64, 116, 76}},
            {ControlKind::Static, G::kUnitX, "", Rect{22, 80, 140, 90}, ui::StyleRight},
            {ControlKind::Static, G::kOffsetYLabel, "Grid offset &Y:", Rect{22, 98, 80, 108}},
            {ControlKind::Edit, G::kOffsetY, "", Rect{82, 96, 116, 108}},
            {ControlKind::Static, G::kUnitY, "", Rect{22, 112, 140, 122}, ui::StyleRight},
            {ControlKind::GroupBox, 9850, "Content", Rect{152, 4, 294, 140}},
            {ControlKind::CheckBox, G::kPuzzle, "Pu&zzle", Rect{158, 16, 290, 26}, box},
            {ControlKind::CheckBox, G::kPuzzleNumbers, "with numbers in grid", Rect{170, 28, 290, 38}, box},
            {ControlKind::CheckBox, G::kSolution, "S&olution", Rect{158, 50, 290, 60}, box},
            {ControlKind::CheckBox, G::kSolutionNumbers, "with numbers in grid", Rect{170, 62, 290, 72}, box},
            {ControlKind::CheckBox, G::kFullSolution, "&Full solution", Rect{158, 84, 290, 94}, box},
            {ControlKind::CheckBox, G::kFullSolutionNumbers, "with numbers in grid", Rect{170, 96, 290, 106}, box},
            {ControlKind::PushButton, G::kPageSetup, "Page &Setup...", Rect{6, 146, 66, 160}},
            {ControlKind::PushButton, ui::IdOk, "&Print...", Rect{122, 146, 176, 160}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{180, 146, 234, 160}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{238, 146, 292, 160}},
        }};
}

const ui::TemplateRegistration kPrintTemplateRegistration(PrintTemplate);

// The text begins with a space because it is appended to a caption: 1 and 1 give " (page 1)", 2
// and 4 give " (pages 2 - 4)".
std::string PageSuffix(int first, int last) {
    char text[32];
    if (first == last)
        std::snprintf(text, sizeof text, " (page %d)", first);
    else
        std::snprintf(text, sizeof text, " (pages %d - %d)", first, last);
    return text;
}

}  // namespace

// The view and the print context are kept as plain pointers and used until the dialog closes, so
// both must outlive it.
GridOutputViewWindows::GridOutputViewWindows(ui::Window* parent, GridViewWindows* view,
                                             const layout::LayoutViewPrintContext* context)
    : PropertiesViewWindows(kSettingsName, parent, view, PrintTemplate(), false, false),
      view_(view),
      context_(context),
      textAndGrid_(this, kTextAndGrid),
      gridOnly_(this, kGridOnly),
      alignment_(this, kAlignment, static_cast<int>(std::size(kAlignmentNames)), kAlignmentNames),
      offsetX_(this, kOffsetX, kOffsetLimit),
      offsetY_(this, kOffsetY, kOffsetLimit),
      puzzle_(this, kPuzzle),
      solution_(this, kSolution),
      fullSolution_(this, kFullSolution),
      pageSetup_(this, kPageSetup),
      options_(StoredPrintChoices(view->RegistryRoot())) {}

// A free function, so the stored mask can be had from a registry root without creating the dialog.
PrintOptions StoredPrintChoices(const std::string& registryRoot) {
    const Persist settings(registryRoot, Persist::kRead);
    PrintOptions options = 0;
    for (const OptionSetting& setting : kOptionSettings) {
        int value = setting.fallback;
        // Name and key are joined without a separator, as in "PrintingPrintPuzzle". This has to
        // name the same entry that the destructor writes through WriteSettingInt.
        settings.ReadDword(std::string(kSettingsName) + setting.key, value);
        // The lowest bit alone decides, so a stored 3 counts as on and a stored 2 as off.
        if ((value & 1) != 0) options |= setting.bit;
    }
    return options;
}

GridOutputViewWindows::~GridOutputViewWindows() {
    for (const OptionSetting& setting : kOptionSettings)
        WriteSettingInt(setting.key, (options_ & setting.bit) != 0 ? 1 : 0);
}

void GridOutputViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    // The plain captions must be saved before UpdateControls first runs, because it adds page
    // numbers to the boxes' texts and builds each new text from these copies. Saved later, they
    // would carry an old page suffix along.
    for (std::size_t i = 0; i < captions_.size(); ++i) captions_[i] = Item(kParts[i].box).Text();
    const bool gridOnly = (options_ & layout::PrintGridOnly) != 0;
    Item(kTextAndGrid).SetCheck(gridOnly ? ui::Unchecked : ui::Checked);
    Item(kGridOnly).SetCheck(gridOnly ? ui::Checked : ui::Unchecked);
    // The same unit labels both offsets and converts them; the settings themselves are in twips.
    const MeasurementUnit unit = view_->GetIntSetting(LayoutUnitType);
    const std::string unitName = LoadResourceString(MeasurementUnitNameId(unit));
    Item(kUnitX).SetText(unitName);
    Item(kUnitY).SetText(unitName);
    alignment_.SetSelection(view_->GetIntSetting(GridAlignment));
    offsetX_.SetTwips(unit, view_->GetIntSetting(GridOffsetX));
    offsetY_.SetTwips(unit, view_->GetIntSetting(GridOffsetY));
    for (const OptionBox& box : kOptionBoxes)
        if (box.id != kGridOnly) Item(box.id).SetCheck((options_ & box.bit) != 0 ? ui::Checked : ui::Unchecked);
    // Comes last because it reads the check marks set above.
    UpdateControls();
}

void GridOutputViewWindows::OnClicked(PVWControl& /*control*/, int id) {
    switch (id) {
        case kPageSetup:
            PageSetup();
            return;
        case kTextAndGrid:
            // The other radio button is cleared by hand here, and likewise in the case below, so
            // that the two never stay checked together.
            Item(kGridOnly).SetCheck(ui::Unchecked);
            break;
        case kGridOnly:
            Item(kTextAndGrid).SetCheck(ui::Unchecked);
            break;
        default:
            break;
    }
    UpdateControls();
}

// Example: with text and grid, a puzzle of 1 page and a solution of 3 get "(page 1)" and "(pages 2
// - 4)", and the full solution would start at page 5. With the grid only, each chosen part takes
// one page, so the same two get pages 1 and 2.
void GridOutputViewWindows::UpdateControls() {
    const bool gridOnly = Item(kGridOnly).Check() == ui::Checked;
    for (int id : kPlacementControls) Item(id).Enable(gridOnly);
    // Disabling the box leaves its check mark in place, so the mark is there again when the user
    // returns to text and grid. That is why the loop below has to rule the full solution out
    // itself.
    Item(kFullSolution).Enable(!gridOnly);
    int page = 1;
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const Part& part = kParts[i];
        const bool chosen = Item(part.box).Check() == ui::Checked && !(part.box == kFullSolution && gridOnly);
        Item(part.numbers).Enable(chosen);
        std::string caption = captions_[i];
        if (chosen) {
            const int last = gridOnly ? page : page + context_->PageCount(part.kind) - 1;
            caption += PageSuffix(page, last);
            page = last + 1;
        }
        Item(part.box).SetText(caption);
    }
    // The counter still stands at 1 when no part was chosen, and then there is nothing to print.
    Item(ui::IdOk).Enable(page > 1);
}

// Goes by check marks and not by whether a box is enabled, so a greyed box that is still ticked
// keeps its bit in the mask.
PrintOptions GridOutputViewWindows::OptionsFromControls() const {
    PrintOptions options = 0;
    for (const OptionBox& box : kOptionBoxes)
        if (Item(box.id).Check() == ui::Checked) options |= box.bit;
    return options;
}

bool GridOutputViewWindows::Print() {
    const MeasurementUnit unit = view_->GetIntSetting(LayoutUnitType);
    // Set before the job runs, so these choices are stored by the destructor even if the job does
    // not get printed.
    options_ = OptionsFromControls();
    // The X offset changes sign on its way to the printout and the Y offset does not: 720 twips in
    // both edits are passed as -720 and 720.
    layout::LorivanePrintout printout(context_->PrintTitle(view_->DocumentName(GridViewWindows::NameOnly)), *view_,
                                      *context_, options_, alignment_.GetSelection(), -offsetX_.GetTwips(unit),
                                      offsetY_.GetTwips(unit));
    return view_->Printer()->Print(this, printout) == print::PrintResult::Printed;
}

void GridOutputViewWindows::PageSetup() {
    // The two calls form a pair around the nested setup dialog; without the second the other
    // windows would stay disabled.
    EnableOtherWindows(false);
    layout::RunPrinterSetup(this, *view_);
    EnableOtherWindows(true);
}

void GridOutputViewWindows::CloseWindow(int id) {
    // A job that does not end as Printed leaves the dialog open, so the user can change the
    // choices and try again or cancel.
    if (id == ui::IdOk && !Print()) return;
    PropertiesViewWindows::CloseWindow(id);
}
