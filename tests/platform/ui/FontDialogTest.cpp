// The font dialog on the screen, answered by a hand.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"

namespace {

constexpr std::uint8_t kPitchBits = 0x03;
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kVariablePitch = 2;
constexpr std::uint8_t kModernFamily = 0x30;

class FontDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ui::test::EnsureApplication(); }

    // Runs the dialog on font; the hand's step acts on it and ends it. False when it was cancelled.
    static bool Run(ui::FontRequest& request, std::function<void()> step) {
        ui::test::WhenCommonDialog(std::move(step));
        const bool chosen = ui::ChooseFont(nullptr, request);
        EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the font dialog showed";
        return chosen;
    }
    static void PressOk() { ASSERT_TRUE(ui::test::ClickInCommonDialog("OK")); }
};

platform::LogFont Font(const char* face, int weight, bool italic, bool underline, bool strikeOut) {
    platform::LogFont font;
    font.SetFaceName(face);
    font.height = -16;
    font.weight = weight;
    font.italic = italic ? 1 : 0;
    font.underline = underline ? 1 : 0;
    font.strikeOut = strikeOut ? 1 : 0;
    return font;
}

// OK with nothing touched gives back the effects the dialog was given, whether the face is
// installed or drawn in a stand-in, and whatever the stand-in calls its plain style.
TEST_F(FontDialogTest, ConfirmedUnchangedItKeepsExactlyTheEffectsItStartedWith) {
    struct Effects {
        int weight;
        bool italic, underline, strikeOut;
    };
    const Effects kEffects[] = {
        {400, false, false, false}, {700, false, false, false}, {400, true, false, false},
        {700, true, true, false},   {400, false, false, true},
    };
    std::vector<std::string> faces = {"Tahoma", "Times New Roman", "Courier New"};
    const std::vector<std::string> installed = ui::ScalableFontFamilies();
    faces.insert(faces.end(), installed.begin(), installed.begin() + std::min<std::size_t>(installed.size(), 3));
    for (const std::string& face : faces) {
        for (const Effects& effects : kEffects) {
            const platform::LogFont start =
                Font(face.c_str(), effects.weight, effects.italic, effects.underline, effects.strikeOut);
            ui::FontRequest request;
            request.font = start;
            ASSERT_TRUE(Run(request, PressOk));
            const std::string named = face + " " + std::to_string(effects.weight) + (effects.italic ? " italic" : "") +
                                      (effects.underline ? " underlined" : "") +
                                      (effects.strikeOut ? " struck out" : "");
            EXPECT_EQ(request.font.faceName, face) << named;
            EXPECT_EQ(request.font.weight, start.weight) << named;
            EXPECT_EQ(request.font.italic, start.italic) << named;
            EXPECT_EQ(request.font.underline, start.underline) << named;
            EXPECT_EQ(request.font.strikeOut, start.strikeOut) << named;
        }
    }
}

// The record the dialog hands back tells the chosen face's pitch: fixed or variable, as the face
// drawn has it; the family bits stay with the face they came with.
TEST_F(FontDialogTest, TheChosenFontsPitchIsHandedBack) {
    for (const char* face : {"Courier New", "Tahoma"}) {
        ui::FontRequest request;
        request.font = Font(face, 400, false, false, false);
        request.font.pitchAndFamily = kModernFamily;
        ASSERT_TRUE(Run(request, PressOk));
        const bool fixed = QFontInfo(ui::detail::ToQFont(request.font)).fixedPitch();
        EXPECT_EQ(request.font.pitchAndFamily & kPitchBits, fixed ? kFixedPitch : kVariablePitch) << face;
        EXPECT_EQ(request.font.pitchAndFamily & ~kPitchBits, kModernFamily) << face;
    }

    // Another face typed into the list of faces: its own pitch, the old family dropped.
    QString fixedFamily;
    for (const QString& family : QFontDatabase::families())
        if (fixedFamily.isEmpty() && QFontDatabase::isFixedPitch(family) && QFontDatabase::isSmoothlyScalable(family))
            fixedFamily = family;
    if (fixedFamily.isEmpty()) GTEST_SKIP() << "no fixed-pitch outline face is installed";
    ui::FontRequest request;
    request.font = Font("Tahoma", 400, false, false, false);
    request.font.pitchAndFamily = kVariablePitch | kModernFamily;
    ASSERT_TRUE(Run(request, [&] {
        ASSERT_TRUE(ui::test::TypeInCommonDialog(ui::detail::FromQt(fixedFamily)));
        PressOk();
    }));
    EXPECT_EQ(request.font.faceName, ui::detail::FromQt(fixedFamily));
    EXPECT_EQ(request.font.pitchAndFamily, kFixedPitch);
}

}  // namespace
