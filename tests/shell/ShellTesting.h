#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "document/FileHistory.h"

namespace shell_test {

// Points the settings and the recent files at a fresh folder of the running test's own, since
// tests run side by side; the folder also takes the test's documents.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(LV_TEST_TMP_DIR) /
                  ("shell." + std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder_ / "settings").c_str(), 1);
        FileHistory::ResetForTests();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // A copy of a fixture in the test's folder.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const {
        const std::filesystem::path target = folder_ / name;
        std::filesystem::copy_file(std::filesystem::path(LV_FIXTURES_DIR) / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }

    std::filesystem::path folder_;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace shell_test
