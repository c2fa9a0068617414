// The clue editor alone, with a main window that records what it is handed.
#include "../persist/SettingsFixture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/ClueEditor.h"
#include "persist/Persist.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"

namespace {

using ClueRow = KZDatabaseList::ClueRow;
using E = TClueEditor;

// One call of ApplyRows as the editor made it, kept so that a test can look at the row, the
// new-clue flag and the field mask afterwards.
struct Applied {
    ClueRow row;
    bool newClue = false;
    unsigned fields = 0;
};

class RecordingHost : public ClueEditorHost {
public:
    // The prefix makes it visible that the letters came from the host: "Emu" must arrive in the
    // row as "L:Emu", not as the editor's own version.
    std::string AnswerLetters(const std::string& answer) override { return "L:" + answer; }
    void ApplyRows(const ClueRow& row, bool newClue, unsigned fields) override {
        applied.push_back({row, newClue, fields});
    }
    // Counts the calls, so a test can tell that a close which was cancelled reported nothing.
    void EditorClosed() override { ++closed; }

    std::vector<Applied> applied;
    int closed = 0;
};

// In the Windows pitch-and-family byte the low two bits are the pitch and the high four the
// family, so 0x30 names a family and leaves the pitch open.
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kVariablePitch = 2;
constexpr std::uint8_t kModernFamily = 0x30;

// One bold word inside text with a font and a size of its own, to show which formatting survives
// an edit.
const char* const kRtfClue = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs16 A {\\b wild} beast\\par}";

// A clue as it would come from the database. A modified value of 0 stands for a clue without a
// date.
ClueRow StoredRow(platform::FileTime modified) {
    ClueRow row;
    row.entryLetters = "GNU";
    row.entryFull = "gnu";
    row.entryClue = kRtfClue;
    row.entryComment = "note";
    row.modified = modified;
    return row;
}

class ClueEditorTest : public SettingsFixture {
protected:
    void SetUp() override {
        // The settings must be in place first, because the editor reads its display font from them
        // when it is made. The application has to exist before any control does.
        SettingsFixture::SetUp();
        ui::test::EnsureApplication();
        editor_ = std::make_unique<TClueEditor>(host_);
    }
    void TearDown() override {
        // The editor goes before the settings it uses are taken down.
        editor_.reset();
        SettingsFixture::TearDown();
    }

    ui::Control Item(int id) { return editor_->Item(id); }
    ui::RichEdit Rich(int id) { return ui::RichEdit(editor_->Item(id)); }
    bool ApplyEnabled() { return Item(E::ApplyButton).IsEnabled(); }

    // Declared before the editor, which calls it, so that it is destroyed after the editor.
    RecordingHost host_;
    std::unique_ptr<TClueEditor> editor_;
};

TEST_F(ClueEditorTest, TheDateBoxOnAddAndOnOpen) {
    // An empty row with the flag true opens the editor for a new clue, with the date already
    // ticked at the first day of 2000.
    editor_->Edit({}, true);
    EXPECT_EQ(Item(E::DateLastUsed).GetDate(), (ui::Date{2000, 1, 1}));
    EXPECT_EQ(Item(E::DateLastUsed).Check(), ui::Checked);
    EXPECT_EQ(editor_->Text(), "Clue Editor");
    ASSERT_TRUE(ui::test::Type(*editor_, E::AnswerBox, "Emu"));
    EXPECT_EQ(editor_->Text(), "Emu - Clue Editor");
    ASSERT_TRUE(ui::test::Type(*editor_, E::ClueBox, "Bird"));
    EXPECT_TRUE(ApplyEnabled());
    ASSERT_TRUE(ui::test::Click(*editor_, E::DateLastUsed));  // clears the box
    // Answer and clue are both filled in here, so it is the cleared date alone that disables Apply
    // for a new clue.
    EXPECT_FALSE(ApplyEnabled());
    ASSERT_TRUE(ui::test::Click(*editor_, E::DateLastUsed));
    ASSERT_TRUE(ui::test::Click(*editor_, E::ApplyButton));
    ASSERT_EQ(host_.applied.size(), 1u);
    const Applied& added = host_.applied[0];
    EXPECT_TRUE(added.newClue);
    EXPECT_EQ(added.row.entryLetters, "L:Emu");
    EXPECT_EQ(FormatSqlDate(added.row.modified), "2000-01-01 00:00:00");
    // Ready for the next clue: the clue selected, Apply waiting for a change.
    EXPECT_EQ(Rich(E::ClueBox).Selection(), std::make_pair(0, 4));
    EXPECT_FALSE(ApplyEnabled());

    editor_->Edit(StoredRow(0), false);
    EXPECT_EQ(Item(E::DateLastUsed).Check(), ui::Unchecked);
    ASSERT_TRUE(ui::test::Type(*editor_, E::CommentBox, "other"));
    ASSERT_TRUE(ui::test::Click(*editor_, E::ApplyButton));
    // The mask holds the comment and nothing else. The host changes only the named fields, so an
    // extra bit would overwrite values in the other selected rows.
    EXPECT_EQ(host_.applied.back().fields, unsigned{EditComment});
    // Applying another field must not give an undated clue the date that the box shows unticked.
    EXPECT_EQ(host_.applied.back().row.modified, 0u);

    editor_->Edit(StoredRow(FileTimeOfDate({2013, 9, 10})), false);
    EXPECT_EQ(Item(E::DateLastUsed).GetDate(), (ui::Date{2013, 9, 10}));
    // Picking a day is a change of the date alone, and the day comes back at midnight with no
    // shift for a time zone.
    ASSERT_TRUE(ui::test::PickDate(*editor_, E::DateLastUsed, {2024, 5, 6}));
    ASSERT_TRUE(ui::test::Click(*editor_, E::ApplyButton));
    EXPECT_EQ(host_.applied.back().fields, unsigned{EditDate});
    EXPECT_EQ(FormatSqlDate(host_.applied.back().row.modified), "2024-05-06 00:00:00");
}

// The date's check box is reached from the keyboard: Tab gives the date one stop, Left goes on to
// its box, Space ticks and clears it as a click does, Apply following, and Tab leaves the date.
TEST_F(ClueEditorTest, TheDatesCheckBoxIsTickedFromTheKeyboard) {
    editor_->Edit(StoredRow(0), false);
    ASSERT_EQ(Item(E::DateLastUsed).Check(), ui::Unchecked);
    // Starts from the comment box, so that a single Tab shows the date to be the next stop.
    ASSERT_TRUE(ui::test::TabTo(*editor_, E::CommentBox));
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeyTab));
    ASSERT_TRUE(Item(E::DateLastUsed).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeyLeft));
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeySpace));
    EXPECT_EQ(Item(E::DateLastUsed).Check(), ui::Checked);
    EXPECT_EQ(editor_->Changes(), unsigned{EditDate});
    EXPECT_TRUE(ApplyEnabled());
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeySpace));
    // The box is back to how the row was opened, so nothing counts as changed and Apply is
    // disabled again.
    EXPECT_EQ(Item(E::DateLastUsed).Check(), ui::Unchecked);
    EXPECT_FALSE(ApplyEnabled());
    // Leaves from the check box inside the date, not from its date part. Apply is disabled by now
    // and takes no focus, so Close is the next stop.
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeyTab));
    EXPECT_TRUE(Item(E::CloseButton).HasFocus());
}

// Enter in the clue or the explanation presses Apply while it is enabled and starts no line; while
// Apply is disabled it does nothing.
TEST_F(ClueEditorTest, EnterInTheClueOrExplanationPressesApplyAndStartsNoLine) {
    editor_->Edit({}, true);
    ASSERT_TRUE(ui::test::Type(*editor_, E::ClueBox, "Bird"));
    // A new clue needs an answer as well, so the first Enter meets a disabled Apply.
    ASSERT_FALSE(ApplyEnabled()) << "no answer yet";
    ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeyReturn));
    EXPECT_EQ(Rich(E::ClueBox).PlainText(), "Bird");
    EXPECT_TRUE(host_.applied.empty());
    ASSERT_TRUE(ui::test::Type(*editor_, E::AnswerBox, "Emu"));
    for (const int box : {E::ClueBox, E::ExplanationBox}) {
        ASSERT_TRUE(ui::test::TabTo(*editor_, box)) << box;
        // Each round needs a change of its own, because applying disables Apply until something
        // differs again.
        ASSERT_TRUE(ui::test::TypeInFocus(*editor_, "s")) << box;
        ASSERT_TRUE(ApplyEnabled()) << box;
        ASSERT_TRUE(ui::test::PressKeyInFocus(*editor_, ui::KeyReturn)) << box;
        EXPECT_FALSE(ApplyEnabled()) << box;
    }
    // One call for each box. The first Enter, pressed while Apply was disabled, added none.
    ASSERT_EQ(host_.applied.size(), 2u);
    EXPECT_EQ(Rich(E::ClueBox).PlainText(), "Birds");
    EXPECT_EQ(Rich(E::ExplanationBox).PlainText(), "s");
    EXPECT_TRUE(editor_->IsVisible()) << "Apply leaves the editor open";
}

TEST_F(ClueEditorTest, SmartQuotesFollowThePreviousCharacterAndCanBeTurnedOff) {
    editor_->Edit({}, true);
    // After a space the double quote opens, 0x93 in 1252; after a letter it closes, 0x94, and the
    // single quote becomes the apostrophe 0x92.
    ASSERT_TRUE(ui::test::TypeAtCaret(*editor_, E::ClueBox, "say \"hi\" it's"));
    EXPECT_EQ(Rich(E::ClueBox).PlainText(), "say \x93hi\x94 it\x92s");
    // Answers each popup menu with the smart quotes command while it is in scope. The command is a
    // switch, and it starts turned on.
    ui::test::AnswerPopupMenus pick([](const ui::Menu&) { return int{E::MenuSmartQuotes}; });
    ASSERT_TRUE(ui::test::RightClick(*editor_, E::ClueBox, ui::Point{10, 10}));
    EXPECT_FALSE(editor_->SmartQuotes());
    // The quote follows a letter, where it would have become a closing one; with the switch off it
    // stays straight.
    ASSERT_TRUE(ui::test::TypeAtCaret(*editor_, E::ClueBox, "\""));
    EXPECT_EQ(Rich(E::ClueBox).PlainText().back(), '"');
}

TEST_F(ClueEditorTest, TheDisplayFontChangesNothingAndIsKeptByteForByte) {
    editor_->Edit(StoredRow(0), false);
    // Stands in for the user in the font dialog: it checks the face offered, changes the request
    // and returns true for OK.
    ui::test::AnswerFontDialogs font([](ui::FontRequest& request) {
        EXPECT_EQ(request.font.faceName, "Tahoma");
        request.font.SetFaceName("Courier New");
        request.font.height = -16;  // 12 points
        request.font.weight = 700;
        return true;
    });
    ASSERT_TRUE(ui::test::Click(*editor_, E::DisplayFontButton));
    // The display font belongs to the editor and not to the clue, so it neither counts as a change
    // nor enables Apply.
    EXPECT_EQ(editor_->Changes(), 0u);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(editor_->DisplayFormat().FaceName, "Courier New");
    // The format counts in twentieths of a point, so 12 points are 240.
    EXPECT_EQ(editor_->DisplayFormat().Height, 240);
    {
        // Given no answers because no question is expected: closing after a mere font change must
        // not ask about saving.
        ui::test::AnswerMessageBoxes none;
        ASSERT_TRUE(ui::test::Click(*editor_, E::CloseButton));
        EXPECT_TRUE(none.Shown().empty());
    }
    const CharFormat chosen = editor_->DisplayFormat();
    editor_.reset();
    DisplayFormatRecord stored{};
    ASSERT_TRUE(Persist(Persist::kRead).ReadBinary("ClueDBDisplayFont", stored.data(), stored.size()));
    EXPECT_EQ(stored[0], 60);
    // Packing and unpacking must be exact opposites, or the font would drift a little each time
    // the editor is opened.
    EXPECT_EQ(UnpackDisplayFormat(stored), chosen);
    EXPECT_EQ(PackDisplayFormat(chosen), stored);
    editor_ = std::make_unique<TClueEditor>(host_);
    EXPECT_EQ(editor_->DisplayFormat(), chosen);

    // A record of another size counts as absent.
    editor_.reset();
    {
        Persist settings(Persist::kWrite);
        // One byte short, though the bytes that are there are good.
        settings.WriteBinary("ClueDBDisplayFont", stored.data(), stored.size() - 1);
    }
    editor_ = std::make_unique<TClueEditor>(host_);
    EXPECT_EQ(editor_->DisplayFormat(), DefaultDisplayFormat());
}

// Display Font... opens on the display format as it is, though its face may be drawn in a stand-in
// that calls its plain style otherwise: OK with nothing touched keeps the text plain, now and in
// the stored record, which takes the pitch of the face (fixed or variable) without its family.
TEST_F(ClueEditorTest, TheDisplayFontConfirmedUnchangedKeepsItsStyleAndTakesTheFacesPitch) {
    const struct {
        const char* face;
        std::uint8_t pitchAndFamily;
        std::uint8_t pitch;
    } cases[] = {{"Tahoma", 0, kVariablePitch}, {"Courier New", kModernFamily, kFixedPitch}};
    for (const auto& c : cases) {
        // The old editor has to go before the record is written, and the new one is made after it,
        // so that it starts from this record.
        editor_.reset();
        CharFormat start = DefaultDisplayFormat();
        start.SetFace(c.face);
        start.PitchAndFamily = c.pitchAndFamily;
        {
            const DisplayFormatRecord record = PackDisplayFormat(start);
            Persist(Persist::kWrite).WriteBinary("ClueDBDisplayFont", record.data(), record.size());
        }
        editor_ = std::make_unique<TClueEditor>(host_);
        editor_->Edit(StoredRow(0), false);
        // Set up before the click, because the click runs the dialog and returns only once it is
        // closed.
        ui::test::WhenCommonDialog([] { ASSERT_TRUE(ui::test::ClickInCommonDialog("OK")); });
        ASSERT_TRUE(ui::test::Click(*editor_, E::DisplayFontButton));
        // Nothing left waiting means the step did run, so the dialog really appeared.
        EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the font dialog showed";
        const CharFormat chosen = editor_->DisplayFormat();
        EXPECT_EQ(chosen.Effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT), 0u) << c.face;
        EXPECT_EQ(chosen.FaceName, c.face);
        EXPECT_EQ(chosen.Height, start.Height) << c.face;
        // Tahoma starts with 0 and gets the variable pitch, 2; Courier New starts with the family
        // 0x30 and ends with just the fixed pitch, 1.
        EXPECT_EQ(chosen.PitchAndFamily, c.pitch) << c.face;
        for (const ui::RichRun& run : Rich(E::ClueBox).Runs()) {
            if (run.text == "wild") continue;  // bold of its own
            EXPECT_FALSE(run.format.italic) << c.face << ": " << run.text;
            EXPECT_FALSE(run.format.bold) << c.face << ": " << run.text;
        }
        editor_.reset();
        DisplayFormatRecord stored{};
        ASSERT_TRUE(Persist(Persist::kRead).ReadBinary("ClueDBDisplayFont", stored.data(), stored.size()));
        EXPECT_EQ(UnpackDisplayFormat(stored), chosen) << c.face;
    }
}

// Both font dialogs of the editor offer outline fonts only: a bitmap font installed beside them is
// not listed.
TEST_F(ClueEditorTest, TheFontDialogsListNoBitmapFont) {
    // Without this font installed, its absence from the dialogs would prove nothing.
    ASSERT_TRUE(ui::test::AddFontFile(LV_FIXTURES_DIR + "/layout/bitmap-face.bdf"));
    editor_->Edit(StoredRow(0), false);
    const std::vector<std::string> outlines = ui::ScalableFontFamilies();
    ASSERT_FALSE(outlines.empty());
    // Opens a dialog with the given action, notes what it lists, cancels it and returns true when
    // the bitmap face is not there. An outline font must be listed too, so an empty list cannot
    // pass.
    const auto offered = [&](const std::function<bool()>& open) {
        std::vector<std::string> listed;
        ui::test::WhenCommonDialog([&] {
            listed = ui::test::ListedInCommonDialog();
            ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
        });
        EXPECT_TRUE(open());
        EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the font dialog showed";
        EXPECT_NE(std::find(listed.begin(), listed.end(), outlines.front()), listed.end()) << outlines.front();
        return std::find(listed.begin(), listed.end(), "Bitmap Face") == listed.end();
    };
    EXPECT_TRUE(offered([&] { return ui::test::Click(*editor_, E::DisplayFontButton); })) << "Display Font...";
    // Ctrl+F is the other way to a font dialog, the one for the text of the clue.
    EXPECT_TRUE(offered([&] { return ui::test::PressKey(*editor_, E::ClueBox, 'F', ui::ControlHeld); })) << "Ctrl+F";
}

TEST_F(ClueEditorTest, UnappliedChangesAreNeverDroppedWithoutAQuestion) {
    editor_->Edit(StoredRow(0), false);
    ASSERT_TRUE(ui::test::Type(*editor_, E::CommentBox, "changed"));
    {
        ui::test::AnswerMessageBoxes cancel({ui::IdCancel});
        // Escape in the clue box closes the editor just as the button does, so it has to ask too.
        // Cancel keeps the editor open.
        ASSERT_TRUE(ui::test::PressKey(*editor_, E::ClueBox, ui::KeyEscape));
        ASSERT_EQ(cancel.Shown().size(), 1u);
        EXPECT_EQ(cancel.Shown()[0].text, "Do you want to save the changes you made?");
        EXPECT_EQ(cancel.Shown()[0].caption, "Clue Changed");
        EXPECT_TRUE(editor_->IsVisible());
    }
    {
        ui::test::AnswerMessageBoxes yes({ui::IdYes});
        ASSERT_TRUE(ui::test::Click(*editor_, E::CloseButton));
        EXPECT_FALSE(editor_->IsVisible());
        ASSERT_EQ(host_.applied.size(), 1u);
        EXPECT_EQ(host_.applied[0].row.entryComment, "changed");
        // The count is 1 after both attempts: the cancelled one was not reported to the host.
        EXPECT_EQ(host_.closed, 1);
    }
    editor_->Edit(StoredRow(0), false);
    // Without an answer the clue cannot be applied. Closing can then only offer to discard the
    // changes, so the question has OK and Cancel in place of Yes and No.
    ASSERT_TRUE(ui::test::Type(*editor_, E::AnswerBox, ""));
    EXPECT_FALSE(ApplyEnabled());
    {
        ui::test::AnswerMessageBoxes ok({ui::IdOk});
        ASSERT_TRUE(ui::test::Click(*editor_, E::CloseButton));
        ASSERT_EQ(ok.Shown().size(), 1u);
        EXPECT_EQ(ok.Shown()[0].text, "The changes you made will be discarded.");
        EXPECT_EQ(ok.Shown()[0].style, unsigned{ui::ButtonsOkCancel | ui::IconExclamation});
        EXPECT_FALSE(editor_->IsVisible());
        // Still the one call from the block before: the discarded edit never reached the host.
        EXPECT_EQ(host_.applied.size(), 1u);
    }
}

TEST_F(ClueEditorTest, AnRtfClueSavesWithoutGainingFormatting) {
    editor_->Edit(StoredRow(0), false);
    EXPECT_EQ(Rich(E::ClueBox).PlainText(), "A wild beast");
    // "A wild beast" has 12 characters, so this puts the caret at its end with nothing selected.
    Rich(E::ClueBox).SetSelection(12, 12);
    ASSERT_TRUE(ui::test::TypeAtCaret(*editor_, E::ClueBox, "s"));
    ASSERT_TRUE(ui::test::Click(*editor_, E::ApplyButton));
    ASSERT_EQ(host_.applied.size(), 1u);
    const std::string& clue = host_.applied[0].row.entryClue;
    // The bold word keeps the clue in RTF.
    EXPECT_EQ(clue.rfind("{\\rtf1", 0), 0u) << clue;
    EXPECT_NE(clue.find("\\b"), std::string::npos) << clue;
    // The stored clue had \fs16. The size is a matter of the display font and must not be saved
    // with the text.
    EXPECT_EQ(clue.find("\\fs"), std::string::npos) << clue;
    EXPECT_EQ(clue.find("\\i "), std::string::npos) << clue;
    EXPECT_EQ(host_.applied[0].fields, unsigned{EditClue});
    EXPECT_TRUE(host_.applied[0].row.entryNotes.empty());
}

// The help's account of the text menu names what the menu holds, and nothing it lacks.
TEST_F(ClueEditorTest, TheHelpNamesTheTextMenusCommandsAndNoOthers) {
    editor_->Edit({}, true);
    std::vector<std::string> captions;
    {
        // Reads the menu while it is open and returns 0, which picks no command.
        ui::test::AnswerPopupMenus look([&](const ui::Menu& menu) {
            for (int i = 0; i < menu.ItemCount(); ++i) {
                // Cuts the shortcut after the tab, the ampersand and the dots, so "&Name...\tKey"
                // becomes "Name", the form the help uses. Entries without text are left out.
                std::string caption = menu.TextAt(i).substr(0, menu.TextAt(i).find('\t'));
                std::erase(caption, '&');
                if (caption.ends_with("...")) caption.resize(caption.size() - 3);
                if (!caption.empty()) captions.push_back(caption);
            }
            return 0;
        });
        ASSERT_TRUE(ui::test::RightClick(*editor_, E::ClueBox, ui::Point{10, 10}));
    }
    ASSERT_FALSE(captions.empty());
    std::ifstream in(ui::Help::Instance().Folder() + "/pelmarsh-editor.html");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Looks only at the first paragraph after the topic's mark, so the same words elsewhere on the
    // page do not count.
    const std::size_t topic = page.find("id=\"t112\"");
    ASSERT_NE(topic, std::string::npos);
    const std::size_t start = page.find("<p>", topic);
    const std::string told = page.substr(start, page.find("</p>", start) - start);
    for (const std::string& caption : captions) EXPECT_NE(told.find(caption), std::string::npos) << caption;
    // The loop before finds commands the help leaves out. This compares both ways for Select All,
    // so the help may not name it when the menu lacks it.
    const bool menuSelectsAll = std::find(captions.begin(), captions.end(), "Select All") != captions.end();
    EXPECT_EQ(told.find("Select All") != std::string::npos, menuSelectsAll) << told;
}

// F1 while a text box's menu is open shows the menu's own topic, not the editor's.
TEST_F(ClueEditorTest, F1InATextBoxsMenuShowsTheMenusTopic) {
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    editor_->Edit({}, true);
    std::string topic;
    bool opened = false;
    {
        // The right click does not return while the menu is open, so the keys are pressed from a
        // function that runs at each pass meanwhile. It waits until the menu has items and acts
        // once. Escape closes the menu and lets the click return.
        ui::test::AtEachPass open([&] {
            if (opened || ui::test::OpenMenuItems().empty()) return;
            opened = true;
            ui::test::PressMenuKey(*editor_, ui::KeyF1);
            topic = help.ShownTopic();
            ui::test::PressMenuKey(*editor_, ui::KeyEscape);
        });
        ASSERT_TRUE(ui::test::RightClick(*editor_, E::ClueBox, ui::Point{10, 10}));
    }
    // Shows that the menu was seen; otherwise the topic would just be empty.
    EXPECT_TRUE(opened);
    EXPECT_EQ(topic, "pelmarsh-editor.html#t112");
    // The help is one shared object, so its window and book are put back for the tests that
    // follow.
    help.CloseWindow();
    help.SetBook(ui::Help::LorivaneBook);
}

TEST_F(ClueEditorTest, PopupCommandsFormatAndInsertIntoTheBoxAskedFrom) {
    editor_->Edit({}, true);
    ASSERT_TRUE(ui::test::Type(*editor_, E::ExplanationBox, "abc"));
    Rich(E::ExplanationBox).SetSelection(0, 3);
    ui::test::AnswerPopupMenus bold([](const ui::Menu&) { return int{E::MenuBold}; });
    ASSERT_TRUE(ui::test::RightClick(*editor_, E::ExplanationBox, ui::Point{5, 5}));
    ui::TextFormat format;
    Rich(E::ExplanationBox).SelectionFormat(format);
    EXPECT_TRUE(format.bold);
    // The clue box stays empty: the command went to the box that was clicked, not to the other
    // one.
    EXPECT_EQ(Rich(E::ClueBox).Length(), 0);
    // Moves the caret to the end; with "abc" still selected the next character would replace it.
    Rich(E::ExplanationBox).SetSelection(3, 3);
    ASSERT_TRUE(ui::test::PressKey(*editor_, E::ExplanationBox, 'A', ui::ControlHeld | ui::AltHeld));
    ASSERT_TRUE(ui::test::PressKey(*editor_, E::ExplanationBox, ui::KeySubtract, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKey(*editor_, E::ExplanationBox, ui::KeySubtract, ui::ControlHeld | ui::AltHeld));
    EXPECT_EQ(Rich(E::ExplanationBox).PlainText(), "abc\xA9\x96\x97");
    EXPECT_TRUE(editor_->Changes() & EditExplanation);
}

// Alt and a label's letter, pressed while typing a clue, go to the label's box and leave the clue
// as typed; the group boxes' letters go to their boxes; a letter nothing owns types nothing.
TEST_F(ClueEditorTest, AltAndALettersBoxTakeTheFocusAndTypeNothingIntoTheClue) {
    editor_->Edit({}, true);
    const struct {
        char letter;
        int box;
    } cases[] = {{'w', E::AnswerBox}, {'m', E::CommentBox}, {'d', E::DateLastUsed}, {'x', E::ExplanationBox}};
    for (const auto& c : cases) {
        // Typing replaces the text and brings the focus back to the clue, so each letter is
        // pressed from the same start.
        ASSERT_TRUE(ui::test::Type(*editor_, E::ClueBox, "wild"));
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(*editor_, c.letter));
        EXPECT_TRUE(Item(c.box).HasFocus()) << c.letter;
        EXPECT_EQ(Rich(E::ClueBox).PlainText(), "wild") << c.letter;
    }
    // The focus is still in the explanation from the last round, so this shows the clue's own
    // letter bringing it back.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(*editor_, 'u'));
    EXPECT_TRUE(Item(E::ClueBox).HasFocus());
    // No label owns q: the focus stays where it is and the letter is not added to the clue.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(*editor_, 'q'));
    EXPECT_TRUE(Item(E::ClueBox).HasFocus());
    EXPECT_EQ(Rich(E::ClueBox).PlainText(), "wild");
    // The letters that moved the focus must not have been typed into the boxes they moved it to
    // either.
    EXPECT_EQ(Item(E::AnswerBox).Text(), "");
    EXPECT_EQ(Item(E::CommentBox).Text(), "");
}

}  // namespace
