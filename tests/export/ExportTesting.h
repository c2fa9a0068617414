#pragma once
// Sample crosswords for the ipuz tests, and small helpers to write and read ipuz text.
#include <string>

#include "document/Grid.h"
#include "document/HeadlessGridView.h"

namespace export_testing {

// A grid with its view, as a command-line tool holds them.
struct Document {
    Grid grid;
    HeadlessGridView view{&grid};
};

// 3 x 3 with one block, letters with one unknown, clues as arrays (enumerations off).
void Sample3x3(Document& document);
// 5 x 5 with bars, dashes, a circle, colours, corner numbers, a given letter in a text colour,
// a decoupled light, formatted clues, metadata fields, a three-line kind and a square holding
// "#"; its lights use the dictionary of the given words file.
void Sample5x5(Document& document, const std::string& dictionary);
// 15 x 15 blocked grid with a rebus square and a clue for every light.
void Sample15x15(Document& document);

std::string WriteIpuz(Document& document);
// Reads ipuz text as Grid::Open reads a file: returns the load-result bits.
int ReadIpuz(Document& document, const std::string& text);

// The grid in short: each row ('#' block, '_' hole, else the square's letters, '.' unknown,
// rebus squares in brackets), then one line per light in clue order: number, direction, letters
// and the clue as plain text.
std::string Summary(const Grid& grid);

// The path of a file under tests/fixtures/export.
std::string FixturePath(const std::string& name);
std::string ReadFile(const std::string& path);

// A 1 x 1 grid whose one square is a light holding "A".
void OneSquare(Grid& grid);
// A 5 x 5 barred grid: blocks at the four inner corners and the centre, the lower right inner
// corner a hole, a bar splitting the bottom row, a five-digit number, the rebus "STAR" in the top
// right square, a circle, clues of one and of two lines, an explanation, and the Title and
// Notepad macros.
void Barred5x5(Grid& grid);

// The text against a golden file under tests/fixtures/export; a mismatch leaves what was made
// in the test folder.
void ExpectGolden(const std::string& text, const std::string& name);

}  // namespace export_testing
