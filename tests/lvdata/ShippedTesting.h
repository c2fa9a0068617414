#pragma once

#include "document/Grid.h"

#include <string>
#include <vector>

// What the shipped-data tests share: the shipped files in the program folder, templates opened
// in the model, and fills checked as a person would check them.
namespace shipped_testing {

// A file of the program folder, where the build puts the data beside the programs.
std::string ShippedPath(const std::string& relative);

// Reads a template into the grid; the reader's result (0: read without warnings).
int OpenTemplate(Grid& grid, const std::string& path);

// Fills the grid from its dictionaries, the first word at random from the seed when one is given;
// the problems of the fill found, or one line saying that no fill was found.
std::vector<std::string> FillAndCheck(Grid& grid, int randomSeed = -1);

// Runs a program with a time limit and gives what it printed; the arguments reach it unchanged.
std::string RunProgram(const std::vector<std::string>& arguments);

}  // namespace shipped_testing
