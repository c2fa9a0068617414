#pragma once
// The fifteen fixture filled step by step through the Interactive Filling window, from words that
// cross each other: its lights cross at every other letter, where these words all have a "w".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FillTesting.h"
#include "ShellTesting.h"
#include "gridedit/GridCommands.h"

namespace shell_test {

// The dictionary takes the name given, as the list's Dictionary column shows it.
inline void FillFifteenStepByStep(ProgramRun& run, const std::string& dictionaryName) {
    std::vector<std::string> words;
    for (char odd = 'a'; odd <= 'z'; ++odd) {
        std::string word = "wmwmwmwmwmwmwmw";
        word[static_cast<std::size_t>(odd - 'a') % 7 * 2 + 1] = odd;
        words.push_back(word);
    }
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(words, dictionaryName));
    if (run.grid.SettingValue(GridSetting::StartManual) == 0) {
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::InteractiveFilling));
    }
}

}  // namespace shell_test
