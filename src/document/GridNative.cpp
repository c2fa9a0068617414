/*
 * Writes a grid as keyed lines of text and rebuilds a grid from such lines. The writer puts out
 * the grid's keys first, then walks the lights and the cells, leaving unset values out. The reader
 * is one loop with a current target: a header selects a light or a cell, and the lines after it go
 * to the key reader for that target until the next header. A light or cell key that those readers
 * do not handle is offered to the view, if there is one. Problems gather as bit flags in the
 * result, so a line that is not taken does not end the read.
 */
#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <set>

#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "document/GridView.h"
#include "document/NativeFormat.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "richtext/TextConversions.h"

// The document in its own text format: a header, the grid's keys, then a section per light and per
// cell that has properties. Saving and every undo snapshot go through here, so both read back alike;
// keys the reader does not know are skipped and named to the user rather than failing the open.

namespace {
// Types 0 to 12 are accepted on reading. Type 0 is the one the grid's keys treat as no gimmick.
constexpr int kGimmickTypes = 13;
constexpr int kMaxQuarantineDays = 999;
// Indexed by side number and joined with "Dashes" or "Weight" to form a key, so the order must
// stay that of the sides from North to West.
const char* const kSides[4] = {"North", "East", "South", "West"};

// The step from a towards b, without forming the difference (file values may be any integers).
int Direction(int a, int b) { return (b > a) - (b < a); }

// Writes a text that is set but empty as well, so the file keeps the difference between an empty
// value and none.
void WriteIfSet(std::ostream& out, std::string_view key, const MaybeText& text) {
    if (text) WriteNativeText(out, key, *text);
}

// For values whose empty state needs no line. Clue and Explanation use it once they are known to
// be set, because their unset state has a key of its own.
void WriteIfNotEmpty(std::ostream& out, std::string_view key, const MaybeText& text) {
    if (text && !text->empty()) WriteNativeText(out, key, *text);
}

// Every entry names a folder with a separator, and the folders are there.
bool ClueDatabasesUsable(const std::string& paths) {
    // The bound includes the end of the text, so an empty entry after a trailing semicolon is
    // checked too. "a/b;" has size 4: the first entry ends at 3, start becomes 4, and the empty
    // second entry has no separator, so the list is refused.
    std::size_t start = 0;
    while (start <= paths.size()) {
        std::size_t end = paths.find(';', start);
        if (end == std::string::npos) end = paths.size();
        if (paths.substr(start, end - start).find_first_of("\\/") == std::string::npos) return false;
        start = end + 1;
    }
    return PathListFoldersExist(paths);
}

// kNotSet passes through unclamped, since clamping could turn it into a real number of days. Other
// values are held to 0 to 999, so 1200 becomes 999.
int QuarantineValue(int days) {
    return days == KZDictionaryList::kNotSet ? days : std::clamp(days, 0, kMaxQuarantineDays);
}
}  // namespace

void Grid::WriteNative(std::ostream& out, NativeWriteMode mode) {
    out << "[Lorivane " << kNativeVersion << "]\n[Grid " << width_ << ' ' << height_ << "]\n";
    WriteGridKeys(out, mode);
    for (const auto& owned : lights_) {
        const Extent e = owned->Extent();
        // The second pair is one step past the last cell, so that even a light of one cell shows
        // its direction. An across light from 2 3 to 6 3 is written as 2 3 7 3, and one covering
        // only 2 3 as 2 3 3 3. StartSection takes the step off again.
        out << "[Light " << e.x1 << ' ' << e.y1 << ' ' << e.x2 + e.dx << ' ' << e.y2 + e.dy << "]\n";
        WriteLightKeys(out, owned.get());
    }
    for (const auto& row : rows_)
        for (const Cell& cell : row) {
            // A cell without properties gets no section. The reader allocates all cells from the
            // grid's size before it reads any keys, so nothing is lost by leaving it out.
            if (!cell.HasProperties()) continue;
            out << "[Cell " << cell.Column() << ' ' << cell.Row() << "]\n";
            WriteCellKeys(out, &cell, false);
        }
}

void Grid::WriteGridKeys(std::ostream& out, NativeWriteMode mode) {
    WriteIfSet(out, "Description", description_);
    // The built-in macros come first in the list and are left out while empty, as their defaults
    // then apply. A user macro is written even when empty, because its line is what creates the
    // name again on reading.
    if (mode >= WriteMacros)
        for (std::size_t index = 0; index < macros_.size(); ++index)
            if (index >= BuiltInMacroCount || !macros_[index].value.empty())
                WriteNativeText(out, "#" + macros_[index].name, macros_[index].value);
    // The index serves both as the setting's position and as its keyword id. ReadGridKey relies on
    // the same match, so the settings must stay at the front of the keyword table and in the same
    // order.
    for (int index = 0; index < GridSettingCount; ++index)
        if (settings_[index].IsOverridden()) WriteNativeInt(out, NativeKeywords[index], settings_[index].Get());
    // Pairs the minimum and maximum for each length by position. The loop runs over the minimums,
    // so there must be at least as many maximums.
    IntPairList model{unchMaximumRun_, {}};
    for (std::size_t length = 0; length < unchMinimum_.size(); ++length)
        model.pairs.emplace_back(unchMinimum_[length], unchMaximum_[length]);
    out << "UnchModel=" << FormatIntPairList(model) << '\n';
    // Kill lines, dictionaries, clue databases and quarantine days go only into a complete write.
    // Text written in another mode says nothing about them, so reading it back leaves them as they
    // are.
    if (mode == WriteComplete) {
        WriteKillKeys(out);
        WriteIfSet(out, "Dictionary", acrossDictionarySpec_);
        WriteIfSet(out, "DownDictionary", downDictionarySpec_);
        const std::string databases = clueDatabases_.GetDatabases();
        if (!databases.empty()) WriteNativeText(out, "ClueDatabase", databases);
        WriteNativeInt(out, "QuarantineDays", KZDictionaryList::QuarantineDays.first);
        WriteNativeInt(out, "AnswerQuarantineDays", KZDictionaryList::QuarantineDays.second);
    }
    WriteIfSet(out, "Pattern", acrossPattern_);
    WriteIfSet(out, "DownPattern", downPattern_);
    WriteGimmickKeys(out);
    // A grid with a single fill needs neither key. Fills comes before Fill because the reader sets
    // the two counters together, taking the other one from the grid: the total has to be in place
    // when the current fill arrives.
    if (fills_ > 1) {
        WriteNativeInt(out, "Fills", fills_);
        WriteNativeInt(out, "Fill", fill_);
    }
    // The view's own lines must come before the first light or cell header, as the reader would
    // otherwise take them for part of that section.
    if (view_) view_->WriteGridProfile(out, mode);
}

void Grid::WriteKillKeys(std::ostream& out) {
    if (killList_ == nullptr) return;
    for (const auto& [key, value] : killList_->DocumentLines()) WriteNativeText(out, key, value);
}

// The across and down sides differ for type 0. Across writes nothing, while a separate down
// gimmick writes its type even when it is 0, which keeps "separate, but none" apart from "not
// separate".
void Grid::WriteGimmickKeys(std::ostream& out) {
    if (acrossGimmick_.type != 0) {
        WriteNativeInt(out, "Gimmick", acrossGimmick_.type);
        if (GimmickUndistributed(true)) WriteNativeInt(out, "GimmickUndistributed", 1);
        WriteIfNotEmpty(out, "GimmickLetters", acrossGimmick_.letters[0]);
        WriteIfNotEmpty(out, "GimmickLetters1", acrossGimmick_.letters[1]);
    }
    if (!separateDownGimmick_) return;
    WriteNativeInt(out, "DownGimmick", downGimmick_.type);
    if (downGimmick_.type == 0) return;
    if (GimmickUndistributed(false)) WriteNativeInt(out, "DownGimmickUndistributed", 1);
    WriteIfNotEmpty(out, "DownGimmickLetters", downGimmick_.letters[0]);
    WriteIfNotEmpty(out, "DownGimmickLetters1", downGimmick_.letters[1]);
}

void Grid::WriteLightKeys(std::ostream& out, Light* light) {
    WriteIfSet(out, "Number", light->GetNumberText(0));
    WriteIfSet(out, "ClueNumber", light->GetNumberText(1));
    WriteIfSet(out, "Dictionary", light->DictionaryText());
    WriteIfSet(out, "Comment", light->Comment());
    WriteIfSet(out, "Enumeration", light->Enumeration());
    // A clue has three states: none gives NoClue=1, an empty one gives no line at all, and any
    // other gives its text. Explanation works the same way.
    if (light->Clue())
        WriteIfNotEmpty(out, "Clue", light->Clue());
    else
        WriteNativeInt(out, "NoClue", 1);
    if (light->Explanation())
        WriteIfNotEmpty(out, "Explanation", light->Explanation());
    else
        WriteNativeInt(out, "NoExplanation", 1);
    WriteIfSet(out, "Pattern", light->Pattern());
    // An own type of 0 is written as well, so a light that sets its gimmick to none is not
    // mistaken for one without a setting of its own. Letters follow only for a real type.
    if (light->HasOwnGimmick()) {
        WriteNativeInt(out, "Gimmick", light->OwnGimmickType());
        if (light->OwnGimmickType() != 0) {
            WriteIfNotEmpty(out, "GimmickLetters", light->OwnGimmickLetters(0));
            WriteIfNotEmpty(out, "GimmickLetters1", light->OwnGimmickLetters(1));
        }
    }
    WriteIfSet(out, "Text", light->Text());
    if (light->TextDecoupled()) WriteNativeInt(out, "TextDecoupled", 1);
    WriteIfSet(out, "Answer", light->Answer(false));
    // Written after Answer, so that on reading the mark is made once the answer has been set.
    if (light->TextDirty()) WriteNativeInt(out, "TextDirty", 1);
    // Stops at the first slot without a fill, so the fills have to be packed from slot 0. One
    // stored after a gap would not be written.
    for (int n = 0; n < Light::FillSlots; ++n) {
        const Light::FillAnswer* fill = light->StoredFill(n);
        if (fill == nullptr) break;
        WriteNativeIndexedText(out, KwFillAnswer, n, *fill->answer);
        if (fill->annotation && !fill->annotation->empty())
            WriteNativeIndexedText(out, KwFillAnnotation, n, *fill->annotation);
        if (fill->text && !fill->text->empty()) WriteNativeIndexedText(out, KwFillText, n, *fill->text);
        WriteNativeIndexedInt(out, KwFillDictionary, n, fill->dictionary);
    }
    if (view_) view_->WriteLightProfile(out, light);
}

// An edge between two cells belongs to both, so with neighbours false the cell leaves its shared
// North and West edges to the cell above or to the left. On the top row North is the grid's
// border, has no such neighbour and is written. With neighbours true the shared edges are written
// too, and the cell's keys describe all four sides.
void Grid::WriteCellKeys(std::ostream& out, const Cell* cell, bool neighbours) {
    if (cell->BlockType() != -1) WriteNativeInt(out, "BlockHole", cell->BlockType());
    if (cell->Text()) {
        WriteNativeText(out, "Text", *cell->Text());
        if (cell->TextBlank()) WriteNativeInt(out, "TextBlank", 1);
    }
    const char* const numbers[4] = {"Number", "Number2", "Number3", "Number4"};
    for (int index = 0; index < 4; ++index) WriteIfSet(out, numbers[index], cell->GetNumberText(index));
    for (int side = North; side <= West; ++side) {
        const bool shared = (side == North && cell->Row() > 0) || (side == West && cell->Column() > 0);
        if (shared && !neighbours) continue;
        const int mark = shared ? EdgeValue(*cell, side) : cell->OwnEdge(side);
        // One signed number holds the edge: above zero it counts dashes, below zero it is a
        // weight, and zero writes nothing. A mark of -2 on the south side becomes SouthWeight=2.
        if (mark > 0) WriteNativeInt(out, std::string(kSides[side]) + "Dashes", mark);
        if (mark < 0) WriteNativeInt(out, std::string(kSides[side]) + "Weight", -mark);
    }
    if (cell->Marker() != 0) WriteNativeInt(out, "MarkerType", cell->Marker());
    WriteIfSet(out, "Pattern", cell->Pattern());
    if (view_) view_->WriteCellProfile(out, cell);
}

// Without a stream this makes a new grid of the given size with a starting pattern and returns 0.
// With one, the header replaces both sizes, and the result is either the header's error code or
// the flags from the body.
int Grid::ReadNative(std::istream* in, int width, int height, int startPattern) {
    if (in == nullptr) {
        AllocateCells(width, height);
        NotifyGeometryChanged();
        CreateLightPattern(startPattern);
        return 0;
    }
    // Read before any cell is allocated, so a header that fails returns with the present cells
    // still in place.
    const int header = ReadNativeHeader(*in, &width, &height);
    if (header != 0) return header;
    AllocateCells(width, height);
    // Every cell is new: the view lets go of the ones it held before anything redraws it.
    NotifyGeometryChanged();
    return ReadNativeBody(*in, ReadComplete);
}

namespace {

// A line the reader did not take, as the open report names it: by its key, or, where it has none,
// by what it is.
std::string UnrecognisedLineName(const std::string& line) {
    if (line.empty()) return "Empty line";
    // Without an equals sign the whole line counts as the key.
    std::string key = line.substr(0, line.find('='));
    // Control characters would show as boxes, or not at all.
    const auto control = [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; };
    // The test for an empty key is needed because all_of is true of an empty range: "=abc" would
    // be reported as unreadable instead of as a line without a key.
    if (!key.empty() && std::all_of(key.begin(), key.end(), control)) return "Line of unreadable characters";
    std::replace_if(key.begin(), key.end(), control, '?');
    return key.empty() ? "Line without a key \"" + line + "\"" : key;
}

// A section the reader refused, named by its header without the brackets.
std::string RefusedSectionName(const std::string& line) {
    if (!line.starts_with('[')) return UnrecognisedLineName(line);
    std::string name = line.substr(1);
    if (name.ends_with(']')) name.pop_back();
    return UnrecognisedLineName(name);
}

}  // namespace

// The state of one pass over a document body.
struct Grid::BodyReader {
    // The values index kSectionNames, so the two orders must match.
    enum Section { GridSection, LightSection, CellSection };
    static constexpr const char* kSectionNames[3] = {"Grid", "Light", "Cell"};

    // Lines before the first light or cell header belong to the grid.
    Section section = GridSection;
    // At most one of light and cell is set. Both are null in the grid section, in a refused
    // section and in any read that is not complete.
    Light* light = nullptr;
    Cell* cell = nullptr;
    bool refused = false;                       // the section's header was named as dropped; its lines go with it
    bool repeated = false;                      // the section's light had a section before: its lines go to that light
    // Holds the header's numbers as written, so the same cells stored in the opposite direction
    // count as a different light.
    std::set<std::array<int, 4>> lightHeaders;  // the ends of the lights read so far
    // The user macros the grid had before this pass. Their lines are skipped, so the grid's own
    // text wins over the one being read.
    std::set<std::string> userMacros;
};

// Applies a body line by line and returns flags: SkippedParts for refused sections or a failed
// stream, UnrecognisedParts for lines not taken and for repeated lights, CutShort for an
// unfinished last line. 0 means everything was taken.
int Grid::ReadNativeBody(std::istream& in, NativeReadMode mode) {
    BodyReader reader;
    for (std::size_t index = BuiltInMacroCount; index < macros_.size(); ++index)
        reader.userMacros.insert(macros_[index].name);
    int result = 0;
    std::string line;
    while (ReadNativeLine(in, line)) {
        const std::size_t equals = line.find('=');
        // Macro lines are handled before keywords and before the refused test, so they count in
        // any section, even a dropped one.
        if (line.starts_with('#') && equals != std::string::npos) {
            const std::string name = line.substr(1, equals - 1);
            if (reader.userMacros.count(name) != 0) continue;
            AddMacro(name);
            // Appends, so several lines with one name build a single text: "#A=x" followed by
            // "#A=y" gives x and y on separate lines. This works because names added during the
            // pass do not join userMacros.
            SetMacro(name, line.substr(equals + 1), true);
            continue;
        }
        std::string_view valueView;
        int index = 0;
        const int id = MatchKeyword(line, &valueView, &index);
        const std::string value(valueView);
        if (id == KwLight || id == KwCell) {
            reader.refused = !StartSection(reader, id, value, mode);
            if (reader.refused) {
                result |= SkippedParts;
                AddUnrecognisedPart("", RefusedSectionName(line));
            } else if (reader.repeated) {
                result |= UnrecognisedParts;
                AddUnrecognisedPart("", RefusedSectionName(line) + " given more than once");
            }
            continue;
        }
        if (reader.refused) continue;
        // A partial read leaves light and cell null, so lines in their sections match no branch
        // below and pass without a report. Grid lines still go to ReadGridKey, where the view may
        // take them.
        bool accepted = mode != ReadComplete;
        if (reader.section == BodyReader::GridSection)
            accepted = ReadGridKey(line, id, value, mode);
        else if (reader.light)
            accepted = ReadLightKey(line, id, value, index, reader.light);
        else if (reader.cell)
            accepted = ReadCellKey(line, id, value, reader.cell);
        if (!accepted) {
            result |= UnrecognisedParts;
            AddUnrecognisedPart(BodyReader::kSectionNames[reader.section], UnrecognisedLineName(line));
        }
    }
    // What is left of a line cut off is no part of its own to name or apply: the cut says it all.
    if (!line.empty()) result |= CutShort;
    // A normal end sets eof without bad. Anything else means the stream failed and the rest of the
    // body was not read.
    if (!in.eof() || in.bad()) result |= SkippedParts;
    return result;
}

// Clears the previous target first, so a refused header cannot leave later lines going to the
// light or cell before it. Returns false to have the section dropped.
bool Grid::StartSection(BodyReader& reader, int id, const std::string& value, NativeReadMode mode) {
    reader.section = id == KwLight ? BodyReader::LightSection : BodyReader::CellSection;
    reader.light = nullptr;
    reader.cell = nullptr;
    reader.repeated = false;
    // Partial reads skip light and cell sections, so the header's numbers are not even parsed.
    if (mode != ReadComplete) return true;
    int numbers[4] = {0, 0, 0, 0};
    const int needed = id == KwLight ? 4 : 2;
    if (ParseNativeInts(value, numbers, needed) != needed) return false;
    if (id == KwCell) {
        reader.cell = CellAt(numbers[0], numbers[1]);
        return reader.cell != nullptr;
    }
    const int dx = Direction(numbers[0], numbers[2]);
    const int dy = Direction(numbers[1], numbers[3]);
    // Steps the end back from one past the light to its last cell: 2 3 7 3 gives dx 1 and dy 0,
    // hence an end at 6 3. Equal pairs give no direction and diagonal ones give two, and both are
    // refused below.
    const Extent extent{numbers[0], numbers[1], numbers[2] - dx, numbers[3] - dy, dx, dy};
    // Only a straight run of cells inside the grid makes a light.
    if ((dx == 0) == (dy == 0) || !Inside(extent.x1, extent.y1) || !Inside(extent.x2, extent.y2) ||
        extent.Length() > MaxSize)
        return false;
    // The document holds every light it stores, whatever the order or the checking type says. A
    // light stored twice is one light, which the setter is told of.
    reader.repeated = !reader.lightHeaders.insert({numbers[0], numbers[1], numbers[2], numbers[3]}).second;
    reader.light = CreateLights({extent}, true);
    return reader.light != nullptr;
}

bool Grid::ReadGridKey(const std::string& line, int id, const std::string& value, NativeReadMode mode) {
    // Comes before the mode test so that the view sees its lines in every mode and can decide by
    // the mode itself. Known keys in a partial read are accepted without effect, which keeps them
    // out of the report.
    if (id < 0) return view_ != nullptr && view_->ReadGridProfileLine(line, mode);
    if (mode != ReadComplete) return true;
    const int number = ParseLeadingInt(value);
    if (id < GridSettingCount) {
        settings_[id].SetOverride(number);
        return true;
    }
    switch (id) {
        case KwGimmick:
        case KwDownGimmick: {
            // An unknown type is stored as 0 and the line is also reported: 13 sets no gimmick and
            // returns false.
            const bool known = number >= 0 && number < kGimmickTypes;
            SetGimmick(known ? number : 0, false, id == KwGimmick);
            return known;
        }
        case KwGimmickLetters:
        case KwGimmickLetters1:
            // The letter set is the distance between the ids, 0 or 1, so the two keywords must
            // stay next to each other.
            SetGimmickLetters(id - KwGimmickLetters, value, false, true);
            return true;
        case KwDownGimmickLetters:
        case KwDownGimmickLetters1:
            SetGimmickLetters(id - KwDownGimmickLetters, value, false, false);
            return true;
        case KwGimmickUndistributed:
        case KwDownGimmickUndistributed:
            if (number == 1) SetGimmickUndistributed(true, false, id == KwGimmickUndistributed);
            return true;
        case KwDescription:
            SetDescription(value);
            return true;
        case KwKill:
            if (killList_ == nullptr) return false;
            killList_->ApplyKillLine(value);
            return true;
        case KwKillFile:
            if (killList_ == nullptr) return false;
            killList_->ApplyKillFileLine(value);
            return true;
        case KwUnchModel: {
            // Only the first model counts. Once the flag is set, a further line is reported and
            // changes nothing.
            if (unchModelStated_) return false;
            unchModelStated_ = true;
            SetUnchModelText(value);
            return true;
        }
        case KwDictionary:
            SetDictionary(value, false);
            return true;
        case KwDownDictionary:
            SetDownDictionary(value, false);
            return true;
        case KwClueDatabase:
            // An unusable list is ignored but the line still counts as read, so folders absent on
            // this machine are not reported as an unknown key.
            if (ClueDatabasesUsable(value)) SetClueDatabases(value);
            return true;
        case KwFills:
            // Held between 1 and the number of slots, so 0 becomes 1.
            SetFillCounters(fill_, std::clamp(number, 1, Light::FillSlots));
            return true;
        case KwFill:
            SetFillCounters(number, fills_);
            return true;
        case KwQuarantineDays:
            // These days are static in KZDictionaryList, so reading a document changes them for
            // every grid in the program.
            KZDictionaryList::QuarantineDays.first = QuarantineValue(number);
            return true;
        case KwAnswerQuarantineDays:
            KZDictionaryList::QuarantineDays.second = QuarantineValue(number);
            return true;
        case KwPattern:
            SetPattern(value, true);
            return true;
        case KwDownPattern:
            SetPattern(value, false);
            return true;
        // A known keyword that has no meaning for the grid ends up here and is reported. Unlike
        // the light and cell readers, this one does not offer it to the view.
        default:
            return false;
    }
}

bool Grid::ReadLightKey(const std::string& line, int id, const std::string& value, int index, Light* light) {
    const int number = ParseLeadingInt(value);
    const bool fillKey = id >= KwFillAnswer && id <= KwFillDictionary;
    // The slot number comes from the file, so it is checked before any setter uses it. A line for
    // a slot out of range is reported and stores nothing.
    if (fillKey && (index < 0 || index >= Light::FillSlots)) return false;
    switch (id) {
        case KwNumber:
            light->SetNumberText(0, value);
            return true;
        case KwClueNumber:
            light->SetNumberText(1, value);
            return true;
        case KwText:
            light->SetText(value);
            light->MarkDirty(RenewOwn);
            return true;
        case KwTextDirty:
            light->MarkDirty(RenewOwn);
            return true;
        case KwTextDecoupled:
            if (number == 1) light->SetTextDecoupled(true);
            return true;
        case KwAnswer:
            light->SetAnswer(value);
            // The writer leaves out an answer the light lacks, and such a light reads back to be
            // looked up again: an empty answer line means the same, so that undo and a second
            // reading give back the light as it was read.
            if (value.empty()) light->MarkDirty(RenewOwn);
            return true;
        case KwComment:
            light->SetComment(value);
            return true;
        case KwEnumeration:
            light->SetEnumeration(value);
            return true;
        case KwNoClue:
            if (number == 1) light->SetClue(std::nullopt, false);
            return true;
        // A text nested too deeply to read whole is kept as it is, and named as a part not read.
        case KwClue:
            light->SetClue(value, true);
            return !RtfNestsTooDeep(value);
        case KwNoExplanation:
            if (number == 1) light->SetExplanation(std::nullopt, false);
            return true;
        case KwExplanation:
            light->SetExplanation(value, true);
            return !RtfNestsTooDeep(value);
        case KwGimmick: {
            const bool known = number >= 0 && number < kGimmickTypes;
            // As with the grid's own gimmick, an unknown type is replaced and reported, but here
            // the light still gets a setting of its own.
            light->SetGimmick(known ? number : kGimmickNone, Light::SettingChange::Load);
            return known;
        }
        case KwGimmickLetters:
        case KwGimmickLetters1:
            light->SetGimmickLetters(id - KwGimmickLetters, value, Light::SettingChange::Load);
            return true;
        case KwDictionary:
            light->SetDictionary(value, Light::SettingChange::Load);
            return true;
        case KwPattern:
            light->SetPattern(value);
            return true;
        case KwFillAnswer:
            light->SetFillField(index, Light::FillField::Answer, value);
            return true;
        case KwFillAnnotation:
            light->SetFillField(index, Light::FillField::Annotation, value);
            return true;
        case KwFillText:
            light->SetFillField(index, Light::FillField::Text, value);
            return true;
        case KwFillDictionary:
            light->SetFillDictionary(index, number);
            return true;
        default:
            return view_ != nullptr && view_->ReadLightProfileLine(line, light);
    }
}

bool Grid::ReadCellKey(const std::string& line, int id, const std::string& value, Cell* cell) {
    const int number = ParseLeadingInt(value);
    if (id >= KwNorthDashes && id <= KwWestWeight) {
        const bool dashes = id <= KwWestDashes;
        // Relies on eight ids in a row, four for dashes and then four for weights, each from North
        // to West. The seventh has offset 6: it is past the dashes, and 6 % 4 = 2 makes it South.
        const int side = (id - KwNorthDashes) % 4;
        // Dashes run from 1 to 8 and weights from 1 to 3, the latter stored negative. A number out
        // of range clears the edge, so NorthDashes=9 stores 0, and the line still counts as read.
        const int mark =
            dashes ? (number >= 1 && number <= 8 ? number : 0) : (number >= 1 && number <= 3 ? -number : 0);
        SetEdgeValue(*cell, side, mark);
        return true;
    }
    switch (id) {
        case KwBlockHole:
            // Reduces the number to its remainder: 3 gives 1 and 2 gives 0. A negative odd number
            // gives -1, the value the writer leaves out.
            cell->SetBlockHole(number % 2);
            return true;
        case KwNumber:
        case KwNumber2:
        case KwNumber3:
        case KwNumber4:
            cell->SetNumberText(id - KwNumber, value);
            return true;
        case KwMarkerType:
            cell->SetMarker(1);
            return true;
        case KwText:
            cell->SetText(value, RenewNothing);
            return true;
        case KwTextBlank:
            cell->SetTextBlank(number != 0);
            return true;
        case KwPattern:
            cell->SetPattern(value);
            return true;
        default:
            return view_ != nullptr && view_->ReadCellProfileLine(line, cell);
    }
}
