#pragma once

// A family of 15 x 15 blocked grids of long crossing lights, a grid for each seed: four to six
// lights of 13 to 15 letters, across and down, each crossing the long lights of the other
// direction, and blocks under half-turn symmetry around them. Every light has three letters or
// more, so every cell is checked, the light cells are all connected, and no other light has more
// than 9. The same seed gives the same grid on every machine.

#include <string>
#include <vector>

namespace long_light_grids {

constexpr int kSize = 15;
constexpr int kLongest = 15;
constexpr int kShortestLong = 13;
// The other lights, as in a grid of ordinary lights beside them.
constexpr int kLongestOther = 9;

// The grid's rows, '#' a block and '.' a light cell; empty when no grid came of the seed.
std::vector<std::string> Rows(unsigned seed);

// Whether the rows make a grid of the family: symmetric, every light of three letters or more,
// the light cells connected, four to six lights of 13 letters or more, each crossing a long light
// of the other direction, and none other of more than 9.
bool IsValid(const std::vector<std::string>& rows);

// Writes the rows as a grid file of the native format, its lights one a line; false when the file
// cannot be written.
bool Write(const std::vector<std::string>& rows, const std::string& path);

}  // namespace long_light_grids
