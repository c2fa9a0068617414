// Every dialog template of both programs, as registered beside the code that builds it: pressed with
// Alt, each label's letter reaches the control after it and each group box's letter its first
// control; and no two captions of one dialog share a letter, save where the dialog's own texts give
// the same letter twice.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/TemplateRegistration.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::ControlTemplate;

bool HasCaptionLetter(ControlKind kind) {
    return kind == ControlKind::Static || kind == ControlKind::GroupBox || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton || kind == ControlKind::PushButton;
}

bool TakesFocus(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::UpDown:
        case ControlKind::ProgressBar:
            return false;
        default:
            return (control.style & (ui::StyleDisabled | ui::StyleHidden)) == 0;
    }
}

bool Shown(const ControlTemplate& control) { return (control.style & (ui::StyleDisabled | ui::StyleHidden)) == 0; }

bool Frames(const ui::Rect& group, const ui::Rect& inner) {
    return inner.left >= group.left && inner.left < group.right && inner.top >= group.top && inner.top < group.bottom;
}

// The control a label's or group box's letter should put the focus on, read from the template: for a
// label, the next control that takes the focus; for a group box, the first it frames.
std::optional<int> ExpectedTarget(const std::vector<ControlTemplate>& controls, std::size_t index) {
    const ControlTemplate& owner = controls[index];
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool candidate = owner.kind == ControlKind::GroupBox
                                   ? i != index && Frames(owner.dialogUnits, controls[i].dialogUnits)
                                   : i > index;
        if (candidate && TakesFocus(controls[i])) return controls[i].id;
    }
    return std::nullopt;
}

std::string Name(const ui::DialogTemplate& source) {
    return std::to_string(source.resourceId) + " \"" + source.caption + "\"";
}

// Letters that a dialog's own texts give to two of its captions, mostly on different tabs or pages. Each is
// written "dialog id|letter|first caption|second caption".
const std::set<std::string> kSharedByTheDialogsTexts = {
    // Import Clue Database and Import Text File: the browse button and Cancel.
    "104|C|&Change...|&Cancel",
    "106|C|&Change...|&Cancel",
    // Light Properties: Lookup on the Light tab, the latent letters gimmick on the Gimmicks tab.
    "3640|L|&Lookup...|&Latent letters",
    // Dictionary properties: the location and longest labels, the description and shortest labels.
    "4850|L|&Location:|&Longest:",
    "4850|S|De&scription:|&Shortest:",
    // Word Search Options: two check boxes of different tabs.
    "4310|U|Ignore &unused punctuation|Show words containing some &upper case letters (e.g. Charlie)",
    // Grid Scaling: the height label and Help.
    "10160|H|&Height:|&Help",
    // Clue Workshop Options: the Change buttons of the Databases and the Dictionary tabs.
    "10400|G|Chan&ge...|Chan&ge...",
    // Interactive Filling Properties: the column group and OK.
    "11660|O|C&olumns shown|&OK",
    // The New Crossword wizard's pages, each shown alone; only Remove and the kill file's Browse
    // share the Filling page.
    "13550|A|< &Add|< &Add",
    "13550|D|Unch mo&del...|&Demote|&Demote",
    "13550|E|Open this wizard when Lorivan&e starts|Prop&erties...|Prop&erties...",
    "13550|L|Co&lumns:|&Layout template:",
    "13550|P|&Puzzle types:|Starting &Pattern:|&Promote|&Promote",
    "13550|R|&Rows:|> &Remove|B&rowse...|> &Remove",
    "13550|T|O&ther dictionaries and databases:|O&ther clue databases:",
    "13550|W|Bro&wse...|Bro&wse...|Bro&wse...|Bro&wse...",
};

TEST(DialogShortcuts, NoTwoCaptionsOfADialogShareALetterUnlessItsTextsGiveThemSo) {
    const std::vector<ui::DialogTemplate> templates = ui::RegisteredTemplates();
    ASSERT_FALSE(templates.empty());
    std::set<std::string> met;
    for (const ui::DialogTemplate& source : templates) {
        std::map<char, std::vector<std::string>> captions;
        for (const ControlTemplate& control : source.controls) {
            if (!HasCaptionLetter(control.kind)) continue;
            if (const std::optional<char> letter = ui::MnemonicOf(control.text))
                captions[*letter].push_back(control.text);
        }
        for (const auto& [letter, texts] : captions) {
            if (texts.size() < 2) continue;
            std::string shared = std::to_string(source.resourceId) + "|" + letter;
            for (const std::string& text : texts) shared += "|" + text;
            if (kSharedByTheDialogsTexts.contains(shared))
                met.insert(shared);
            else
                ADD_FAILURE() << Name(source) << " gives " << letter << " to more than one caption: " << shared;
        }
    }
    for (const std::string& shared : kSharedByTheDialogsTexts)
        EXPECT_TRUE(met.contains(shared)) << "no longer shared, drop it from the list: " << shared;
}

TEST(DialogShortcuts, EveryLabelsAndGroupBoxsLetterReachesItsControl) {
    ui::test::EnsureApplication();
    for (const ui::DialogTemplate& source : ui::RegisteredTemplates()) {
        const std::vector<ControlTemplate>& controls = source.controls;
        std::map<char, int> owners;
        for (const ControlTemplate& control : controls) {
            if (!HasCaptionLetter(control.kind) || !Shown(control)) continue;
            if (const std::optional<char> letter = ui::MnemonicOf(control.text)) ++owners[*letter];
        }
        ui::Dialog dialog(nullptr, source);
        dialog.Create();
        dialog.Show();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlTemplate& control = controls[i];
            if (control.kind != ControlKind::Static && control.kind != ControlKind::GroupBox) continue;
            const std::optional<char> letter = ui::MnemonicOf(control.text);
            // A shared letter goes to its owners in turn, and a hidden label owns none.
            if (!letter || !Shown(control) || owners[*letter] != 1) continue;
            const std::optional<int> target = ExpectedTarget(controls, i);
            ASSERT_TRUE(target) << Name(source) << ": \"" << control.text << "\" leads to no control";
            ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, *letter)) << Name(source) << ": " << control.text;
            EXPECT_TRUE(dialog.Item(*target).HasFocus())
                << Name(source) << ": \"" << control.text << "\" should reach control " << *target;
        }
        dialog.Show(false);
    }
}

}  // namespace
