// The folders and helper programs of the source tree and the build that tests read, write and run.
// Their paths are compiled into one generated object of the build (lv_test_paths) rather than
// given to every test source on its command line, so that a test source compiles alike in every
// clone and a compiler cache outside the clone serves it. Every test source sees this header
// first (the build names it with -include), so the names read as they always have; each stands
// for a std::string.
#pragma once

#include <string>

namespace lv_test_paths {
extern const char* const kFixturesDir;        // tests/fixtures of the source tree
extern const char* const kTestTmpDir;         // the build's scratch folder for tests
extern const char* const kSourceDir;          // the source tree's top folder
extern const char* const kScriptsDir;         // scripts/ of the source tree
extern const char* const kHelpDir;            // data/help of the source tree
extern const char* const kJudgeDir;           // the ipuz judge's npm folder
extern const char* const kArgvRecorder;       // a program that writes down its arguments
extern const char* const kModalStepFailures;  // a program whose modal steps fail on purpose
}  // namespace lv_test_paths

#define LV_FIXTURES_DIR (std::string(::lv_test_paths::kFixturesDir))
#define LV_TEST_TMP_DIR (std::string(::lv_test_paths::kTestTmpDir))
#define LV_SOURCE_DIR (std::string(::lv_test_paths::kSourceDir))
#define LV_SCRIPTS_DIR (std::string(::lv_test_paths::kScriptsDir))
#define LV_HELP_DIR (std::string(::lv_test_paths::kHelpDir))
#define LV_JUDGE_DIR (std::string(::lv_test_paths::kJudgeDir))
#define LV_ARGV_RECORDER (std::string(::lv_test_paths::kArgvRecorder))
#define LV_MODAL_STEP_FAILURES (std::string(::lv_test_paths::kModalStepFailures))
