#pragma once

#include "document/Grid.h"

#include <set>
#include <string>
#include <vector>

// Checks stored fills without the filler's help: what a person would check on a finished grid.
namespace fill_validator {

struct Rules {
    std::set<std::string> words;   // the dictionary, upper case
    std::set<std::string> killed;  // upper case
    bool duplicatesAllowed = false;
};

// Problems of stored fill n over the lights, one line each; empty when the fill is sound.
std::vector<std::string> Check(const std::vector<Light*>& lights, int n, const Rules& rules);

// The letters of stored fill n as grid rows, '#' for cells no light passes through.
std::vector<std::string> Rows(Grid& grid, int n);

std::string Upper(std::string text);

// Every word of the dictionaries of the grid's lights, added to the rules' words; and the grid's
// own setting for repeats. With `only`, just the words among those (upper case): enough to check
// fills whose answers they are, without a set of the whole dictionary.
void AddGridDictionaries(Grid& grid, Rules& rules, const std::set<std::string>* only = nullptr);

// The answers of stored fills 0 to count - 1 over the lights, upper case.
std::set<std::string> Answers(const std::vector<Light*>& lights, int count);

}  // namespace fill_validator
