/*
 * Builds the dialog from a template made in code, fills it from the values given to the
 * constructor, and writes back what the user changes. SetupWindow loads the stored font before the
 * result is shown, because the text is formatted with it. A new font is saved as soon as it is
 * chosen and the text is set again, whereas the check box is read only in Destroy, which tells the
 * grid view if the choice has changed.
 */
#include "gridedit/FillingResultsViewWindows.h"

// The box that reports a finished fill (its result, the time taken) and lets the user choose its
// font and whether it should appear after every fill or only after a failed one.

#include "gridedit/GridViewWindows.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/PVWColourButton.h"

namespace {

using R = FillingResultsViewWindows;

// The frame and labels of the template, which move with the dialog's edges.
enum LabelId : int { kResultFrame = 13910, kResultLabel = 13920, kTimeLabel = 13930 };

// The registration, Template and the constructor all call this function, so a control added or
// moved here changes for all three.
ui::DialogTemplate ResultTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        8210,
        "Filling Result",
        Rect{0, 0, 334, 190},
        {},
        true,
        {
            {ControlKind::GroupBox, kResultFrame, "", Rect{4, 2, 330, 162}},
            {ControlKind::Static, kResultLabel, "Result:", Rect{10, 9, 38, 19}},
            {ControlKind::RichEdit, R::kResult, "", Rect{40, 7, 326, 128}},
            {ControlKind::Static, kTimeLabel, "Time:", Rect{10, 136, 38, 146}},
            {ControlKind::Static, R::kTime, "", Rect{40, 136, 200, 146}},
            {ControlKind::PushButton, R::kFont, "&Font...", Rect{270, 133, 326, 147}},
            {ControlKind::CheckBox, R::kOnlyUnfillable, "&Only show this result box for unfillable grids",
             Rect{10, 150, 326, 160}, ui::StyleAutoCheck},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{214, 170, 268, 184}, ui::StyleDefault},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{272, 170, 326, 184}},
        }};
}

// Constructed during static initialisation, before any window exists, so ResultTemplate must not
// depend on running program state.
const ui::TemplateRegistration kResultTemplateRegistration(ResultTemplate);

}  // namespace

ui::DialogTemplate FillingResultsViewWindows::Template() { return ResultTemplate(); }

// The result and time are copied into members, so the caller's strings need not outlive the
// constructor. The view is passed to the base class twice and also kept for Destroy.
FillingResultsViewWindows::FillingResultsViewWindows(GridViewWindows* view, bool showEveryFill,
                                                     const std::string& result, const std::string& time)
    : PropertiesViewWindows("FillingResults", view, view, ResultTemplate(), false, false),
      showEveryFill_(showEveryFill),
      result_(result),
      time_(time),
      view_(view) {}

void FillingResultsViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    std::string stored = ReadSettingString("ResultFont", kDefaultFont);
    // Cuts an overlong setting before it is parsed: a stored string of 1500 characters keeps its
    // first 1000.
    if (stored.size() > 1000) stored.resize(1000);
    ParseFontRecord(stored, font_);
    ShowResult();
    Item(kTime).SetText(time_);
    // The box asks the opposite question to the flag, so showEveryFill_ true leaves it unchecked.
    // Destroy inverts it again when reading it back.
    Item(kOnlyUnfillable).SetCheck(showEveryFill_ ? ui::Unchecked : ui::Checked);
    Item(kResult).SetFocus();
}

// In each pair the first mode is horizontal and the second vertical. If the dialog grows 50 wider
// and 30 taller, the Font button moves by both amounts, the result text grows by both, and the
// time only moves down 30. The "Result:" label is left out because it stays at the top left.
void FillingResultsViewWindows::LayoutControls() {
    const ui::Rect client = ClientRect();
    const std::pair<int, std::pair<AnchorMode, AnchorMode>> anchors[] = {
        {kResult, {Stretch, Stretch}},         {kFont, {FarEdge, FarEdge}},         {kTime, {Fixed, FarEdge}},
        {kOnlyUnfillable, {Stretch, FarEdge}}, {kResultFrame, {Stretch, Stretch}},  {kTimeLabel, {Fixed, FarEdge}},
        {ui::IdCancel, {FarEdge, FarEdge}},    {kHelpButtonId, {FarEdge, FarEdge}},
    };
    // The client rectangle was read once before the loop, so all the anchors are measured from the
    // same starting size.
    for (const auto& [id, modes] : anchors)
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(id), modes.first, modes.second));
}

void FillingResultsViewWindows::ShowResult() {
    // The font is the base format, so an RTF explanation keeps its own bold and italic over it.
    const CharFormat format = FontRecordToCharFormat(font_, gdi::CanvasWindow::ScreenPixelsPerInch().height);
    resultEdit_.SetRtfText(result_, &format);
}

void FillingResultsViewWindows::OnClicked(PVWControl& control, int id) {
    if (id != kFont) {
        PropertiesViewWindows::OnClicked(control, id);
        return;
    }
    ui::FontRequest request{"Result font", font_.font, font_.textColour,
                            [this] { ShowHelpTopic(kFontDialogHelpTopic); }, true};
    // Cancelling leaves here before font_ or the setting is touched. The request started from the
    // current font and colour, and only those two are copied back, so the other fields of font_
    // keep their values.
    if (!ui::ChooseFont(this, request)) return;
    font_.font = request.font;
    font_.textColour = request.colour;
    WriteSettingString("ResultFont", FormatFontRecord(font_));
    ShowResult();
}

// The box is read before the base class call because the controls are still needed, and the
// message box uses this window as its parent. The id is not tested, so a changed choice is kept
// however the dialog is closed.
void FillingResultsViewWindows::Destroy(int id) {
    const bool everyFill = Item(kOnlyUnfillable).Check() != ui::Checked;
    if (everyFill != showEveryFill_) {
        view_->SetResultDialog(everyFill ? 1 : 0);
        // Explains only the change that hides boxes. Opened with showEveryFill_ true and then
        // ticked, everyFill is false, the view gets 0 and the message appears; the reverse change
        // sends 1 silently.
        if (showEveryFill_)
            ui::MessageBox(this,
                           "To see the result boxes again, use the Properties command on the Filling menu,\nthen "
                           "change the Result box setting on the Settings tab of the Filling Properties dialog to "
                           "Shown",
                           "Suppressing Result Boxes", ui::IconInformation);
    }
    PropertiesViewWindows::Destroy(id);
}
