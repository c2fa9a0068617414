// The New Crossword wizard's dialog: the banner and buttons every page shares, then each page's
// controls, which share the area between them.
#include "platform/ui/DialogTemplate.h"
#include "propview/PVWFolderList.h"
#include "propview/PVWPathList.h"
#include "shell/NewCrosswordWizard.h"

namespace {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::Rect;
using W = NewCrosswordWizard;
using P = PVWPathList;
using F = PVWFolderList;

// Every rectangle below gives left, top, right and bottom edges within this 340 by 252 area, not a
// width and height. Page controls stay between the description, which ends at 46, and the button
// row, which starts at 232.
constexpr int kWidth = 340;
constexpr int kHeight = 252;
// Indexed by the Page enum, so the order must match it. A page added to the enum without a text
// here would leave a null pointer in the last slot.
constexpr const char* const kBannerLabels[W::PageCount] = {"Type", "Grid", "Filling", "Clueing", "Layout"};
// Text i labels the button with id kFirstSizeButton + i, so "15 x 15" at index 5 belongs to 10295.
// These are captions only; reordering them changes what a button says but not its id.
constexpr const char* const kSizeTexts[W::kSizeButtonCount] = {"9 x 9",   "11 x 11", "12 x 12", "13 x 13",
                                                               "14 x 14", "15 x 15", "17 x 17", "19 x 19",
                                                               "21 x 21", "23 x 23", "25 x 25", "27 x 27"};
// The pattern buttons in the order they stand: the all black one comes last.
constexpr int kPatternOrder[W::kPatternCount] = {1, 2, 3, 4, 5, 0};

// These controls stand outside the area the pages share, so they can stay visible whichever page
// is showing.
void AddShared(std::vector<ControlTemplate>& c) {
    c.push_back({ControlKind::Static, W::kBanner, "", Rect{0, 0, kWidth, 20}});
    for (int page = 0; page < W::PageCount; ++page) {
        // Labels are 60 wide with a gap of 4. The five start at 10, 74, 138, 202 and 266, and the
        // last ends at 326, inside the width of 340; a sixth at this spacing would run past the
        // edge.
        const int left = 10 + page * 64;
        c.push_back({ControlKind::Static, W::kFirstBannerLabel + page, kBannerLabels[page],
                     Rect{left, 6, left + 60, 16}, ui::StyleCentre});
    }
    c.push_back({ControlKind::Static, W::kDescription, "", Rect{10, 24, kWidth - 10, 46}});
}

void AddTypePage(std::vector<ControlTemplate>& c) {
    c.push_back({ControlKind::Static, W::kTypesLabel, "&Puzzle types:", Rect{10, 50, 170, 60}});
    c.push_back({ControlKind::IconList, W::kTypeList, "", Rect{10, 61, 170, 208}});
    c.push_back({ControlKind::CheckBox, W::kOpenWizard, "Open this wizard when Lorivan&e starts",
                 Rect{10, 212, 200, 222}, ui::StyleAutoCheck});
}

// The Type and Grid pages both keep their controls left of 180 down to 208, so this one group fits
// beside either of them. Widening a control on those pages would run it under the preview.
void AddPreview(std::vector<ControlTemplate>& c) {
    c.push_back({ControlKind::GroupBox, W::kPreviewGroup, "Grid preview", Rect{180, 50, 330, 208}});
    c.push_back({ControlKind::Static, W::kPreviewArea, "", Rect{187, 62, 323, 202}});
}

// Covers the same area as the custom group, so only one of the two can sensibly be visible at a
// time.
void AddStockGroup(std::vector<ControlTemplate>& c) {
    c.push_back({ControlKind::Static, W::kTemplateLabel, "&Grid template:", Rect{10, 64, 90, 74}});
    c.push_back({ControlKind::ListBox, W::kTemplateList, "", Rect{10, 75, 90, 170}});
    c.push_back({ControlKind::GroupBox, W::kTemplateDescriptionGroup, "Description", Rect{95, 64, 174, 170}});
    c.push_back({ControlKind::Static, W::kTemplateDescription, "", Rect{100, 75, 170, 166}});
    c.push_back({ControlKind::Static, W::kTemplateFolderLabel, "Grid template folder:", Rect{10, 174, 174, 184}});
    // Read-only, so the folder is not typed here but picked with the Browse button beside it.
    c.push_back({ControlKind::Edit, W::kTemplateFolder, "", Rect{10, 186, 120, 198}, ui::StyleReadOnly});
    c.push_back({ControlKind::PushButton, W::kTemplateBrowse, "Bro&wse...", Rect{124, 185, 174, 199}});
}

void AddCustomGroup(std::vector<ControlTemplate>& c) {
    // A static text takes no focus, so in a Windows dialog its access key moves to the next
    // control that does. Each label with an access key therefore has to be added just before the
    // control it names.
    c.push_back({ControlKind::Static, W::kSizeLabel, "Custom grid si&ze", Rect{10, 64, 174, 74}});
    for (int i = 0; i < W::kSizeButtonCount; ++i) {
        // Four buttons to a row, filled left to right. Button 6, "17 x 17", gets left 10 + 2 * 41
        // = 92 and top 76 + 13 = 89. The third row ends at 113, just above the columns and rows
        // boxes at 116.
        const int left = 10 + (i % 4) * 41;
        const int top = 76 + (i / 4) * 13;
        // Only the first button carries the group style, which makes the twelve one set apart from
        // the stock and custom radio buttons before them.
        c.push_back({ControlKind::RadioButton, W::kFirstSizeButton + i, kSizeTexts[i],
                     Rect{left, top, left + 40, top + 11},
                     (i == 0 ? ui::StyleGroup : ui::StyleNone) | ui::StyleAutoCheck});
    }
    c.push_back({ControlKind::Static, W::kColumnsLabel, "Co&lumns:", Rect{10, 118, 44, 128}});
    c.push_back({ControlKind::Edit, W::kColumns, "", Rect{46, 116, 74, 128}, ui::StyleNumber});
    // The last field names the edit box the spin button works with, and the style makes the spin
    // write its number there. No range is set here.
    c.push_back({ControlKind::UpDown, W::kColumnsSpin, "", Rect{74, 116, 84, 128}, ui::StyleSetBuddyInt, W::kColumns});
    c.push_back({ControlKind::Static, W::kRowsLabel, "&Rows:", Rect{94, 118, 120, 128}});
    c.push_back({ControlKind::Edit, W::kRows, "", Rect{122, 116, 150, 128}, ui::StyleNumber});
    c.push_back({ControlKind::UpDown, W::kRowsSpin, "", Rect{150, 116, 160, 128}, ui::StyleSetBuddyInt, W::kRows});
    c.push_back({ControlKind::Static, W::kPatternLabel, "Starting &Pattern:", Rect{10, 134, 174, 144}});
    for (int i = 0; i < W::kPatternCount; ++i) {
        const int left = 10 + i * 27;
        // Position and id differ: the first button on screen has id 10141 and the last, at left
        // 145, has 10140. The group style goes by position, as it must sit on whichever button is
        // added first.
        c.push_back({ControlKind::RadioButton, W::kFirstPatternButton + kPatternOrder[i], "",
                     Rect{left, 146, left + 24, 168},
                     (i == 0 ? ui::StyleGroup : ui::StyleNone) | ui::StyleAutoCheck | ui::StyleBitmap});
    }
    c.push_back({ControlKind::PushButton, W::kUnchModel, "Unch mo&del...", Rect{10, 176, 80, 190}});
}

void AddGridPage(std::vector<ControlTemplate>& c) {
    // Starts the group of the two radio buttons that choose between a stock and a custom grid.
    // Both groups of controls are always created, one over the other.
    c.push_back({ControlKind::RadioButton, W::kStockRadio, "&Use a stock grid", Rect{10, 50, 90, 60},
                 ui::StyleGroup | ui::StyleAutoCheck});
    c.push_back({ControlKind::RadioButton, W::kCustomRadio, "Create a custo&m grid", Rect{92, 50, 174, 60},
                 ui::StyleAutoCheck});
    AddStockGroup(c);
    AddCustomGroup(c);
}

// The selected list, the buttons and the other files of a path list, its ids moved by offset.
void AddPathList(std::vector<ControlTemplate>& c, int offset, int labelId, const char* label, int otherLabelId,
                 const char* otherLabel, int folderLabelId, const char* folderLabel, int browseId, int bottom) {
    c.push_back({ControlKind::Static, labelId, label, Rect{10, 50, 150, 60}});
    // The offset keeps ids unique when the same set of controls appears twice in one dialog: 0 on
    // the Filling page, 1 on the Clueing page. Each PVWPathList id used here therefore needs the
    // next number free as well.
    c.push_back({ControlKind::ListBox, P::kSelected + offset, "", Rect{10, 61, 150, bottom}});
    c.push_back({ControlKind::PushButton, P::kPromote + offset, "&Promote", Rect{156, 61, 204, 75}});
    c.push_back({ControlKind::PushButton, P::kDemote + offset, "&Demote", Rect{156, 79, 204, 93}});
    c.push_back({ControlKind::PushButton, P::kAdd + offset, "< &Add", Rect{156, 101, 204, 115}});
    c.push_back({ControlKind::PushButton, P::kRemove + offset, "> &Remove", Rect{156, 119, 204, 133}});
    c.push_back({ControlKind::PushButton, P::kProperties + offset, "Prop&erties...", Rect{156, 141, 204, 155}});
    c.push_back({ControlKind::Static, otherLabelId, otherLabel, Rect{210, 50, 330, 60}});
    c.push_back({ControlKind::ListBox, P::kOther + offset, "", Rect{210, 61, 330, bottom}});
    c.push_back({ControlKind::Static, folderLabelId, folderLabel, Rect{10, bottom + 4, 150, bottom + 14}});
    // The folder row hangs off the bottom of the lists while the buttons between the lists stay
    // put, the lowest ending at 155. This box starts at bottom + 15 and runs beneath them, so
    // bottom must not go below 140.
    c.push_back(
        {ControlKind::Edit, P::kFolder + offset, "", Rect{10, bottom + 15, 276, bottom + 27}, ui::StyleReadOnly});
    c.push_back({ControlKind::PushButton, browseId, "Bro&wse...", Rect{280, bottom + 14, 330, bottom + 28}});
}

void AddFillingPage(std::vector<ControlTemplate>& c) {
    // The lists stop at 140, the lowest they can, putting the folder row at 154 to 168 and leaving
    // room under it for the quarantine days and the kill file.
    AddPathList(c, 0, W::kDictionariesLabel,
                "Dictionaries and databases used for &filling:", W::kOtherDictionariesLabel,
                "O&ther dictionaries and databases:", W::kDictionaryFolderLabel,
                "Other dictionaries and databases folder:", W::kDictionaryBrowse, 140);
    // The quarantine controls use their ids without an offset because only this page has them.
    c.push_back({ControlKind::GroupBox, P::kQuarantineGroup, "&Quarantine days", Rect{10, 184, 150, 213}});
    c.push_back({ControlKind::Static, P::kClueLabel, "Clue:", Rect{16, 198, 38, 208}});
    c.push_back({ControlKind::Edit, P::kClueDays, "", Rect{40, 196, 66, 208}, ui::StyleNumber});
    c.push_back({ControlKind::UpDown, P::kClueSpin, "", Rect{66, 196, 76, 208}, ui::StyleSetBuddyInt, P::kClueDays});
    c.push_back({ControlKind::Static, P::kAnswerLabel, "Answer:", Rect{82, 198, 110, 208}});
    c.push_back({ControlKind::Edit, P::kAnswerDays, "", Rect{112, 196, 136, 208}, ui::StyleNumber});
    c.push_back(
        {ControlKind::UpDown, P::kAnswerSpin, "", Rect{136, 196, 146, 208}, ui::StyleSetBuddyInt, P::kAnswerDays});
    c.push_back({ControlKind::CheckBox, W::kInteractiveFilling, "Use &interactive filling", Rect{160, 186, 330, 196},
                 ui::StyleAutoCheck});
    c.push_back(
        {ControlKind::CheckBox, W::kUseKillFile, "Use a &kill file", Rect{160, 198, 240, 208}, ui::StyleAutoCheck});
    c.push_back({ControlKind::Edit, W::kKillFile, "", Rect{160, 210, 276, 222}, ui::StyleReadOnly});
    c.push_back({ControlKind::PushButton, W::kKillFileBrowse, "B&rowse...", Rect{280, 209, 330, 223}});
}

void AddClueingPage(std::vector<ControlTemplate>& c) {
    // With nothing below the folder row, the lists can reach down to 176; the row then ends at
    // 204, clear of the buttons.
    AddPathList(c, 1, W::kClueDatabasesLabel, "Acti&ve clue databases:", W::kOtherClueDatabasesLabel,
                "O&ther clue databases:", W::kClueDatabaseFolderLabel,
                "Other clue databases folder:", W::kClueDatabaseBrowse, 176);
}

void AddLayoutPage(std::vector<ControlTemplate>& c) {
    c.push_back({ControlKind::Static, W::kLayoutLabel, "&Layout template:", Rect{10, 50, 170, 60}});
    // The PVWFolderList ids are used as they are, since the dialog holds just one such list.
    c.push_back({ControlKind::ListBox, F::kTemplates, "", Rect{10, 61, 170, 180}});
    c.push_back({ControlKind::GroupBox, W::kLayoutDescriptionGroup, "Description", Rect{180, 50, 330, 180}});
    c.push_back({ControlKind::Static, F::kDescription, "", Rect{186, 62, 324, 176}, ui::StyleTop});
    c.push_back({ControlKind::Static, W::kLayoutFolderLabel, "Layout template folder:", Rect{10, 184, 170, 194}});
    c.push_back({ControlKind::Edit, F::kFolder, "", Rect{10, 196, 276, 208}, ui::StyleReadOnly});
    c.push_back({ControlKind::PushButton, W::kLayoutBrowse, "Bro&wse...", Rect{280, 195, 330, 209}});
}

// These buttons show on top of every page, so their access keys S, B, N, O, C and H are reserved.
// No page control uses one of them, and a new control should pick another letter.
void AddButtons(std::vector<ControlTemplate>& c) {
    const int top = kHeight - 20;
    c.push_back({ControlKind::PushButton, W::kSaveDefaults, "&Save as defaults", Rect{10, top, 74, top + 14}});
    c.push_back({ControlKind::PushButton, W::kBack, "< &Back", Rect{90, top, 130, top + 14}});
    c.push_back({ControlKind::PushButton, W::kNext, "&Next >", Rect{131, top, 171, top + 14}});
    c.push_back({ControlKind::PushButton, ui::IdOk, "&OK", Rect{186, top, 230, top + 14}, ui::StyleDefault});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{236, top, 280, top + 14}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{286, top, 330, top + 14}});
}

}  // namespace

// Puts the controls of all pages into one flat list for a single dialog, so ids must be unique
// across pages, and showing a page means showing and hiding controls. The order of the calls also
// sets the tab order, which is why the preview follows both pages it can serve and the buttons
// come last.
ui::DialogTemplate NewCrosswordWizard::Template() {
    std::vector<ControlTemplate> c;
    AddShared(c);
    AddTypePage(c);
    AddGridPage(c);
    AddPreview(c);
    AddFillingPage(c);
    AddClueingPage(c);
    AddLayoutPage(c);
    AddButtons(c);
    // The caption starts with a separator, so it is meant to follow other text and looks
    // unfinished alone.
    return ui::DialogTemplate{kDialogId, " - New Crossword Wizard", Rect{0, 0, kWidth, kHeight}, {}, false, c};
}

// Hands over the function itself, not a finished template, during static initialization. Template
// reads only constexpr tables and constants of this file, so it does not depend on the order in
// which other globals are set up.
const ui::TemplateRegistration NewCrosswordWizard::kTemplateRegistration(&NewCrosswordWizard::Template);
