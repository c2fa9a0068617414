#pragma once

#include "FillCount.h"

#include <string>
#include <vector>

class Grid;

// The counting problem of a grid file filled from dictionaries: each light's candidates are the
// words the filler streams for it, as the letters the grid shows, narrowed by letters already in
// its cells. Grids whose lights need more than that (a gimmick, a restriction, an entered answer,
// a cell of several letters) are refused with the reason.
namespace fill_count {

struct GridProblem {
    Problem problem;
    std::vector<std::string> labels;  // each light's name, as the grid labels it
    std::vector<std::string> rows;    // the grid's shape: '.' a cell of a light, '#' none
    std::string error;                // empty when the grid was read and can be counted
};

// The problem of a grid whose lights have their dictionaries.
GridProblem ProblemOfGrid(Grid& grid);

// The problem of a grid file filled from the dictionaries.
GridProblem ReadGridProblem(const std::string& gridPath, const std::vector<std::string>& dictionaries);

// The fill as the grid's rows of letters.
std::vector<std::string> FillRows(const GridProblem& grid, const Fill& fill);

}  // namespace fill_count
