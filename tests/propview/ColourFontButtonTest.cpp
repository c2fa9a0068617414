/*
 * Drives a colour button and a font button in a small property view, and checks what they show,
 * what their dialogs are offered and what comes back. A click opens a dialog, which is answered by
 * a function of the test or, in one test, by steps worked in the real one. The choice reaches the
 * view through OnColourChosen or OnFontChosen, which only record it, while calls on the host are
 * read from the FakeHost's lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/ui/Testing.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWEdit.h"
#include "propview/PVWFontMaintainer.h"
#include "propview/PropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;

enum : int { kColourLabel = 3000, kColour = 3010, kFontLabel = 3020, kFont = 3030, kUnits = 3040, kWords = 3050 };

ui::DialogTemplate AppearanceTemplate() {
    return ui::DialogTemplate{3630,
                              "Appearance",
                              Rect{0, 0, 220, 110},
                              {},
                              false,
                              {
                                  {ControlKind::Static, kColourLabel, "Bac&kground color:", Rect{7, 9, 80, 19}},
                                  {ControlKind::PushButton, kColour, "", Rect{85, 7, 135, 21}, ui::StyleOwnerDraw},
                                  {ControlKind::Static, kFontLabel, "&Text font:", Rect{7, 29, 80, 39}},
                                  {ControlKind::PushButton, kFont, "", Rect{85, 27, 210, 47}, ui::StyleOwnerDraw},
                                  {ControlKind::Edit, kUnits, "", Rect{85, 55, 135, 67}},
                                  {ControlKind::ListBox, kWords, "", Rect{7, 50, 80, 82}},
                                  {ControlKind::PushButton, ui::IdOk, "OK", Rect{110, 88, 155, 102}, ui::StyleDefault},
                                  {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{165, 88, 210, 102}},
                              }};
}

// The buttons and the edit are handed the view itself while it is being built; as members they
// come after the base class, which is complete by then.
class AppearanceView : public PropertiesViewWindows {
public:
    explicit AppearanceView(FakeHost& host)
        : PropertiesViewWindows("Appearance", nullptr, &host, AppearanceTemplate(), true, true) {}

    // Notes the choice and leaves the button alone, so a test can tell what the button does by
    // itself from what a view would do with the report.
    void OnColourChosen(Colour& colour, int id) override { chosenColours.push_back({colour, id}); }
    void OnFontChosen(FontRecord& font, int) override { chosenFonts.push_back(font); }

    PVWColourButton colour{this, kColour, kColourLabel};
    PVWFontButton font{this, kFont, kFontLabel, "alveary"};
    PVWEdit units{this, kUnits};
    std::vector<std::pair<Colour, int>> chosenColours;
    std::vector<FontRecord> chosenFonts;
};

// The dark blue and the weight of 700 are marks to look for later: the text colour must come back
// unchanged from a dialog that changes only the height.
FontRecord Font(int height, const char* face = "Arial") {
    FontRecord record;
    record.textColour = ui::Rgb(0, 0, 128);
    record.font.height = height;
    record.font.weight = 700;
    record.font.SetFaceName(face);
    return record;
}

class ColourFontButtonTest : public ViewTest {};

TEST_F(ColourFontButtonTest, ColourButtonStartsBlankAndShowsWhatItIsGiven) {
    AppearanceView view(host);
    view.ShowView();
    EXPECT_TRUE(view.colour.IsEmpty());
    view.colour.SetColour(ui::Rgb(255, 0, 0));
    EXPECT_EQ(view.colour.GetColour(), ui::Rgb(255, 0, 0));
    // Bounds and the grabbed picture share the view's coordinates, so the middle of the button can
    // be read straight from the picture.
    const Rect at = view.Item(kColour).Bounds();
    const ui::Image shot = view.Grab();
    EXPECT_EQ(shot.Pixel((at.left + at.right) / 2, (at.top + at.bottom) / 2), ui::Rgb(255, 0, 0));
    view.colour.SetMixed();
    EXPECT_EQ(view.colour.GetColour(), 0x808080u);
    EXPECT_EQ(view.Grab().Pixel((at.left + at.right) / 2, (at.top + at.bottom) / 2), ui::Rgb(128, 128, 128));
}

TEST_F(ColourFontButtonTest, ChosenColourGoesToTheViewWithTheOtherWindowsDisabledMeanwhile) {
    AppearanceView view(host);
    view.ShowView();
    view.colour.SetColour(ui::Rgb(0, 255, 0));
    std::string title;
    Colour offered = 0;
    ui::test::AnswerColourDialogs answer([&](ui::ColourRequest& request) {
        title = request.title;
        offered = request.colour;
        // Runs while the dialog is up: the other windows have been disabled once and not yet
        // enabled.
        EXPECT_EQ(host.enables, std::vector<bool>{false});
        (*request.custom)[0] = ui::Rgb(1, 2, 3);
        request.colour = ui::Rgb(10, 20, 30);
        return true;
    });
    ui::test::Click(view, kColour);
    // The title is the label's text without its ampersand and colon: "Bac&kground color:" gives
    // "Background color".
    EXPECT_EQ(title, "Background color");
    EXPECT_EQ(offered, ui::Rgb(0, 255, 0));
    EXPECT_EQ(view.chosenColours, (std::vector<std::pair<Colour, int>>{{ui::Rgb(10, 20, 30), kColour}}));
    // The button still holds the green it was given; a choice is reported, and showing it is left
    // to the view.
    EXPECT_EQ(view.colour.GetColour(), ui::Rgb(0, 255, 0));
    EXPECT_EQ(host.enables, (std::vector<bool>{false, true}));
    // What the dialog writes through request.custom ends up in CustomColours, which outlives the
    // view, so the entry is set back to 0 for the tests that follow.
    EXPECT_EQ(CustomColours()[0], ui::Rgb(1, 2, 3));
    CustomColours()[0] = 0;
}

TEST_F(ColourFontButtonTest, CancelledColourDialogReportsNothingAndEnablesAgain) {
    AppearanceView view(host);
    view.ShowView();
    ui::test::AnswerColourDialogs answer([](ui::ColourRequest&) { return false; });
    ui::test::Click(view, kColour);
    EXPECT_TRUE(view.chosenColours.empty());
    // Enabling again must not depend on a choice having been made, or a cancelled dialog would
    // leave the other windows disabled.
    EXPECT_EQ(host.enables, (std::vector<bool>{false, true}));
}

TEST_F(ColourFontButtonTest, FontIsShownDividedAndReportedMultipliedBack) {
    AppearanceView view(host);
    view.ShowView();
    // The height is divided by 2.0 for showing, -30 to -15; the dialog is offered -15, and its
    // answer is multiplied back to -30 for the view.
    view.font.SetFont(Font(-30), ui::Rgb(255, 255, 255), 1.0, 2.0);
    EXPECT_EQ(view.font.ShownFont().font.height, -15);
    std::vector<int> offeredHeights;
    ui::test::AnswerFontDialogs answer([&](ui::FontRequest& request) {
        offeredHeights.push_back(request.font.height);
        return true;
    });
    ui::test::Click(view, kFont);
    ASSERT_EQ(view.chosenFonts.size(), 1u);
    EXPECT_EQ(offeredHeights, std::vector<int>{-15});
    EXPECT_EQ(view.chosenFonts[0].font.height, -30);
    EXPECT_EQ(view.chosenFonts[0].font.faceName, "Arial");
    EXPECT_EQ(view.chosenFonts[0].textColour, ui::Rgb(0, 0, 128));
}

TEST_F(ColourFontButtonTest, ChosenFontHeightRoundsAwayFromZero) {
    AppearanceView view(host);
    view.ShowView();
    view.font.SetFont(Font(-15), ui::Rgb(255, 255, 255), 1.0, 1.5);
    ui::test::AnswerFontDialogs answer([](ui::FontRequest& request) {
        request.font.height = -15;
        return true;
    });
    ui::test::Click(view, kFont);
    ASSERT_EQ(view.chosenFonts.size(), 1u);
    // -15 times 1.5 is -22.5, which becomes -23; cutting off the fraction would give -22.
    EXPECT_EQ(view.chosenFonts[0].font.height, -23);
}

// The dialogs themselves, on the screen.
TEST_F(ColourFontButtonTest, TheFontDialogChoosesTheTextColourAndBothDialogsOfferTheirHelp) {
    AppearanceView view(host);
    view.ShowView();
    view.font.SetFont(Font(-16), ui::Rgb(255, 255, 255), 1.0, 1.0);
    const int red = 9;  // in the font dialog's list of colours
    // The steps are set before the click, because the click does not return until the dialog has
    // closed. Help comes first, since OK ends the dialog.
    ui::test::WhenCommonDialog([&] {
        ASSERT_TRUE(ui::test::ClickInCommonDialog("Help"));
        ASSERT_TRUE(ui::test::ChooseInCommonDialog("Color:", red));
        ASSERT_TRUE(ui::test::ClickInCommonDialog("OK"));
    });
    ASSERT_TRUE(ui::test::Click(view, kFont));
    ASSERT_EQ(view.chosenFonts.size(), 1u);
    EXPECT_EQ(view.chosenFonts[0].textColour, ui::Rgb(255, 0, 0));
    EXPECT_EQ(view.chosenFonts[0].font.height, -16);

    view.colour.SetColour(ui::Rgb(0, 255, 0));
    ui::test::WhenCommonDialog([&] {
        ASSERT_TRUE(ui::test::ClickInCommonDialog("Help"));
        ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
    });
    ASSERT_TRUE(ui::test::Click(view, kColour));
    EXPECT_TRUE(view.chosenColours.empty());
    // One topic from each dialog, in the order they were opened: the font dialog's, then the
    // colour dialog's.
    EXPECT_EQ(host.helpTopics, (std::vector<int>{11280, 11290}));
    // Steps still waiting would mean that a dialog never came up and the checks inside them never
    // ran.
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "both dialogs showed";
}

TEST_F(ColourFontButtonTest, MatchesFontGreysADifferentBackground) {
    AppearanceView view(host);
    view.ShowView();
    view.font.SetFont(Font(-20), ui::Rgb(255, 255, 255), 1.0, 1.0);
    // The call is more than a question: the background may differ and the font still matches, but
    // the button then takes the grey of a mixed value. Another face name is no match.
    EXPECT_TRUE(view.font.MatchesFont(Font(-20), ui::Rgb(0, 0, 0), 1.0, 1.0));
    EXPECT_EQ(view.font.Background(), 0x808080u);
    EXPECT_FALSE(view.font.MatchesFont(Font(-20, "Courier New"), ui::Rgb(0, 0, 0), 1.0, 1.0));
}

TEST_F(ColourFontButtonTest, FontMaintainerGivesItsFontToAControl) {
    AppearanceView view(host);
    view.ShowView();
    PVWFontMaintainer maintainer;
    int height = 0;
    EXPECT_FALSE(maintainer.GetHeight(height));
    // Applied while it still has no font, which has to be harmless; the same call below, after
    // SetFromText, changes the control.
    maintainer.ApplyTo(view.units.Item());
    // The text starts with the red, green and blue of the text colour, then the height, -19. The
    // eighth value is the weight, 700, the ninth is italic, 1, and the face name comes last.
    maintainer.SetFromText("0,0,128,-19,0,0,0,700,1,0,0,0,0,0,0,0,Courier New");
    ASSERT_TRUE(maintainer.GetHeight(height));
    EXPECT_EQ(height, -19);
    EXPECT_EQ(maintainer.Record()->textColour, ui::Rgb(0, 0, 128));
    maintainer.ApplyTo(view.units.Item());
    const platform::LogFont shown = view.units.Item().Font();
    EXPECT_EQ(shown.height, -19);
    EXPECT_EQ(shown.italic, 1);
    EXPECT_EQ(shown.weight, 700);
}

TEST_F(ColourFontButtonTest, SelectedListItemIsScrolledNearTheMiddle) {
    AppearanceView view(host);
    view.ShowView();
    ui::Control words = view.Item(kWords);
    for (int i = 0; i < 40; ++i) words.AddItem("word " + std::to_string(i));
    view.SelectAndCentreListItem(kWords, 30);
    EXPECT_EQ(words.Selection(), 30);
    const int rowsShown = words.Bounds().Height() / words.ItemHeight();
    // With six rows in view, for example, the top row should be 30 - 3 = 27, give or take one,
    // which puts item 30 near the middle.
    EXPECT_NEAR(words.TopIndex(), 30 - rowsShown / 2, 1);
}

TEST_F(ColourFontButtonTest, ScreenshotOfTheAppearanceDialogIsNotBlank) {
    AppearanceView view(host);
    view.ShowView();
    view.colour.SetColour(ui::Rgb(200, 40, 40));
    view.font.SetFont(Font(-16), ui::Rgb(255, 255, 220), 1.0, 1.0);
    view.units.SetTwips(3, 567);
    const ui::Image shot = view.Grab();
    std::filesystem::create_directories(LV_TEST_TMP_DIR);
    const std::string path = std::string(LV_TEST_TMP_DIR) + "/appearance-dialog.png";
    ASSERT_TRUE(ui::test::SavePng(shot, path));
    EXPECT_GT(std::filesystem::file_size(path), 200u);
    // Counts the different colours in the whole picture; a dialog that drew nothing would have
    // very few, while text, frames and the two buttons bring more than ten.
    std::set<ui::Colour> colours;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) colours.insert(shot.Pixel(x, y));
    }
    EXPECT_GT(colours.size(), 10u);
    // The 567 twips shown in millimetres: 567 / 1440 inch is 0.39375 inch, times 25.4 is 10.00125.
    EXPECT_EQ(view.units.GetText(), "10.00125");
}

}  // namespace
