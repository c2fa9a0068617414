/*
 * Puts the shared lookup configuration on screen and writes each change straight back into it, so
 * there is no separate copy that closing could discard. Two constant tables, one of rows and one
 * of groups, drive the dialog template, and the row table also yields the EntryControls objects
 * that tie controls to entries by reference. SetupWindow fills the controls; afterwards the
 * handlers find the row from a control id with RowOf and update its entry. The default method is
 * held by name, so changes to names and check boxes have to maintain defaultLabel too.
 */
#include "wordsearchwindows/LookupPropertiesViewWindows.h"

// The Lookup Methods dialog, a row of controls per method, editing the lookup entries in memory as
// the user types and clicks; the three-state boxes mark an entry disabled, enabled or the default.

#include <cstdlib>
#include <string>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using L = LookupPropertiesViewWindows;

// One row of the dialog: the entry it edits and its controls' ids (0: the row has no such control).
struct RowIds {
    // Together with entry, which counts from 0 within its style, this picks
    // config_.Style(style).entries[entry].
    LookupStyle style;
    int entry;
    int check, name, target, argument, browse;
};

// Rows of one style appear in this order. A style used here needs a line in kGroups, since
// LookupTemplate creates a row's controls only while it goes through the row's group. Nonzero ids
// must differ, because RowOf finds a row by id alone.
constexpr RowIds kRows[] = {
    {LookupStyle::WebAddress, 0, 13200, 13210, 13220, 0, 0},
    {LookupStyle::WebAddress, 1, 13230, 13240, 13250, 0, 0},
    {LookupStyle::WebAddress, 2, 13260, 13270, 13280, 0, 0},
    {LookupStyle::WebAddress, 3, 13290, 13310, 13320, 0, 0},
    {LookupStyle::DdeExecute, 0, 5350, 13140, 5390, 5430, 0},
    {LookupStyle::DdeExecute, 1, 5360, 13150, 5400, 5440, 0},
    {LookupStyle::DdeExecute, 2, 5370, 13160, 5410, 5450, 0},
    {LookupStyle::DdeExecute, 3, 5380, 13170, 5420, 5460, 0},
    {LookupStyle::WindowMessage, 0, 5470, 13180, 5510, 5550, 0},
    {LookupStyle::WindowMessage, 1, 5480, 13190, 5520, 5560, 0},
    {LookupStyle::RunProgram, 0, 5160, 13100, 5200, 11200, 5240},
    {LookupStyle::RunProgram, 1, 5170, 13110, 5210, 5290, 5250},
};

struct GroupLayout {
    LookupStyle style;
    const char* caption;
    const char* targetLabel;
    const char* argumentLabel;  // null: no argument, or a drop-down without a label
};

constexpr GroupLayout kGroups[] = {
    {LookupStyle::WebAddress, "Use &web search script:", "Address:", nullptr},
    {LookupStyle::DdeExecute, "Use &DDE", "Service:", "Topic:"},
    {LookupStyle::WindowMessage, "Send a &message", "Window:", "Command:"},
    {LookupStyle::RunProgram, "&Execute application", "Program:", nullptr},
};

// The position is the selection index, 0 for no encoding and 1 for hex, as SetupWindow and
// OnSelectionChanged assume.
constexpr int kEncodingTexts[] = {L::kNoEncodingText, L::kHexEncodingText};
constexpr int kEncodingCount = 2;

constexpr int kDialogWidth = 400;
constexpr int kRowHeight = 14;
constexpr int kGroupTop = 4;
constexpr int kGroupCaption = 12;
constexpr int kGroupGap = 4;

const char* const kBrowseTitle = "Application File Selection";
// No ".exe" on this desktop: any file may be a program.
const char* const kBrowseFilter = "All Files|*";

void AddRow(std::vector<ui::ControlTemplate>& controls, const RowIds& row, const GroupLayout& group, int y) {
    const int bottom = y + 12;
    controls.push_back({ControlKind::CheckBox, row.check, "Name:", Rect{10, y + 1, 40, bottom},
                        ui::StyleAutoCheck | ui::StyleThreeState});
    controls.push_back({ControlKind::Edit, row.name, "", Rect{42, y, 120, bottom}});
    controls.push_back({ControlKind::Static, -1, group.targetLabel, Rect{126, y + 2, 160, bottom}});
    switch (group.style) {
        case LookupStyle::WebAddress:
            controls.push_back({ControlKind::Edit, row.target, "", Rect{162, y, 394, bottom}});
            break;
        case LookupStyle::RunProgram:
            // Read-only, as the path comes from Browse, which updates the entry along with the
            // control.
            controls.push_back({ControlKind::Edit, row.target, "", Rect{162, y, 284, bottom}, ui::StyleReadOnly});
            controls.push_back({ControlKind::PushButton, row.browse, "Browse...", Rect{286, y, 322, bottom}});
            // The argument id belongs to a drop-down here and to an edit in the DDE and message
            // rows; EntryControls has to create the matching kind.
            controls.push_back({ControlKind::DropDownList, row.argument, "", Rect{326, y, 394, y + 60}});
            break;
        default:
            controls.push_back({ControlKind::Edit, row.target, "", Rect{162, y, 266, bottom}});
            controls.push_back({ControlKind::Static, -1, group.argumentLabel, Rect{270, y + 2, 304, bottom}});
            controls.push_back({ControlKind::Edit, row.argument, "", Rect{306, y, 394, bottom}});
            break;
    }
}

// Stacks the groups downwards with y as the running position: the first starts at 4, its four rows
// run from 16 to 72, its frame closes at 74 and the next group starts at 78. The bottom line and
// the dialog's height follow from the final y, so one more row in kRows moves what lies below it
// by 14.
ui::DialogTemplate LookupTemplate() {
    std::vector<ui::ControlTemplate> controls;
    int y = kGroupTop;
    for (const auto& group : kGroups) {
        const int top = y;
        y += kGroupCaption;
        for (const auto& row : kRows) {
            if (row.style != group.style) continue;
            AddRow(controls, row, group, y);
            y += kRowHeight;
        }
        controls.push_back({ControlKind::GroupBox, -1, group.caption, Rect{4, top, kDialogWidth - 4, y + 2}});
        y += kGroupGap + 2;
    }
    const int bottom = y + 14;
    controls.push_back({ControlKind::Static, -1, "&Test word:", Rect{6, y + 3, 48, bottom}});
    controls.push_back({ControlKind::Edit, L::kTestWord, "", Rect{50, y, 150, y + 12}});
    controls.push_back({ControlKind::PushButton, L::kTestLookup, "Test &lookup", Rect{156, y, 206, bottom}});
    controls.push_back({ControlKind::PushButton, L::kSaveDefaults, "&Save as defaults", Rect{212, y, 282, bottom}});
    controls.push_back({ControlKind::PushButton, ui::IdCancel, "&Close", Rect{288, y, 338, bottom}, ui::StyleDefault});
    controls.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{344, y, 394, bottom}});
    return ui::DialogTemplate{L::kDialogId, "Lookup Methods",   Rect{0, 0, kDialogWidth, bottom + 6}, {},
                              false,        std::move(controls)};
}

const ui::TemplateRegistration kLookupTemplateRegistration(LookupTemplate);

}  // namespace

// The controls of one row, bound to the entry they edit. ids refers into the constant kRows and
// entry into the shared configuration, so the configuration's entries must stay in place while the
// dialog exists.
struct LookupPropertiesViewWindows::EntryControls {
    EntryControls(L* owner, const RowIds& ids, LookupConfiguration::LookupEntry& entry)
        : ids(ids), entry(entry), check(owner, ids.check), name(owner, ids.name), target(owner, ids.target) {
        // Program rows get encoding and browse, DDE and message rows get argument, and web address
        // rows, whose argument id is 0, get none of the three. The pointers stay null otherwise,
        // so they must be tested before use.
        if (ids.style == LookupStyle::RunProgram) {
            encoding = std::make_unique<PVWEnumeration>(owner, ids.argument, kEncodingCount, kEncodingTexts);
            browse = std::make_unique<PVWPushButton>(owner, ids.browse);
        } else if (ids.argument != 0) {
            argument = std::make_unique<PVWEdit>(owner, ids.argument);
        }
    }

    const RowIds& ids;
    LookupConfiguration::LookupEntry& entry;
    PVWCheckBox check;
    PVWEdit name;
    PVWEdit target;
    std::unique_ptr<PVWEdit> argument;
    std::unique_ptr<PVWEnumeration> encoding;
    std::unique_ptr<PVWPushButton> browse;
};

LookupPropertiesViewWindows::LookupPropertiesViewWindows(ui::Window* parent, PropertyViewHost* host)
    : PropertiesViewWindows("Lookup", parent, host, LookupTemplate(), false, false),
      config_(LookupConfiguration::Instance()),
      testWord_(this, kTestWord),
      testLookup_(this, kTestLookup),
      saveDefaults_(this, kSaveDefaults) {
    for (const auto& ids : kRows)
        rows_.push_back(std::make_unique<EntryControls>(this, ids, config_.Style(ids.style).entries[ids.entry]));
}

// Defined here because the header only declares EntryControls, and unique_ptr needs the complete
// type to delete it.
LookupPropertiesViewWindows::~LookupPropertiesViewWindows() = default;

std::string LookupPropertiesViewWindows::LoadResourceString(int id) {
    if (id == kNoEncodingText) return "No encoding";
    if (id == kHexEncodingText) return "Hex encoding";
    return PropertiesViewWindows::LoadResourceString(id);
}

void LookupPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    for (const auto& row : rows_) {
        row->name.SetText(row->entry.label);
        row->target.SetText(row->entry.target);
        if (row->argument) row->argument->SetText(row->entry.argument);
        // The encoding is kept as text in the entry's argument: empty or non-numeric text converts
        // to 0 and selects no encoding, a nonzero number selects hex.
        if (row->encoding) row->encoding->SetSelection(std::atoi(row->entry.argument.c_str()) != 0 ? 1 : 0);
    }
    RefreshCheckBoxes();
    testWord_.SetText(config_.testWord);
}

void LookupPropertiesViewWindows::Destroy(int id) {
    // An entry without a name could not be told apart in a menu.
    for (int s = 0; s < LookupConfiguration::kStyleCount; ++s)
        for (auto& entry : config_.Style(static_cast<LookupStyle>(s)).entries)
            if (entry.label.empty()) entry.enabled = 0;
    PropertiesViewWindows::Destroy(id);
}

// Derives the boxes from the entries alone. Being disabled comes first: an entry whose name is the
// default still shows unchecked when it is not enabled.
void LookupPropertiesViewWindows::RefreshCheckBoxes() {
    for (const auto& row : rows_) {
        const auto& entry = row->entry;
        row->check.Item().SetCheck(entry.enabled == 0                    ? ui::Unchecked
                                   : entry.label == config_.defaultLabel ? ui::Checked
                                                                         : ui::Indeterminate);
    }
}

// Rows without some control hold 0 for it, so 0 would match the first such row; callers must pass
// the id of a real control. Null means that the id belongs to no row, and the handlers then turn
// to the base class.
LookupPropertiesViewWindows::EntryControls* LookupPropertiesViewWindows::RowOf(int id) {
    for (const auto& row : rows_)
        if (row->ids.check == id || row->ids.name == id || row->ids.target == id || row->ids.argument == id ||
            row->ids.browse == id)
            return row.get();
    return nullptr;
}

void LookupPropertiesViewWindows::OnClicked(PVWControl& control, int id) {
    if (id == kSaveDefaults) {
        config_.Save();
        return;
    }
    if (id == kTestLookup) {
        // The test goes by the default command, so the default is validated first and the boxes
        // are redrawn in case it changed.
        config_.ValidateDefault();
        RefreshCheckBoxes();
        GridView()->LookupWord(this, LookupConfiguration::kDefaultCommand, config_.testWord);
        return;
    }
    EntryControls* row = RowOf(id);
    if (row == nullptr) return PropertiesViewWindows::OnClicked(control, id);
    if (id == row->ids.browse) return Browse(*row);
    // The box is created with StyleAutoCheck, so it already shows its new state here and is only
    // read.
    const int state = row->check.Item().Check();
    row->entry.enabled = state != ui::Unchecked ? 1 : 0;
    if (state == ui::Checked) {
        config_.defaultLabel = row->entry.label;
        // The previous default has to lose its mark: with A checked, a click that checks B sets
        // defaultLabel to B, and A stays enabled but drops to the middle state.
        RefreshCheckBoxes();
    } else if (config_.defaultLabel == row->entry.label) {
        config_.defaultLabel.clear();
    }
}

void LookupPropertiesViewWindows::Browse(EntryControls& row) {
    ui::FileRequest request;
    request.title = kBrowseTitle;
    request.filter = kBrowseFilter;
    // Cancelling leaves both the control and the entry as they were.
    if (!ui::ChooseFile(this, ui::FileDialogKind::Open, request)) return;
    row.target.SetText(request.path);
    row.entry.target = request.path;
}

void LookupPropertiesViewWindows::OnEditChanged(PVWControl& control, int id) {
    if (id == kTestWord) {
        config_.testWord = testWord_.GetText();
        return;
    }
    EntryControls* row = RowOf(id);
    if (row == nullptr) return PropertiesViewWindows::OnEditChanged(control, id);
    auto& entry = row->entry;
    if (id == row->ids.target) {
        entry.target = row->target.GetText();
    } else if (id == row->ids.argument && row->argument) {
        entry.argument = row->argument->GetText();
    } else if (id == row->ids.name) {
        const std::string text = row->name.GetText();
        // Typing a name enables the entry; clearing it disables it.
        const bool named = !text.empty();
        // Acts only when the name passes between empty and non-empty. Typing a into an empty name
        // enables a disabled entry; going on to ab changes nothing, so a box the user has since
        // unchecked stays so. The test needs the old label, which is why the new one is stored
        // after it.
        if (entry.label.empty() == named && (entry.enabled != 0) != named) {
            entry.enabled = named ? 1 : 0;
            row->check.Item().SetCheck(named ? ui::Indeterminate : ui::Unchecked);
        }
        entry.label = text;
        // The default is matched by name, so renaming it must carry defaultLabel along or the
        // entry would stop being the default.
        if (row->check.Item().Check() == ui::Checked) config_.defaultLabel = text;
    }
}

void LookupPropertiesViewWindows::OnSelectionChanged(int index, int id) {
    EntryControls* row = RowOf(id);
    if (row == nullptr || !row->encoding) return PropertiesViewWindows::OnSelectionChanged(index, id);
    // An index other than 1 is stored as 0, which SetupWindow reads back as no encoding.
    row->entry.argument = index == 1 ? "1" : "0";
}
