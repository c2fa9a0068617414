/*
 * Builds its exports by walking the grid's squares and lights and appending to a string.
 * GridTextArt draws from the frame kinds that Grid::CellFrame reports, one top line and then three
 * lines a row. The answer list and the clue sections both take their lights from
 * LightsByFirstCell, so they agree in order. WriteAcrossText goes over the squares twice, first to
 * learn which characters are in use and then to write them, and adds to the caller's string only
 * once everything has succeeded.
 */
#include "export/ExportTexts.h"

// The exports made of text alone: the grid as text art with its bars and blocks drawn in
// characters, the list of answers, and the plain-text puzzle format other programs read, all in
// 1252 with CR LF line ends.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>

#include "document/Grid.h"
#include "document/Light.h"
#include "richtext/Outputter.h"

namespace exporting {
namespace {

// Frame kinds of a position and of its edges and corners.
constexpr int kLightSquare = 0;
constexpr int kBlock = 1;
// Equal to kBlock, but a value of frame.sides and not of frame.cell; the two must not be mixed.
constexpr int kHeavyEdge = 1;
constexpr int kDrawnCorner = 2;
constexpr int kNoEdge = 4;
constexpr int kBarBesideEmpty = 5;
// Compared with Grid::EdgeValue, never with the sides of a frame.
constexpr int kHeavyBarMark = -3;
enum FrameSide { kWest = 0, kEast = 2, kSouth = 3 };
constexpr int kSouthEastCorner = 2;
// Each square takes these four characters and one separator, and a row has one more at its left,
// so 15 columns make lines of 76 characters.
constexpr std::size_t kSquareWidth = 4;
constexpr std::size_t kShownLetters = 3;

// Whether the side of the position carries a weight-3 bar, asked of the square on either side.
bool HeavyBar(const Grid& grid, int column, int row, int side, int dx, int dy, int facing) {
    // The square at the position itself decides when there is one. Otherwise the neighbour at dx,
    // dy is asked about its facing side, as for row -1, where the north side of row 0 answers.
    if (const Cell* cell = grid.CellAt(column, row)) return grid.EdgeValue(*cell, side) == kHeavyBarMark;
    if (const Cell* other = grid.CellAt(column + dx, row + dy)) return grid.EdgeValue(*other, facing) == kHeavyBarMark;
    return false;
}

char BottomCharacter(const Grid& grid, int column, int row, const Grid::Frame& frame) {
    const int south = frame.sides[kSouth];
    if (frame.cell == kLightSquare || frame.cell == kBlock) return south == kHeavyEdge ? '#' : '-';
    if (south == kNoEdge) return ' ';
    // Beside a position that is neither square nor block, the side kind alone does not tell how
    // heavy the bar is, so HeavyBar looks up its weight.
    return south == kBarBesideEmpty && HeavyBar(grid, column, row, South, 0, 1, North) ? '#' : '-';
}

char RightSeparator(const Grid& grid, int column, int row, const Grid::Frame& frame) {
    const int east = frame.sides[kEast];
    if (frame.cell == kLightSquare || frame.cell == kBlock) return east == kHeavyEdge ? '#' : '|';
    if (east == kNoEdge) return ' ';
    return east == kBarBesideEmpty && HeavyBar(grid, column, row, East, 1, 0, West) ? '#' : '|';
}

// Used for column 0 only; further right, the left side of a square is the separator its neighbour
// has already drawn.
char LeftmostCharacter(const Grid::Frame& frame) {
    if (frame.cell != kLightSquare && frame.cell != kBlock) return ' ';
    return frame.sides[kWest] == kHeavyEdge ? '#' : '|';
}

std::string Padded(std::string text) {
    // Resizing also cuts: "12" becomes "12  " and "12345" becomes "1234", which keeps the columns
    // aligned.
    text.resize(kSquareWidth, ' ');
    return text;
}

std::string NumberContent(const Cell* cell, const Grid::Frame& frame, bool numbers) {
    if (frame.cell == kBlock) return std::string(kSquareWidth, '#');
    // The cell pointer is used only after this test, so it may be null for positions that are not
    // light squares.
    if (frame.cell != kLightSquare || !numbers) return Padded({});
    return Padded(cell->GetComputedNumber().value_or(""));
}

std::string LetterContent(const Cell* cell, const Grid::Frame& frame, bool letters) {
    if (frame.cell == kBlock) return std::string(kSquareWidth, '#');
    // A square with TextBlank set shows its text even when letters are turned off.
    if (frame.cell != kLightSquare || !(letters || cell->TextBlank())) return Padded({});
    const std::string text = cell->GetDisplayText();
    // A single letter is centred, "A" giving "  A "; longer texts start after one blank and lose
    // what does not fit, "QUICK" giving " QUI".
    if (text.size() == 1) return std::string("  ") + text + " ";
    return Padded(" " + text.substr(0, kShownLetters));
}

void AppendTopLine(const Grid& grid, std::string& out) {
    for (int x = 0; x < grid.Width(); ++x) {
        // Row -1 lies just above the grid, so its south side is the grid's top edge.
        const Grid::Frame frame = grid.CellFrame(x, -1);
        const int south = frame.sides[kSouth];
        if (x == 0) out += south == kNoEdge ? ' ' : '+';
        const char top = south == kNoEdge                                                        ? ' '
                         : south == kBarBesideEmpty && HeavyBar(grid, x, -1, South, 0, 1, North) ? '#'
                                                                                                 : '-';
        out.append(kSquareWidth, top);
        out += frame.corners[kSouthEastCorner] == kDrawnCorner || south != kNoEdge ? '+' : ' ';
    }
    out += kLineEnd;
}

// Adds a number line, a letter line and the border below them. That border also serves as the top
// of the next row, so the top edge of the grid is left to AppendTopLine.
void AppendRow(const Grid& grid, int y, bool numbers, bool letters, std::string& out) {
    std::string numberLine, letterLine, borderLine;
    for (int x = 0; x < grid.Width(); ++x) {
        const Grid::Frame frame = grid.CellFrame(x, y);
        const Cell* cell = grid.CellAt(x, y);
        const char bottom = BottomCharacter(grid, x, y, frame);
        if (x == 0) {
            numberLine += LeftmostCharacter(frame);
            letterLine += LeftmostCharacter(frame);
            borderLine += bottom == ' ' ? ' ' : '+';
        }
        const char separator = RightSeparator(grid, x, y, frame);
        numberLine += NumberContent(cell, frame, numbers) + separator;
        letterLine += LetterContent(cell, frame, letters) + separator;
        borderLine.append(kSquareWidth, bottom);
        // The corner stays blank only where the position is neither square nor block and no
        // corner, south side or east side is drawn there; anything else gets a '+'.
        const bool open = frame.cell != kLightSquare && frame.cell != kBlock &&
                          frame.corners[kSouthEastCorner] != kDrawnCorner && frame.sides[kSouth] == kNoEdge &&
                          frame.sides[kEast] == kNoEdge;
        borderLine += open ? ' ' : '+';
    }
    out += numberLine + kLineEnd + letterLine + kLineEnd + borderLine + kLineEnd;
}

// Each line break becomes one blank, so that a text stays on its line; breaks at its end go.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the CR of a CR LF pair leaves its LF to give the one blank, so "a\r\nb" becomes
        // "a b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        joined += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return joined;
}

// Neither '.' nor ':' nor a capital letter is in the pool, so a rebus symbol cannot be mistaken
// for a square without lights or for the X of an empty one. Lower-case letters stand at the end,
// where the circled squares draw from: the first circled one gets 'z' if it is free, the first
// ordinary one '0'.
constexpr std::string_view kRebusSymbols = "0123456789@#$%&+?abcdefghijklmnopqrstuvwxyz";
constexpr int kCircleMarker = 1;

// Hands out rebus symbols, ordinary squares from the front, circled ones from the back, never
// one that a square already shows alone.
class RebusSymbols {
public:
    explicit RebusSymbols(std::set<char> taken) : taken_(std::move(taken)) {}

    // False when the pool is used up.
    bool Symbol(const std::string& text, bool circled, char* symbol) {
        // Looked up before the pool is touched, so equal texts share one symbol and a known text
        // still succeeds when the pool is used up.
        if (const auto found = map_.find(text); found != map_.end()) {
            *symbol = found->second;
            return true;
        }
        const auto skipTaken = [&] {
            while (front_ < back_ && taken_.count(kRebusSymbols[front_])) ++front_;
            while (front_ < back_ && taken_.count(kRebusSymbols[back_ - 1])) --back_;
        };
        // Moves both ends past taken characters, so that whichever end is used next holds a free
        // one.
        skipTaken();
        if (front_ >= back_) return false;
        *symbol = circled ? kRebusSymbols[--back_] : kRebusSymbols[front_++];
        circledGiven_ = circledGiven_ || circled;
        map_.emplace(text, *symbol);
        return true;
    }
    const std::map<std::string, char>& Map() const { return map_; }
    // Only a symbol handed out for a circled square shows a circle: a text met first in an
    // ordinary square keeps its symbol in a circled one.
    bool GaveCircledSymbol() const { return circledGiven_; }

private:
    std::set<char> taken_;
    std::map<std::string, char> map_;
    // The symbols still to give are those from front_ up to but not including back_; the pool is
    // used up when the two meet.
    std::size_t front_ = 0;
    std::size_t back_ = kRebusSymbols.size();
    bool circledGiven_ = false;
};

// Meant for texts of at most one character. The flag circled is only ever set, never cleared, so
// one variable can gather the answer over the whole grid.
char SingleSquareCharacter(const Cell& cell, bool* circled) {
    const std::string text = cell.GetDisplayText();
    if (text.empty() || text == ".") return 'X';
    if (cell.Marker() != kCircleMarker) return text[0];
    *circled = true;
    // The cast to unsigned char is needed because tolower is undefined for the negative values
    // that bytes above 127 can have as char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
}

void AppendClueLines(const Grid& grid, bool across, std::string& out) {
    for (Light* light : LightsByFirstCell(grid, across)) {
        std::string clue = light->Clue() ? light->FormattedClue(OutputPlainText, 0, nullptr) : std::string();
        // A light without a clue still gets a line, with a dash, so the lines stay in step with
        // the lights.
        if (clue.empty()) clue = "-";
        // Joining comes last, so breaks in the clue and in the enumeration are both caught and
        // each light takes exactly one line.
        out += OneLine(RestoreBraces(clue + light->EnumerationField(OutputPlainText, 0, nullptr, nullptr))) + kLineEnd;
    }
}

}  // namespace

// Goes row by row from the left and takes a light only at its first square, so its other squares
// do not list it again. Each light must have at least one cell, since front() is called on its
// cells.
std::vector<Light*> LightsByFirstCell(const Grid& grid, bool across) {
    std::vector<Light*> lights;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell* cell = grid.CellAt(x, y);
            for (Light* light : cell->Lights())
                if (light->Cells().front() == cell && light->IsAcross() == across) lights.push_back(light);
        }
    return lights;
}

// The result has one line more than three times the height: 46 lines for 15 rows.
std::string GridTextArt(const Grid& grid, bool numbers, bool letters) {
    std::string out;
    AppendTopLine(grid, out);
    for (int y = 0; y < grid.Height(); ++y) AppendRow(grid, y, numbers, letters, out);
    return out;
}

// Appends to out without clearing it. Both headings are written even when a direction has no
// lights.
void WriteAnswerList(Grid& grid, std::string& out) {
    constexpr std::size_t kAnswerRoom = 1000;
    for (const bool across : {true, false}) {
        out += std::string(across ? "ACROSS" : "DOWN") + kLineEnd;
        for (Light* light : LightsByFirstCell(grid, across)) {
            std::string answer;
            light->AnswerText(answer, kAnswerRoom, grid.SettingValue(GridSetting::AnswerStyle));
            out += light->NumberText(true, nullptr) + "\t" + answer +
                   RestoreBraces(light->EnumerationField(OutputPlainText, 0, nullptr, nullptr)) + kLineEnd;
        }
    }
}

// Returns false only when the rebus symbols run out; out is then unchanged, and the message is
// stored if error is not null.
bool WriteAcrossText(const Grid& grid, std::string& out, std::string* error) {
    std::string text = std::string("<ACROSS PUZZLE V2>") + kLineEnd;
    // These three tags are written even when their text is empty, each followed by exactly one
    // line. The notepad further down is left out when empty and keeps its own line breaks.
    for (const char* tag : {"<TITLE>", "<AUTHOR>", "<COPYRIGHT>"})
        text += std::string(tag) + kLineEnd + OneLine(AcrossTagMacroText(grid, tag)) + kLineEnd;
    text += std::string("<SIZE>") + kLineEnd + std::to_string(grid.Width()) + "x" + std::to_string(grid.Height()) +
            kLineEnd;

    // The characters squares show alone are not free as rebus symbols.
    bool circled = false;
    // This pass has to finish before the first symbol is given out: a circled A in the last row
    // shows as 'a', and a rebus square above it must not have received that letter.
    std::set<char> taken;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            if (cell.LightCount() > 0 && cell.GetDisplayText().size() <= 1)
                taken.insert(SingleSquareCharacter(cell, &circled));
        }
    RebusSymbols rebus(taken);
    text += std::string("<GRID>") + kLineEnd;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            // Tested first, so a square without lights never shows its text and never uses up a
            // symbol.
            if (cell.LightCount() == 0) {
                text += cell.GetBlockHole() == 0 ? '.' : ':';
                continue;
            }
            const std::string shown = cell.GetDisplayText();
            if (shown.size() <= 1) {
                text += SingleSquareCharacter(cell, &circled);
                continue;
            }
            char symbol = 0;
            if (!rebus.Symbol(shown, cell.Marker() == kCircleMarker, &symbol)) {
                if (error) *error = "The puzzle has more rebus squares than the Across text format can tell apart.";
                return false;
            }
            text += symbol;
        }
        text += kLineEnd;
    }
    // A circle can come from a single letter in lower case or from a symbol taken off the back of
    // the pool; either one calls for the MARK line.
    circled = circled || rebus.GaveCircledSymbol();
    // The section is also needed without any rebus square, because the MARK line belongs to it.
    if (circled || !rebus.Map().empty()) {
        text += std::string("<REBUS>") + kLineEnd;
        if (circled) text += std::string("MARK;") + kLineEnd;
        // Lines come in the order of the texts, not of the symbols. If HEART was given '0', its
        // line is "0:HEART:H", the last field being the first character of the text.
        for (const auto& [shown, symbol] : rebus.Map())
            text += std::string(1, symbol) + ":" + shown + ":" + shown.front() + kLineEnd;
    }
    text += std::string("<ACROSS>") + kLineEnd;
    AppendClueLines(grid, true, text);
    text += std::string("<DOWN>") + kLineEnd;
    AppendClueLines(grid, false, text);
    if (const std::string notepad = AcrossTagMacroText(grid, "<NOTEPAD>"); !notepad.empty())
        text += std::string("<NOTEPAD>") + kLineEnd + notepad + kLineEnd;
    out += text;
    return true;
}

// East and south are enough, as a side shared by two squares is the east or south side of one of
// them. Sides on the grid's outer edge do not count, because there is no square with lights beyond
// them.
bool HasBarsBetweenLetters(const Grid& grid) {
    constexpr int kDividingSide = 1;  // the frame kind of a side between squares of different lights
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            int west = 0, north = 0, east = 0, south = 0;
            grid.CellEdges(x, y, &west, &north, &east, &south);
            const Cell* right = grid.CellAt(x + 1, y);
            const Cell* below = grid.CellAt(x, y + 1);
            if ((east == kDividingSide && right != nullptr && right->LightCount() > 0) ||
                (south == kDividingSide && below != nullptr && below->LightCount() > 0))
                return true;
        }
    return false;
}

std::string AcrossTagMacroText(const Grid& grid, const std::string& tag) {
    constexpr std::size_t kShortestTag = 3;
    // Leaves a name of at least two characters, so that the transform below can start at the
    // second one.
    if (tag.size() <= kShortestTag) return {};
    std::string name = tag.substr(1, tag.size() - 2);
    // The macro name is the tag without its angle brackets and with only its first letter left as
    // it was: "<TITLE>" asks for the macro "Title".
    std::transform(name.begin() + 1, name.end(), name.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A macro the grid does not know gives an empty text, which the caller treats like one that is
    // blank.
    if (!grid.TestMacroName(name, true)) return {};
    return RestoreBraces(grid.MacroText(name, true, OutputPlainText));
}

// The bytes 1E and 1F stand for the two braces in text from the formatter, so this has to run
// after formatting. The length does not change.
std::string RestoreBraces(std::string text) {
    std::replace(text.begin(), text.end(), '\x1E', '{');
    std::replace(text.begin(), text.end(), '\x1F', '}');
    return text;
}

}  // namespace exporting
