#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// Points the settings at a fresh file of the running test's own, since tests run side by side.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(LV_TEST_TMP_DIR) /
                  ("settings." + std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder_ / "settings").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string SettingsPath() const { return (folder_ / "settings").string(); }

    std::filesystem::path folder_;
};
