/*
 * Locates shipped files, loads templates into grids, fills them and runs programs for the tests.
 * FillAndCheck draws on the dictionaries already set on the grid, so a caller opens the template
 * and sets its dictionary first.
 */
#include "ShippedTesting.h"

#include "../JudgeProgram.h"
#include "FillValidator.h"

#include "document/HeadlessGridView.h"
#include "persist/FileUtilities.h"

#include <cstdlib>
#include <fstream>

namespace shipped_testing {

std::string ShippedPath(const std::string& relative) { return ProgramFolder() + relative; }

int OpenTemplate(Grid& grid, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Grid::OpenFailed;
    return grid.ReadNative(&in, 0, 0, 0);
}

std::vector<std::string> FillAndCheck(Grid& grid, int randomSeed) {
    HeadlessGridView view(&grid);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid.Setting(GridSetting::StartManual).SetOverride(0);
    // Zero counts as a real seed; only a negative one, the default, turns the random first word
    // off.
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(randomSeed >= 0 ? 1 : 0);
    if (randomSeed >= 0) std::srand(static_cast<unsigned>(randomSeed));
    Light* failed = nullptr;
    std::string explanation;
    std::vector<Light*> lights = grid.Lights();
    // Past this test at least one fill exists, so index 0 below is valid.
    if (grid.ExplainFailedFill(&failed, explanation, lights, 0) != 1 || grid.FillCount() < 1)
        return {"no fill found: " + explanation};
    fill_validator::Rules rules;
    fill_validator::AddGridDictionaries(grid, rules);
    // An empty result means that the validator found no problem.
    return fill_validator::Check(grid.Lights(), 0, rules);
}

std::string RunProgram(const std::vector<std::string>& arguments) {
    constexpr int kLimitSeconds = 60;
    std::string command;
    for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + judge::ShellWord(argument);
    return judge::Run(command, kLimitSeconds).output;
}

}  // namespace shipped_testing
