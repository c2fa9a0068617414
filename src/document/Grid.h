#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "clues/KZDatabaseList.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Cell.h"
#include "document/Extent.h"
#include "document/GridOutput.h"
#include "document/GridView.h"
#include "document/Light.h"
#include "document/MaybeText.h"
#include "document/NativeFormat.h"
#include "persist/SettingValues.h"

class GridView;
class KillList;
struct NewCrosswordContext;
class RTFMergeContext;

// The sixteen ranged document settings; the index is also the setting's keyword id.
enum class GridSetting : int {
    NormalCommonality,
    UnchCommonality,
    StartManual,
    FirstWordRandom,
    DuplicatesAllowed,
    ResultDialog,
    BellMode,
    MaximumSolutions,
    BlockHole,
    NumbersOff,
    CheckingType,
    SymmetryType,
    DirectionUnnormalised,
    NumbersTopLeft,
    EnumerationStyle,
    AnswerStyle,
};
constexpr int GridSettingCount = 16;

// The crossword document: cells, lights, settings, macros and what the editor works on.
// Cells live in rows that are built once per size and never grow, so a light's cell
// pointers stay valid until a transpose or resize lays every light over the new rows;
// lights are owned one by one, so the pointers that cells hold survive every list change.
class FormattedTextDocument;

class Grid {
public:
    struct Macro {
        std::string name;
        std::string value;
    };
    static constexpr int BuiltInMacroCount = 7;

    // The selection saved with an undo step; kinds are 0 across light, 1 down light, 2 cell.
    struct SelectionState {
        int viewMode = 4;
        int fillShown = 0;
        int typingPosition = 0;
        int layoutSelectionStart = 0;
        int layoutSelectionEnd = 0;
        std::vector<int> columns;
        std::vector<int> rows;
        std::vector<int> kinds;
    };

    // A resize edit: count > 0 inserts before position, count < 0 deletes from it.
    struct ResizeEdit {
        int position = 0;
        int count = 0;
        bool operator==(const ResizeEdit&) const = default;
    };

    // One undo step: the document as it was before an edit, as native text, with the
    // selection when it was taken and the latest selection recorded for it.
    class SavedState {
    public:
        SavedState(std::string description, std::string snapshot, const SelectionState& selection);
        ~SavedState();
        SavedState(const SavedState&) = delete;
        SavedState& operator=(const SavedState&) = delete;
        void Set(const std::string& description, const SelectionState& selection);
        void SetSelection(const SelectionState& selection) { selectionAfter_ = selection; }
        void SetFillShown(int fill) { selectionAfter_.fillShown = fill; }
        std::size_t Size() const { return snapshot_.size(); }
        const std::string& Description() const { return description_; }
        const std::string& Snapshot() const { return snapshot_; }
        const SelectionState& SelectionThen() const { return selectionThen_; }
        const SelectionState& SelectionAfter() const { return selectionAfter_; }
        // The bytes that every step of the process holds in snapshots.
        static std::size_t TotalBytes();

    private:
        std::string description_;
        std::string snapshot_;
        SelectionState selectionThen_;
        SelectionState selectionAfter_;
    };

    // The bits the document readers return: 0x01-0x20 failures, 0x40 and 0x80 warnings.
    enum LoadResult : int {
        OpenFailed = 0x01,
        NotNative = 0x02,
        BadVersion = 0x04,
        BadHeader = 0x08,
        JsonError = 0x10,
        IpuzError = 0x20,
        SkippedParts = 0x40,
        UnrecognisedParts = 0x80,
        // Past the layout template's bits (the eight above, moved up by eight).
        ReplacedText = 0x10000,
        CutShort = 0x20000,  // the file ends in the middle of a line: its end was lost
    };
    // A result holding any of these bits opened nothing; the others only warn.
    static constexpr int LoadFailures = OpenFailed | NotNative | BadVersion | BadHeader | JsonError | IpuzError;
    using enum NativeWriteMode;
    using enum NativeReadMode;
    // Undo snapshots together may hold this many bytes before old steps go.
    static constexpr std::size_t UndoByteLimit = 0x200000;

    static constexpr int MaxSize = 100;

    Grid();
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Lifecycle.
    void Clear();
    void AllocateCells(int width, int height);
    void Refresh();
    void Recalculate() { Refresh(); }
    void Update() { Refresh(); }
    void UpdateCells() { Refresh(); }
    void DestroyLight(Light* light);
    void DestroyAllLights();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && !rows_.empty(); }
    Cell* CellAt(int x, int y);
    const Cell* CellAt(int x, int y) const;

    // Settings.
    GridDimension& Setting(GridSetting setting) { return settings_[static_cast<int>(setting)]; }
    const GridDimension& Setting(GridSetting setting) const { return settings_[static_cast<int>(setting)]; }
    int SettingValue(GridSetting setting) const { return Setting(setting).Get(); }
    void SetSettingDefault(int index, int value);
    int SettingBounds(int index, int* minimum, int* limit) const;
    void CommitSetting(int index);
    void CommitCheckingSettings();
    void CommitNumberingSettings();
    void CommitFillingSettings();
    bool BarsSuppressed() const { return SettingValue(GridSetting::CheckingType) == 1; }
    bool ReversedLightsSuppressed() const { return SettingValue(GridSetting::DirectionUnnormalised) == 0; }

    // Texts, paths and held objects.
    const std::vector<Macro>& Macros() const { return macros_; }
    void AddMacro(const std::string& name);
    void SetMacro(const std::string& name, const std::string& value, bool append = false);
    void RemoveMacro(const std::string& name);
    bool TestMacroName(const std::string& name, bool userOnly) const;
    std::string MacroName(std::size_t index) const;
    std::string MacroNames(std::size_t first) const;
    // The value for output in the mode (unchanged, plain, HTML or an RTF group); with restore,
    // the field markers {Grid}, {Lbrace} and {Rbrace} become their characters again.
    std::string MacroText(const std::string& name, bool restore, OutputMode mode, int adopt = 0,
                          RTFMergeContext* context = nullptr) const;
    // A field's token as the mode writes it.
    static std::string FieldMarker(const std::string& name, OutputMode mode);
    // The grid picture's character in layout texts.
    static constexpr char kGridCharacter = '\x07';
    // The layout of a kind (0 puzzle, 1 publication, 2 solution) from its macro: with expand,
    // user fields and the first {Across} and {Down} lists are put in place. Plain text for mode
    // 1; otherwise the RTF text, poured into the document when one is given; with records, where
    // every piece came from (document positions when there is a document).
    std::string ExpandDocumentMacro(int kind, bool expand, OutputMode mode, FormattedTextDocument* document,
                                    InstanceList* records);
    // Replaces the first {Across} and {Down} markers by the lines of their lights, made from the
    // kind's schema, in the reading order of the number cells.
    void ExpandClueLists(std::string& text, int kind, OutputMode mode, int adopt, RTFMergeContext* context,
                         FormattedTextDocument* document, InstanceList* records);
    // An RTF text with its {Across} and {Down} tokens replaced by their clue lists, in the text's
    // own fonts and colours: a list that becomes ordinary layout text.
    std::string ClueListsInRtf(const std::string& rtf, int kind);
    // The lights of a direction in the reading order of their number cells.
    std::vector<Light*> ListOrder(bool across) const;
    const MaybeText& Description() const { return description_; }
    void SetDescription(const MaybeText& text) { description_ = text; }
    const MaybeText& FilePath() const { return filePath_; }
    bool IsReadOnly() const { return readOnly_; }
    void SetFilePath(const MaybeText& path, bool readOnly);
    // Whether the document's file was written since this document read or last wrote it (by
    // another run of the program, say), so that writing it now would lose what was written then.
    bool FileChangedOnDisk() const;
    // The document's file as it now stands is the one this document wrote.
    void NoteFileWritten();
    void NotifyStateChanged();
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // The across list, and the down list that down lights use instead when there is one; each
    // returns false when its new list holds a dictionary that cannot be read.
    bool SetDictionary(const MaybeText& spec, bool notify);
    bool SetDownDictionary(const MaybeText& spec, bool notify);
    const MaybeText& DictionarySpec(bool across) const;
    KZDictionaryList* DictionaryList(bool across) const;
    // 0 fine; 1 the across list was replaced by the fallback; 2 the across list cannot be read
    // (nor the fallback, or none was given); 3 the down list cannot be read; 4 a light's own list
    // cannot be read (that light goes to *light). Without a fallback nothing changes: a crossword
    // whose list is missing keeps its setting and its stored fills.
    int CheckDictionaries(const MaybeText& fallback, std::string* name, Light** light);
    const MaybeText& DownDictionaryText() const { return downDictionarySpec_; }
    void SetPattern(const MaybeText& text, bool across);
    const MaybeText& Pattern(bool across) const { return across ? acrossPattern_ : downPattern_; }
    std::string RestrictionText(bool across, const MaybeText& lightPattern, const std::string& cellPattern,
                                bool* ignoreUnusedPunctuation) const;
    void SetGimmick(int type, bool notify, bool across);
    void SetGimmickLetters(int index, const MaybeText& text, bool notify, bool across);
    void SetGimmickUndistributed(bool undistributed, bool notify, bool across);
    void SetSeparateDownGimmick(bool separate, bool notify);
    int GimmickType(bool across) const;
    const MaybeText& GimmickLetters(int index, bool across) const;
    bool GimmickUndistributed(bool across) const;
    bool HasSeparateDownGimmick() const { return separateDownGimmick_; }
    int LightGimmick(const Light& light, std::string* letters) const;
    KZDatabaseList& ClueDatabases() { return clueDatabases_; }
    // The crossword only ever reads its clue databases: they open read-only, so that a path naming
    // a device or another program's memory is never opened for writing.
    void SetClueDatabases(const std::string& paths) { clueDatabases_.SetDatabases(paths, true); }
    // The clue databases as the Clue Workshop sees them: a search appends the rows of every
    // database in list order, and a failure names the database; an index outside the list gives
    // empty texts and an empty row.
    bool SearchClueDatabases(const std::string& answerPattern, std::vector<KZDatabaseList::ClueRow>& rows,
                             std::string& error, int* failed = nullptr);
    std::string ClueDatabaseName(int index) const;
    std::string ClueDatabasePath(int index) const;
    std::string ClueDatabasePaths() const { return clueDatabases_.GetDatabases(); }
    KZDatabaseList::CrosswordRow ClueDatabaseCrosswordRow(int index, int crosswordId) const;
    void SetUnchModel(int count, int maximumRun, const int* minima, const int* maxima);
    // The model from its text form: the longest run of unches, then a minimum and a maximum per length.
    void SetUnchModelText(const std::string& text);
    void UnchLimits(int length, int* maximumRun, int* minimum, int* maximum) const;
    int UnchMaximumRun() const { return unchMaximumRun_; }
    int UnchLengths() const { return static_cast<int>(unchMinimum_.size()); }
    // The enumeration of an answer under the EnumerationStyle setting; the first dictionary of
    // the list says which characters are letters.
    std::string FormatEnumeration(const MaybeText& answer, const KZDictionaryList* dictionaries, int cellCount) const;

    // The view, the exporter and the kill list; none of them is owned.
    void SetView(GridView* view) { view_ = view; }
    GridView* View() const { return view_; }
    void SetViewActive(bool active) { viewActive_ = active; }
    bool ViewActive() const { return viewActive_; }
    void SetOutput(GridOutput* output) { output_ = output; }
    GridOutput* RegisteredOutput() const { return output_; }
    void SetKillList(KillList* killList) { killList_ = killList; }
    KillList* GetKillList() const { return killList_; }
    bool Output(const GridOutputRequest& request);

    // Lines of the last load that nobody understood, in ascending byte order. A file someone sent
    // may hold any number of them, of any length: the report names the first kNamedParts, each cut
    // to kLongestPartName characters, and counts the rest, so that its box fits on a screen.
    static constexpr std::size_t kNamedParts = 30;
    static constexpr std::size_t kLongestPartName = 60;
    void AddUnrecognisedPart(const std::string& section, const std::string& text);
    void SetUnrecognisedPart(const std::string& text);
    std::string UnrecognisedPartsText() const;
    // Parts of the last load whose text was kept with characters the document cannot hold
    // replaced, listed as the unrecognised ones are; both lists together name at most kNamedParts.
    void AddReplacedPart(const std::string& where);
    std::string ReplacedPartsText() const;

    // Native text format.
    void WriteNative(std::ostream& out, NativeWriteMode mode);
    void WriteGridKeys(std::ostream& out, NativeWriteMode mode);
    void WriteLightKeys(std::ostream& out, Light* light);
    void WriteCellKeys(std::ostream& out, const Cell* cell, bool neighbours);
    // With a stream: the header, then the whole body; without: an empty grid of the size
    // with the lights of the start pattern.
    int ReadNative(std::istream* in, int width, int height, int startPattern);
    int ReadNativeBody(std::istream& in, NativeReadMode mode);
    // One key line of a light or cell section, matched by MatchKeyword: pasted properties too.
    bool ReadLightKey(const std::string& line, int id, const std::string& value, int index, Light* light);
    bool ReadCellKey(const std::string& line, int id, const std::string& value, Cell* cell);

    // ipuz exchange. Reading answers LoadResult bits (0, 0x10 or 0x20 alone, or the warnings 0x80
    // and 0x10000 alone or together) and leaves the grid untouched on a failure; writing appends
    // the grid's ipuz text, asking the view for text colours.
    int ReadIpuz(std::istream& in);
    void WriteIpuz(const GridView& view, std::string& out);

    // Opening: a file (or a new grid of the puzzle type's size when the path is empty), then the
    // puzzle type's layout macros when any is missing, then its defaults for what the document
    // lacks (everything with reset). Answers LoadResult bits, the layout's shifted left by 8.
    // Reading that runs out of memory puts the document back as it was and lets std::bad_alloc
    // go on to the command.
    int Open(const std::string& path, bool readOnly, const NewCrosswordContext& context, bool reset);
    // A value opening takes from the puzzle type: the document key that states it, whether this
    // document has it of its own (its file stated it, the default value included, unless the line
    // holds the key's not-set form), and the taking. A document keeps what it stated, so only one
    // that says nothing (an ipuz file, a new grid) takes the type's value.
    struct TypeDefault {
        NativeKeyword key;
        bool (*stated)(const Grid& grid);
        void (*take)(Grid& grid, const NewCrosswordContext& context);
    };
    static std::span<const TypeDefault> TypeDefaults();
    // Empties the built-in macros and reads a template's macros; LoadResult bits shifted left by 8.
    int LoadLayout(const std::string& path, bool clearIgnored);

    // Undo and redo.
    void SaveState(const std::string& description, const SelectionState& selection);
    void Checkpoint(const SelectionState& selection, const char* description);
    void Undo(SelectionState& selection);
    void Redo(SelectionState& selection);
    void ClearUndo();
    // 0 nothing, 1 only undo, 2 only redo, 3 both.
    int UndoState() const;
    std::string UndoDescription() const;
    std::string RedoDescription() const;
    std::size_t UndoStepCount() const { return undoSteps_.size(); }

    // Lights.
    std::vector<Light*> Lights() const;
    bool HasNoLights() const { return lights_.empty(); }
    int CountLights(int* complete, int* unknown, int* across, int* down) const;
    int CurrentFill() const { return fill_; }
    int FillCount() const { return fills_; }
    void SetFillCounters(int fill, int fills);

    // Lights from cells, numbering and letters.
    void CreateLightPattern(int startPattern);
    // With keepCrossingLights, as the document reader creates the lights it stores, a blocked
    // grid keeps the one-cell lights a new light crosses.
    Light* CreateLights(const std::vector<Extent>& extents, bool keepCrossingLights = false);
    void RemoveCellsFromLights(Extent run, bool keepCrossingLights = false);
    std::vector<bool> RemoveLights(const std::vector<Extent>& extents);
    bool LightExtentMatches(const Light* light, const Extent& extent) const;
    Light* LightPlacedOver(Extent extent) const;
    std::vector<bool> MoveLights(const std::vector<Extent>& oldExtents, const std::vector<Extent>& newExtents,
                                 bool keepText);
    void JoinLights(const Extent& run);
    void RebuildLightsAround(const std::vector<Extent>& oldExtents, const std::vector<bool>& found,
                             const std::vector<Extent>& newExtents);
    Light* NearestLight(const Extent& extent) const;
    void CountCheckedCells(int* unchecked, int* checked) const;
    void Renumber();
    void UpdateCellText();

    // Symmetry.
    std::vector<Extent> SymmetricExtents(const Extent& extent) const;
    static void NormaliseExtents(std::vector<Extent>& extents);
    bool IsOnSymmetryAxis(const Extent& extent) const;
    // How an added or moved light's extent follows the symmetry: as given; its end put on the
    // symmetric image of its start (the start was dragged), or its start on the image of its end;
    // or grown over all its symmetric images (also where the first two find no image).
    enum class MoveAdjustment { AsGiven, EndMirrorsStart, StartMirrorsEnd, CoverImages };
    Extent AdjustExtentForMove(const Extent& extent, MoveAdjustment adjustment) const;

    // Transpose and resize.
    // A quarter turn of the grid, or its reflection in the leading diagonal.
    enum class Transposition { Rotate, Reflect };
    void Transpose(Transposition transposition, SelectionState& selection);
    void ResizeEdges(int columnCount, int columnPosition, int rowCount, int rowPosition,
                     std::vector<ResizeEdit>& columnEdits, std::vector<ResizeEdit>& rowEdits) const;
    static void SortAndMergeEdits(std::vector<ResizeEdit>& edits);
    static void MapResizedPosition(const std::vector<ResizeEdit>& columnEdits, const std::vector<ResizeEdit>& rowEdits,
                                   int x, int y, int* newX, int* newY);
    void RejoinAfterResize(const std::vector<ResizeEdit>& columnEdits, const std::vector<ResizeEdit>& rowEdits);
    bool Resize(int columnCount, int columnPosition, int rowCount, int rowPosition);
    // The size Resize would give, symmetric edits included; false when Resize would refuse it.
    bool ResizedSize(int columnCount, int columnPosition, int rowCount, int rowPosition, int* width, int* height) const;

    // Light and block editing.
    Light* AddLight(const Extent& extent);
    Light* MoveLight(Light* light, const Extent& newExtent, MoveAdjustment adjustment);
    Light* ReverseLight(Light* light);
    Light* DeleteLight(Light* light);
    Light* BlockLight(Light* light);
    void BlockCell(int x, int y, bool makeLight);
    void Restart(int startPattern);
    // Whether a starting pattern makes row (column) n, counted from 1, one light across (down).
    static bool PatternRowChosen(int startPattern, int row);
    static bool PatternColumnChosen(int startPattern, int column);
    void ClearLight(Light* light);
    void ClearAllLights();
    void RemoveLightFill(Light* light);
    void CommitLightFill(Light* light);
    // Every light showing a complete fill takes it as its own; the others keep their stored fills.
    void CommitFill();
    void LightsChanged(bool notify);
    void RemoveFills();

    // Automatic filling. Fill: one run of the filler, 0 no fill, 2 stopped or a solution stored,
    // 3 completed by stepping. RepeatFill runs it up to MaximumSolutions times and keeps only the
    // complete fills, dropping the words of one the user stopped half way; ExplainFailedFill
    // is the fill command's entry (0 no fill, 1 filled, 2 stopped).
    int Fill(Light** failedLight, const std::vector<Light*>& lights, int fromLight, KillList* killList,
             KillList* wordsInUse, int* startManual);
    int RepeatFill(KillList* wordsInUse, Light** failedLight, const std::vector<Light*>& lights, int fromLight);
    int ExplainFailedFill(Light** failedLight, std::string& explanation, std::vector<Light*>& lights, int fromLight);
    // Dictionary words the last fill left out because a light's pattern reached the matching
    // step budget on them: a failed fill is not the whole truth while this is above 0.
    long FillWordsGivenUp() const { return fillWordsGivenUp_; }
    // Gives every light complete with the shown fill's letters another word that keeps its
    // crossings: 1 when each got one, 0 when some did not, 2 when the user stopped it.
    int RefillUnches();
    // Adds the shown answer of the light, or of every light, to the kill list and its file;
    // lights with an unknown letter are skipped.
    void KillAnswers(Light* light);
    FillStepCode ReportFillProgress(std::int32_t* pollInterval, std::int32_t event, const char* format,
                                    const std::uint32_t* memory);
    FillStepCode RunInteractiveFilling(InteractiveFillingFrame* frame, int slot);
    void SetCurrentFill(int index);
    void SnapshotCellLetters();

    // Edge marks and frame kinds.
    int EdgeValue(const Cell& cell, int side) const;
    void SetEdgeValue(Cell& cell, int side, int value);
    bool IsBarEdge(const Cell& cell, int side) const;
    bool EdgeCanHaveBar(const Cell& cell, int side) const;
    bool BorderHasHeavyEdge(int side) const;
    void CellEdges(int column, int row, int* west, int* north, int* east, int* south) const;
    struct Frame {
        int cell = 0;
        std::array<int, 4> sides{};    // west, north, east, south
        std::array<int, 4> corners{};  // north-west, north-east, south-east, south-west
    };
    Frame CellFrame(int column, int row) const;

private:
    int FillLayoutMacros(const std::string& path, bool fieldsWithoutValues);
    void ExpandUserFields(std::string& text, RTFMergeContext& context, InstanceList* records) const;
    bool ExpandUserField(std::string& text, std::size_t index, RTFMergeContext& context, InstanceList* records) const;
    // The failed-fill explanation's check of each light alone before the run, and its choice of
    // the light most to blame after it. The precheck adds the words its patterns gave up on.
    bool PrecheckLights(KillList* wordsInUse, std::vector<Light*>& lights, int& fromLight, long& wordsGivenUp);
    bool BlameLight(KillList* wordsInUse, Light** failedLight, std::string& explanation,
                    const std::vector<Light*>& lights);
    using Rows = std::vector<std::vector<Cell>>;
    struct BodyReader;
    // Makes the light or cell of a section header current; false for a header that names none.
    bool StartSection(BodyReader& reader, int id, const std::string& value, NativeReadMode mode);
    void RestoreState(bool redo, SelectionState& selection);
    void TrimUndo();
    bool ReadGridKey(const std::string& line, int id, const std::string& value, NativeReadMode mode);
    int OpenReplacing(const std::string& path, bool readOnly, const NewCrosswordContext& context, bool reset);
    void TakeContextDefaults(const NewCrosswordContext& context, bool reset);
    void WriteGimmickKeys(std::ostream& out);
    void WriteKillKeys(std::ostream& out);
    // What cutting a run out of the one light it lies in leaves to do afterwards.
    struct Cut {
        bool hasSecondPiece = false;
        Extent secondPiece;
        std::string secondText;
    };
    Cut CutInsideLight(Light& light, Extent& run);
    void TakeRunOutOfLights(const Extent& run, bool keepCrossingLights);
    void GrowNeighbourLight(Light* grower, Light* l0, Light* far, bool farCellRemains, const Extent& run);
    Frame LightCellFrame(int column, int row) const;
    Frame SolidBlockFrame(const Cell& cell) const;
    Frame HoleFrame(int column, int row) const;
    Rows MakeRows(int width, int height);
    std::vector<Cell*> CellsAlong(const Extent& extent);
    Light* LightOfAxisAt(int x, int y, bool across) const;
    void NotifyGeometryChanged();
    bool Notifying() const { return view_ != nullptr && viewActive_; }

    int height_ = 0;
    int width_ = 0;
    Rows rows_;
    std::vector<GridDimension> settings_;  // indexed by GridSetting
    std::vector<Macro> macros_;
    MaybeText acrossDictionarySpec_;
    MaybeText downDictionarySpec_;
    KZDictionaryList::Handle acrossDictionaries_;
    KZDictionaryList::Handle downDictionaries_;
    MaybeText description_;
    MaybeText acrossPattern_;
    MaybeText downPattern_;
    struct DirectionGimmick {
        int type = 0;
        std::array<MaybeText, 2> letters;
        bool undistributed = false;
    };
    DirectionGimmick acrossGimmick_;
    DirectionGimmick downGimmick_;
    bool separateDownGimmick_ = false;
    std::vector<int> unchMinimum_;
    std::vector<int> unchMaximum_;
    int unchMaximumRun_ = 99;
    // The document's file stated an unch model, "no model" included: it is kept on opening, where
    // a file without the line takes the puzzle type's.
    bool unchModelStated_ = false;
    bool viewActive_ = false;
    GridView* view_ = nullptr;
    KillList* killList_ = nullptr;
    GridOutput* output_ = nullptr;
    std::vector<std::unique_ptr<Light>> lights_;  // creation order: the writer's order
    MaybeText filePath_;
    FileStamp fileStamp_;  // the file as the document last read or wrote it; zero for none
    bool readOnly_ = false;
    int fill_ = 0;
    int fills_ = 1;
    long fillWordsGivenUp_ = 0;
    KZDatabaseList clueDatabases_;
    bool modified_ = false;
    std::set<std::string> ignoredParts_;
    std::set<std::string> replacedParts_;
    std::deque<std::unique_ptr<SavedState>> undoSteps_;  // oldest first; the back is the head
    int redoCursor_ = -1;                                // the step last restored by Undo, -1 when none
};

// The part of a text at position and length (length -1: to the end) with the field
// characters 0x1E and 0x1F turned back into braces.
std::string RestoreBraces(const std::string& text, std::size_t position, std::ptrdiff_t length);
