// The build's program folder as ProgramFolder for the tests, benchmarks and tools, which are built
// outside it: the code they run finds the shipped programs and data there, as an installed
// program finds them beside itself. The install test points LV_TEST_PROGRAM_FOLDER at an
// installed program folder instead.
#include <cstdlib>

#include "persist/FileUtilities.h"

// The build's program folder, from a source the build generates.
extern const char* const kBuildProgramFolder;

namespace {

struct ProgramFolderNamer {
    ProgramFolderNamer() {
        const char* installed = std::getenv("LV_TEST_PROGRAM_FOLDER");
        SetProgramFolder(installed != nullptr && *installed != '\0' ? installed : kBuildProgramFolder);
    }
} const kProgramFolderNamer;

}  // namespace
