#pragma once

#include "document/GridView.h"
#include "fill/DeadEnds.h"
#include "fill/Farm.h"
#include "fill/InteractiveFillingFrame.h"

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Cell;
class Gimmick;
class Grid;
class KillList;
class KZDictionaryList;
class Light;
class WordPropagation;

// One run of the automatic filler: working records of the grid's cells, one slot per light to
// fill, the order in which the search gives crossing cells their letters, and the slots'
// candidate words compiled into shared nodes. The letter search and the choice of whole words
// work on what is prepared here.
class FillerLargeMemory {
public:
    struct Slot;
    struct SlotLexicon;

    // The working record of one grid cell. `order`: -1 nothing to fill, -2 one light to fill,
    // -3 two lights to fill cross there; once placed, its position in the search order.
    struct FillCell {
        int last = 0;
        int order = -1;
        Cell* cell = nullptr;
        std::array<Slot*, 2> slot{};
        std::array<Slot*, 2> lookAhead{};
        int chainGroup = 0;
        int linkGroup = 0;
        int crossingCount = 0;
        double wordProduct = 0;
        unsigned char letter = 0;
        std::array<int, 2> knownLetters{-1, -1};
    };

    // A candidate word as the letters at a lexicon's positions (search-alphabet indexes) and its
    // dictionary, with the packed sort key above the dictionary's three bits once sorted.
    struct NormalLexiconSourceEntry {
        const unsigned char* letters = nullptr;
        std::uint64_t value = 0;
    };
    using EntryList = std::vector<NormalLexiconSourceEntry>;

    // The candidate words of slots alike, as letter paths through the levels (the slot's crossing
    // positions in the order the search reaches them), compiled into Farm nodes.
    struct SlotLexicon {
        static constexpr int kMaxLevels = 100;
        static constexpr int kLetterBytes = 51;

        int length = 0;
        Light* light = nullptr;
        std::array<unsigned char, kLetterBytes> letters{};
        std::vector<int> levels;
        int shareCount = 1;
        bool unfillable = false;
        KZDictionaryList* dictionaries = nullptr;
        const std::uint32_t* root = nullptr;
        int paths = 0;  // the letter paths from the root, once compiled
        std::vector<NormalLexiconSourceEntry> owned;
        std::vector<std::unique_ptr<unsigned char[]>> ownedLetters;
        bool hasOwned = false;
        int ownedCursor = -1;
        const NormalLexiconSourceEntry* sharedBegin = nullptr;
        const NormalLexiconSourceEntry* sharedEnd = nullptr;
        const NormalLexiconSourceEntry* sharedCursor = nullptr;
        // When some letters are unchecked and the light is plain: per path, in the nodes' order,
        // the word it spells (length letters), with kNoLetter where its entries differ; so that
        // the exploring search knows which paths stand for one word, which no other light may use.
        std::vector<unsigned char> spelled;
        bool spells = false;

        int LevelCount() const { return static_cast<int>(levels.size()); }
        // A light of one length and no gimmick, whose entries are its words letter for letter.
        bool IsPlain() const;
        int LevelOffset(int length) const;
        void SetSource(EntryList* list);
        void AddEntry(int dictionary, const unsigned char* entryLetters);
        const unsigned char* NextEntry(FillerLargeMemory& filler);
        void Rewind();
    };

    // One answer a dictionary gives for a slot once its crossing letters are known.
    struct DictionaryAnswer {
        int dictionary = 0;
        std::string raw;
        std::string annotation;
        std::string entry;
    };

    // One light being filled.
    struct Slot {
        explicit Slot(Light* slotLight);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        int FirstOrder(int bound) const;
        int LastOrder(int bound) const;
        void MarkComponent(int n);
        SlotLexicon DescribeLexicon() const;
        void AssignLexicon(std::vector<std::unique_ptr<SlotLexicon>>& lexicons);
        int LexiconSharingCost(const std::vector<std::unique_ptr<SlotLexicon>>& lexicons) const;
        Slot& BuildGimmick(int d, const std::string& alphabet);
        bool FindDictionaryAnswers(KillList* wordsInUse, const std::string& alphabet);
        void AddDictionaryAnswer(const KZDictionaryList& list, int d, const char* raw, const char* annotation,
                                 const unsigned char* codes);
        void PreferCommonality(int target);
        void ClearAnswers();
        bool FirstAnswer();
        bool NextAnswer();
        // The slot's stop in stepped filling; an existing frame is kept with its rows' statuses.
        InteractiveFillingFrame* CreateInteractiveFrame(int f, KillList* killList, KillList* wordsInUse,
                                                        bool duplicatesAllowed, Light* nextLight);
        void DropInteractiveFrame() { frame.reset(); }
        void MarkDeadEnd(bool tried);

        bool fullyChecked = true;
        Light* light;
        int rank = INT_MAX;
        std::vector<FillCell*> crossings;
        const std::uint32_t* node = nullptr;
        SlotLexicon* lexicon = nullptr;
        int branches = 0;
        int visited = 0;
        int jumpMark = 0;
        std::uint64_t markEpoch = 0;  // the search's mark clock when jumpMark was last set outright
        std::uint64_t readEpoch = 0;  // the mark clock when the search last read its words unmarked
        int component = -1;
        std::unique_ptr<Gimmick> gimmick;
        std::vector<DictionaryAnswer> answers;
        std::size_t answerCursor = 0;
        std::unique_ptr<InteractiveFillingFrame> frame;
    };

    enum class SearchStep { SearchCell, SearchCellWide };

    // Where the word propagation stands, to return to on backtrack.
    struct PropagationMark {
        std::size_t trail = 0;
        int setBelow = 0;
        bool active = false;
    };
    // What the letter search did, over every run since the figures were last cleared.
    struct SearchFigures {
        std::uint64_t visited;      // search levels entered
        std::uint64_t cut;          // letters, or whole searches, that propagation showed to hold no fill
        std::uint64_t remembered;   // levels answered from the record of states that hold no fill
        std::uint64_t memoryBytes;  // the most memory that record took in one run
        std::uint64_t differing;    // with checkRecords: records whose answer the search did not give
        std::uint64_t explored;     // searches of the live words, fewest first, asked before a descent or later
        std::uint64_t ruledOut;     // of those, the ones that showed no fill below their letter
        std::uint64_t exploreWork;  // the work they did, in units of their budget
        std::uint64_t probeCuts;    // letters on the path explored again, long after they were taken, and cut
        std::uint64_t probeJumps;   // of those, cuts that unwound above the letter, to one the failure rests on
        std::uint64_t repeatCuts;   // letters cut for completing a light with the word of another
    };
    // Tests only: a completion that fails, for a repeated word or for answers it cannot assign,
    // backs the search up one level, to the next letter in order, rather than jumping back to the
    // last cell of a slot the failure rests on; so the fills and their order show what the jump
    // must keep.
    static inline bool jumpFromCompletions = true;
    // Propagation only cuts branches that hold no fill, so the fills and their order are the same
    // either way; it can be turned off to measure what it saves.
    static inline bool propagate = true;
    // Search levels a search enters before propagation starts (0: from the first level on). A level
    // with propagation costs some microseconds against tens of nanoseconds without, so a grid that
    // fills at once pays nothing for it. Each fill's search counts anew, and on the templates with
    // long lights every later fill ran some seconds of plain levels before propagation found it in
    // a fraction of that; after about a million levels, a few hundredths of a second, it starts.
    static inline std::uint64_t visitsBeforePropagation = std::uint64_t{1} << 20;
    // A search that runs long keeps a record of the states it has shown to hold no fill, and
    // answers a state met again from it (the same fills in the same order; it can be turned off to
    // measure what it saves). A level then costs a lookup, which a search that fills at once need
    // not pay, so it starts with propagation; and it takes at most the budget of memory.
    static inline bool remember = true;
    static inline std::uint64_t visitsBeforeRemembering = std::uint64_t{1} << 20;
    // On grids of long interlocking lights and on the stock seeds that stalled, a search answers
    // about as many levels from a record of 16 MB as from one of 64 MB or 256 MB, and finds no fill
    // sooner with the larger ones; a smaller record stays in the caches.
    static inline std::size_t rememberingBudget = std::size_t{16} << 20;
    // A record is keyed on the words of just the slots its search read, and so answers every state
    // that agrees on those; without, on the words of every slot crossing above and below its level
    // (the same fills in the same order either way; turned off to measure what it gains).
    static inline bool narrowRecords = true;
    // Tests only: every other state the record would answer is searched instead, and an answer that
    // differs from what the search did (its depth or its marks) is counted; the others are answered,
    // so that the answers checked rest on answers given too.
    static inline bool checkRecords = false;
    // Once a fill's search has done exploreAfterWork units of work (about half a second's worth on
    // long lights, a second or more on the stock templates, whose plain levels and record of dead
    // ends count for less than they cost), every letter propagation admits is first tried by a
    // search of the live words, the slot with the fewest first, and cut when that shows no fill
    // agrees: the same fills in the same order (it can be turned off to measure what it saves). A
    // search that finds neither within exploreBudget units of work (about a nanosecond each) leaves
    // the letter to the letter search, and a smaller budget leaves some stalls. Each doubling of the
    // start slowed the stock templates' slowest seeds by a fifth or more, as their searches spent
    // longer in regions the exploring search cuts: from a start at 2^28 to one at 2^30 the 21x21
    // template's second seed went from 5.4 to 8.9 s, with 2.5 times the letters cut. A grid of long
    // lights that fills within a second pays the first exploring search's budget, about a tenth of a
    // second, whenever it starts before the fill.
    // The searches are asked only while their work stays within kExploreShare of the search's work:
    // on a 21x21 grid's large lists each search costs milliseconds and seldom cuts, and without the
    // share the searches slowed fills there several times over; with the early start, an eighth
    // rather than a half or a quarter kept the 12x12 barred template's slow seeds a third faster.
    //
    // The search's work is counted, never timed: its levels (plain and propagated, each at about
    // what it costs), its completions and its exploring searches' units. So when the exploring
    // search starts, how much of it runs and which letters on the path are explored again depend
    // on the grid and the words alone, and a search visits the same levels on every run and every
    // machine, however busy; time decides only when the view is asked, with Pause and Stop.
    //
    // The share shrinks, down to kLeastExploreShare of it, while the searches' cuts save the letter
    // search less work than they take, and grows, up to kMostExploreShare of it, while they save
    // more. A letter they cut would have cost the letter search about what the letters of its level
    // have cost it lately, and a letter on the path a probe cuts, what its search below has run; the
    // first kExploreCredit units are taken on trust. On five interlocking 15-letter lights the
    // searches cut most letters they were asked of, but the letter search, with its record of dead
    // ends, refutes each of those in a few levels: they took a quarter of the time and saved about
    // an eighth of the work they did. Beside three stacked full-width lights crossed by two
    // full-height ones, the searches' cuts saved more than they took, and held to an eighth the
    // search entered 1.6 million levels where with a quarter it entered 1.1 million (1.2 million
    // when the share was of processor time); on the stock templates, where they save less, the
    // searches visit the same levels as held to an eighth, but for a few more asked early on the
    // 21x21 template while the credit lasts.
    //
    // Once a fill's search has entered exploreAfterLevels levels, every letter is tried whatever
    // the share; the tests and the bench ask that of the first level on. The filler itself never
    // does: where most searches run out of budget, they then took all but a few hundredths of the
    // time (on five 15-letter lights the letter search entered 2,500 levels in four minutes), and
    // on the 21x21 template held to the share they brought one or two more of 30 first words to
    // ten fills within 30 s.
    static inline bool explore = true;
    static inline std::uint64_t exploreAfterLevels = std::numeric_limits<std::uint64_t>::max();
    static inline std::uint64_t exploreAfterWork = std::uint64_t{1} << 28;
    static constexpr double kExploreShare = 0.125;
    static constexpr double kLeastExploreShare = 1.0 / 16;
    static constexpr double kMostExploreShare = 2;
    static constexpr double kExploreCredit = 1 << 26;
    // A probe that runs out of its budget saves nothing, and counted whole it held the next probe
    // back for a hundred times its work: on three stacked full-width lights crossed by three
    // full-height ones, after three probes of shallow letters ran out, the letter search entered
    // 1.2 million levels before the next probe, which cut a letter at once. Counted at half, the
    // probes come sooner wherever they run out, and the grids of crossing lights, whose probes
    // seldom run out, search as before; at a quarter, the probes took their letter search's work
    // there (one such grid about two and a half times slower).
    static constexpr double kRanOutShare = 0.5;
    static inline std::int64_t exploreBudget = std::int64_t{1} << 26;
    static inline SearchFigures figures{};

    // The share of a fill's search's work that its exploring searches may take, once they have
    // done `work` units and their cuts saved the letter search about `saved`.
    static double ExploreShare(double saved, double work);

    // (poll interval, event, format, Farm bytes) -> the user's step code.
    using Progress = std::function<FillStepCode(std::int32_t*, std::int32_t, const char*, const std::uint32_t*)>;

    FillerLargeMemory(Grid& grid, KillList* wordsInUse, Progress progress);
    ~FillerLargeMemory();
    FillerLargeMemory(const FillerLargeMemory&) = delete;
    FillerLargeMemory& operator=(const FillerLargeMemory&) = delete;

    // Cell records, slots, cell order, cell table, ranks, slot and lexicon order, components and
    // look-ahead: everything before the words are loaded. Returns the number of ordered cells.
    int Prepare(const std::vector<Light*>& lights, bool fromLight);
    int BuildCellTable(Slot* start);
    int CompareCellChoice(Slot* start, bool duplicatesAllowed, FillCell& best, FillCell& candidate, int r);
    FillStepCode PrepareLexicons(int normalCommonality);
    FillStepCode FindSolutions(Light** failedLight);
    FillStepCode LoadLexiconGroup(std::size_t first, std::size_t end, int length);
    void SetKeyPacking(int alphabetSize);
    void SortEntries(SlotLexicon& lexicon, EntryList& list);
    bool NextDiffering(SlotLexicon& lexicon, unsigned char* buffer, int& position);
    int BuildNode(SlotLexicon& lexicon, unsigned char* buffer, int& position, int depth);
    bool Compile(SlotLexicon& lexicon);

    // The search and its completion. Every value below -2147483644 is a FillStepCode; any other
    // negative value is the depth of a failure the search backs up to.
    static constexpr int Code(FillStepCode code) { return static_cast<int>(static_cast<std::uint32_t>(code)); }
    static constexpr bool IsStepCode(int r) { return r < -2147483644; }

    // Everything of one fill after Prepare: lexicons, search, stepping codes. Returns 0 (no fill),
    // 2 (stopped, or a solution stored) or 3 (the user completed the fill by stepping).
    int Run(int n, Light** failedLight, int* startManual, KillList* killList);
    int ResumeSearch();
    int CompleteFill(std::size_t c, std::int32_t* pollInterval);
    int FindDuplicateSlot();
    // Why answers could not be assigned: per slot, whether the failure rests on the answer it chose
    // (slots below the one failing) and whether it rests on its list of answers, and so on its letters.
    struct AnswerConflict {
        explicit AnswerConflict(std::size_t slots) : choices(slots, 0), lists(slots, 0) {}
        void Clear();
        void Merge(const AnswerConflict& other);
        std::vector<char> choices;
        std::vector<char> lists;
    };
    // With the failure's conflict in answerConflicts_[2 * k] when false.
    bool AssignAnswers(int k, int m, int f, bool duplicatesAllowed);

    static int CompareLexicons(const SlotLexicon& a, const SlotLexicon& b);
    // Orders dictionary lists by their specs, without regard to case (0: the same dictionaries).
    static int CompareSpecs(const KZDictionaryList* a, const KZDictionaryList* b);
    // The light to name when a run ends without a fill: the last slot (in slot order) whose
    // lexicon could not be filled and whose light holds no fill f.
    Light* UnfillableLight(int f) const;

    const std::vector<std::unique_ptr<Slot>>& Slots() const { return slots_; }
    const std::vector<std::unique_ptr<SlotLexicon>>& Lexicons() const { return lexicons_; }
    const std::vector<FillCell>& CellTable() const { return table_; }
    FillCell& CellRecord(int x, int y) { return rows_.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)); }
    const std::string& Alphabet() const { return alphabet_; }
    void SetAlphabet(const std::string& alphabet);
    SearchStep Step() const { return step_; }
    int BitsPerLetter() const { return bitsPerLetter_; }
    int LettersPerKey() const { return lettersPerKey_; }
    Farm& NodeFarm() { return farm_; }
    std::uint32_t FarmBytes() const { return static_cast<std::uint32_t>(farm_.BytesUsed()); }
    // Dictionary words a light's pattern gave up on after the matching step budget while the
    // lexicons loaded: left out of the fill, though not known to break the pattern.
    long WordsGivenUp() const { return wordsGivenUp_; }

private:
    struct Group {
        int size = 0;
        int latest = -1;
    };
    struct ScoreEntry {
        double sum = 0;
        int weight = 0;
    };
    using ScoreTable = std::array<ScoreEntry, 256>;

    void MakeRecords(const std::vector<Light*>& lights);
    Slot* MakeSlots(const std::vector<Light*>& lights, bool fromLight);
    void MakeCellTable(int n);
    void RankSlots(Slot* start);
    void RankNeighbours(Slot* s, int& r);
    Slot* NextUnrankedSlot(std::size_t& cursor);
    void SetLookAhead(int n);
    void MakeGroups();
    void CountBranches();
    int MarkChainGroup(FillCell& c, int k);
    int MarkLinkGroup(FillCell& c, int l);
    int CountBranchSlots(Slot& x, int d);
    int KnownScore(FillCell& c);
    int Sharing(FillCell& c, int r);
    int Foreign(const FillCell& c) const;
    void ScoreLexicon(const SlotLexicon& lexicon, std::vector<ScoreTable>& tables);
    void OrderByDictionary(const EntryList& e, int a, std::size_t& p, const std::vector<int>& levels, int depth,
                           EntryList& out) const;
    bool EntryLess(const NormalLexiconSourceEntry& a, const NormalLexiconSourceEntry& b) const;
    FillStepCode FillLexicon(SlotLexicon& a, int length, EntryList& source, EntryList& filtered,
                             const std::vector<std::size_t>& ranges);
    FillStepCode Report(const char* format, bool withBytes);
    int ReplayCell(std::size_t c, std::size_t p);
    int SearchCell(std::size_t c);
    void StartRemembering();
    bool Recall(std::size_t c, int& result);
    int Record(std::size_t c, int r);
    int StateLevel(std::size_t c) const;
    void SetMark(Slot& slot, int value) const {
        slot.jumpMark = value;
        slot.markEpoch = markClock_;
    }
    bool Poll(std::size_t c, int& result);
    void RestartPollCount();
    bool Check(std::size_t c, int& result);
    void UpdateExploreDue();
    int RefuseRepeatedWord();
    void PlaceRandomFirstWord(int f);
    FillStepCode StepSlots(int f, int* startManual, int& result);
    void DropInteractiveFrames();
    void StartBackingUp(std::size_t idx, const InteractiveFillingFrame& frame, int& mark);
    bool StartPropagation(std::size_t c);
    void SlowPolling();
    void LowerJumpMarks(std::size_t c);
    bool Admits(std::size_t c, unsigned letter, PropagationMark& mark);
    bool Promising(std::size_t c);
    // The work counts whole toward the search's and the next poll, and at the share given toward the
    // exploring searches' own.
    void CountExploreWork(std::int64_t work, double share = 1);
    void CountPropagationWork();
    bool PollDuringLevel(std::size_t c, int& result);
    template <class Visit>
    void ForEachCauseAt(int order, bool repeats, Visit visit) const;
    void LowerCauseMarks(int order, bool repeats);
    void NoteLetterCost(std::size_t c, std::uint64_t levels);
    void TakeLetter(std::size_t c, bool fillBelow);
    bool ProbePath(std::size_t c);
    std::size_t DeepestCause(std::size_t l) const;
    void FindWordCells();
    bool RepeatsWord(std::size_t c);
    char SearchLetter(const Cell& cell, int order) const;
    void Retract(std::size_t c, const PropagationMark& mark);
    void WriteSearchLetters(std::size_t c);
    int CountCompletedSlots(std::size_t c, FillStepCode state) const;
    void ClearInconsistentFills(std::size_t c, int f);
    void CollectAnswers(int count, int f);
    void CollectAllAnswers(int count, int f);
    std::string AnswerKey(int i) const;
    void CollectRunAnswers(std::size_t first, std::size_t end, int count, int f);
    void StoreAnswers(int count, int f, bool addToWordsInUse);
    bool ChosenInUse(const Slot& s, const DictionaryAnswer& w) const;
    int EarlierHolder(int k, const DictionaryAnswer& w, int f) const;
    void Choose(const std::string& text);
    void Unchoose();

    Grid& grid_;
    KillList* wordsInUse_;
    KillList* killList_ = nullptr;
    Progress progress_;
    int unchCommonality_ = 0;
    std::vector<std::vector<FillCell>> rows_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<SlotLexicon>> lexicons_;
    std::vector<FillCell> table_;
    std::size_t rankCursor_ = 0;
    std::vector<Group> chain_;
    std::vector<Group> link_;
    Farm farm_;
    std::string alphabet_;
    SearchStep step_ = SearchStep::SearchCell;
    int bitsPerLetter_ = 8;
    int lettersPerKey_ = 3;
    const SlotLexicon* sorting_ = nullptr;
    static constexpr std::int32_t kFirstPollInterval = 64;
    // A propagated level costs about 2^8 plain ones.
    static constexpr int kPropagatedLevelCostShift = 8;
    // A propagated level costs about 2^12 units of an exploring search's work.
    static constexpr int kExploreWorkPerLevelShift = 12;
    // Plain levels to a completion, about.
    static constexpr int kCompletionLevels = 1 << 12;
    // The search's work, in units of an exploring search's (about two nanoseconds each on the
    // large lists): a plain level, a propagated one besides what its propagation counts, and a
    // completion, each at about what it costs.
    static constexpr std::uint64_t kPlainLevelWork = std::uint64_t{1}
                                                     << (kExploreWorkPerLevelShift - kPropagatedLevelCostShift);
    static constexpr std::uint64_t kPropagatedLevelWork = std::uint64_t{1} << kExploreWorkPerLevelShift;
    static constexpr std::uint64_t kCompletionWork = kCompletionLevels * kPlainLevelWork;
    // The work between two checks of the search's own, which the view's polls do not decide:
    // whether the exploring search is due, whether a letter on the path is to be explored again,
    // and whether the complete lights repeat a word. About 64 propagated levels.
    static constexpr std::uint64_t kCheckWork = std::uint64_t{1} << 18;
    int pollCounter_ = kFirstPollInterval;
    std::int32_t pollInterval_ = kFirstPollInterval;
    long wordsGivenUp_ = 0;
    std::vector<std::string> chosen_;  // the words AssignAnswers holds, innermost last
    // Per slot k that AssignAnswers reaches: what its failure rests on, then what the failures of
    // its own answers rest on; kept from one completion to the next, as completions come often.
    std::vector<AnswerConflict> answerConflicts_;
    std::unique_ptr<WordPropagation> propagation_;
    std::vector<int> lastOrders_;              // each slot's last crossing in search order, for cuts' jump marks
    std::vector<PropagationMark> levelMarks_;  // where propagation stood before each level above its start
    bool propagating_ = false;
    // Per level of the search's path, once propagation runs: where it stood once the level's
    // letter was taken, the search's work then, the budget the letter was last explored with, and
    // whether that search found a fill below it or ran out of the most budget a probe may take.
    struct PathLevel {
        PropagationMark after;
        std::uint64_t taken = 0;
        std::int64_t budget = 0;
        bool fillBelow = false;
        bool givenUp = false;
    };
    std::vector<PathLevel> path_;
    // Per level: the letter of the last fill an exploring search found, whose letters down to a
    // level tell, unasked, that a fill lies below it.
    std::vector<unsigned char> witness_;
    bool Witnessed(std::size_t c) const;
    // Per level, once propagation runs: the levels the search entered below a letter admitted
    // there, averaged over its latest letters; and the exploring work this fill's cuts saved.
    std::vector<double> letterCost_;
    double exploreSaved_ = 0;
    // Unless lights may repeat a word, per slot whose letters all come from crossings, once
    // propagation first starts: its cells, with each one's place in the search order (-1 outside
    // it), the last of those places, and the other such slots of its length; and per level, the
    // slots whose last letter it sets.
    struct WordCells {
        std::vector<const Cell*> cells;
        std::vector<int> orders;
        int last = -1;
        std::vector<std::size_t> peers;
    };
    std::vector<WordCells> wordCells_;
    std::vector<std::vector<std::size_t>> completedAt_;
    std::size_t searchStart_ = 0;  // the first level this fill's search chooses letters at
    bool fillFound_ = false;       // the last exploring search asked of a letter found a fill
    bool unwinding_ = false;       // back to unwindTo_, whose letter a probe cut
    std::size_t unwindTo_ = 0;
    bool probeCut_ = false;     // the last probe cut a letter
    std::int64_t cutWork_ = 0;  // the work of the last probe that cut one
    std::uint64_t searchVisits_ = 0;
    std::uint64_t exploreWorkDue_ = 0;          // exploring work not yet counted toward the next poll
    std::uint64_t work_ = 0;                    // the work this fill's search has done
    std::uint64_t nextCheck_ = 0;               // the work at which it next checks
    std::uint64_t propagationWorkCounted_ = 0;  // of propagation's, what the search's work holds
    std::uint64_t exploreWorkInFill_ = 0;       // the exploring work it has done
    bool exploreDue_ = false;                   // it has done exploreAfterWork, and explored within its share
    // The record of states shown to hold no fill, and what it needs: per level, the slots crossing
    // both above and below it (whose words so far make the state); the search's events that a
    // state's words do not decide (a poll that found something, a completion, propagation or the
    // record starting), counted so that a search that met one is not recorded; the mark clock; and
    // the marks that levels being recorded found on entry.
    std::unique_ptr<DeadEnds> deadEnds_;
    std::vector<std::uint32_t> frontier_;
    std::vector<std::size_t> frontierAt_;
    std::uint64_t events_ = 0;
    std::uint64_t markClock_ = 0;
    // Per level being recorded: where its entry marks start, the mark clock and the events then.
    // With checkRecords, whether the record held an answer, and where its marks are kept.
    struct Recording {
        std::size_t marks;
        std::uint64_t since;
        std::uint64_t events;
        bool answered = false;
        int answer = 0;
        std::size_t answerMarks = 0;
    };
    void CheckAnswer(const Recording& recording, bool plain, int r);
    static constexpr int kUntouched = INT_MAX;
    std::vector<Recording> recordings_;
    std::vector<int> entryMarks_;
    std::vector<std::uint32_t> keySlots_;
    std::vector<std::uint64_t> keyWords_;
    std::vector<DeadEnds::Mark> leftMarks_;
    std::vector<DeadEnds::Mark> answerMarks_;  // with checkRecords: the marks of the answers being checked
    // The answers completions found for ranked slots, by slot and crossing letters, within a budget
    // of memory; and which slots of the completion under way took theirs from there.
    static constexpr std::size_t kAnswersMetBudget = std::size_t{64} << 20;
    std::unordered_map<std::string, std::vector<DictionaryAnswer>> answersMet_;
    std::size_t answersMetBytes_ = 0;
    std::vector<char> known_;
};
