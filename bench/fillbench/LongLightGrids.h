#pragma once

// A family of 15 x 15 blocked grids of long lights, a grid for each seed, in two shapes. Up to
// kCrossingSeeds: four to six lights of 13 to 15 letters, across and down, each crossing the long
// lights of the other direction, and no other light of more than 9. After it: two or three
// full-width lights across, stacked two to four rows apart, crossed by one to three full-height
// lights down, a few columns apart, and no other light of more than 5. Blocks lie under half-turn
// symmetry around the long lights, every light has three letters or more, so every cell is
// checked, and the light cells are all connected. The same seed gives the same grid on every
// machine.

#include <string>
#include <vector>

namespace long_light_grids {

constexpr int kSize = 15;
constexpr int kLongest = 15;
constexpr int kShortestLong = 13;
// The other lights, as in a grid of ordinary lights beside them; beside stacked lights, as in a
// grid of short ones.
constexpr int kLongestOther = 9;
constexpr int kLongestStackedOther = 5;
constexpr unsigned kCrossingSeeds = 30;

// The grid's rows, '#' a block and '.' a light cell; empty when no grid came of the seed.
std::vector<std::string> Rows(unsigned seed);

// Whether the rows make a grid of the family, of either shape: symmetric, every light of three
// letters or more, the light cells connected, each long light crossing one of the other direction.
bool IsValid(const std::vector<std::string>& rows);

// Writes the rows as a grid file of the native format, its lights one a line; false when the file
// cannot be written.
bool Write(const std::vector<std::string>& rows, const std::string& path);

}  // namespace long_light_grids
