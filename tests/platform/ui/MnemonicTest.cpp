// Alt and a letter in a dialog, pressed as the keyboard sends them: the letter a label, group box or
// button marks moves the focus or presses; a letter nothing owns types nothing; in a dialog that
// fills a frame's middle, the dialog's own letters come before the frame's menus.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::Rect;

// The ids count up from 201 in steps of one, so kFind is 212. They stay apart from the strip's
// button at 301 and the menu items at 901 and 902, so a recorded command names one source.
enum : int {
    kAnswerLabel = 201,
    kAnswer,
    kClue,
    kClueGroup,
    kExplanationGroup,
    kExplanation,
    kDateLabel,
    kDisabledEdit,
    kDate,
    kBold,
    kApply,
    kFind,
};

// The captions mark W, U, X, D, B, A and F, and the tests need Q, 7 and E to stay free here. The
// order of the list matters too: a label leads to a control listed after it, and the disabled edit
// has to stand between the date label and kDate for the passing over to be tested.
ui::DialogTemplate LabelledTemplate() {
    return ui::DialogTemplate{600,
                              "Labelled",
                              Rect{0, 0, 200, 170},
                              {},
                              false,
                              {
                                  {ControlKind::Static, kAnswerLabel, "Ans&wer:", Rect{7, 7, 45, 17}},
                                  {ControlKind::Edit, kAnswer, "", Rect{50, 7, 190, 19}},
                                  // Listed before the group box that frames it, as some templates have it.
                                  {ControlKind::RichEdit, kClue, "", Rect{12, 35, 185, 60}},
                                  {ControlKind::GroupBox, kClueGroup, "Cl&ue", Rect{7, 24, 190, 65}},
                                  {ControlKind::GroupBox, kExplanationGroup, "E&xplanation", Rect{7, 68, 190, 105}},
                                  {ControlKind::MultiLineEdit, kExplanation, "", Rect{12, 79, 185, 100}},
                                  {ControlKind::Static, kDateLabel, "&Date:", Rect{7, 112, 40, 122}},
                                  {ControlKind::Edit, kDisabledEdit, "", Rect{45, 110, 90, 122}, ui::StyleDisabled},
                                  {ControlKind::Edit, kDate, "", Rect{95, 110, 190, 122}},
                                  {ControlKind::CheckBox, kBold, "&Bold", Rect{7, 128, 60, 138}, ui::StyleAutoCheck},
                                  {ControlKind::PushButton, kApply, "&Apply", Rect{7, 148, 57, 162}},
                                  {ControlKind::PushButton, kFind, "&Find...", Rect{62, 148, 112, 162}},
                              }};
}

// Keeps a log of what reaches the dialog and still hands everything to the base class, so the
// dialog behaves as it would without the log.
class RecordingDialog : public ui::Dialog {
public:
    explicit RecordingDialog(ui::Window* parent = nullptr) : Dialog(parent, LabelledTemplate()) {}
    bool OnCommand(int id) override {
        commands.push_back(id);
        return Dialog::OnCommand(id);
    }
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        // Only text changes are logged; other notifications go straight on to the base class.
        if (what == ui::Notification::Changed) changed.push_back(id);
        return Dialog::OnNotify(id, what, data);
    }
    std::vector<int> commands;
    std::vector<int> changed;
};

// Two ampersands stand for one drawn ampersand and mark nothing. In "&&&Double" the first two are
// used up as such a pair and the third marks D; in "Trailing&" no character follows, so there is
// no letter. A digit counts as well, as in "&1 Pattern".
TEST(MnemonicOf, TheLetterAfterASingleAmpersandInUpperCase) {
    const struct {
        const char* caption;
        std::optional<char> letter;
    } cases[] = {
        {"&Name:", 'N'},        {"Ans&wer:", 'W'},  {"&1 Pattern", '1'}, {"Salt && &Pepper", 'P'},
        {"Salt && Pepper", {}}, {"Trailing&", {}},  {"plain", {}},       {"", {}},
        {"&&&Double", 'D'},     {"Co&mment:", 'M'},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::MnemonicOf(c.caption), c.letter) << c.caption;
}

class MnemonicTest : public ::testing::Test {
protected:
    // The dialog is a member and so is constructed before this runs; Create and Show wait until
    // the application exists.
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        dialog.Show();
    }
    bool HasFocus(int id) const { return dialog.Item(id).HasFocus(); }
    RecordingDialog dialog;
};

TEST_F(MnemonicTest, ALabelsLetterPutsTheFocusOnTheNextControlThatTakesIt) {
    ASSERT_TRUE(ui::test::Type(dialog, kExplanation, "notes"));
    // The caption's letter is reported as 'W' while the key is sent as 'w', so the match must not
    // depend on case.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'w'));
    EXPECT_TRUE(HasFocus(kAnswer));
    EXPECT_EQ(dialog.Item(kExplanation).Text(), "notes") << "the letter is not typed where the focus was";

    // The disabled edit right after the label is passed over.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'd'));
    EXPECT_TRUE(HasFocus(kDate));
    // The date edit has just received the focus, and the letter that brought it there must not end
    // up in it.
    EXPECT_EQ(dialog.Item(kDate).Text(), "");
}

TEST_F(MnemonicTest, AGroupBoxsLetterPutsTheFocusOnItsFirstControlWhereverTheTemplateListsIt) {
    ASSERT_TRUE(ui::test::Type(dialog, kAnswer, "ANSWER"));
    // Going by list order alone, the first edit after this group box is kExplanation. Only the
    // rectangles tell that kClue, at 12,35 to 185,60, lies inside the box at 7,24 to 190,65.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'u'));
    EXPECT_TRUE(HasFocus(kClue)) << "listed before its group box";
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'x'));
    EXPECT_TRUE(HasFocus(kExplanation)) << "listed after its group box";
    EXPECT_EQ(dialog.Item(kAnswer).Text(), "ANSWER");
}

TEST_F(MnemonicTest, AButtonsLetterPressesIt) {
    ASSERT_TRUE(ui::test::Type(dialog, kAnswer, "A"));
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'b'));
    EXPECT_EQ(dialog.Item(kBold).Check(), ui::Checked);
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'a'));
    // The braces make a vector of one element with the value kApply, not one of kApply elements.
    // Comparing the whole log also shows that ticking the Bold box sent no command.
    EXPECT_EQ(dialog.commands, std::vector<int>{kApply});
    EXPECT_EQ(dialog.Item(kAnswer).Text(), "A");
}

// The pixels where two pictures of the same size differ, as points.
std::vector<ui::Point> Differences(const ui::Image& a, const ui::Image& b) {
    // The loops run over the size of the first picture and read the second at the same points, so
    // the second must be at least as large.
    std::vector<ui::Point> points;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) points.push_back(ui::Point{x, y});
    return points;
}

TEST_F(MnemonicTest, ALabelUnderlinesItsLetterAndShowsNoAmpersand) {
    // The same caption is drawn with and without its mark, so the pixels that differ are what the
    // mark adds.
    const ui::Image marked = dialog.Grab();
    dialog.Item(kAnswerLabel).SetText("Answer:");
    const ui::Image plain = dialog.Grab();
    ASSERT_EQ(marked.Width(), plain.Width());
    const std::vector<ui::Point> underline = Differences(marked, plain);
    // With no differing pixels the loop below would check nothing and pass.
    ASSERT_FALSE(underline.empty());
    const ui::Rect label = dialog.Item(kAnswerLabel).Bounds();
    for (const ui::Point& p : underline) {
        // Right and bottom are exclusive: a pixel at x == label.right is already outside.
        EXPECT_TRUE(p.x >= label.left && p.x < label.right && p.y >= label.top && p.y < label.bottom)
            << p.x << "," << p.y << " lies outside the label";
    }
    // Putting the caption back must restore the first picture exactly, which ties the difference
    // to the caption and not to some lasting change elsewhere in the dialog.
    dialog.Item(kAnswerLabel).SetText("Ans&wer:");
    EXPECT_TRUE(Differences(dialog.Grab(), marked).empty());
}

TEST_F(MnemonicTest, ALetterNothingOwnsTypesNothingInAnyKindOfEdit) {
    // One edit of each kind: single line, multi-line and rich text.
    for (const int id : {kAnswer, kExplanation, kClue}) {
        ASSERT_TRUE(ui::test::Type(dialog, id, "ab")) << id;
        // Typing "ab" reports changes of its own; they are dropped so that only the Alt presses
        // below can fill the log.
        dialog.changed.clear();
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'q'));
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, '7'));
        EXPECT_TRUE(HasFocus(id)) << id;
        EXPECT_EQ(dialog.Item(id).Text(), "ab") << id;
        EXPECT_TRUE(dialog.changed.empty()) << id;
    }
    // The command log is not cleared between rounds, so this covers all three edits.
    EXPECT_TRUE(dialog.commands.empty());
}

// Its button marks E, as the frame's Edit menu does, and its log shows whether a press went to the
// strip instead of the menu.
class StripDialog : public ui::Dialog {
public:
    static constexpr int kEditButton = 301;
    explicit StripDialog(ui::Window* parent)
        : Dialog(parent, ui::DialogTemplate{601,
                                            "Strip",
                                            Rect{0, 0, 200, 18},
                                            {},
                                            false,
                                            {{ControlKind::PushButton, kEditButton, "&Edit...", Rect{2, 2, 52, 16}}}}) {
    }
    bool OnCommand(int id) override {
        commands.push_back(id);
        return Dialog::OnCommand(id);
    }
    std::vector<int> commands;
};

// A frame whose menu bar owns F and E, with the dialog filling its middle (it owns F too) and a
// second dialog across its top whose button owns E.
class FramedMnemonicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        frame = std::make_unique<ui::DecoratedFrame>("Framed", 0);
        frame->SetMenuBar(ui::Menu({{"&File", 0, {{"&Open", kOpen}}}, {"&Edit", 0, {{"&Copy", kCopy}}}}));
        dialog = std::make_unique<RecordingDialog>(frame.get());
        dialog->Create();
        // The frame gets a plain pointer while the fixture's unique_ptr keeps ownership, so
        // TearDown has to take the dialog out of the frame before destroying it.
        frame->SetClient(dialog.get());
        strip = std::make_unique<StripDialog>(frame.get());
        strip->Create();
        frame->InsertTopDecoration(*strip, kStripHeight);
        frame->Show();
    }
    // Both dialogs are detached while they and the frame still exist, then destroyed before the
    // frame that is their parent. RemoveDecoration needs the live strip, so it cannot follow the
    // reset.
    void TearDown() override {
        if (frame) frame->SetClient(nullptr);
        if (frame && strip) frame->RemoveDecoration(*strip);
        strip.reset();
        dialog.reset();
        frame.reset();
    }
    static constexpr int kOpen = 901;
    static constexpr int kCopy = 902;
    static constexpr int kStripHeight = 30;
    std::unique_ptr<ui::DecoratedFrame> frame;
    std::unique_ptr<RecordingDialog> dialog;
    std::unique_ptr<StripDialog> strip;
};

TEST_F(FramedMnemonicTest, TheDialogsOwnLetterComesBeforeTheMenusAndTheMenuTakesTheRest) {
    ASSERT_TRUE(ui::test::Type(*dialog, kAnswer, "ab"));
    // F belongs to both the Find button and the File menu; the command log and the closed popup
    // together show which one took it.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(*frame, 'f'));
    EXPECT_EQ(dialog->commands, std::vector<int>{kFind});
    EXPECT_FALSE(ui::test::PopupMenuOpen());

    // Typing again brings the focus back to the answer edit. It replaces the text, since "ab" and
    // not "abab" is expected below.
    ASSERT_TRUE(ui::test::Type(*dialog, kAnswer, "ab"));
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(*frame, 'q'));
    EXPECT_FALSE(ui::test::PopupMenuOpen());
    EXPECT_EQ(dialog->Item(kAnswer).Text(), "ab");

    // No control in the dialog marks E, but the Edit menu and the strip's button both do. The
    // focus is in the dialog, so the menu opens and the strip stays out of it.
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(*frame, 'e'));
    ASSERT_TRUE(ui::test::PopupMenuOpen());
    const std::vector<ui::test::ShownMenuItem> items = ui::test::OpenMenuItems();
    // Stops the test before items[0] is read from an empty list.
    ASSERT_EQ(items.size(), 1u);
    // The item text keeps its ampersand, and Copy is found only under Edit, so this tells which of
    // the two menus opened.
    EXPECT_EQ(items[0].text, "&Copy");
    EXPECT_EQ(dialog->Item(kAnswer).Text(), "ab");
    EXPECT_TRUE(strip->commands.empty()) << "a button of a dialog the focus is not in";
}

}  // namespace
