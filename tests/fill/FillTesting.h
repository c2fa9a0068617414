#pragma once

#include "document/Extent.h"
#include "document/Grid.h"

#include <string>
#include <vector>

// Small grids and word lists for the filler's tests.
namespace fill_testing {

// A dictionary file of the words, in a folder of the test's own; returns its path.
std::string WordList(const std::vector<std::string>& words, const std::string& name = "words");

// Rows of '#' (block) and '.' or a letter (a light cell, the letter known); every run of two or
// more light cells across or down becomes a light.
void BlockedGrid(Grid& grid, const std::vector<std::string>& rows);

// A barred grid of the size whose lights are the given extents.
void BarredGrid(Grid& grid, int width, int height, const std::vector<Extent>& lights);

// The light whose first cell is at x, y in the direction.
Light* LightAt(Grid& grid, int x, int y, bool across);

}  // namespace fill_testing
