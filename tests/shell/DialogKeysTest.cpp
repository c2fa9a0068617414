// Every dialog template of both programs, as registered beside the code that builds it, worked
// from the keyboard: in each radio group its author marks the arrow keys go round the buttons a user
// can reach and check each automatic one they land on; in the edit each up-down drives (the one it names its
// buddy, else the edit just before it, beside which it stands), Up and Down step the up-down within
// its range and the number shown with it; and a day and a year are typed into every date picker.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/TemplateRegistration.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::ControlTemplate;

bool Usable(const ControlTemplate& control) { return (control.style & (ui::StyleDisabled | ui::StyleHidden)) == 0; }

std::string Name(const ui::DialogTemplate& source) {
    return std::to_string(source.resourceId) + " \"" + source.caption + "\"";
}

// The radio groups of a template as its author marks them: a group runs from a button that starts
// one to the next such button, whatever other controls stand between its buttons, so that a dialog
// that cuts a group at an option placed under one of its buttons is caught; only the buttons a user
// can reach are kept.
std::vector<std::vector<ControlTemplate>> RadioGroups(const std::vector<ControlTemplate>& controls) {
    std::vector<std::vector<ControlTemplate>> groups;
    for (const ControlTemplate& control : controls) {
        if (control.kind != ControlKind::RadioButton) continue;
        if (groups.empty() || (control.style & ui::StyleGroup) != 0) groups.emplace_back();
        if (Usable(control)) groups.back().push_back(control);
    }
    return groups;
}

const ControlTemplate* Find(const std::vector<ControlTemplate>& controls, int id) {
    for (const ControlTemplate& control : controls)
        if (control.id == id) return &control;
    return nullptr;
}

// The edit an up-down's keys come from: the buddy it names, else the edit just before it.
const ControlTemplate* DrivenEdit(const std::vector<ControlTemplate>& controls, std::size_t at) {
    const ControlTemplate& upDown = controls[at];
    const ControlTemplate* edit = upDown.buddyId != 0 ? Find(controls, upDown.buddyId)
                                  : at > 0            ? &controls[at - 1]
                                                      : nullptr;
    return edit != nullptr && edit->kind == ControlKind::Edit ? edit : nullptr;
}

bool IsAuto(const ControlTemplate& control) { return (control.style & ui::StyleAutoCheck) != 0; }

// Down from the first button round the group to it again, then Up once to the last.
void WalkRadioGroup(ui::Dialog& dialog, const std::vector<ControlTemplate>& group, const std::string& where) {
    ASSERT_TRUE(ui::test::TabTo(dialog, group.front().id)) << where;
    const std::size_t count = group.size();
    for (std::size_t step = 1; step <= count + 1; ++step) {
        const bool up = step == count + 1;
        const ControlTemplate& reached = group[up ? count - 1 : step % count];
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, up ? ui::KeyUp : ui::KeyDown)) << where;
        EXPECT_TRUE(dialog.Item(reached.id).HasFocus()) << where << ": the arrow should reach " << reached.text;
        if (!IsAuto(reached)) continue;
        EXPECT_EQ(dialog.Item(reached.id).Check(), ui::Checked) << where << ": " << reached.text;
        for (const ControlTemplate& other : group) {
            if (other.id != reached.id && IsAuto(other)) {
                EXPECT_EQ(dialog.Item(other.id).Check(), ui::Unchecked) << where << ": " << other.text;
            }
        }
    }
}

// From the bottom of a range of three, Up three times stops at its top and Down steps back.
void WalkUpDown(ui::Dialog& dialog, const ControlTemplate& upDown, const ControlTemplate& edit,
                const std::string& where) {
    constexpr int kLow = 1;
    constexpr int kHigh = 3;
    ui::Control arrows = dialog.Item(upDown.id);
    ui::Control buddy = dialog.Item(edit.id);
    const bool writesBuddy = (upDown.style & ui::StyleSetBuddyInt) != 0;
    arrows.SetRange(kLow, kHigh);
    arrows.SetPosition(kLow);
    buddy.SetText(std::to_string(kLow));
    ASSERT_TRUE(ui::test::TabTo(dialog, edit.id)) << where;
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyUp)) << where;
    EXPECT_EQ(arrows.Position(), kHigh) << where;
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyDown)) << where;
    EXPECT_EQ(arrows.Position(), kHigh - 1) << where;
    EXPECT_EQ(buddy.Text(), std::to_string(writesBuddy ? kHigh - 1 : kLow)) << where;
    EXPECT_TRUE(buddy.HasFocus()) << where;
}

TEST(DialogKeys, EveryRadioGroupsArrowsCheckTheNextButtonAndEveryUpDownStepsFromItsBuddy) {
    ui::test::EnsureApplication();
    int groupsWalked = 0;
    int upDownsWalked = 0;
    int bareUpDownsWalked = 0;
    for (const ui::DialogTemplate& source : ui::RegisteredTemplates()) {
        const std::vector<ControlTemplate>& controls = source.controls;
        ui::Dialog dialog(nullptr, source);
        dialog.Create();
        dialog.Show();
        for (const std::vector<ControlTemplate>& group : RadioGroups(controls)) {
            if (group.size() < 2) continue;
            WalkRadioGroup(dialog, group, Name(source) + " group of \"" + group.front().text + "\"");
            ++groupsWalked;
        }
        for (std::size_t at = 0; at < controls.size(); ++at) {
            const ControlTemplate& control = controls[at];
            const ControlTemplate* edit = control.kind == ControlKind::UpDown ? DrivenEdit(controls, at) : nullptr;
            if (edit == nullptr || !Usable(control) || !Usable(*edit)) continue;
            WalkUpDown(dialog, control, *edit, Name(source) + " up-down " + std::to_string(control.id));
            ++upDownsWalked;
            if (control.buddyId == 0) ++bareUpDownsWalked;
        }
        dialog.Show(false);
    }
    EXPECT_GT(groupsWalked, 1);
    EXPECT_GT(upDownsWalked, 1);
    EXPECT_GT(bareUpDownsWalked, 1) << "up-downs that name no buddy are walked from the edit before them";
}

// Whatever order the locale's long date puts the fields in, one field of each picker takes a typed
// day and one a typed year, and the date keeps them when Tab leaves.
TEST(DialogKeys, EveryDatePickerTakesADayAndAYearTyped) {
    const ui::Date start{2001, 1, 1};
    const struct {
        const char* typed;
        ui::Date expected;
    } typings[] = {{"15", {2001, 1, 15}}, {"2099", {2099, 1, 1}}};
    ui::test::EnsureApplication();
    int pickers = 0;
    for (const ui::DialogTemplate& source : ui::RegisteredTemplates()) {
        ui::Dialog dialog(nullptr, source);
        dialog.Create();
        dialog.Show();
        for (const ControlTemplate& control : source.controls) {
            if (control.kind != ControlKind::DatePicker || !Usable(control)) continue;
            ++pickers;
            for (const auto& typing : typings) {
                const std::vector<ui::Date> dates =
                    ui::test::DatesTypedIntoEachField(dialog, control.id, start, typing.typed);
                EXPECT_NE(std::find(dates.begin(), dates.end(), typing.expected), dates.end())
                    << Name(source) << " picker " << control.id << " " << typing.typed;
            }
        }
        dialog.Show(false);
    }
    EXPECT_GE(pickers, 2) << "the clue editor's and the text import's";
}

}  // namespace
