/*
 * Shows one entry of a dictionary list, addressed by the list pointer and index given to the
 * constructor. The template supplies geometry and ids, LayoutControls ties those ids to the edges
 * of the client area, and SetupWindow writes the values through the bound edits. The texts are put
 * in before the list is asked to refresh the entry, the counts after it. The list is held by plain
 * pointer and is not freed here, so it has to outlive the dialog's set-up.
 */
#include "propview/QELDictionaryPropertiesWindows.h"

// The read-only properties dialog of one dictionary of a list, with its description growing as the
// dialog is resized.

#include "dictionary/KZDictionaryList.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using Q = QELDictionaryPropertiesWindows;

ui::DialogTemplate PropertiesTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    constexpr unsigned readOnly = ui::StyleReadOnly;
    // The description's scroll bar shows also while all of it fits.
    constexpr unsigned scrolled = readOnly | ui::StyleVScroll;
    return ui::DialogTemplate{
        4850,
        " Properties",
        Rect{0, 0, 400, 222},
        {},
        true,
        {
            {ControlKind::GroupBox, Q::kFrame, "", Rect{7, 4, 393, 176}},
            {ControlKind::Static, -1, "&Location:", Rect{14, 16, 64, 26}},
            {ControlKind::Edit, Q::kLocation, "", Rect{66, 14, 386, 26}, readOnly},
            {ControlKind::Static, -1, "&Date:", Rect{14, 32, 64, 42}},
            {ControlKind::Edit, Q::kDate, "", Rect{66, 30, 386, 42}, readOnly},
            {ControlKind::Static, -1, "De&scription:", Rect{14, 48, 64, 58}},
            {ControlKind::MultiLineEdit, Q::kDescription, "", Rect{66, 46, 386, 152}, scrolled},
            {ControlKind::Static, Q::kHeadwordsLabel, "H&eadwords:", Rect{14, 158, 62, 168}},
            {ControlKind::Edit, Q::kHeadwords, "", Rect{64, 156, 106, 168}, readOnly},
            {ControlKind::Static, Q::kDefinitionsLabel, "De&finitions:", Rect{112, 158, 162, 168}},
            {ControlKind::Edit, Q::kDefinitions, "", Rect{164, 156, 204, 168}, readOnly},
            {ControlKind::Static, Q::kShortestLabel, "&Shortest:", Rect{210, 158, 250, 168}},
            {ControlKind::Edit, Q::kShortest, "", Rect{252, 156, 282, 168}, readOnly},
            {ControlKind::Static, Q::kLongestLabel, "&Longest:", Rect{288, 158, 326, 168}},
            {ControlKind::Edit, Q::kLongest, "", Rect{328, 156, 358, 168}, readOnly},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{288, 200, 338, 214}, ui::StyleDefault},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{343, 200, 393, 214}},
        }};
}

// The registration receives the function itself, and the constructor below calls the same
// function, so both work from one description of the dialog.
const ui::TemplateRegistration kPropertiesTemplateRegistration(PropertiesTemplate);

}  // namespace

// The two false arguments make the dialog modal and leave out its tooltips. List and index are
// stored as given and first used in SetupWindow.
QELDictionaryPropertiesWindows::QELDictionaryPropertiesWindows(ui::Window* parent, PropertyViewHost* view,
                                                               KZDictionaryList* list, int index)
    : PropertiesViewWindows("DictionaryProperties", parent, view, PropertiesTemplate(), false, false),
      list_(list),
      index_(index) {}

void QELDictionaryPropertiesWindows::LayoutControls() {
    Anchor(kFrame, Stretch, Stretch);
    Anchor(kLocation, Stretch, Fixed);
    Anchor(kDate, Stretch, Fixed);
    Anchor(kDescription, Stretch, Stretch);
    // The counts and their labels keep their size and follow the bottom edge, which leaves the
    // added height to the description. Were they fixed at the top, the growing description would
    // cover them.
    for (int id : {kHeadwordsLabel, kDefinitionsLabel, kShortestLabel, kLongestLabel, kHeadwords, kDefinitions,
                   kShortest, kLongest})
        Anchor(id, Fixed, FarEdge);
    Anchor(ui::IdOk, FarEdge, FarEdge);
    Anchor(kHelpButtonId, FarEdge, FarEdge);
}

void QELDictionaryPropertiesWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    location_.SetText(list_->Path(index_));
    date_.SetText(list_->DateText(index_));
    // The template's caption starts with a space so that the name can go straight in front of it:
    // "Birds" gives "Birds Properties".
    SetText(list_->Name(index_) + Text());
    description_.SetText(list_->Description(index_));
    // When the refresh fails the four count edits stay empty instead of showing zeros, while the
    // texts above are already in place.
    if (!list_->Refresh(index_)) return;
    std::int64_t headwords = 0;
    std::int64_t definitions = 0;
    int shortest = 0;
    int longest = 0;
    list_->Statistics(index_, headwords, definitions, shortest, longest);
    headwords_.SetLong(headwords);
    definitions_.SetLong(definitions);
    shortest_.SetLong(shortest);
    longest_.SetLong(longest);
}
