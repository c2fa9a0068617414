/*
 * Holds the document's state and keeps its parts in step: rows of cells, the owned lights that lie
 * over them, and the settings, dictionaries and unch model that lights fall back on. AllocateCells
 * clears everything before it builds new rows, so the old lights are gone before the cells change.
 * Several setters end in Refresh, LightsChanged or NotifyStateChanged; the calls to the view made
 * here wait on Notifying(), which needs a view that is both set and active. The view and the
 * exporter are raw pointers, and their destructors take them out of the grid again.
 */
#include "document/Grid.h"

#include <algorithm>
#include <cstdio>

#include "dictionary/KillList.h"
#include "document/GridView.h"
#include "document/LightAlphabet.h"
#include "persist/Persist.h"

// The document's core: making and clearing it, the cells and the lights it owns, the
// ranged settings, the dictionaries and checking model every light falls back on, and its ties to
// the view and output. What one kind of edit or one file format needs has a Grid*.cpp of its own.

namespace {
// Both ends are allowed values; the constructor passes maximum + 1 on as the limit.
struct SettingRange {
    int minimum;
    int maximum;
};
// The order must be that of GridSetting, since the index alone ties a range to its setting: the
// eighth entry, {1, 10}, is index 7, MaximumSolutions.
constexpr std::array<SettingRange, GridSettingCount> kSettingRanges{{
    {-40, 40},
    {-40, 40},
    {0, 1},
    {0, 1},
    {0, 1},
    {0, 1},
    {0, 2},
    {1, 10},
    {0, 1},
    {0, 2},
    {0, 1},
    {0, 9},
    {0, 1},
    {0, 1},
    {0, 8},
    {0, 4},
}};

// These names fill the first slots of macros_, in this order, and Clear depends on that: it cuts
// the list back to BuiltInMacroCount and empties the values, which drops the user's macros and
// keeps the built-in names.
constexpr std::array<const char*, Grid::BuiltInMacroCount> kBuiltInMacros{
    "_puzzle", "_publication", "_solution", "Enumeration Schema", "Clue Schema", "Answer Schema", "Explanation Schema",
};

// Enumeration texts stop growing this far below the longest text they are built for.
constexpr std::size_t kEnumerationRoom = 960;
// Indexed by the number of words less 2, so it serves 2 to 9 words; FormatEnumeration writes
// "many" from 10 on.
const char* const kCountWords[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

Grid::Grid() {
    settings_.reserve(GridSettingCount);
    for (const SettingRange& range : kSettingRanges) settings_.emplace_back(0, range.minimum, range.maximum + 1, 1);
    for (const char* name : kBuiltInMacros) macros_.push_back({name, ""});
}

Grid::~Grid() {
    view_ = nullptr;  // a view being torn down must hear nothing more
    DestroyAllLights();
}

// The lights go before the rows because they hold pointers to cells. Settings only lose their
// overridden mark here, and the file path, the modified flag and the undo steps are not reset.
// QuarantineDays is a static of the dictionary list, so resetting it reaches beyond this document.
void Grid::Clear() {
    fill_ = 0;
    fills_ = 1;
    DestroyAllLights();
    rows_.clear();
    width_ = height_ = 0;  // no size without cells, so nobody reads cells that are gone
    for (GridDimension& setting : settings_) setting.SetOverridden(false);
    macros_.resize(BuiltInMacroCount);
    for (Macro& macro : macros_) macro.value.clear();
    acrossDictionarySpec_.reset();
    downDictionarySpec_.reset();
    acrossDictionaries_.reset();
    downDictionaries_.reset();
    SetClueDatabases("");
    unchModelStated_ = false;
    description_.reset();
    KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
    acrossPattern_.reset();
    downPattern_.reset();
    separateDownGimmick_ = false;
    acrossGimmick_ = DirectionGimmick{};
    downGimmick_ = DirectionGimmick{};
    unchMinimum_.clear();
    unchMaximum_.clear();
    unchMaximumRun_ = 99;
    if (killList_) killList_->Reset();
    if (Notifying()) view_->ResetProfile();
}

// Each row is made at its full width and never grows, and moving the vectors out keeps their
// storage, so cell addresses stay valid once the rows are in the grid. Place takes the row before
// the column.
Grid::Rows Grid::MakeRows(int width, int height) {
    Rows rows;
    rows.reserve(height);
    for (int y = 0; y < height; ++y) {
        rows.emplace_back(width);
        for (int x = 0; x < width; ++x) rows.back()[x].Place(this, y, x);
    }
    return rows;
}

// Sizes outside 0 to MaxSize are clamped, not refused: 150 by -3 becomes 100 by 0, a grid in which
// Inside is false everywhere.
void Grid::AllocateCells(int width, int height) {
    Clear();
    width_ = std::clamp(width, 0, MaxSize);
    height_ = std::clamp(height, 0, MaxSize);
    rows_ = MakeRows(width_, height_);
}

// The view is told last, when both the numbers and the cell texts are up to date.
void Grid::Refresh() {
    Renumber();
    UpdateCellText();
    if (Notifying()) view_->GridChanged();
}

// Null means every light. A pointer that this grid does not own is ignored without being
// dereferenced, and the view hears of a light while it still exists.
void Grid::DestroyLight(Light* light) {
    if (light == nullptr) {
        DestroyAllLights();
        return;
    }
    const auto found =
        std::find_if(lights_.begin(), lights_.end(), [&](const auto& owned) { return owned.get() == light; });
    if (found == lights_.end()) return;
    if (Notifying()) view_->LightRemoved(light);
    lights_.erase(found);
}

// Until the final clear the list keeps its length, with null in the slots already emptied, so a
// LightRemoved handler that walks Lights() can meet null pointers.
void Grid::DestroyAllLights() {
    for (auto& light : lights_) {
        if (Notifying()) view_->LightRemoved(light.get());
        light.reset();
    }
    lights_.clear();
}

// The row is the outer index, hence rows_[y][x]; a position outside the grid gives null.
Cell* Grid::CellAt(int x, int y) { return Inside(x, y) ? &rows_[y][x] : nullptr; }

const Cell* Grid::CellAt(int x, int y) const { return Inside(x, y) ? &rows_[y][x] : nullptr; }

// The at() lookup throws std::out_of_range for a bad index, whereas Setting() indexes unchecked.
void Grid::SetSettingDefault(int index, int value) { settings_.at(index).SetDefault(value); }

int Grid::SettingBounds(int index, int* minimum, int* limit) const {
    const GridDimension& setting = settings_.at(index);
    *minimum = setting.GetMinimum();
    *limit = setting.GetLimit();
    return *limit;
}

void Grid::CommitSetting(int index) { settings_.at(index).CommitOverride(); }

void Grid::CommitCheckingSettings() {
    Setting(GridSetting::SymmetryType).CommitOverride();
    Setting(GridSetting::DirectionUnnormalised).CommitOverride();
}

void Grid::CommitNumberingSettings() {
    Setting(GridSetting::NumbersOff).CommitOverride();
    Setting(GridSetting::NumbersTopLeft).CommitOverride();
}

// Works by the order of the enum: indexes 0 to 7 without StartManual. A setting inserted before
// MaximumSolutions would be committed here too.
void Grid::CommitFillingSettings() {
    for (int index = 0; index <= static_cast<int>(GridSetting::MaximumSolutions); ++index)
        if (index != static_cast<int>(GridSetting::StartManual)) CommitSetting(index);
}

// A position at or past the end gives an empty text, which also keeps substr from throwing. Any
// negative length means up to the end, and one that is too long is cut at the end.
std::string RestoreBraces(const std::string& text, std::size_t position, std::ptrdiff_t length) {
    if (position >= text.size()) return "";
    std::string part = length < 0 ? text.substr(position) : text.substr(position, static_cast<std::size_t>(length));
    for (char& c : part) {
        if (c == '\x1e') c = '{';
        if (c == '\x1f') c = '}';
    }
    return part;
}

namespace {

// A list of parts, in ascending byte order, naming at most the first `most` and counting the rest.
std::string PartsText(const std::set<std::string>& parts, std::size_t most) {
    std::string text;
    std::size_t named = 0;
    for (const std::string& part : parts) {
        if (named == most) break;
        text += (named++ == 0 ? "" : "\n") + part;
    }
    // With 35 parts and a limit of 30, the text ends in "... and 5 more".
    if (parts.size() > named) text += "\n... and " + std::to_string(parts.size() - named) + " more";
    return text;
}

// The cut comes before the text enters a set, so two long parts that share their first
// kLongestPartName bytes, in the same section if one is given, are listed and counted as one.
std::string PartName(const std::string& text) {
    return text.size() > Grid::kLongestPartName ? text.substr(0, Grid::kLongestPartName) + "..." : text;
}

}  // namespace

void Grid::AddUnrecognisedPart(const std::string& section, const std::string& text) {
    const std::string name = PartName(text);
    ignoredParts_.insert(section.empty() ? name : name + " in " + section);
}

// Replaces both lists, so this text becomes the whole report; unlike added parts it is not
// shortened.
void Grid::SetUnrecognisedPart(const std::string& text) {
    ignoredParts_.clear();
    replacedParts_.clear();
    ignoredParts_.insert(text);
}

std::string Grid::UnrecognisedPartsText() const {
    // The limit is halved as soon as the other list holds anything, even a single part: 15 here
    // and 15 there keep the total within 30.
    return PartsText(ignoredParts_, replacedParts_.empty() ? kNamedParts : kNamedParts / 2);
}

void Grid::AddReplacedPart(const std::string& where) { replacedParts_.insert(PartName(where)); }

std::string Grid::ReplacedPartsText() const {
    return PartsText(replacedParts_, ignoredParts_.empty() ? kNamedParts : kNamedParts / 2);
}

void Grid::SetFilePath(const MaybeText& path, bool readOnly) {
    const MaybeText given = (path && !path->empty()) ? path : std::nullopt;
    // A stamp belongs to one path. After a change of path it is zero, and FileChangedOnDisk
    // answers false until a new stamp is taken.
    if (given != filePath_) fileStamp_ = {};
    filePath_ = given;
    readOnly_ = readOnly;
    NotifyStateChanged();
}

// A file gone since holds nothing that writing would lose.
bool Grid::FileChangedOnDisk() const {
    FileStamp now;
    return filePath_ && !fileStamp_.IsZero() && ReadFileStamp(*filePath_, now) && now != fileStamp_;
}

void Grid::NoteFileWritten() {
    // Zeroed first, so that a document without a path keeps no stamp of an earlier file.
    fileStamp_ = {};
    if (filePath_) ReadFileStamp(*filePath_, fileStamp_);
}

void Grid::NotifyStateChanged() {
    if (Notifying()) view_->UpdateCaption();
}

namespace {
// Builds the list before the old one goes, so that dictionaries named in both stay loaded.
bool ReplaceDictionaries(MaybeText& specField, KZDictionaryList::Handle& list, const MaybeText& spec) {
    specField = spec;
    KZDictionaryList::Handle fresh = spec ? KZDictionaryList::Create(*spec) : nullptr;
    list = std::move(fresh);
    // Having no list counts as valid, so taking a dictionary setting away succeeds. A list that
    // fails the test is still installed, along with its text.
    return !list || list->FirstInvalid() == nullptr;
}
}  // namespace

bool Grid::SetDictionary(const MaybeText& spec, bool notify) {
    const bool valid = ReplaceDictionaries(acrossDictionarySpec_, acrossDictionaries_, spec);
    LightsChanged(notify);
    return valid;
}

bool Grid::SetDownDictionary(const MaybeText& spec, bool notify) {
    const bool valid = ReplaceDictionaries(downDictionarySpec_, downDictionaries_, spec);
    LightsChanged(notify);
    return valid;
}

// Down lights use the across value until a down one is set. DictionaryList makes the same choice
// for the built list, and ReplaceDictionaries sets text and list together.
const MaybeText& Grid::DictionarySpec(bool across) const {
    return !across && downDictionarySpec_ ? downDictionarySpec_ : acrossDictionarySpec_;
}

KZDictionaryList* Grid::DictionaryList(bool across) const {
    return !across && downDictionaries_ ? downDictionaries_.get() : acrossDictionaries_.get();
}

// Stops at the first trouble, in the order across, down, lights. After a result of 1 the down list
// and the lights have not been looked at, and *light is set only with a result of 4.
int Grid::CheckDictionaries(const MaybeText& fallback, std::string* name, Light** light) {
    if (const std::string* bad = acrossDictionaries_ ? acrossDictionaries_->FirstInvalid() : nullptr) {
        *name = *bad;
        // The fallback is tried out in a temporary list, so one that cannot be read leaves the
        // present setting alone.
        if (!fallback || KZDictionaryList::Create(*fallback)->FirstInvalid() != nullptr) return 2;
        SetDictionary(fallback, true);
        return 1;
    }
    if (const std::string* bad = downDictionaries_ ? downDictionaries_->FirstInvalid() : nullptr) {
        *name = *bad;
        return 3;
    }
    for (Light* candidate : Lights())
        if (const std::string* bad = candidate->FirstInvalidDictionary()) {
            *name = *bad;
            *light = candidate;
            return 4;
        }
    return 0;
}

// An empty across pattern is stored as none, but an empty down pattern is kept as it stands and
// stays distinct from having none.
void Grid::SetPattern(const MaybeText& text, bool across) {
    if (across)
        acrossPattern_ = (text && !text->empty()) ? text : std::nullopt;
    else
        downPattern_ = text;
}

// Both arrays must hold count values, entry length - 1 being for lights of that length. A minimum
// wins over a smaller maximum, and the length caps both: the pair 5, 1 for length 3 gives c = 5
// and b = 3, stored as 3 and 3.
void Grid::SetUnchModel(int count, int maximumRun, const int* minima, const int* maxima) {
    unchMinimum_.assign(std::max(count, 0), 0);
    unchMaximum_.assign(std::max(count, 0), 0);
    unchMaximumRun_ = maximumRun;
    for (int length = count; length >= 1; --length) {
        const int c = std::max(minima[length - 1], 0);
        const int b = std::min(std::max(maxima[length - 1], c), length);
        unchMinimum_[length - 1] = std::min(b, c);
        unchMaximum_[length - 1] = b;
    }
    // Trailing lengths without restriction are dropped only once clamped, so that the text written
    // reads back to itself.
    while (!unchMinimum_.empty() && unchMinimum_.back() == 0 &&
           unchMaximum_.back() == static_cast<int>(unchMaximum_.size())) {
        // Dropping such a length changes no answer, since UnchLimits gives 0 to length for lengths
        // past the table. With 0/1, 1/1, 0/3 only length 3 goes; length 2 stops the loop, and
        // length 1 stays because the index depends on it.
        unchMinimum_.pop_back();
        unchMaximum_.pop_back();
    }
    Refresh();
}

void Grid::SetUnchModelText(const std::string& text) {
    const IntPairList model = ParseIntPairList(text);
    std::vector<int> minima;
    std::vector<int> maxima;
    for (const auto& [minimum, maximum] : model.pairs) {
        minima.push_back(minimum);
        maxima.push_back(maximum);
    }
    // An empty model passes a count of 0, so the arrays, whose data() may then be null, are not
    // read.
    SetUnchModel(static_cast<int>(minima.size()), model.first, minima.data(), maxima.data());
}

void Grid::UnchLimits(int length, int* maximumRun, int* minimum, int* maximum) const {
    *maximumRun = unchMaximumRun_;
    *minimum = 0;
    *maximum = length;
    if (length >= 1 && length <= UnchLengths()) {
        *minimum = unchMinimum_[length - 1];
        *maximum = unchMaximum_[length - 1];
    }
}

// For "ICE CREAM" in 9 cells, with every letter known, styles 0 and 1 give "3,5", 2 gives "8, 2
// words", 3 "8, two words", 4 "8", 5 "9, 2 words", 6 "9, two words", 7 "9" and 8 nothing. Style 0
// also keeps hyphens: "WELL-TO-DO" gives "4-2-2".
std::string Grid::FormatEnumeration(const MaybeText& answer, const KZDictionaryList* dictionaries,
                                    int cellCount) const {
    // While the first dictionary cannot be read, every character but blanks and hyphens counts
    // as a letter.
    const int style = SettingValue(GridSetting::EnumerationStyle);
    const bool known = light_alphabet::FirstValid(dictionaries);
    std::string text;
    int words = 1;
    int letters = 0;
    bool wordEnded = false;
    for (char c : answer.value_or("")) {
        if (text.size() > kEnumerationRoom) break;
        if (c == '-' && style == 0) {
            if (letters > 0) text += std::to_string(letters);
            letters = 0;
            text += '-';
        } else if (c == ' ') {
            wordEnded = true;
        } else if (!known || light_alphabet::HasSymbolCode(*dictionaries, c)) {
            // A word is counted at the first letter after a blank, not at the blank, so leading,
            // trailing and doubled blanks add none.
            if (wordEnded && letters > 0) {
                ++words;
                if (style <= 1) {
                    text += std::to_string(letters) + ',';
                    letters = 0;
                }
            }
            wordEnded = false;
            ++letters;
        }
    }
    // These styles give the light's cells in place of the letters, so even a missing answer yields
    // a number.
    if (style >= 5 && style <= 7) letters = cellCount;
    if ((letters <= 0 && words < 2) || style > 7) return "";
    if (letters > 0) text += std::to_string(letters);
    if (words > 1 && (style == 2 || style == 5)) text += ", " + std::to_string(words) + " words";
    if (words > 1 && (style == 3 || style == 6))
        text += std::string(", ") + (words >= 10 ? "many" : kCountWords[words - 2]) + " words";
    return text;
}

bool Grid::Output(const GridOutputRequest& request) { return output_ != nullptr && output_->Output(request); }

// The list is a copy, so lights may be added or removed while a caller walks it, but a pointer to
// a destroyed light in it dangles.
std::vector<Light*> Grid::Lights() const {
    std::vector<Light*> lights;
    lights.reserve(lights_.size());
    for (const auto& light : lights_) lights.push_back(light.get());
    return lights;
}

// All four pointers must be given. Lights with a status other than 2 or 4 show up only in the
// across and down counts.
int Grid::CountLights(int* complete, int* unknown, int* across, int* down) const {
    *complete = *unknown = *across = *down = 0;
    for (const auto& light : lights_) {
        const int status = light->Status();
        if (status == 2) ++*complete;
        if (status == 4) ++*unknown;
        ++*(light->IsAcross() ? across : down);
    }
    return *across + *down;
}

void Grid::SetFillCounters(int fill, int fills) {
    // Clamped first because the shown fill is bounded by it; at least one fill keeps the next
    // upper bound from dropping below 0.
    fills_ = std::clamp(fills, 1, Light::FillSlots);
    fill_ = std::clamp(fill, 0, fills_ - 1);
}

void Grid::NotifyGeometryChanged() {
    if (Notifying()) view_->GeometryChanged();
}

// Only the view still registered detaches itself, so an old view destroyed after its replacement
// leaves the new one connected. The grid must still exist at this point unless grid_ is null.
GridView::~GridView() {
    if (grid_ && grid_->View() == this) {
        grid_->SetView(nullptr);
        grid_->SetViewActive(false);
    }
}

// The newest exporter takes the place of an earlier one, and the destructor's check keeps that
// earlier one from unregistering it.
GridOutput::GridOutput(Grid* grid) : grid_(grid) {
    if (grid_) grid_->SetOutput(this);
}

GridOutput::~GridOutput() {
    if (grid_ && grid_->RegisteredOutput() == this) grid_->SetOutput(nullptr);
}

bool Grid::SearchClueDatabases(const std::string& answerPattern, std::vector<KZDatabaseList::ClueRow>& rows,
                               std::string& error, int* failed) {
    return clueDatabases_.Search(answerPattern, "", rows, error, failed);
}

std::string Grid::ClueDatabaseName(int index) const {
    return index >= 0 && index < clueDatabases_.Count() ? clueDatabases_.GetTitle(index) : std::string();
}

std::string Grid::ClueDatabasePath(int index) const {
    return index >= 0 && index < clueDatabases_.Count() ? clueDatabases_.GetPath(index) : std::string();
}

KZDatabaseList::CrosswordRow Grid::ClueDatabaseCrosswordRow(int index, int crosswordId) const {
    if (index < 0 || index >= clueDatabases_.Count()) return {};
    // Looked up, not added: a crossword never met stays out of the cache.
    const auto& crosswords = clueDatabases_.GetDatabase(index).crosswords;
    const auto found = crosswords.find(crosswordId);
    // An entry holding a null pointer answers like a missing one, with an empty row.
    return found != crosswords.end() && found->second ? *found->second : KZDatabaseList::CrosswordRow{};
}
