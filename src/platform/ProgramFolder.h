#pragma once
// The program folder: where the programs and the data that ships with them are.
#include <string>

namespace platform {

// The running program's own folder with a trailing '/', or the folder it named; empty when
// unknown. Tests and benchmarks are built outside the program folder and name the build's.
std::string ProgramFolder();
void SetProgramFolder(std::string folder);

}  // namespace platform
