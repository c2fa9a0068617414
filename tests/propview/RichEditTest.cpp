/*
 * Drives a rich edit inside a real dialog and checks what comes out: its text, its RTF turned to
 * HTML, its selection, and the calls that reach the fake host. Most cases build a ClueView, show
 * it, set or type text, send keys or command ids, and then read the RichBase member back. Dialogs
 * and menus that run modally are answered by steps registered before the key or command that opens
 * them, since that call returns after the dialog has closed. The last case needs no window and
 * checks the conversion of a font record to a character format by itself.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeHost.h"
#include "platform/SystemQueries.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/Menu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"
#include "propview/InsertSymbolViewWindows.h"
#include "propview/PropertiesViewWindows.h"
#include "propview/RichBase.h"
#include "richtext/Outputter.h"
#include "richtext/RichEditTransfer.h"

namespace {

using ui::ControlKind;
using ui::Rect;

// kClue is the edit's control id; the rest are command ids, sent to the view as a menu choice
// would be.
enum : int { kClue = 7020, kBold = 8450, kItalic = 8460, kUndo = 24321, kEnDash = 9940, kLeftBrace = 10013 };

ui::DialogTemplate ClueTemplate() {
    return ui::DialogTemplate{3640,
                              "Clue",
                              Rect{0, 0, 200, 80},
                              {},
                              false,
                              {{ControlKind::RichEdit, kClue, "", Rect{5, 5, 195, 60}},
                               {ControlKind::PushButton, ui::IdCancel, "Close", Rect{150, 64, 195, 76}}}};
}

// A dialog with one rich edit and a Close button that records what the edit reports. The context's
// two functions capture the view and not the flag's value, so a case can flip smartQuotes between
// two keystrokes and the next one already follows it.
class ClueView : public PropertiesViewWindows {
public:
    explicit ClueView(FakeHost& host)
        : PropertiesViewWindows("Clue", nullptr, &host, ClueTemplate(), true, false),
          clue(this, kClue, RichBase::Context{[this] { return smartQuotes; }, [this] { smartQuotes = !smartQuotes; }}) {
        // The F1 case relies on this id too: with no item highlighted, the menu's help topic is
        // the menu id itself.
        SetRichEditMenu(kRichEditMenuId);
    }

    // One entry goes in for each notification, repeats included, so the vector's size is the
    // number of changes reported.
    void OnEditChanged(PVWControl&, int id) override { changes.push_back(id); }
    void OnEditKillFocus(PVWControl&, int id) override { focusLosses.push_back(id); }

    RichBase clue;
    bool smartQuotes = false;
    std::vector<int> changes;
    std::vector<int> focusLosses;
};

class RichEditTest : public ViewTest {};

TEST_F(RichEditTest, TypingReportsEachChangeAndTheProgramsTextReportsNothing) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("{\\rtf1 Old {\\b clue}\\par}");
    // SetText must neither notify nor mark the edit as modified, or a view would take its own
    // loading of the text for the user's work. The closing \par adds no line break to GetText.
    EXPECT_TRUE(view.changes.empty());
    EXPECT_FALSE(view.clue.Edit().IsModified());
    EXPECT_EQ(view.clue.GetText(), "Old clue");
    // Type replaces what the edit holds, while TypeAtCaret, used further on, adds to it. Three
    // characters give three separate notifications.
    ASSERT_TRUE(ui::test::Type(view, kClue, "abc"));
    EXPECT_EQ(view.changes, (std::vector<int>{kClue, kClue, kClue}));
    EXPECT_EQ(view.clue.GetText(), "abc");
}

TEST_F(RichEditTest, BoldAndItalicCommandsGiveRtfThatTheReaderReadsBack) {
    ClueView view(host);
    view.ShowView();
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(view, kClue, "Fish "));
    ASSERT_TRUE(ui::test::Command(view, kBold));
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "bold"));
    // The same command again turns bold off at the caret, so that what is typed next is italic
    // alone.
    ASSERT_TRUE(ui::test::Command(view, kBold));
    ASSERT_TRUE(ui::test::Command(view, kItalic));
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, " sly"));
    const std::string rtf = view.clue.GetRtfText();
    // Comparing the converted HTML and not the RTF itself leaves the control free in how it writes
    // its groups and font tables; the RTF is printed if the comparison fails.
    EXPECT_EQ(ConvertRtf(rtf, OutputHtml), "Fish <b>bold</b><i> sly</i>") << rtf;
    // Selecting a formatted run and undoing the last step, the whole run of typing, are the control's own.
    view.clue.Edit().SetSelection(5, 9);
    ui::CommandState state;
    state.id = kBold;
    view.OnCommandState(state);
    EXPECT_EQ(state.checked, std::optional<bool>(true));
    // One undo takes out all four characters of " sly" together, and leaves the bold word typed
    // before the italic command.
    EXPECT_TRUE(ui::test::Command(view, kUndo));
    EXPECT_EQ(view.clue.GetText(), "Fish bold");
}

TEST_F(RichEditTest, ARegularStyleChosenInTheFontDialogRemovesTheBold) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("{\\rtf1 {\\b strong} word\\par}");
    view.clue.Item().SetFocus();
    view.clue.Edit().SetSelection(0, 6);
    // The handler stands in for the user: it sees the request filled from the selection, hence the
    // weight of 700 for the bold word, edits it and returns true to confirm. It must be in place
    // before the command runs.
    ui::test::AnswerFontDialogs fonts([](ui::FontRequest& request) {
        EXPECT_EQ(request.font.weight, 700);
        request.font.weight = 400;
        request.font.SetFaceName("Arial");
        return true;
    });
    ASSERT_TRUE(ui::test::Command(view, 9170));
    EXPECT_EQ(ConvertRtf(view.clue.GetRtfText(), OutputHtml), "strong word");
    // Weight and face both change, yet the edit reports a single change; SetText before it
    // reported none.
    EXPECT_EQ(view.changes.size(), 1u);
}

// The font dialog's size goes into the text in tenths of a point, never rounded through pixels,
// and only the weight of bold itself makes bold text.
TEST_F(RichEditTest, TheFontDialogsSizeIsKeptWholeAndOnlyWeight700IsBold) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("{\\rtf1 hello world\\par}");
    view.clue.Item().SetFocus();
    struct Choice {
        int tenths;
        int weight;
        const char* size;
        bool bold;
    };
    // RTF gives \fs in half points, so 130 tenths is 13 points and \fs26, and 70 tenths is \fs14.
    // The order of the rows counts: the second leaves "world" bold, and the third, at weight 800,
    // has to take the bold away again.
    const Choice choices[] = {{130, 400, "\\fs26", false}, {70, 700, "\\fs14", true}, {90, 800, "\\fs18", false}};
    for (const Choice& choice : choices) {
        view.clue.Edit().SetSelection(6, 11);
        ui::test::AnswerFontDialogs fonts([&choice](ui::FontRequest& request) {
            // The height in whole pixels at 96 to the inch, negative as for a character height.
            // For 130 tenths it is 12840 / 720, cut to 17 pixels, which is only 12.75 points; the
            // exact size can therefore come from pointSizeTenths alone, and a conversion through
            // the height would lose it.
            request.font.height = -(choice.tenths * 96 + 360) / 720;
            request.pointSizeTenths = choice.tenths;
            request.font.weight = choice.weight;
            return true;
        });
        ASSERT_TRUE(ui::test::PressKey(view, kClue, 'F', ui::ControlHeld));
        const std::string rtf = view.clue.GetRtfText();
        EXPECT_NE(rtf.find(choice.size), std::string::npos) << choice.tenths << ": " << rtf;
        EXPECT_EQ(ConvertRtf(rtf, OutputHtml), choice.bold ? "hello <b>world</b>" : "hello world") << rtf;
    }
}

// On the screen: the dialog, titled "Font", opened on 13-point text and confirmed leaves it at 13
// points.
TEST_F(RichEditTest, TheFontDialogConfirmedUnchangedKeepsAnOddPointSize) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("{\\rtf1 hello {\\fs26 world}\\par}");
    view.clue.Item().SetFocus();
    view.clue.Edit().SetSelection(6, 11);
    std::string title;
    // This step works the real dialog, where the cases above answer the request in code. It writes
    // to title by reference, so title has to outlive the key press below.
    ui::test::WhenCommonDialog([&title] {
        title = ui::test::CommonDialogTitle();
        ASSERT_TRUE(ui::test::ClickInCommonDialog("OK"));
    });
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'F', ui::ControlHeld));
    // Counts the steps still waiting. Zero means the dialog did open and the step ran; otherwise
    // the size check below would pass merely because nothing had touched the text.
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
    EXPECT_EQ(title, "Font");
    const std::string rtf = view.clue.GetRtfText();
    EXPECT_NE(rtf.find("\\fs26"), std::string::npos) << rtf;
}

// The font dialog offers outline fonts only: a bitmap font installed beside them is not listed.
TEST_F(RichEditTest, TheFontDialogListsNoBitmapFont) {
    // The font has to be installed before the dialog builds its list, and the assertion stops the
    // case if it is not, as its absence from the list would then prove nothing.
    ASSERT_TRUE(ui::test::AddFontFile(LV_FIXTURES_DIR + "/layout/bitmap-face.bdf"));
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("hello");
    view.clue.Item().SetFocus();
    std::vector<std::string> listed;
    ui::test::WhenCommonDialog([&listed] {
        listed = ui::test::ListedInCommonDialog();
        ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
    });
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'F', ui::ControlHeld));
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
    const std::vector<std::string> outlines = ui::ScalableFontFamilies();
    ASSERT_FALSE(outlines.empty());
    // The first outline family must be listed. Without this check an empty list would satisfy the
    // next line just as well.
    EXPECT_NE(std::find(listed.begin(), listed.end(), outlines.front()), listed.end()) << outlines.front();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Bitmap Face"), listed.end());
}

// The font dialog and the character picker open over the edit they act for, not over the window
// that holds it, as near its middle as the screen allows; the edit has the keys again after.
TEST_F(RichEditTest, TheFontDialogAndTheCharacterPickerOpenOverTheEditAndGiveItTheKeysBack) {
    const std::vector<platform::ScreenArea> screens = ui::ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    const ui::Rect area = Rect::FromSize(screens[0].left, screens[0].top, screens[0].width, screens[0].height);
    // Keeps a span of the given size between low and high. With low 0, high 800 and size 300, a
    // start of 700 becomes 500 and one of -50 becomes 0. The lower bound is applied last, so a
    // dialog larger than the screen starts at low and runs over the far side.
    const auto clamp = [](int at, int size, int low, int high) { return std::max(low, std::min(at, high - size)); };
    // The font dialog from its key, the picker from the menu; each closed by its own button.
    const struct {
        const char* dialog;
        std::function<bool(ClueView&)> open;
        std::function<void(ui::Rect&)> closeOnScreen;
    } openers[] = {
        {"font", [](ClueView& view) { return ui::test::PressKeyInFocus(view, 'F', ui::ControlHeld); },
         [](ui::Rect& frame) {
             ui::test::WhenCommonDialog([&frame] {
                 frame = ui::test::CommonDialogFrame();
                 EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
             });
         }},
        {"any character", [](ClueView& view) { return ui::test::Command(view, 12520); },
         [](ui::Rect& frame) {
             ui::test::WhenModal([&frame](ui::Dialog& shown) {
                 frame = shown.WindowRect();
                 EXPECT_TRUE(ui::test::Click(shown, ui::IdCancel));
             });
         }},
    };
    // In the open, the dialog can sit centred over the edit; at the bottom right corner of the
    // work area the centred place may run off the screen, which brings the clamping into play.
    for (const bool atCorner : {false, true}) {
        for (const auto& opener : openers) {
            SCOPED_TRACE(std::string(opener.dialog) + (atCorner ? " at the screen's corner" : " in the open"));
            ClueView view(host);
            view.ShowView();
            const ui::Rect client = view.ClientScreenRect();
            const ui::Point topLeft = atCorner ? ui::Point{area.right - client.Width(), area.bottom - client.Height()}
                                               : ui::Point{area.left + 10, area.top + 10};
            view.Move(Rect::FromSize(topLeft.x, topLeft.y, client.Width(), client.Height()));
            // The edit in the window's bottom right corner, well away from the window's middle.
            const ui::Rect bounds = view.clue.Item().Bounds();
            // Shrinks the edit to a third of its width and half its height while its right and
            // bottom edges stay. Left at full size, its middle would lie too near the window's own
            // to show which of the two the dialog is centred on.
            view.clue.Item().SetBounds(
                {bounds.right - bounds.Width() / 3, bounds.bottom - bounds.Height() / 2, bounds.right, bounds.bottom});
            view.clue.SetText("word");
            // Position 4 is the end of "word". The click gives the edit the focus and puts the
            // caret there, which the typing at the end of the loop depends on.
            ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 4));
            ui::Rect frame;
            // Comes before open, which does not return until the dialog is closed; frame is filled
            // while the dialog is up.
            opener.closeOnScreen(frame);
            ASSERT_TRUE(opener.open(view));
            ASSERT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
            const ui::Rect shownEdit = view.clue.Item().Bounds();
            // Bounds are relative to the window's client area, whereas the dialog's frame is in
            // screen coordinates, so the client area's screen origin is added.
            const ui::Rect screenEdit =
                Rect::FromSize(view.ClientScreenRect().left + shownEdit.left,
                               view.ClientScreenRect().top + shownEdit.top, shownEdit.Width(), shownEdit.Height());
            const int middleX = (screenEdit.left + screenEdit.right) / 2;
            const int middleY = (screenEdit.top + screenEdit.bottom) / 2;
            // One pixel of slack allows for the halves lost in the integer divisions, here and in
            // the code that places the dialog.
            EXPECT_NEAR(frame.left, clamp(middleX - frame.Width() / 2, frame.Width(), area.left, area.right), 1);
            EXPECT_NEAR(frame.top, clamp(middleY - frame.Height() / 2, frame.Height(), area.top, area.bottom), 1);
            EXPECT_TRUE(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
                        frame.bottom <= area.bottom)
                << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
            EXPECT_TRUE(view.clue.Item().HasFocus());
            ASSERT_TRUE(ui::test::TypeInFocus(view, "s"));
            // Checks the caret as well as the focus: the letter lands after "word", so the edit
            // came back with its caret where the click had left it.
            EXPECT_EQ(view.clue.GetText(), "words");
        }
    }
}

// A window that shows back what its edit gave it sets the same text again, here with a format
// changed: the user's selection, caret end and all, and the scroll stay; a new text shows from its
// start.
TEST_F(RichEditTest, TheProgramSettingTheTextTheEditHoldsLeavesTheSelectionAndScroll) {
    ClueView view(host);
    view.ShowView();
    std::string lines;
    for (int n = 1; n <= 30; ++n) lines += "line " + std::to_string(n) + "\\par ";
    view.clue.SetText("{\\rtf1 " + lines + "}");
    // The screen position of the first character serves as a measure of scrolling: it moves up as
    // the view scrolls down, and is back at this value when the edit shows its start.
    const ui::Point topAtStart = view.clue.Edit().ScreenPointOf(0);
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyEnd, ui::ControlHeld));
    // Selecting backwards from the end leaves the anchor at the end and the caret at the front.
    // Selection gives an ordered pair and cannot tell the two ends apart, which is why a further
    // key is pressed below.
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyLeft, ui::ShiftHeld));
    const std::pair<int, int> selected = view.clue.Edit().Selection();
    const ui::Point topScrolled = view.clue.Edit().ScreenPointOf(0);
    // If thirty lines fitted the edit, nothing would scroll and the later comparison of positions
    // would hold trivially.
    ASSERT_LT(topScrolled.y, topAtStart.y) << "the edit scrolled to its end";

    // The same characters, now all bold: the markup differs but the plain text does not, and it is
    // the plain text that decides whether the selection and scroll are kept.
    view.clue.SetText("{\\rtf1 {\\b " + lines + "}}");
    EXPECT_EQ(view.clue.Edit().Selection(), selected);
    EXPECT_EQ(view.clue.Edit().ScreenPointOf(0).y, topScrolled.y);
    // The caret is still at the selection's start: one more key widens it there.
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyLeft, ui::ShiftHeld));
    EXPECT_EQ(view.clue.Edit().Selection(), std::make_pair(selected.first - 1, selected.second));

    // Different characters make this a new text, so the selection collapses to the start and the
    // edit scrolls back to its top.
    view.clue.SetText("{\\rtf1 other " + lines + "}");
    EXPECT_EQ(view.clue.Edit().Selection(), std::make_pair(0, 0));
    EXPECT_EQ(view.clue.Edit().ScreenPointOf(0).y, topAtStart.y);
}

TEST_F(RichEditTest, AnEmptyEditGivesNoRtfEnvelope) {
    ClueView view(host);
    view.ShowView();
    // An edit without text gives an empty string and not an RTF header with nothing in it, so a
    // caller can test for emptiness directly.
    EXPECT_EQ(view.clue.GetRtfText(), "");
    view.clue.SetText("{\\rtf");
    // A string that merely begins like RTF, with no version and no closing brace, is kept as
    // literal text and not dropped or read as markup.
    EXPECT_EQ(view.clue.GetText(), "{\\rtf");
}

TEST_F(RichEditTest, SpecialCharactersAndSmartQuotesGoInAtTheCaret) {
    ClueView view(host);
    view.ShowView();
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(view, kClue, "a"));
    ASSERT_TRUE(ui::test::Command(view, kEnDash));
    ASSERT_TRUE(ui::test::Command(view, kLeftBrace));
    view.smartQuotes = true;
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "'t"));
    view.smartQuotes = false;
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "'"));
    // In Windows-1252 0x96 is the en dash and 0x92 the right single quotation mark. The first
    // apostrophe follows a token and not a space, so it becomes the closing mark; the last is
    // typed with the flag off and stays a plain apostrophe. The brace goes in as a named token,
    // since a bare one would look like the start of a field.
    EXPECT_EQ(view.clue.GetText(), "a\x96{Lbrace}\x92t'");
}

// What the editor puts in itself is no step of the control's undo: Ctrl+Z does not take it out.
TEST_F(RichEditTest, InsertedCharactersAndTokenDeletesAreNotUndone) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetFieldNames("clue", false);
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(view, kClue, "ab"));
    // Ctrl+Alt+B inserts a bullet, 0x95 in Windows-1252, through the editor's own code and not as
    // a typed character.
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'B', ui::ControlHeld | ui::AltHeld));
    ASSERT_EQ(view.clue.GetText(), "ab\x95");
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'Z', ui::ControlHeld));
    EXPECT_EQ(view.clue.GetText(), "ab\x95");
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "c"));
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'Z', ui::ControlHeld));
    EXPECT_EQ(view.clue.GetText(), "ab\x95") << "typing stays the control's to undo";

    view.clue.SetText("x{clue}");
    // "x{clue}" has seven characters, so this is the caret just behind the closing brace, where
    // Backspace takes the token as a whole.
    view.clue.Edit().SetSelection(7, 7);
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyBack));
    ASSERT_EQ(view.clue.GetText(), "x");
    ASSERT_TRUE(ui::test::PressKey(view, kClue, 'Z', ui::ControlHeld));
    EXPECT_EQ(view.clue.GetText(), "x");
}

TEST_F(RichEditTest, AnyCharacterTypesAsAKeyWouldSoAQuoteTurnsTypographic) {
    ClueView view(host);
    view.ShowView();
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(view, kClue, "a "));
    view.smartQuotes = true;
    // The step plays the user in the picker: it paints the grid into an image, finds the cell of
    // the double quote, clicks its centre, inserts, and closes the dialog. The cast to a reference
    // throws if some other dialog has opened.
    ui::test::WhenModal([](ui::Dialog& shown) {
        auto& dialog = dynamic_cast<InsertSymbolViewWindows&>(shown);
        gdi::ImageContext image(420, 380, ui::Rgb(255, 255, 255));
        dialog.PaintCharacters(image.Context(), ui::Rect{0, 0, 420, 380});
        const ui::Rect cell = dialog.CharacterCell('"');
        dialog.CharacterClicked({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        EXPECT_TRUE(ui::test::Click(dialog, InsertSymbolViewWindows::kInsert));
        dialog.EndDialog(ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(view, 12520));
    // The quote follows a space, so it turns into the opening mark, 0x93 in Windows-1252. The
    // three changes are the two typed characters and this one.
    EXPECT_EQ(view.clue.GetText(), "a \x93");
    EXPECT_EQ(view.changes.size(), 3u);
}

// Any Character shows the characters as the selection's text looks: underlined and struck-out
// text gives a grid drawn otherwise than plain text does.
TEST_F(RichEditTest, AnyCharacterDrawsInTheSelectionsUnderlineAndStrikeOut) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetText("{\\rtf1 a {\\ul\\strike b}\\par}");
    view.clue.Item().SetFocus();
    // How many pixels of the grid the characters ink.
    const auto inked = [&view](int start, int end) {
        view.clue.Edit().SetSelection(start, end);
        // Stays -1 if the picker does not open, which the check that plain ink is above zero then
        // catches.
        int count = -1;
        ui::test::WhenModal([&count](ui::Dialog& dialog) {
            gdi::ImageContext image(420, 380, ui::Rgb(255, 255, 255));
            dynamic_cast<InsertSymbolViewWindows&>(dialog).PaintCharacters(image.Context(), ui::Rect{0, 0, 420, 380});
            const ui::Image shown = image.Finish();
            count = 0;
            for (int y = 0; y < shown.Height(); ++y) {
                for (int x = 0; x < shown.Width(); ++x) count += shown.Pixel(x, y) != ui::Rgb(255, 255, 255) ? 1 : 0;
            }
            dialog.EndDialog(ui::IdCancel);
        });
        EXPECT_TRUE(ui::test::Command(view, 12520));
        return count;
    };
    const int plain = inked(0, 1);
    ASSERT_GT(plain, 0);
    // The text reads "a b", so 0 to 1 is the plain letter and 2 to 3 the underlined, struck-out
    // one. Both runs draw the same grid at the same size, and the lines add ink.
    EXPECT_GT(inked(2, 3), plain);
}

TEST_F(RichEditTest, BackspaceAfterAFieldRemovesTheWholeToken) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetFieldNames("answer\nclue", false);
    view.clue.Item().SetFocus();
    // SetPlainText takes the braces as they are, with no reading of markup. The token's end is at
    // 9, one for "x" and eight for "{answer}".
    view.clue.SetPlainText("x{answer}");
    view.clue.Edit().SetSelection(9, 9);
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyBack));
    EXPECT_EQ(view.clue.GetText(), "x");
    // With the token gone, the next Backspace is an ordinary one and removes a single character.
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyBack));
    EXPECT_EQ(view.clue.GetText(), "");
}

// The field window's value edit and a clue edit side by side.
class FieldAndClueView : public PropertiesViewWindows {
public:
    // Static because the constructor calls it to build the base class's argument, before the
    // object exists. It takes the clue dialog and adds the field value edit below the clue.
    static ui::DialogTemplate Template() {
        ui::DialogTemplate resource = ClueTemplate();
        resource.controls.push_back(
            {ControlKind::RichEdit, PropertiesViewWindows::kFieldValueEdit, "", Rect{5, 62, 140, 78}});
        return resource;
    }
    explicit FieldAndClueView(FakeHost& host)
        : PropertiesViewWindows("Fields", nullptr, &host, Template(), true, false),
          clue(this, kClue, RichBase::Context{}),
          field(this, PropertiesViewWindows::kFieldValueEdit, RichBase::Context{}) {}

    RichBase clue;
    RichBase field;
};

// Only the field window's edit widens a click inside a token to the whole token; a clue edit keeps
// its caret there, so that a literal brace can be stepped into.
TEST_F(RichEditTest, OnlyTheFieldWindowsEditSelectsAWholeTokenOnAClickInsideIt) {
    FieldAndClueView view(host);
    view.ShowView();
    const std::string text = "x{Lbrace}y";
    // Both edits get the same names and the same text, which leaves the control id as the
    // difference that can account for the two results.
    for (RichBase* edit : {&view.clue, &view.field}) {
        edit->SetFieldNames("clue", false);
        edit->SetPlainText(text);
    }
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, PropertiesViewWindows::kFieldValueEdit, 4));
    // The opening brace is at 1 and the closing one at 8, so the whole token is the range 1 to 9.
    EXPECT_EQ(view.field.Edit().Selection(), std::make_pair(1, 9));
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 4));
    EXPECT_EQ(view.clue.Edit().Selection(), std::make_pair(4, 4));
}

// The edit is a tab stop of its dialog: Tab moves on and leaves the text alone.
TEST_F(RichEditTest, TabMovesToTheNextControlWithoutTypingATab) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetPlainText("abc");
    view.clue.Item().SetFocus();
    // With everything selected, a Tab that reached the text would replace it all, so the unchanged
    // "abc" is a strict check.
    view.clue.Edit().SetSelection(0, 3);
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyTab));
    EXPECT_EQ(view.clue.GetText(), "abc");
    EXPECT_FALSE(view.clue.Item().HasFocus());
    EXPECT_TRUE(view.Item(ui::IdCancel).HasFocus());
}

// Tabbed away from, the edit looks as it would with nothing selected, and keeps its selection.
TEST_F(RichEditTest, TheSelectionIsHiddenWhileTheEditHasNoFocus) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetPlainText("abc");
    // Both pictures are taken after the same steps, with the focus on the next control, so the
    // selection made before tabbing away is the one thing that varies between them.
    const auto tabbedAwayWith = [&](int selectedTo) {
        view.clue.Item().SetFocus();
        view.clue.Edit().SetSelection(0, selectedTo);
        EXPECT_TRUE(ui::test::PressKey(view, kClue, ui::KeyTab));
        EXPECT_FALSE(view.clue.Item().HasFocus());
        return view.Grab();
    };
    const ui::Image unselected = tabbedAwayWith(0);
    const ui::Image selected = tabbedAwayWith(3);
    ASSERT_EQ(selected.Width(), unselected.Width());
    ASSERT_EQ(selected.Height(), unselected.Height());
    int differing = 0;
    for (int y = 0; y < selected.Height(); ++y)
        for (int x = 0; x < selected.Width(); ++x) differing += selected.Pixel(x, y) != unselected.Pixel(x, y);
    // No pixel may differ, yet the selection is still there: it is hidden and not cleared.
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(view.clue.Edit().Selection(), (std::pair<int, int>{0, 3}));
}

TEST_F(RichEditTest, TheMenuOffersTheFieldNamesOrNoInsertFieldMenuAtAll) {
    ClueView view(host);
    ui::Menu menu(RichEditMenuTemplate());
    view.clue.SetupContextMenu(menu);
    EXPECT_EQ(menu.TextAt(0), "Insert &Special Character");
    view.clue.SetFieldNames("answer\nclue", true);
    // SetupContextMenu alters the menu it is handed, so the second round starts from a fresh copy
    // of the template.
    ui::Menu withFields(RichEditMenuTemplate());
    view.clue.SetupContextMenu(withFields);
    ASSERT_NE(withFields.SubMenuAt(0), nullptr);
    EXPECT_EQ(withFields.SubMenuAt(0)->TextAt(1), "Clue");
    // The names are split at the line break: "clue" is the second, shown with a capital, and its
    // place in the list shows in its id.
    EXPECT_EQ(withFields.SubMenuAt(0)->IdAt(1), 9501);
}

TEST_F(RichEditTest, AClickOnAnAddressInTheTextOpensOnlyWebAndMailAddresses) {
    ClueView view(host);
    view.ShowView();
    const std::string text = "see https://example.org/x, file:///bin/sh or mailto:a@example.org";
    view.clue.SetPlainText(text);
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, static_cast<int>(text.find("example.org/x"))));
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, static_cast<int>(text.find("bin/sh"))));
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 1));
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, static_cast<int>(text.find("a@example"))));
    // The click on plain text and the one on the file address open nothing, and the comma after
    // the first address is not taken as part of it.
    EXPECT_EQ(host.opened, (std::vector<std::string>{"https://example.org/x", "mailto:a@example.org"}));
}

// The press of the left button on an address opens it, with the text selected or not; the release
// opens nothing more.
TEST_F(RichEditTest, AnAddressOpensOnThePressWhateverIsSelected) {
    ClueView view(host);
    view.ShowView();
    const std::string text = "see https://example.org/x now";
    const int address = static_cast<int>(text.find("example"));
    view.clue.SetPlainText(text);
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "all selected" : "nothing selected");
        host.opened.clear();
        ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 1));
        // Clears the list again after the click on plain text, so that what is counted below comes
        // from the press alone.
        host.opened.clear();
        if (selected) {
            ASSERT_TRUE(ui::test::PressKey(view, kClue, 'A', ui::ControlHeld));
        }
        ASSERT_TRUE(ui::test::PressAtCharacter(view, kClue, address));
        EXPECT_EQ(host.opened, std::vector<std::string>{"https://example.org/x"});
        ASSERT_TRUE(ui::test::ReleaseAtCharacter(view, kClue, address));
        EXPECT_EQ(host.opened.size(), 1u);
    }
}

// Addresses look like links as they are typed, and the look stays out of the text's format.
TEST_F(RichEditTest, TypedWebAndMailAddressesShowAsLinksWithoutFormattingTheText) {
    ClueView view(host);
    view.ShowView();
    view.clue.Item().SetFocus();
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "see http://example.com, file:///x or mailto:a@b.org now"));
    EXPECT_EQ(ui::test::LinksShownIn(view, kClue), (std::vector<std::string>{"http://example.com", "mailto:a@b.org"}));
    // The links leave no underline or other markup in the converted text, so they cannot be saved
    // with the clue by mistake.
    EXPECT_EQ(ConvertRtf(view.clue.GetRtfText(), OutputHtml),
              "see http://example.com, file:///x or mailto:a@b.org now");
    // Takes off the "w" of "now" and types it again with another address behind it: the links
    // found earlier must survive the edit, and the new one shows even with nothing typed after it.
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyBack));
    ASSERT_TRUE(ui::test::TypeAtCaret(view, kClue, "w https://x.org"));
    EXPECT_EQ(ui::test::LinksShownIn(view, kClue),
              (std::vector<std::string>{"http://example.com", "mailto:a@b.org", "https://x.org"}));
}

TEST_F(RichEditTest, OnlyWebAndMailLinksReachTheDesktop) {
    ClueView view(host);
    view.ShowView();
    for (const std::string address : {"https://example.org/a", "http://x.org", "mailto:setter@example.org",
                                      "file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "http://a b"}) {
        ui::NotifyData data;
        data.text = address;
        // Hands the view the notification directly, which lets the case try strings that the edit
        // would not turn into links itself, such as a bare path, a script address or one with a
        // space in it.
        view.OnNotify(kClue, ui::Notification::LinkClicked, data);
    }
    EXPECT_EQ(host.opened,
              (std::vector<std::string>{"https://example.org/a", "http://x.org", "mailto:setter@example.org"}));
    // The scheme is matched whatever its case, and a scheme with nothing behind it is refused.
    EXPECT_TRUE(ui::IsOpenableLink("HTTPS://EXAMPLE.ORG"));
    EXPECT_FALSE(ui::IsOpenableLink("http://"));
}

TEST_F(RichEditTest, LookupsTakeTheWholeUnderlinedRunAtTheCaretAndTheWordAroundIt) {
    ClueView view(host);
    view.ShowView();
    ui::TextFormat plain;
    ui::TextFormat underlined = plain;
    underlined.underline = true;
    // The underline ends inside a word: "big field" is underlined and the "s" after it is not. The
    // lookup must still give "big fields", the run widened to the end of its last word.
    view.clue.Edit().SetRuns({{"see ", plain}, {"big field", underlined}, {"s now7", plain}});
    const std::string text = view.clue.GetText();
    ASSERT_EQ(text, "see big fields now7");
    const int lookupKey = 4060;
    const int defaultExternalLookup = 12710;
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, static_cast<int>(text.find("field")) + 2));
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyReturn, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyReturn, ui::ControlHeld | ui::AltHeld));
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, static_cast<int>(text.find("now")) + 1));
    ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyReturn, ui::ControlHeld));
    // Ctrl+Enter and Ctrl+Alt+Enter send the same text under different lookup ids. The last lookup
    // gives "now" without the 7, as a digit does not count as part of the word.
    EXPECT_EQ(host.lookups, (std::vector<std::pair<int, std::string>>{
                                {lookupKey, "big fields"}, {defaultExternalLookup, "big fields"}, {lookupKey, "now"}}));
}

TEST_F(RichEditTest, TheMenuKeyOpensTheMenuAtTheCaretAndF1ThereShowsTheHighlightedItemsTopic) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetPlainText("a clue of some length");
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 7));
    const int caret = view.clue.Edit().Selection().second;
    std::optional<ui::Point> openedAt;
    {
        // Returns 0, no choice made, and notes where the menu was to open. The block ends the
        // handler's life, so that the menus below really appear and can take keys.
        ui::test::AnswerPopupMenus menus([&](const ui::Menu&, ui::Point at) {
            openedAt = at;
            return 0;
        });
        ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyApps));
    }
    ASSERT_TRUE(openedAt.has_value());
    EXPECT_EQ(*openedAt, view.clue.Edit().ScreenPointOf(caret));

    // On the screen: F1 at once gives the menu's topic; after two steps down, the highlighted item's.
    const int smartQuotes = 11240;
    const struct {
        std::vector<int> keys;
        int topic;
    } cases[] = {{{ui::KeyF1}, kRichEditMenuId}, {{ui::KeyDown, ui::KeyDown, ui::KeyF1}, smartQuotes}};
    for (const auto& each : cases) {
        host.helpTopics.clear();
        std::size_t pressed = 0;
        // Runs while the open menu holds up the key press below, and sends one key a pass so that
        // the menu can act on each before the next.
        ui::test::AtEachPass keys([&] {
            if (!ui::test::PopupMenuOpen()) return;
            // A menu still open after the keys gave no help: Escape closes it.
            ui::test::PressKeyInFocus(view, pressed < each.keys.size() ? each.keys[pressed++] : ui::KeyEscape);
        });
        ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyApps));
        // Fewer keys sent would mean that the menu had closed early, and a topic recorded then
        // would not belong to the intended item.
        EXPECT_EQ(pressed, each.keys.size());
        EXPECT_FALSE(ui::test::PopupMenuOpen());
        EXPECT_EQ(host.helpTopics, std::vector<int>{each.topic});
    }
}

// The Lookup Methods dialog, chosen from the edit's menu, runs with the program's other windows
// disabled, and they are enabled again after it.
TEST_F(RichEditTest, LookupSetupRunsWithTheOtherWindowsDisabled) {
    ClueView view(host);
    view.ShowView();
    view.clue.SetPlainText("a clue");
    ASSERT_TRUE(ui::test::ClickAtCharacter(view, kClue, 3));
    {
        ui::test::AnswerPopupMenus menus([](const ui::Menu&, ui::Point) { return kLookupSetupCommand; });
        ASSERT_TRUE(ui::test::PressKey(view, kClue, ui::KeyApps));
    }
    // The first list is what had been recorded when the dialog ran, a single disabling; the second
    // shows one enabling added after it, so the two calls balance.
    EXPECT_EQ(host.enablesAtLookupSetup, std::vector<std::vector<bool>>{{false}});
    EXPECT_EQ(host.enables, (std::vector<bool>{false, true}));
}

TEST(FontRecordToCharFormat, HeightsRoundToTwipsAndOnlyWeight700IsBold) {
    FontRecord record;
    record.textColour = ui::Rgb(10, 20, 30);
    record.font.height = -16;
    record.font.weight = 600;
    record.font.italic = 1;
    record.font.SetFaceName("Arial");
    CharFormat format = FontRecordToCharFormat(record, 96);
    // A twip is 1/1440 inch, so at 96 dots to the inch a pixel is 15 twips: 16 pixels give 240,
    // which is 12 points, and the 13 below give 195. The sign of the height is dropped.
    EXPECT_EQ(format.Height, 240);
    EXPECT_EQ(format.Effects & CFE_BOLD, 0u);
    EXPECT_NE(format.Effects & CFE_ITALIC, 0u);
    // An explicit text colour has to clear the automatic colour flag, since a rich edit ignores
    // the colour given while that flag is set.
    EXPECT_EQ(format.Effects & CFE_AUTOCOLOR, 0u);
    EXPECT_EQ(format.TextColour, ui::Rgb(10, 20, 30));
    EXPECT_EQ(format.FaceName, "Arial");
    record.font.weight = 700;
    record.font.height = -13;
    format = FontRecordToCharFormat(record, 96);
    EXPECT_NE(format.Effects & CFE_BOLD, 0u);
    EXPECT_EQ(format.Height, 195);
}

}  // namespace
