// The ipuz writer. yajl's generator lays the text out; every string goes through the system's own
// encoding and reaches the generator as a finished token, and the print callback decides where the
// text breaks lines, so the bytes are always the same for the same grid.
#include <yajl/yajl_gen.h>

#include <array>
#include <memory>
#include <string_view>

#include "document/Grid.h"
#include "export/IpuzFormat.h"
#include "persist/FileUtilities.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {

// Candidates for the block mark, in order of preference. The list holds no space, because
// ChooseBlockAndEmpty strikes out a used character by overwriting it with one, and no digit, so
// the mark cannot look like a digit of a clue number.
constexpr std::string_view kBlockCandidates =
    "#-+*_?!$%&'(),/:;<=>[]^`{|}~@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The same order, led by 0 instead of #. As 0 is missing from the block list and # from this one,
// the two fallback values differ as well.
constexpr std::string_view kEmptyCandidates =
    "0-+*_?!$%&'(),/:;<=>[]^`{|}~@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The enumeration style at which showenumerations is written as false and clues carry no
// enumeration.
constexpr int kEnumerationsNone = 8;
constexpr int kCircle = 1;
constexpr int kBarEdge = 1;
// Edge values from 1 to this one are listed as dashed, larger ones as dotted.
constexpr int kMostDashes = 5;
// Indexed by side in the order north, east, south, west, the same order as the kinds array in
// LookOf.
constexpr std::string_view kSideLetters = "TRBL";

struct GeneratorDeleter {
    void operator()(yajl_gen generator) const { yajl_gen_free(generator); }
};
using Generator = std::unique_ptr<std::remove_pointer_t<yajl_gen>, GeneratorDeleter>;

// The output text and whether a line was just broken: a line feed the generator offers becomes
// CR LF only after the writer asked for one.
struct PrintContext {
    // Not owned; text is only appended, so whatever the caller already had in it stays in front.
    std::string* out;
    bool lineBroken = false;
};

// With beautifying on, yajl sends each line feed as a call of its own, which is how it is told
// apart here from the rest of the text. After one break, further line feeds are dropped until
// BreakLine is called, so a row of squares stays on one line although yajl offers a line feed
// after every comma.
void IpuzPrintCallback(void* context, const char* bytes, size_t length) {
    auto& print = *static_cast<PrintContext*>(context);
    if (length == 1 && bytes[0] == '\n') {
        if (!print.lineBroken) print.out->append("\r\n");
        print.lineBroken = true;
        return;
    }
    print.out->append(bytes, length);
}

class IpuzWriter {
public:
    // The generator keeps the address of print_, so the writer must not be moved once built.
    // print_ is declared before generator_ and therefore outlives it.
    IpuzWriter(Grid& grid, const GridView& view, std::string& out)
        : grid_(grid), view_(view), print_{&out}, generator_(yajl_gen_alloc(nullptr)) {
        // Beautifying is what makes yajl offer line feeds at all, and the empty indent string
        // takes away its default indentation.
        yajl_gen_config(generator_.get(), yajl_gen_beautify, 1);
        yajl_gen_config(generator_.get(), yajl_gen_indent_string, "");
        yajl_gen_config(generator_.get(), yajl_gen_print_callback, &IpuzPrintCallback, &print_);
    }

    void Write();

private:
    yajl_gen G() const { return generator_.get(); }
    // The next line feed the generator offers breaks the line.
    void BreakLine() { print_.lineBroken = false; }
    // Keys need yajl_gen_string, because yajl refuses a number token where a key is due. Their
    // text gets yajl's own escaping instead of EncodeJsonString.
    void Key(std::string_view key) {
        yajl_gen_string(G(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
    }
    // The finished token, quotes included, is passed as a number because yajl copies numbers to
    // the output unchanged; yajl_gen_string would escape the backslashes a second time. This works
    // for values only, not for keys.
    void WriteString(std::string_view text) {
        const std::string token = "\"" + ipuz::EncodeJsonString(text) + "\"";
        yajl_gen_number(G(), token.data(), token.size());
    }
    void WriteText(std::string text);
    void WriteValue(const std::string& text, const std::string& fallback);
    void WriteNumber(const std::string& digits) { yajl_gen_number(G(), digits.data(), digits.size()); }
    std::string MacroValue(const std::string& name, OutputMode mode) const {
        return RestoreBraces(grid_.MacroText(name, true, mode), 0, -1);
    }
    void WriteHeader();
    void WriteKind();
    void WriteMetadata();
    void ChooseBlockAndEmpty();
    void WriteGrid(bool solution);
    void WritePuzzleSquare(Cell& cell);
    void WriteSolutionSquare(Cell& cell);
    void WriteClues();
    void WriteClue(Light& light, bool objects);

    Grid& grid_;
    const GridView& view_;
    PrintContext print_;
    Generator generator_;
    std::string block_;
    std::string empty_;
};

// Turns the HTML entity for a quotation mark back into the character and leaves other entities
// alone; the JSON encoding comes afterwards. The search goes on one place after each replaced
// quote, and an escaped "&amp;quot;" does not match, so it stays as it is.
void IpuzWriter::WriteText(std::string text) {
    constexpr std::string_view kQuoteEntity = "&quot;";
    for (std::size_t at = text.find(kQuoteEntity); at != std::string::npos; at = text.find(kQuoteEntity, at + 1))
        text.replace(at, kQuoteEntity.size(), 1, '"');
    WriteString(text);
}

// Picks the JSON type from the text: "12" becomes the number 12 and "1a" the string "1a". Empty
// text gives the fallback, where "0" becomes the bare number 0 and another mark, such as "-", a
// string.
void IpuzWriter::WriteValue(const std::string& text, const std::string& fallback) {
    if (!text.empty() && IsPlainNumber(text))
        WriteNumber(text);
    else if (!text.empty())
        WriteText(text);
    else if (fallback == "0")
        yajl_gen_integer(G(), 0);
    else
        WriteString(fallback);
}

// Can run only once per writer, since it gives the generator up at the end. The wrapper "ipuz("
// and ")" goes straight to the output, as it is not JSON and yajl would not write it. A BreakLine
// before a key breaks the line after the comma that precedes that key.
void IpuzWriter::Write() {
    print_.out->append("ipuz(");
    BreakLine();
    yajl_gen_map_open(G());
    WriteHeader();
    WriteMetadata();
    // Must come before the block and empty entries and both grids, which all use the marks chosen
    // here.
    ChooseBlockAndEmpty();
    BreakLine();
    Key("block");
    WriteString(block_);
    BreakLine();
    Key("empty");
    WriteString(empty_);
    BreakLine();
    Key("puzzle");
    WriteGrid(false);
    Key("solution");
    WriteGrid(true);
    WriteClues();
    // No BreakLine comes first, so the closing braces stay on the line of the last clue list's
    // bracket.
    yajl_gen_map_close(G());
    generator_.reset();
    print_.out->append(")\r\n");
}

void IpuzWriter::WriteHeader() {
    Key("origin");
    WriteString(ipuz::OriginText);
    BreakLine();
    Key(ipuz::IpuzKeyName(ipuz::Version));
    const std::string& versionName = ipuz::KeyTableName(ipuz::Version);
    // A macro set in the grid overrides the built-in version text; WriteKind treats the kind the
    // same way.
    WriteString(grid_.TestMacroName(versionName, true) ? MacroValue(versionName, OutputPlainText) : ipuz::VersionOne);
    BreakLine();
    WriteKind();
    BreakLine();
    Key("dimensions");
    yajl_gen_map_open(G());
    Key("width");
    yajl_gen_integer(G(), grid_.Width());
    Key("height");
    yajl_gen_integer(G(), grid_.Height());
    yajl_gen_map_close(G());
    BreakLine();
    Key("showenumerations");
    yajl_gen_bool(G(), grid_.SettingValue(GridSetting::EnumerationStyle) != kEnumerationsNone);
}

// One string per non-empty line of the kind text.
void IpuzWriter::WriteKind() {
    Key(ipuz::IpuzKeyName(ipuz::Kind));
    const std::string& kindName = ipuz::KeyTableName(ipuz::Kind);
    std::string text =
        grid_.TestMacroName(kindName, true) ? MacroValue(kindName, OutputPlainText) : ipuz::CrosswordKind;
    yajl_gen_array_open(G());
    while (!text.empty()) {
        // With no line end left, the minimum turns npos into the text's size, so the last line is
        // taken whole. For "a\r\n\r\nb" the first pass writes "a" and erases up to "b", and the
        // second writes "b". Each pass removes at least one character, so the loop ends.
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        if (lineEnd > 0) WriteString(std::string_view(text).substr(0, lineEnd));
        const std::size_t next = std::min(text.find_first_not_of("\r\n", lineEnd), text.size());
        text.erase(0, next);
    }
    yajl_gen_array_close(G());
}

void IpuzWriter::WriteMetadata() {
    // Relies on the order of the key table: the metadata keys run from 0 to Difficulty, with the
    // plain-text ones first, up to LastPlainMetadata. A key whose macro is not set is left out.
    for (int key = 0; key <= ipuz::Difficulty; ++key) {
        const std::string& name = ipuz::KeyTableName(key);
        if (!grid_.TestMacroName(name, true)) continue;
        BreakLine();
        Key(ipuz::IpuzKeyName(key));
        if (key <= ipuz::LastPlainMetadata)
            WriteString(MacroValue(name, OutputPlainText));
        else
            WriteText(MacroValue(name, OutputHtml));
    }
}

// Neither value may be taken for a one-character letter or number of the grid.
void IpuzWriter::ChooseBlockAndEmpty() {
    std::string blocks(kBlockCandidates);
    std::string empties(kEmptyCandidates);
    // Overwriting instead of erasing keeps the remaining candidates in their places, and the
    // searches below skip the spaces.
    const auto blank = [](std::string& list, char c) {
        const std::size_t at = list.find(c);
        if (at != std::string::npos) list[at] = ' ';
    };
    for (int y = 0; y < grid_.Height(); ++y) {
        for (int x = 0; x < grid_.Width(); ++x) {
            const Cell& cell = *grid_.CellAt(x, y);
            // A square without lights is written as null or as the block mark, so its text cannot
            // clash with either mark.
            if (cell.LightCount() == 0) continue;
            const std::string shown = cell.GetDisplayText();
            // Longer texts cannot equal a one-character mark, so they strike nothing out.
            if (shown.size() == 1) {
                blank(blocks, shown[0]);
                blank(empties, shown[0]);
            }
            const std::string number = cell.GetComputedNumber().value_or("");
            if (number.size() == 1) blank(empties, number[0]);
        }
    }
    // If some square shows "#", the block mark becomes "-". That is then struck from the other
    // list too, so the two marks always differ; the empty mark stays "0" unless a square shows
    // that.
    const std::size_t block = blocks.find_first_not_of(' ');
    block_ = block == std::string::npos ? "#" : std::string(1, blocks[block]);
    blank(empties, block_[0]);
    const std::size_t empty = empties.find_first_not_of(' ');
    empty_ = empty == std::string::npos ? "0" : std::string(1, empties[empty]);
}

// Writes either grid with one text line per row. The break asked for first falls after the outer
// bracket; each later row asks for its own, and the line feeds between squares are swallowed.
void IpuzWriter::WriteGrid(bool solution) {
    BreakLine();
    yajl_gen_array_open(G());
    for (int y = 0; y < grid_.Height(); ++y) {
        if (y > 0) BreakLine();
        yajl_gen_array_open(G());
        for (int x = 0; x < grid_.Width(); ++x) {
            Cell& cell = *grid_.CellAt(x, y);
            if (cell.LightCount() == 0) {
                // Holes become null and other lightless squares the block mark, alike in the
                // puzzle and the solution.
                if (cell.GetBlockHole() != 0)
                    yajl_gen_null(G());
                else
                    WriteString(block_);
            } else if (solution) {
                WriteSolutionSquare(cell);
            } else {
                WritePuzzleSquare(cell);
            }
        }
        yajl_gen_array_close(G());
    }
    BreakLine();
    yajl_gen_array_close(G());
}

// What a light square shows beyond its number and letters.
struct SquareLook {
    // Only the colour found without the highlight, which WriteSolutionSquare deals with.
    std::optional<Colour> background;
    std::optional<Colour> textColour;
    bool circle = false;
    // The square is text-blank but still has letters to show, so the puzzle grid has to carry them
    // as its value.
    bool given = false;
    std::array<std::string, 3> marks;  // TR, BR, BL
    std::array<std::string, 3> sides;  // barred, dotted, dashed

    bool HasMarks() const {
        return std::any_of(marks.begin(), marks.end(), [](const std::string& m) { return !m.empty(); });
    }
    bool HasSides() const {
        return std::any_of(sides.begin(), sides.end(), [](const std::string& s) { return !s.empty(); });
    }
};

// Gathers the look first, so that WritePuzzleSquare can decide between a bare value and an object
// before it opens anything.
SquareLook LookOf(const Grid& grid, const GridView& view, const Cell& cell) {
    SquareLook look;
    look.background = cell.FindBackgroundColour(false);
    Colour text = 0;
    if (view.CellTextColour(cell, &text)) look.textColour = text;
    look.circle = cell.Marker() == kCircle;
    look.given = cell.TextBlank() && !cell.GetDisplayText().empty();
    for (int mark = 1; mark <= 3; ++mark) look.marks[mark - 1] = cell.GetNumberText(mark).value_or("");
    std::array<int, 4> kinds{};  // north, east, south, west
    // CellEdges fills its results in the order west, north, east, south, while kinds is indexed by
    // side; passing the element addresses does the reordering.
    grid.CellEdges(cell.Column(), cell.Row(), &kinds[West], &kinds[North], &kinds[East], &kinds[South]);
    for (int side = North; side <= West; ++side) {
        const char letter = kSideLetters[static_cast<std::size_t>(side)];
        if (kinds[side] == kBarEdge) look.sides[0] += letter;
        // Dashes are independent of bars, so a side can be in both lists. An east edge of value 3
        // adds R to the dashed list, one of 6 adds it to the dotted list, and 0 adds nothing.
        const int dashes = grid.EdgeValue(cell, side);
        if (dashes > kMostDashes) look.sides[1] += letter;
        if (dashes > 0 && dashes <= kMostDashes) look.sides[2] += letter;
    }
    return look;
}

void IpuzWriter::WritePuzzleSquare(Cell& cell) {
    const SquareLook look = LookOf(grid_, view_, cell);
    const std::string number = cell.GetComputedNumber().value_or("");
    // A text colour counts only together with a given letter, because the puzzle grid shows no
    // other letters; the solution grid carries the colour for the rest.
    const bool styled =
        look.background || look.circle || (look.given && look.textColour) || look.HasMarks() || look.HasSides();
    // Not the same as not being styled: a given letter without colour or marks still needs an
    // object, but no style. With number 5 and letter A it becomes {"cell": 5, "value": "A"}.
    if (!look.background && !look.circle && !look.given && !look.HasMarks() && !look.HasSides()) {
        WriteValue(number, empty_);
        return;
    }
    yajl_gen_map_open(G());
    // An unnumbered square leaves the key out instead of writing the empty mark.
    if (!number.empty()) {
        Key("cell");
        WriteValue(number, empty_);
    }
    if (styled) {
        Key("style");
        yajl_gen_map_open(G());
        if (look.circle) {
            Key("shapebg");
            WriteString("circle");
        }
        if (look.background) {
            Key("color");
            WriteString(ColourToHex(*look.background));
        }
        if (look.given && look.textColour) {
            Key("colortext");
            WriteString(ColourToHex(*look.textColour));
        }
        if (look.HasMarks()) {
            Key("mark");
            yajl_gen_map_open(G());
            constexpr std::array<std::string_view, 3> kMarkKeys{"TR", "BR", "BL"};
            for (std::size_t i = 0; i < look.marks.size(); ++i) {
                if (look.marks[i].empty()) continue;
                Key(kMarkKeys[i]);
                WriteText(look.marks[i]);
            }
            yajl_gen_map_close(G());
        }
        constexpr std::array<std::string_view, 3> kSideKeys{"barred", "dotted", "dashed"};
        // The keys line up by index with the sides array that LookOf fills.
        for (std::size_t i = 0; i < look.sides.size(); ++i) {
            if (look.sides[i].empty()) continue;
            Key(kSideKeys[i]);
            WriteString(look.sides[i]);
        }
        yajl_gen_map_close(G());
    }
    if (look.given) {
        Key("value");
        WriteText(cell.GetDisplayText());
    }
    yajl_gen_map_close(G());
}

void IpuzWriter::WriteSolutionSquare(Cell& cell) {
    std::string text = cell.GetDisplayText();
    // An unknown letter is written as the empty mark, which ChooseBlockAndEmpty kept distinct from
    // the one-character texts shown in the grid. WriteText makes it a string here, even when it is
    // "0".
    if (cell.GetLetterState() == LetterUnknown) text = empty_.substr(0, 1);
    std::optional<Colour> highlight = cell.FindBackgroundColour(true);
    // A background that is the same without the highlight is already in the puzzle grid's style,
    // so only a differing colour is written here.
    if (highlight == cell.FindBackgroundColour(false)) highlight.reset();
    Colour textColour = 0;
    const bool coloured = view_.CellTextColour(cell, &textColour);
    if (!highlight && !coloured) {
        WriteText(text);
        return;
    }
    yajl_gen_map_open(G());
    Key("style");
    yajl_gen_map_open(G());
    if (highlight) {
        Key("color");
        WriteString(ColourToHex(*highlight));
    }
    if (coloured) {
        Key("colortext");
        WriteString(ColourToHex(textColour));
    }
    yajl_gen_map_close(G());
    Key("value");
    WriteText(text);
    yajl_gen_map_close(G());
}

// Each light is written at its first square, so it appears once even though every one of its
// squares lists it, and the clues come out by starting square, row by row. Lights without a clue
// are skipped.
void IpuzWriter::WriteClues() {
    const bool objects = grid_.SettingValue(GridSetting::EnumerationStyle) != kEnumerationsNone;
    Key("clues");
    BreakLine();
    yajl_gen_map_open(G());
    for (const bool across : {true, false}) {
        Key(across ? "Across" : "Down");
        BreakLine();
        yajl_gen_array_open(G());
        bool first = true;
        for (int y = 0; y < grid_.Height(); ++y) {
            for (int x = 0; x < grid_.Width(); ++x) {
                const Cell* cell = grid_.CellAt(x, y);
                for (Light* light : cell->Lights()) {
                    if (light->IsAcross() != across || light->Cells().front() != cell || !light->Clue()) continue;
                    // The first clue asks for no break, since the one after the list's bracket is
                    // already made; another request would split the line inside the clue's own
                    // opening bracket.
                    if (!first) BreakLine();
                    first = false;
                    // A decoupled answer forces the object form for that clue, as the short array
                    // form has no place for an answer.
                    WriteClue(*light, objects || light->TextDecoupled());
                }
            }
        }
        BreakLine();
        yajl_gen_array_close(G());
    }
    yajl_gen_map_close(G());
}

void IpuzWriter::WriteClue(Light& light, bool object) {
    // Looked up again because object can be true merely for a decoupled text, and then no
    // enumeration may be written.
    const bool enumerations = grid_.SettingValue(GridSetting::EnumerationStyle) != kEnumerationsNone;
    const std::string number = light.NumberText(true, nullptr);
    const auto writeNumber = [&] {
        if (IsPlainNumber(number))
            WriteNumber(number);
        else
            WriteText(number);
    };
    // A plain clue is escaped as a formatted one is converted, so that every reader takes its
    // ampersands and angle brackets as text.
    const std::string& stored = light.Clue().value_or("");
    const std::string clue =
        IsRtf(stored) ? light.FormattedClue(OutputHtml, 0, nullptr) : EscapeText(stored, OutputHtml);
    // The short form is a pair of number and text, such as [5, "Clue"].
    if (!object) {
        yajl_gen_array_open(G());
        writeNumber();
        WriteText(clue);
        yajl_gen_array_close(G());
        return;
    }
    yajl_gen_map_open(G());
    Key("number");
    writeNumber();
    Key("clue");
    WriteText(clue);
    if (enumerations) {
        Key("enumeration");
        WriteText(light.IpuzEnumeration());
    }
    if (light.TextDecoupled()) {
        Key("answer");
        WriteText(light.Answer(false).value_or(""));
    }
    yajl_gen_map_close(G());
}

}  // namespace

// Appends to out without clearing it; the writer lives only for this call.
void Grid::WriteIpuz(const GridView& view, std::string& out) { IpuzWriter(*this, view, out).Write(); }
