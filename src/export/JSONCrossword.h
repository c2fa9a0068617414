#pragma once
// The ipuz document as the reader finds it: the top-level texts by key-table index, the puzzle
// and solution grids row by row as written, and the clues in file order. The grid is built from
// it afterwards (Grid::ReadIpuz).
#include <array>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/IpuzFormat.h"
#include "persist/SettingValues.h"

class Grid;

class JSONCrossword {
public:
    enum GridIndex : int { PuzzleGrid = 0, SolutionGrid = 1 };
    enum SideList : int { Barred = 0, Dotted = 1, Dashed = 2 };
    // Side bits of the side lists, in the letters' order T, R, B, L.
    enum SideBit : int { Top = 1, Right = 2, Bottom = 4, Left = 8 };
    enum StyleKind : int { NoStyle = 0, NamedStyle = 1, InlineStyle = 2 };
    enum Mark : int { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

    struct JSONStyle {
        int kind = NoStyle;
        std::string name;
        int shape = 0;  // 1 circle
        std::array<std::string, 4> marks;
        std::array<int, 3> sides{};
        std::optional<Colour> colour;
        std::optional<Colour> textColour;
    };

    struct JSONCell {
        bool present = false;
        bool hasValue = false;
        std::string value;
        std::string given;
        JSONStyle style;
    };
    using Row = std::vector<JSONCell>;

    struct JSONClue {
        int direction = 0;  // 0 Across, 1 Down
        bool hasNumber = false;
        std::string number;
        std::string clue;  // always RTF
        std::string answer;
        std::string enumeration;
        int lightIndex = -1;
    };

    JSONCrossword();

    // The text stored under a key-table index, or none.
    const std::string* Value(int key) const;
    const std::string& BlockValue() const { return values.at(ipuz::Block); }
    const std::string& EmptyValue() const { return values.at(ipuz::Empty); }

    // The square at that place, or none outside what was read.
    const JSONCell* CellAt(int grid, int column, int row) const;
    // Whether two neighbouring squares (second right of or below the first) share a light.
    bool Joined(bool across, const JSONCell* first, const JSONCell* second) const;

    // After reading: named styles resolved, empty values filled in, the size settled.
    void Complete(const std::vector<JSONStyle>& namedStyles);

    std::map<int, std::string> values;
    int width = 0;
    int height = 0;
    std::array<std::vector<Row>, 2> grids;
    std::vector<JSONClue> clues;
};

// Reads ipuz text from the stream into the document; reports go to the grid. Returns 0, or the
// Grid::LoadResult bit 0x10 (not JSON), 0x20 (not ipuz as this reader takes it) or 0x80 (parts
// were skipped and reported).
int ParseIpuz(Grid& grid, std::istream& in, JSONCrossword& document);
