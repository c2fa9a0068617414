#pragma once
// The texts the exporter makes without drawing: the grid as text art, the list of answers and
// the Across Lite text (version 2). All text is Windows-1252 with CR LF line ends.
#include <string>
#include <vector>

class Grid;
class Light;

namespace exporting {

inline constexpr const char* kLineEnd = "\r\n";

// The lights of a direction at their first cells, the cells taken row by row from the top and
// left to right, each cell's two light slots in order.
std::vector<Light*> LightsByFirstCell(const Grid& grid, bool across);

// Every square four characters wide and three lines high (number, letters, border), the border
// characters shared with the neighbours, below one top border line.
std::string GridTextArt(const Grid& grid, bool numbers, bool letters);

// The "ACROSS" and "DOWN" passes: number, tab, answer and enumeration per light.
void WriteAnswerList(Grid& grid, std::string& out);

// Fails, leaving out as it was and saying why in error, when the rebus texts need more symbols
// than are free: a shared symbol would make the file ambiguous.
bool WriteAcrossText(const Grid& grid, std::string& out, std::string* error);

// Whether a bar, or any side between the squares of different lights, parts two squares that both
// hold letters: the Across text format knows only blocks, so a reader would run the lights on
// across it.
bool HasBarsBetweenLetters(const Grid& grid);

// The plain text of the user macro a tag such as "<TITLE>" names (Title), or an empty text.
std::string AcrossTagMacroText(const Grid& grid, const std::string& tag);

// The layout placeholders of literal braces turned into the braces themselves.
std::string RestoreBraces(std::string text);

}  // namespace exporting
