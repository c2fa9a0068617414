#include "ShippedTesting.h"

#include "FillValidator.h"

#include "document/HeadlessGridView.h"
#include "persist/FileUtilities.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

extern char** environ;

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
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(randomSeed >= 0 ? 1 : 0);
    if (randomSeed >= 0) std::srand(static_cast<unsigned>(randomSeed));
    Light* failed = nullptr;
    std::string explanation;
    std::vector<Light*> lights = grid.Lights();
    if (grid.ExplainFailedFill(&failed, explanation, lights, 0) != 1 || grid.FillCount() < 1)
        return {"no fill found: " + explanation};
    fill_validator::Rules rules;
    fill_validator::AddGridDictionaries(grid, rules);
    return fill_validator::Check(grid.Lights(), 0, rules);
}

std::string RunProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"timeout", "60"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int ends[2];
    if (::pipe(ends) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t child = 0;
    const bool started = ::posix_spawnp(&child, "timeout", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; started && (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (started) ::waitpid(child, &status, 0);
    return output;
}

}  // namespace shipped_testing
