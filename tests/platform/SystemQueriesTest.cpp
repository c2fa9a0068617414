#include <gtest/gtest.h>

#include "platform/SystemQueries.h"

namespace {

std::vector<platform::ScreenArea> TwoScreens() { return {{0, 0, 1000, 800}, {1000, 0, 800, 600}}; }

class SystemQueriesTest : public ::testing::Test {
protected:
    // Without this the next test would see the answers of the last one, and the test without
    // answers would depend on the order.
    void TearDown() override { platform::SetSystemQueries({}); }
};

TEST_F(SystemQueriesTest, WithoutAnswersThereIsNoPrinterMetricUnitsAndOneScreen) {
    EXPECT_FALSE(platform::DefaultPrinterPaper().has_value());
    EXPECT_FALSE(platform::LocaleUsesUsUnits());
    EXPECT_EQ(platform::MonitorWorkAreas(), (std::vector<platform::ScreenArea>{{0, 0, 1024, 768}}));
}

TEST_F(SystemQueriesTest, InstalledAnswersAreUsed) {
    platform::SetSystemQueries({[] {
                                    return std::optional<platform::PrinterPaper>({0x3, 9, 2, 0, 0});
                                },
                                [] { return true; }, TwoScreens, nullptr});
    EXPECT_EQ(platform::DefaultPrinterPaper()->paperSize, 9);
    EXPECT_TRUE(platform::LocaleUsesUsUnits());
    EXPECT_EQ(platform::MonitorWorkAreas().size(), 2u);
}

TEST_F(SystemQueriesTest, NearestWorkAreaIsTheOneOverlappedMostElseTheClosest) {
    platform::SetSystemQueries({nullptr, nullptr, TwoScreens, nullptr});
    // The window spans x 900 to 1200: 100 pixels on the first screen, 200 on the second.
    EXPECT_EQ(platform::NearestWorkArea({900, 10, 300, 90}), TwoScreens()[1]);
    EXPECT_EQ(platform::NearestWorkArea({-500, 10, 400, 90}), TwoScreens()[0]);
    EXPECT_EQ(platform::NearestWorkArea({1900, 700, 50, 50}), TwoScreens()[1]);
}

TEST_F(SystemQueriesTest, PlacementNeedsAnEighthOfItsSizeInsideTheNearestWorkAreaOnEverySide) {
    // Exactly an eighth is too little: at left -350 a 400 wide window keeps 50 pixels, at -349 it
    // keeps 51. In the last case left plus width passes the 32-bit range.
    platform::SetSystemQueries({nullptr, nullptr, TwoScreens, nullptr});
    const struct {
        platform::ScreenArea window;
        bool shown;
    } cases[] = {
        {{100, 100, 400, 300}, true},
        {{900, 100, 400, 300}, true},  // split between the screens
        {{-349, 0, 400, 400}, true},   // just over an eighth of the width left on the first screen
        {{-350, 0, 400, 400}, false},
        {{1700, 500, 400, 400}, true},  // a corner on the second screen, an eighth each way
        {{1750, 500, 400, 400}, false},
        {{2000, 0, 100, 100}, false},
        {{100, 100, 0, 300}, false},
        {{2147483000, 2147483000, 2147483000, 2147483000}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsPlacementOnMonitor(c.window), c.shown) << c.window.left << ',' << c.window.top;
}

}  // namespace
