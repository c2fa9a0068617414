#pragma once
#include <string>

// A straight run of cells: first and last cell (inclusive) and the step between them.
// Across extents have dy 0; down extents dx 0; a negative step runs backwards.
struct Extent {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int dx = 0;
    int dy = 0;

    bool operator==(const Extent& other) const = default;
    bool IsAcross() const { return dy == 0; }
    bool SameCells(const Extent& other) const;
    void Reverse();
    void Normalise();
    bool Contains(int x, int y) const;
    bool Covers(const Extent& other) const;
    bool Merge(const Extent& other);
    int Length() const;
};

// "(row,col)-(row,col)L", 1-based, with " (n)" appended when withLength is set.
std::string FormatExtent(const Extent& extent, bool withLength);

// The process-wide pair of direction letters (across, down) used in extent texts and
// light labels; "XY" until the view sets its own.
const std::string& AxisLetters();
void SetAxisLetters(char across, char down);
void ResetAxisLetters();
