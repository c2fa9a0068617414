// Every dialog's shortcut table walked against the edits that can hold the focus beside it, in the
// states a user meets each window in: a key of the table that an edit uses itself does in that
// edit what it does there with the table out of the way, whether its command is enabled or not,
// unless the table gives the key to that very edit. (The frame's table comes before its toolbar's
// boxes: LayoutViewTest.)

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../gridedit/InteractiveScript.h"
#include "FillTesting.h"
#include "InteractiveFifteen.h"
#include "ShellTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/GridCommands.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/FileUtilities.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "propview/PropertiesViewWindows.h"
#include "shell/LorivaneFrameWindow.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using shell_test::ProgramRun;

// What a key can change in an edit.
struct EditState {
    std::string text;
    std::pair<int, int> selection;
    std::string clipboard;
    bool operator==(const EditState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EditState& state) {
    return out << '"' << state.text << "\" [" << state.selection.first << ", " << state.selection.second
               << "] clipboard \"" << state.clipboard << '"';
}

// On the clipboard before a key, a digit that a number box takes as well when it is pasted.
constexpr const char* kClipped = "7";

bool IsKey(int key, unsigned keyState, int wantedKey) { return key == wantedKey && keyState == ui::ControlHeld; }

bool Enabled(ui::Window& window, int command) {
    ui::CommandState state{command, true, std::nullopt, std::nullopt};
    window.OnCommandState(state);
    return state.enabled;
}

// A hand on one edit of a dialog, which readies it with keys pressed while the window's table is
// out of the way, so that the key under test shows what it does there.
class EditHand {
public:
    EditHand(ui::Dialog& window, int id) : window_(window), id_(id), table_(window.Accelerators()) {}

    EditState State() const {
        const ui::Control edit = window_.Item(id_);
        return {edit.Text(), edit.EditSelection(), ui::ClipboardText()};
    }
    // The clipboard's keys act on the whole text selected, the others from the caret at one end.
    void Ready(int key, unsigned keyState) {
        ui::SetClipboardText(kClipped, std::nullopt);
        WithoutTable([&] {
            const bool clipboardKey =
                IsKey(key, keyState, 'C') || IsKey(key, keyState, 'X') || IsKey(key, keyState, 'V');
            ASSERT_TRUE(ui::test::PressKey(window_, id_, key == ui::KeyHome ? ui::KeyEnd : ui::KeyHome));
            if (clipboardKey) {
                ASSERT_TRUE(ui::test::PressKey(window_, id_, ui::KeyEnd, ui::ShiftHeld));
            }
        });
    }
    bool Press(int key, unsigned keyState, bool withTable) {
        bool pressed = false;
        const auto press = [&] { pressed = ui::test::PressKey(window_, id_, key, keyState); };
        if (withTable) {
            press();
        } else {
            WithoutTable(press);
        }
        return pressed;
    }
    // An empty edit that takes typing is given a word first, or a number where it takes digits only.
    void FillIfEmpty() {
        if (!window_.Item(id_).Text().empty() || !window_.Item(id_).OwnsEditingKey('X', ui::ControlHeld)) return;
        WithoutTable([&] {
            for (const char* typed : {"ab", "12"}) {
                if (window_.Item(id_).Text().empty()) {
                    ASSERT_TRUE(ui::test::Type(window_, id_, typed));
                }
            }
        });
    }
    // The text typed back as it was, when a key changed it.
    void Restore(const std::string& text) {
        if (window_.Item(id_).Text() != text) WithoutTable([&] { ASSERT_TRUE(ui::test::Type(window_, id_, text)); });
    }

private:
    void WithoutTable(const std::function<void()>& keys) {
        window_.SetAccelerators({});
        keys();
        window_.SetAccelerators(table_);
    }

    ui::Dialog& window_;
    int id_;
    ui::AcceleratorTable table_;
};

// The keys the key undoes and redoes have no readying here: a table that gives them in a dialog
// needs its own before its edits can be walked.
bool CanReady(int key, unsigned keyState) { return !IsKey(key, keyState, 'Z') && !IsKey(key, keyState, 'Y'); }

// The key pressed in the edit with the window's table in place does what it does there with the
// table out of the way, and shows something there.
void ExpectTheEditTakes(ui::Dialog& window, int id, int key, unsigned keyState) {
    EditHand hand(window, id);
    hand.FillIfEmpty();
    const std::string text = window.Item(id).Text();
    // An empty read-only edit shows nothing a key could do.
    if (text.empty()) return;
    hand.Ready(key, keyState);
    const EditState readied = hand.State();
    ASSERT_TRUE(hand.Press(key, keyState, true));
    const EditState taken = hand.State();
    hand.Restore(text);
    hand.Ready(key, keyState);
    ASSERT_EQ(hand.State(), readied);
    ASSERT_TRUE(hand.Press(key, keyState, false));
    const EditState own = hand.State();
    hand.Restore(text);
    EXPECT_NE(own, readied) << "the key shows nothing in the edit";
    EXPECT_EQ(taken, own);
}

// Walks the dialog's table against its edits, counting the keys it pressed.
void WalkDialog(ui::Dialog& window, const std::string& where, int& walked) {
    const ui::AcceleratorTable table = window.Accelerators();
    for (const int id : window.ItemIds()) {
        const ui::Control control = window.Item(id);
        for (const ui::Accelerator& accelerator : table) {
            if (!control.OwnsEditingKey(accelerator.key, accelerator.keyState)) continue;
            if (!ui::test::TabTo(window, id)) break;
            // The window's own meaning of the key in that edit, which its own tests check.
            if (accelerator.overEdit == id && Enabled(window, accelerator.command)) continue;
            SCOPED_TRACE(where + ", control " + std::to_string(id) + ", key " + std::to_string(accelerator.key) +
                         " state " + std::to_string(accelerator.keyState));
            if (!CanReady(accelerator.key, accelerator.keyState)) {
                ADD_FAILURE() << "no way to ready an edit for this key";
                continue;
            }
            ExpectTheEditTakes(window, id, accelerator.key, accelerator.keyState);
            ++walked;
        }
    }
}

// Every dialog on the screen that takes keys; answers how many keys it pressed in them.
int WalkShownDialogs(const std::string& where) {
    int walked = 0;
    for (ui::Window* window : ui::test::ShownWindows()) {
        auto* dialog = dynamic_cast<ui::Dialog*>(window);
        if (dialog != nullptr && dialog->IsEnabled() && !dialog->Accelerators().empty())
            WalkDialog(*dialog, where + ", " + dialog->Text(), walked);
    }
    return walked;
}

class ShortcutTables : public shell_test::SettingsFixture {
protected:
    void TearDown() override {
        KZDictionaryList::ReleaseAll();
        SettingsFixture::TearDown();
    }
};

// The Word Search with no results and with results shown, where Select All is the list's.
TEST_F(ShortcutTables, WordSearchsEditsKeepTheirKeysWithAndWithoutResults) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList({"crosswordpuzzle", "cat", "cart"}, "words"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "zz*"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    ASSERT_FALSE(Enabled(window, QELViewWindows::kSelectAll));
    EXPECT_GT(WalkShownDialogs("no results"), 0);
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    ASSERT_TRUE(Enabled(window, QELViewWindows::kSelectAll));
    EXPECT_GT(WalkShownDialogs("results"), 0);
}

TEST_F(ShortcutTables, TheClueWorkshopsAnswerBoxKeepsItsKeysWithAndWithoutRows) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    run.grid.ClueDatabases().SetDatabases(ResolveProgramPath("Databases/Definition Clues.lvc"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::ClueWorkshop));
    WordplayViewWindows& workshop = run.View().ClueWorkshopWindow();
    ASSERT_TRUE(ui::test::Type(workshop, WordplayViewWindows::kAnswer, "HOUSE"));
    EXPECT_GT(WalkShownDialogs("no rows"), 0);
    ASSERT_TRUE(ui::test::Click(workshop, WordplayViewWindows::kStart));
    ASSERT_GT(workshop.Item(WordplayViewWindows::kList).ItemCount(), 0);
    ASSERT_TRUE(ui::test::Choose(workshop, WordplayViewWindows::kList, 0));
    EXPECT_GT(WalkShownDialogs("rows"), 0);
}

// The tool windows the frame keeps slots for, a rich edit's table among them.
TEST_F(ShortcutTables, TheToolWindowsEditsKeepTheirKeys) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    LorivaneFrameWindow& frame = run.Frame();
    for (int slot = 0; slot < LorivaneFrameWindow::ToolSlotCount; ++slot) {
        if (LorivaneFrameWindow::IsLayoutToolSlot(slot)) continue;
        auto* window = dynamic_cast<PropertiesViewWindows*>(frame.GetToolWindow(slot, true));
        ASSERT_NE(window, nullptr) << "slot " << slot;
        ui::PumpWaitingMessages();
        WalkShownDialogs("slot " + std::to_string(slot));
        window->HideView();
    }
}

// The Interactive Filling window at a stop, with the stop's row selected, and with a typed word
// that fits the light but no row, where Copy and Kill are disabled.
TEST_F(ShortcutTables, TheSelectedWordKeepsItsKeysWithARowAndWithATypedWordOfNoRow) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(shell_test::FillFifteenStepByStep(run, "Fifteen Letter Words"));
    using R = RunningPropertiesViewWindows;
    gridedit_test::InteractiveScript script;
    int withRow = 0;
    int withoutRow = 0;
    script.Play(run.View().GetInteractiveFillingWindow(), {[&](R& window) {
                    EXPECT_GE(window.Item(R::kList).Selection(), 0);
                    withRow = WalkShownDialogs("a row");
                    ASSERT_TRUE(ui::test::Type(window, R::kWord, "qqqqqqqqqqqqqqq"));
                    EXPECT_LT(window.Item(R::kList).Selection(), 0);
                    EXPECT_FALSE(Enabled(window, R::kCopy));
                    EXPECT_FALSE(Enabled(window, R::kKillCommand));
                    withoutRow = WalkShownDialogs("no row");
                    ui::test::Click(window, R::kAbandon);
                }});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::Fill));
    EXPECT_GT(withRow, 0);
    EXPECT_GT(withoutRow, 0);
}

}  // namespace
