/*
 * Checks what the window layer tells about paper, units, screens and dates, both by calling its
 * functions directly and through the platform layer's calls once InstallSystemQueries has run. The
 * tests that install the queries build an Application first and end by setting an empty set of
 * queries, so that the next test in the process starts without them.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageSize>

#include <ctime>

#include "../ScopedEnvironment.h"

#include "platform/ui/Application.h"
#include "platform/ui/SystemInfo.h"

namespace {

TEST(SystemInfo, PageSizesGiveThePrintersPaperCodesAndSizes) {
    // Sizes are in tenths of a millimetre: A4's 210 by 297 mm is 2100 by 2970. Landscape changes
    // only the third value, from 1 to 2; Letter keeps its upright 2159 by 2794.
    const struct {
        QPageSize::PageSizeId id;
        bool landscape;
        platform::PrinterPaper paper;
    } cases[] = {
        {QPageSize::A4, false, {0xf, 9, 1, 2100, 2970}},
        {QPageSize::Letter, true, {0xf, 1, 2, 2159, 2794}},
        {QPageSize::B0, false, {0xd, 0, 1, 10000, 14140}},  // no code: only the size is known
    };
    for (const auto& c : cases) EXPECT_EQ(ui::PaperOfPageSize(c.id, c.landscape), c.paper) << c.id;
}

TEST(SystemInfo, OnlyTheUsLocaleMeasuresInInches) {
    EXPECT_TRUE(ui::LocaleUsesUsUnits("en_US"));
    EXPECT_FALSE(ui::LocaleUsesUsUnits("en_GB"));
    EXPECT_FALSE(ui::LocaleUsesUsUnits("de_DE"));
}

TEST(SystemInfo, InstalledQueriesAnswerWithTheScreensWorkAreas) {
    int argc = 1;
    char name[] = "system_info_tests";
    char* argv[] = {name, nullptr};
    ui::Application app(argc, argv);
    const std::vector<platform::ScreenArea> areas = ui::ScreenWorkAreas();
    ASSERT_FALSE(areas.empty());
    EXPECT_GT(areas[0].width, 0);
    EXPECT_GT(areas[0].height, 0);

    ui::InstallSystemQueries();
    EXPECT_EQ(platform::MonitorWorkAreas(), areas);
    EXPECT_TRUE(platform::IsPlacementOnMonitor({areas[0].left, areas[0].top, 100, 100}));
    platform::SetSystemQueries({});
}

// A dictionary's date: the user's long date, a blank and the user's time (seconds, no time zone),
// in local time; without the window layer a fixed long form.
TEST(SystemInfo, DatesAndTimesFollowTheUsersLocale) {
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    ::tzset();
    constexpr std::int64_t kMoment = 1797410651;  // 16 December 2026, 08:44:11 UTC
    // Must come before InstallSystemQueries, as this is the fixed form.
    EXPECT_EQ(platform::LocalDateTimeText(kMoment), "Wednesday, 16 December 2026 08:44:11");

    int argc = 1;
    char name[] = "system_info_tests";
    char* argv[] = {name, nullptr};
    ui::Application app(argc, argv);
    ui::InstallSystemQueries();
    const struct {
        QLocale locale;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "Mittwoch, 16. Dezember 2026 08:44:11"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Wednesday, 16 December 2026 08:44:11"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Wednesday, December 16, 2026 8:44:11 AM"},
    };
    for (const auto& c : cases) {
        // The default is changed after the queries were installed, so the text has to follow the
        // locale in force at each call.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(platform::LocalDateTimeText(kMoment), c.text) << c.locale.name().toStdString();
    }
    // The default locale belongs to the whole process.
    QLocale::setDefault(QLocale::system());
    platform::SetSystemQueries({});
}

}  // namespace
