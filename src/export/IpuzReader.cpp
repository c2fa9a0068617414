// The ipuz reader: yajl lexes and nests, JSONInputContext knows where in the ipuz structure the
// parser stands and stores each value in the document. Structure it does not know is skipped and
// reported; values of a wrong type stop the parse. A file someone sent is bounded before it costs
// much: its size before parsing, its grids row by row and square by square as they arrive.
#include <yajl/yajl_parse.h>

#include <array>
#include <cctype>
#include <istream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "document/Grid.h"
#include "export/IpuzFormat.h"
#include "export/JSONCrossword.h"
#include "persist/FileUtilities.h"
#include "platform/CodePage.h"
#include "platform/Letters1252.h"
#include "richtext/TextConversions.h"

namespace {

using JSONCell = JSONCrossword::JSONCell;
using JSONClue = JSONCrossword::JSONClue;
using JSONStyle = JSONCrossword::JSONStyle;

enum class ValueType { Null, Boolean, Number, String };

// Where the parser stands; the values are the states' numbers.
enum State : int {
    BeforeDocument,
    TopLevel,
    KindArray,
    DimensionsMap,
    StylesMap,
    StyleSpec,
    StyleSpecMark,
    RowArray,
    CrosswordValue,
    CellMap,
    CluesMap,
    ClueDirectionArray,
    ClueArray,
    ClueMap,
    Unknown,
};
constexpr std::array<const char*, 15> kSectionNames{
    "Null",           "",     "Kind",  "Dimensions",         "Styles",    "StyleSpec", "StyleSpec mark", "RowArray",
    "CrosswordValue", "Cell", "Clues", "ClueDirectionArray", "ClueArray", "Clue",      "Unknown",
};

// The file is read whole and parsed in one piece: yajl re-reads a token that spans two blocks from
// its start on every block, so a long string read in small blocks costs the square of its length.
// No real crossword comes near this size.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
constexpr std::size_t kReadBlockSize = std::size_t{64} << 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWrapper = "ipuz(";
constexpr long long kMaxSide = Grid::MaxSize;
// A side given in "dimensions" is quoted in a refusal up to this many digits.
constexpr std::size_t kShownDigits = 9;

std::string LargerThanLimit(const std::string& what) {
    return what + " is larger than " + IntToString(kMaxSide) + " x " + IntToString(kMaxSide);
}

const std::string& GridName(int index) {
    return ipuz::IpuzKeyName(index == JSONCrossword::PuzzleGrid ? ipuz::Puzzle : ipuz::Solution);
}

std::string MoreRowsThanDimensions(int index, int height) {
    return "The " + GridName(index) + " has more rows than the " + IntToString(height) + " its dimensions give";
}

std::string MoreSquaresThanDimensions(int index, int width) {
    return "A row of the " + GridName(index) + " has more squares than the " + IntToString(width) +
           " its dimensions give";
}

// A grid without dimensions is read only as far as the limit: its whole size is never known.
std::string MoreRowsThanAGridHas(int index) {
    return "The " + GridName(index) + " has more rows than the " + IntToString(kMaxSide) + " a grid can have";
}

std::string MoreSquaresThanAGridHas(int index) {
    return "A row of the " + GridName(index) + " has more squares than the " + IntToString(kMaxSide) +
           " a grid can have";
}

// Plain digits that ipuz::ParseBoundedDecimal refused only for their size.
bool IsTooLargeSide(const std::string& text) {
    return !text.empty() && text[0] != '0' && text.find_first_not_of("0123456789") == std::string::npos;
}

// Simple HTML from outside to the system's text: formatted RTF, or plain text when asked and
// nothing was formatted. Texts without tags or entities need no conversion.
std::string Converted(const std::string& text, bool plain) {
    if (plain && text.find_first_of("<&\r\n") == std::string::npos) return text;
    return SimpleHtmlToRtf(text, plain);
}

bool ParseHexColour(std::optional<Colour>& colour, const std::string& text) {
    constexpr std::size_t kHexLength = 6;
    if (text.size() != kHexLength) return false;
    std::array<int, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int high = platform::HexValue1252(text[2 * i]);
        const int low = platform::HexValue1252(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        parts[i] = high * 16 + low;
    }
    colour = ui::Rgb(parts[0], parts[1], parts[2]);
    return true;
}

// A colour number: the plain decimal form of an unsigned 32-bit value picks one of seven.
bool ParseNumberedColour(std::optional<Colour>& colour, const std::string& text, const std::array<Colour, 7>& list) {
    constexpr std::size_t kMaxDigits = 10;
    constexpr unsigned long long kMaxValue = 0xFFFFFFFFull;
    if (text.empty() || text.size() > kMaxDigits || (text[0] == '0' && text.size() > 1)) return false;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > kMaxValue) return false;
    colour = list[value % list.size()];
    return true;
}

bool ParseBarredSides(JSONStyle& style, int list, const std::string& text) {
    constexpr std::string_view kSideLetters = "TRBL";
    for (const char c : text) {
        const std::size_t side = kSideLetters.find(c);
        if (side == std::string_view::npos) return false;
        style.sides[static_cast<std::size_t>(list)] |= 1 << side;
    }
    return true;
}

JSONStyle StyleOfKind(int kind, const std::string& name = {}) {
    JSONStyle style;
    style.kind = kind;
    style.name = name;
    return style;
}

// A square of a row: present with or without a value, or (present false) a hole.
JSONCell Square(bool present, bool hasValue = false, const std::string& value = {}) {
    JSONCell cell;
    cell.present = present;
    cell.hasValue = hasValue;
    cell.value = value;
    return cell;
}

class JSONInputContext {
public:
    JSONInputContext(Grid& grid, JSONCrossword& document) : grid_(grid), document_(document) {}

    static const yajl_callbacks Callbacks;

    const std::vector<JSONStyle>& NamedStyles() const { return namedStyles_; }
    bool Started() const { return started_; }
    // Why the reader itself stopped the parse, for a size beyond what any crossword has; else empty.
    const std::string& Refusal() const { return refusal_; }
    // The section the parser stood in, or none once the document ended.
    const char* OpenSection() const {
        if (state_ == BeforeDocument) return nullptr;
        return kSectionNames[state_ == Unknown ? savedState_ : state_];
    }

private:
    static JSONInputContext& Of(void* context) { return *static_cast<JSONInputContext*>(context); }
    static int OnNull(void* c) { return Of(c).Value({}, ValueType::Null); }
    static int OnBoolean(void* c, int value) { return Of(c).Value(value ? "1" : "0", ValueType::Boolean); }
    static int OnNumber(void* c, const char* text, size_t length) {
        return Of(c).Value(std::string(text, length), ValueType::Number);
    }
    static int OnString(void* c, const unsigned char* text, size_t length) {
        bool replaced = false;
        const std::string converted = ipuz::Cp1252FromJson({reinterpret_cast<const char*>(text), length}, &replaced);
        if (!Of(c).Value(converted, ValueType::String)) return 0;
        if (replaced) Of(c).NoteReplaced();
        return 1;
    }
    static int OnMapKey(void* c, const unsigned char* text, size_t length) {
        Of(c).key_.assign(reinterpret_cast<const char*>(text), length);
        Of(c).NoteRepeatedKey();
        return 1;
    }
    static int OnStartMap(void* c) { return Of(c).StartMap(); }
    static int OnEndMap(void* c) { return Of(c).EndMap(); }
    static int OnStartArray(void* c) { return Of(c).StartArray(); }
    static int OnEndArray(void* c) { return Of(c).EndArray(); }

    bool StartMap();
    bool StartArray();
    bool EndMap();
    bool EndArray();
    bool Value(const std::string& text, ValueType type);
    bool TopLevelValue(const std::string& text, ValueType type);
    bool DimensionValue(const std::string& text, ValueType type);
    bool StyleValue(const std::string& text, ValueType type);
    bool CellValue(const std::string& text, ValueType type);
    bool ClueArrayValue(const std::string& text, ValueType type);
    bool ClueMapValue(const std::string& text, ValueType type);
    void NoteReplaced();
    void ReportReplacedClue();
    void NoteRepeatedKey();
    bool BeginSkip();
    bool EndSkip();
    bool ReportAndSkip();
    void Report(const std::string& text, const std::string& section) { grid_.AddUnrecognisedPart(section, text); }
    void NoteReplacedAt(const std::string& where) { grid_.AddReplacedPart(where); }
    bool Refuse(const std::string& why) {
        refusal_ = why;
        return false;
    }
    bool AddRow();
    bool RoomForSquare();
    std::string SquareName();
    bool SquareNumberInRange(const std::string& text);

    std::vector<JSONCrossword::Row>& CurrentGrid() { return document_.grids[static_cast<std::size_t>(index_)]; }
    JSONCell& CurrentCell() { return CurrentGrid().back().back(); }
    JSONClue& CurrentClue() { return document_.clues.back(); }
    bool AddClue();

    Grid& grid_;
    JSONCrossword& document_;
    State state_ = BeforeDocument;
    State savedState_ = BeforeDocument;
    int depth_ = 0;
    std::string key_;
    int index_ = -1;
    JSONStyle style_;
    std::vector<JSONStyle> namedStyles_;
    bool started_ = false;
    std::string refusal_;
    std::string direction_;           // the key of the clue list being read
    std::size_t directionStart_ = 0;  // the list's first clue among the document's
    bool clueReplaced_ = false;       // a text of the clue being read lost characters
    std::set<std::string> topKeys_;   // the keys the ipuz object has given so far
    std::set<std::string> clueKeys_;  // the directions the clues being read have given so far
};

const yajl_callbacks JSONInputContext::Callbacks = {
    OnNull, OnBoolean, nullptr, nullptr, OnNumber, OnString, OnStartMap, OnMapKey, OnEndMap, OnStartArray, OnEndArray,
};

// Text stays in code page 1252, so a string with characters it lacks arrives changed: the setter
// is told which field, before saving it. A clue is named once it ends, when its number is known.
void JSONInputContext::NoteReplaced() {
    switch (state_) {
        case Unknown:
            return;  // a skipped part, reported as such
        case TopLevel:
        case KindArray:
            if (ipuz::KeyIndex(key_) >= 0) NoteReplacedAt(key_);
            return;
        case CrosswordValue:
        case CellMap:
            NoteReplacedAt(SquareName());
            return;
        case ClueDirectionArray:
            clueReplaced_ = true;
            ReportReplacedClue();
            return;
        case ClueArray:
        case ClueMap:
            clueReplaced_ = true;
            return;
        default:
            NoteReplacedAt(std::string(kSectionNames[state_]) + " " + key_);
            return;
    }
}

void JSONInputContext::ReportReplacedClue() {
    if (!clueReplaced_) return;
    clueReplaced_ = false;
    const std::string& number = CurrentClue().number;
    const std::string place = IntToString(static_cast<int>(document_.clues.size() - directionStart_));
    NoteReplacedAt(direction_ + " clue " + (number.empty() ? "at place " + place : number));
}

// "Across" or "Down", alone or followed by ':' and a label: 0 or 1; -1 for any other key.
int DirectionOfKey(const std::string& key) {
    const auto names = std::array<std::string_view, 2>{"Across", "Down"};
    for (std::size_t direction = 0; direction < names.size(); ++direction) {
        if (key.starts_with(names[direction]) &&
            (key.size() == names[direction].size() || key[names[direction].size()] == ':'))
            return static_cast<int>(direction);
    }
    return -1;
}

// A field given twice keeps its last value, which the setter is told, as the reader tells a grid
// size given twice (refused, since the rows read under the first would not fit the second). The
// clue lists of a second "clues", or of a direction given twice in one, are added to the first's:
// nothing is lost, but the setter is told, since the file does not say which it meant.
void JSONInputContext::NoteRepeatedKey() {
    if (state_ == CluesMap && DirectionOfKey(key_) >= 0 && !clueKeys_.insert(key_).second)
        Report(key_ + " given twice in the clues: the clues of both are read", "");
    if (state_ != TopLevel || topKeys_.insert(key_).second) return;
    if (ipuz::KeyIndex(key_) < 0 || key_ == "dimensions") return;
    Report(key_ == "clues" ? "clues given twice: the clues of both are read" : key_ + " given twice: the last is kept",
           "");
}

bool JSONInputContext::BeginSkip() {
    switch (state_) {
        case Unknown:
            ++depth_;
            return true;
        case BeforeDocument:
        case KindArray:
        case RowArray:
        case ClueDirectionArray:
        case ClueArray:
            return false;
        default:
            savedState_ = state_;
            state_ = Unknown;
            depth_ = 1;
            return true;
    }
}

bool JSONInputContext::EndSkip() {
    if (--depth_ == 0) state_ = savedState_;
    return true;
}

bool JSONInputContext::ReportAndSkip() {
    Report(key_, kSectionNames[state_]);
    return BeginSkip();
}

bool JSONInputContext::StartMap() {
    switch (state_) {
        case BeforeDocument:
            started_ = true;
            state_ = TopLevel;
            return true;
        case TopLevel:
            if (key_ == "dimensions") state_ = DimensionsMap;
            if (key_ == "styles") state_ = StylesMap;
            if (key_ == "clues") {
                state_ = CluesMap;
                clueKeys_.clear();
            }
            return state_ != TopLevel || ReportAndSkip();
        case StylesMap:
            style_ = StyleOfKind(JSONCrossword::NamedStyle, key_);
            state_ = StyleSpec;
            return true;
        case CrosswordValue:
            if (!RoomForSquare()) return false;
            CurrentGrid().back().push_back(Square(true));
            state_ = CellMap;
            return true;
        case CellMap:
            if (key_ != "style") return ReportAndSkip();
            style_ = StyleOfKind(JSONCrossword::InlineStyle);
            state_ = StyleSpec;
            return true;
        case StyleSpec:
            if (key_ != "mark") return ReportAndSkip();
            state_ = StyleSpecMark;
            return true;
        case ClueDirectionArray:
            if (!AddClue()) return false;
            state_ = ClueMap;
            return true;
        case Unknown:
            ++depth_;
            return true;
        default:
            return ReportAndSkip();
    }
}

bool JSONInputContext::StartArray() {
    switch (state_) {
        case TopLevel:
            if (key_ == "kind") {
                state_ = KindArray;
                return true;
            }
            if (key_ != "puzzle" && key_ != "solution") return ReportAndSkip();
            index_ = key_ == "puzzle" ? JSONCrossword::PuzzleGrid : JSONCrossword::SolutionGrid;
            CurrentGrid().clear();
            state_ = RowArray;
            return true;
        case RowArray:
            if (!AddRow()) return false;
            state_ = CrosswordValue;
            return true;
        case CluesMap:
            index_ = DirectionOfKey(key_);
            if (index_ < 0) return ReportAndSkip();
            direction_ = key_;
            directionStart_ = document_.clues.size();
            state_ = ClueDirectionArray;
            return true;
        case ClueDirectionArray:
            if (!AddClue()) return false;
            state_ = ClueArray;
            return true;
        case CrosswordValue:
            Report("Multiple values", kSectionNames[CrosswordValue]);
            return BeginSkip();
        case Unknown:
            ++depth_;
            return true;
        default:
            return ReportAndSkip();
    }
}

bool JSONInputContext::EndMap() {
    switch (state_) {
        case TopLevel:
            state_ = BeforeDocument;
            return true;
        case DimensionsMap:
        case StylesMap:
        case CluesMap:
            state_ = TopLevel;
            return true;
        case StyleSpecMark:
            state_ = StyleSpec;
            return true;
        case CellMap:
            state_ = CrosswordValue;
            return true;
        case ClueMap:
            ReportReplacedClue();
            state_ = ClueDirectionArray;
            return true;
        case StyleSpec:
            if (style_.kind == JSONCrossword::NamedStyle) {
                namedStyles_.push_back(style_);
                state_ = StylesMap;
            } else {
                CurrentCell().style = style_;
                state_ = CellMap;
            }
            style_ = JSONStyle{};
            return true;
        case Unknown:
            return EndSkip();
        default:
            return false;
    }
}

bool JSONInputContext::EndArray() {
    switch (state_) {
        case KindArray:
            state_ = TopLevel;
            return true;
        case RowArray:
            state_ = TopLevel;
            index_ = -1;
            return true;
        case CrosswordValue:
            state_ = RowArray;
            return true;
        case ClueDirectionArray:
            state_ = CluesMap;
            return true;
        case ClueArray:
            ReportReplacedClue();
            state_ = ClueDirectionArray;
            return true;
        case Unknown:
            return EndSkip();
        default:
            return false;
    }
}

bool JSONInputContext::Value(const std::string& text, ValueType type) {
    const bool isString = type == ValueType::String;
    const bool isScalar = isString || type == ValueType::Number;
    switch (state_) {
        case TopLevel:
            return TopLevelValue(text, type);
        case KindArray: {
            if (!isString) return false;
            std::string& kind = document_.values[ipuz::Kind];
            kind += (kind.empty() ? "" : "\r\n") + text;
            return true;
        }
        case DimensionsMap:
            return DimensionValue(text, type);
        case StyleSpec:
            return StyleValue(text, type);
        case StyleSpecMark: {
            if (!isString) return false;
            constexpr std::array<std::string_view, 4> kMarks{"TL", "TR", "BR", "BL"};
            const auto mark = std::find(kMarks.begin(), kMarks.end(), key_);
            if (mark == kMarks.end())
                Report(key_, kSectionNames[StyleSpecMark]);
            else
                style_.marks[static_cast<std::size_t>(mark - kMarks.begin())] = Converted(text, true);
            return true;
        }
        case RowArray:
            if (type != ValueType::Null) return false;
            return AddRow();
        case CrosswordValue:
            if (type == ValueType::Boolean || !RoomForSquare()) return false;
            CurrentGrid().back().push_back(
                Square(isScalar, isScalar, isScalar ? Converted(text, true) : std::string()));
            return type != ValueType::Number || SquareNumberInRange(text);
        case CellMap:
            return CellValue(text, type);
        case ClueDirectionArray:
            if (!isString || !AddClue()) return false;
            CurrentClue().clue = Converted(text, false);
            return true;
        case ClueArray:
            return ClueArrayValue(text, type);
        case ClueMap:
            return ClueMapValue(text, type);
        case Unknown:
            return true;
        default:
            return false;
    }
}

bool JSONInputContext::TopLevelValue(const std::string& text, ValueType type) {
    const int index = ipuz::KeyIndex(key_);
    switch (index) {
        case -1:
            Report(key_, "");
            return true;
        case ipuz::Kind:
        case ipuz::Dimensions:
        case ipuz::Puzzle:
        case ipuz::Solution:
        case ipuz::Clues:
            return false;
        case ipuz::ShowEnumerations:
            if (type == ValueType::Number || type == ValueType::String) return false;
            document_.values[index] = type == ValueType::Boolean ? text : std::string();
            return true;
        case ipuz::Styles:
            return true;
        default:
            if (type == ValueType::Null) return true;
            if (type != ValueType::String) return false;
            const bool html = index > ipuz::LastPlainMetadata && index <= ipuz::Difficulty;
            document_.values[index] = html ? Converted(text, true) : text;
            return true;
    }
}

bool JSONInputContext::DimensionValue(const std::string& text, ValueType type) {
    if (type == ValueType::Null || type == ValueType::Boolean) return false;
    int* side = key_ == "width" ? &document_.width : key_ == "height" ? &document_.height : nullptr;
    if (side == nullptr) return true;
    // A second size would leave the grid and the rows read under the first at odds.
    if (*side > 0) return Refuse("The dimensions give the " + key_ + " twice");
    if (ipuz::ParseBoundedDecimal(text, kMaxSide, side)) return true;
    const std::string shown = text.size() > kShownDigits ? text.substr(0, kShownDigits) + "..." : text;
    if (IsTooLargeSide(text))
        return Refuse(LargerThanLimit("A grid " + shown + " squares " + (key_ == "width" ? "wide" : "high")));
    return Refuse("The " + key_ + " " + shown + " in the dimensions is not a whole number of squares from 1 to " +
                  IntToString(kMaxSide));
}

// The square read last, as the setter counts rows and columns.
std::string JSONInputContext::SquareName() {
    const std::vector<JSONCrossword::Row>& rows = CurrentGrid();
    return GridName(index_) + " row " + IntToString(static_cast<int>(rows.size())) + ", column " +
           IntToString(static_cast<int>(rows.back().size()));
}

// A number the puzzle gives a square as a JSON number counts lights: one that is not whole, or
// larger than any number the grid takes, is no number a setter gave, and would be drawn across the
// squares beside it. The file's own empty and block values stand for no number.
bool JSONInputContext::SquareNumberInRange(const std::string& text) {
    int value = 0;
    if (index_ != JSONCrossword::PuzzleGrid || text == "0" || text == document_.EmptyValue() ||
        text == document_.BlockValue() || ipuz::ParseBoundedDecimal(text, ipuz::LargestSquareNumber, &value))
        return true;
    const std::string shown = text.size() > kShownDigits ? text.substr(0, kShownDigits) + "..." : text;
    return Refuse("The number " + shown + " in the " + SquareName() + " is not a whole number from 0 to " +
                  IntToString(static_cast<int>(ipuz::LargestSquareNumber)));
}

// A grid's rows and squares are counted as they arrive, so a file cannot make the reader hold more
// than the largest grid there is: the rows and squares "dimensions" gave, or the limit.
bool JSONInputContext::AddRow() {
    std::vector<JSONCrossword::Row>& rows = CurrentGrid();
    const long long height = document_.height > 0 ? document_.height : kMaxSide;
    if (static_cast<long long>(rows.size()) < height) {
        rows.emplace_back();
        return true;
    }
    if (document_.height > 0) return Refuse(MoreRowsThanDimensions(index_, document_.height));
    return Refuse(MoreRowsThanAGridHas(index_));
}

// A clue for every light the largest grid can have, a light across and one down from each square.
bool JSONInputContext::AddClue() {
    constexpr auto kMaxClues = static_cast<std::size_t>(2 * kMaxSide * kMaxSide);
    if (document_.clues.size() >= kMaxClues)
        return Refuse("More than " + IntToString(static_cast<int>(kMaxClues)) + " clues: more than a grid of " +
                      IntToString(kMaxSide) + " x " + IntToString(kMaxSide) + " squares has lights");
    document_.clues.emplace_back();
    document_.clues.back().direction = index_;
    return true;
}

bool JSONInputContext::RoomForSquare() {
    const std::vector<JSONCrossword::Row>& rows = CurrentGrid();
    const long long width = document_.width > 0 ? document_.width : kMaxSide;
    if (static_cast<long long>(rows.back().size()) < width) return true;
    if (document_.width > 0) return Refuse(MoreSquaresThanDimensions(index_, document_.width));
    return Refuse(MoreSquaresThanAGridHas(index_));
}

bool JSONInputContext::StyleValue(const std::string& text, ValueType type) {
    const bool isNull = type == ValueType::Null;
    const bool isString = type == ValueType::String;
    if (key_ == "shapebg") {
        if (isString && text == "circle")
            style_.shape = 1;
        else if (isString)
            Report(text, "StyleSpec shapebg");
        return isNull || isString;
    }
    if (key_ == "highlight") {
        if (type == ValueType::Boolean && text == "1") style_.colour = ipuz::Yellow;
        return type == ValueType::Boolean || isNull;
    }
    if (key_ == "color" || key_ == "colortext") {
        const bool text_colour = key_ == "colortext";
        std::optional<Colour>& colour = text_colour ? style_.textColour : style_.colour;
        if (isString) return ParseHexColour(colour, text);
        if (type == ValueType::Number)
            return ParseNumberedColour(colour, text, text_colour ? ipuz::NumberedTextColours : ipuz::NumberedColours);
        return isNull;
    }
    if (key_ == "mark") return isNull;
    constexpr std::array<std::string_view, 3> kSideLists{"barred", "dotted", "dashed"};
    const auto list = std::find(kSideLists.begin(), kSideLists.end(), key_);
    if (list != kSideLists.end()) {
        if (isString) return ParseBarredSides(style_, static_cast<int>(list - kSideLists.begin()), text);
        return isNull;
    }
    Report(key_, kSectionNames[StyleSpec]);
    return true;
}

bool JSONInputContext::CellValue(const std::string& text, ValueType type) {
    JSONCell& cell = CurrentCell();
    const bool isScalar = type == ValueType::String || type == ValueType::Number;
    const bool puzzle = index_ == JSONCrossword::PuzzleGrid;
    if ((puzzle && key_ == "cell") || (!puzzle && key_ == "value")) {
        if (type == ValueType::Boolean) return false;
        cell.present = isScalar;
        cell.hasValue = isScalar;
        cell.value = isScalar ? Converted(text, true) : std::string();
        return type != ValueType::Number || SquareNumberInRange(text);
    }
    if (puzzle && key_ == "value") {
        if (type != ValueType::String) return false;
        cell.given = Converted(text, true);
        return true;
    }
    if (key_ == "style") {
        if (type == ValueType::String)
            cell.style = StyleOfKind(JSONCrossword::NamedStyle, text);
        else if (type == ValueType::Null)
            cell.style = StyleOfKind(JSONCrossword::InlineStyle);
        return type == ValueType::String || type == ValueType::Null;
    }
    Report(key_, kSectionNames[CellMap]);
    return true;
}

bool JSONInputContext::ClueArrayValue(const std::string& text, ValueType type) {
    JSONClue& clue = CurrentClue();
    if (!clue.hasNumber) {
        if (type != ValueType::String && type != ValueType::Number) return false;
        clue.number = Converted(text, true);
        clue.hasNumber = true;
        return true;
    }
    if (type != ValueType::String) return false;
    clue.clue = Converted(text, false);
    return true;
}

bool JSONInputContext::ClueMapValue(const std::string& text, ValueType type) {
    JSONClue& clue = CurrentClue();
    const bool isString = type == ValueType::String;
    const bool isScalar = isString || type == ValueType::Number;
    if (key_ == "number" || key_ == "enumeration") {
        if (!isScalar) return false;
        (key_ == "number" ? clue.number : clue.enumeration) = Converted(text, true);
        if (key_ == "number") clue.hasNumber = true;
        return true;
    }
    if (key_ == "clue" || key_ == "answer") {
        if (!isString) return false;
        if (key_ == "clue")
            clue.clue = Converted(text, false);
        else
            clue.answer = Converted(text, true);
        return true;
    }
    Report(key_, kSectionNames[ClueMap]);
    return true;
}

struct ParserDeleter {
    void operator()(yajl_handle handle) const { yajl_free(handle); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<yajl_handle>, ParserDeleter>;

// The parser's verbose error for the block, with the text around the error and a marker.
std::string ErrorText(yajl_handle parser, const unsigned char* block, std::size_t length) {
    unsigned char* error = yajl_get_error(parser, 1, block, length);
    std::string text = error != nullptr ? reinterpret_cast<const char*>(error) : "";
    yajl_free_error(parser, error);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return platform::Cp1252FromUtf8(text);
}

// The front of the file that is not JSON: a byte-order mark, then the "ipuz(" wrapper.
std::size_t SkippedPrefix(std::string_view block) {
    std::size_t skip = block.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (block.substr(skip).starts_with(kWrapper)) skip += kWrapper.size();
    return skip;
}

enum class FileRead { Whole, TooLarge, Failed };

// The whole stream into text, unless it is larger than the limit: a stream that can tell its
// length is refused without reading, any other once it has run past the limit.
FileRead ReadBounded(std::istream& in, std::string& text) {
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::streamoff length = in.tellg() - start;
        in.seekg(start);
        if (length > static_cast<std::streamoff>(kMaxFileBytes)) return FileRead::TooLarge;
    }
    in.clear();
    std::array<char, kReadBlockSize> block{};
    while (text.size() <= kMaxFileBytes) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (in.bad()) return FileRead::Failed;
        if (in.gcount() == 0) break;
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text.size() > kMaxFileBytes ? FileRead::TooLarge : FileRead::Whole;
}

// Arrays longer than the "dimensions" that came after them; the others were stopped as they came.
std::string DisagreementWithDimensions(const JSONCrossword& document) {
    for (const int index : {JSONCrossword::PuzzleGrid, JSONCrossword::SolutionGrid}) {
        const std::vector<JSONCrossword::Row>& rows = document.grids[static_cast<std::size_t>(index)];
        if (document.height > 0 && rows.size() > static_cast<std::size_t>(document.height))
            return MoreRowsThanDimensions(index, document.height);
        for (const JSONCrossword::Row& row : rows) {
            if (document.width > 0 && row.size() > static_cast<std::size_t>(document.width))
                return MoreSquaresThanDimensions(index, document.width);
        }
    }
    return {};
}

int HexDigit(char c) {
    constexpr int kTen = 10;
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + kTen : -1;
}

// The parser reads a lone surrogate escape as a plain "?", which would hide that the text lost a
// character: each becomes the escape of the replacement character, of the same length, which the
// code page lacks, so that its field is named among the replaced parts.
void MarkLoneSurrogates(std::string& json) {
    constexpr std::size_t kEscapeLength = 6;  // \uXXXX
    constexpr int kHexBase = 16;
    const auto unitAt = [&json](std::size_t at) {
        if (at + kEscapeLength > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
        int unit = 0;
        for (std::size_t k = at + 2; k < at + kEscapeLength; ++k) {
            const int digit = HexDigit(json[k]);
            if (digit < 0) return -1;
            unit = unit * kHexBase + digit;
        }
        return unit;
    };
    constexpr int kHighFirst = 0xD800;
    constexpr int kHighLast = 0xDBFF;
    constexpr int kLowFirst = 0xDC00;
    constexpr int kLowLast = 0xDFFF;
    const auto isHigh = [](int unit) { return unit >= kHighFirst && unit <= kHighLast; };
    const auto isLow = [](int unit) { return unit >= kLowFirst && unit <= kLowLast; };
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\\') continue;
        const int unit = unitAt(i);
        if (unit < 0) {
            ++i;  // an escape of one character, which may be a backslash
            continue;
        }
        if (isHigh(unit) && isLow(unitAt(i + kEscapeLength))) {
            i += 2 * kEscapeLength - 1;
            continue;
        }
        if (isHigh(unit) || isLow(unit)) json.replace(i, kEscapeLength, "\\uFFFD");
        i += kEscapeLength - 1;
    }
}

}  // namespace

int ParseIpuz(Grid& grid, std::istream& in, JSONCrossword& document) {
    std::string text;
    const FileRead read = ReadBounded(in, text);
    if (read == FileRead::Failed) return Grid::JsonError;
    if (read == FileRead::TooLarge) {
        grid.SetUnrecognisedPart("The file is larger than " + IntToString(static_cast<int>(kMaxFileBytes >> 20)) +
                                 " MB, more than any crossword needs");
        return Grid::IpuzError;
    }
    MarkLoneSurrogates(text);
    JSONInputContext context(grid, document);
    const Parser parser(yajl_alloc(&JSONInputContext::Callbacks, nullptr, &context));
    yajl_config(parser.get(), yajl_allow_comments, 1);
    yajl_config(parser.get(), yajl_allow_trailing_garbage, 1);
    yajl_config(parser.get(), yajl_allow_partial_values, 1);
    const std::size_t skip = SkippedPrefix(text);
    const auto* json = reinterpret_cast<const unsigned char*>(text.data()) + skip;
    const std::size_t length = text.size() - skip;
    yajl_status status = yajl_parse(parser.get(), json, length);
    const bool parsed = status == yajl_status_ok;
    if (parsed) status = yajl_complete_parse(parser.get());
    int result = 0;
    if (status != yajl_status_ok) {
        const std::string error = ErrorText(parser.get(), json, parsed ? 0 : length);
        grid.SetUnrecognisedPart(context.Refusal().empty() ? error : context.Refusal());
        result = status == yajl_status_client_canceled ? Grid::IpuzError : Grid::JsonError;
    } else if (!context.Started()) {
        grid.SetUnrecognisedPart("The file ends before the ipuz object begins");
        result = Grid::JsonError;
    } else if (const std::string disagreement = DisagreementWithDimensions(document); !disagreement.empty()) {
        grid.SetUnrecognisedPart(disagreement);
        result = Grid::IpuzError;
    } else if (context.OpenSection() != nullptr) {
        grid.AddUnrecognisedPart(context.OpenSection(), "Unexpected end of file");
    }
    if (result == 0 && !grid.UnrecognisedPartsText().empty()) result = Grid::UnrecognisedParts;
    if (result == 0 || result == Grid::UnrecognisedParts)
        if (!grid.ReplacedPartsText().empty()) result |= Grid::ReplacedText;
    document.Complete(context.NamedStyles());
    return result;
}
