#include "platform/ProgramFolder.h"

// Where the program's shipped data is found: its own folder, unless a test or benchmark built
// elsewhere names the build's folder instead.

#include <utility>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// Empty unless the program named its program folder.
std::string& ChosenProgramFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string ProgramFolder() {
    const std::string& chosen = ChosenProgramFolder();
    return chosen.empty() ? FolderOfPath(ExecutablePath()) : chosen;
}

void SetProgramFolder(std::string folder) {
    if (!folder.empty() && !IsPathSeparator(folder.back())) folder += '/';
    ChosenProgramFolder() = std::move(folder);
}

}  // namespace platform
