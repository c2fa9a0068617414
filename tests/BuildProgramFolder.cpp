// The build's program folder as ProgramFolder for the tests, benchmarks and tools, which are built
// outside it: the code they run finds the shipped programs and data there, as an installed
// program finds them beside itself.
#include "persist/FileUtilities.h"

namespace {

struct ProgramFolderNamer {
    ProgramFolderNamer() { SetProgramFolder(LV_PROGRAM_DIR); }
} const kProgramFolderNamer;

}  // namespace
