#pragma once
#include <string>

class Cell;
class Light;

// The answer as the grid shows the light, the shown fill's included, as it was written; empty while
// the light has no complete answer. Where the grid shows other letters than the fill's or the
// light's own answer (letters typed over a fill), those letters. The status bar, the light's
// tooltip and the Light window's title all name a light by it.
std::string ShownAnswer(Light& light);
// The letters the grid paints in a cell: its own letters once complete, as typing over a shown fill
// leaves them, else what a fill or a preview puts there; with neither, its own letters so far.
std::string ShownCellLetters(const Cell& cell);
// Whether the grid shows the light's shown fill as it is, so that the fill's dictionary names it.
bool ShowsItsFill(Light& light);
