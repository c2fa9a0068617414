/*
 * Checks one pattern against a list of dictionaries, then reads their words length by length into
 * one result list per pane. state_ links the two halves: CheckPattern settles whether a search may
 * start, and Search begins or resumes a run only from ready or paused. The place of a run lives in
 * searchedPane_, engine_ and the pane's length, so leaving the loops is enough to pause it.
 * PumpMessages can re-enter this object and change state_, runDropped_ or the panes, so these are
 * looked at again after each pump. SetDictionaries keeps panes_ and validBefore_ index for index
 * with list_.
 */
#include "wordsearch/QELSearch.h"

// The word search's engine without its window: the check of the pattern against each dictionary,
// the lengths each pane walks, and the run that streams words through the patterns into the result
// lists. It runs inside the Search click and polls its host, so the window stays live and a run can
// pause and resume at the same word.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "dictionary/KZDictionary.h"
#include "dictionary/MatchEngine.h"
#include "dictionary/Resources.h"
#include "persist/FileUtilities.h"
#include "platform/Letters1252.h"
#include "platform/StringTable.h"
#include "wordsearch/UnfinishedPattern.h"

namespace {

constexpr int SearchingText = 4960;
constexpr int PausedText = 4970;
constexpr int BalancePrefixText = 5800;
constexpr int ExcludedByLimitsText = 13000;
constexpr int IncompatibleLengthsText = 13010;
constexpr int PatternValidText = 13080;
constexpr int NothingToMatchText = 13081;
constexpr int NoWordsText = 14030;
constexpr int ResultsFoundText = 14040;
// A first byte with this value is no word: it tells RunPane that the current length is used up.
constexpr unsigned char EndOfList = 255;

using platform::StringEntry;

// Ids without an entry here, such as PatternValidText, are looked up by DictionaryString. The
// format for ResultsFoundText must keep its number before its string, as ResultsFound passes them
// in that order.
const StringEntry Strings[] = {
    {SearchingText, "Searching - click on Stop to pause"},
    {PausedText, "Searching paused - click on Resume to continue"},
    {BalancePrefixText, " "},
    {ExcludedByLimitsText, "Shortest/Longest settings stop the pattern being matched"},
    {IncompatibleLengthsText, "Patterns match incompatible lengths"},
    {NoWordsText, "No words of the required length(s) in the dictionaries"},
    {ResultsFoundText, "%d result%s found"},
};

// A total of 1 gives "1 result found"; 0 and 2 give "0 results found" and "2 results found".
std::string ResultsFound(int total) {
    char text[64];
    std::snprintf(text, sizeof text, WordSearchString(ResultsFoundText), total, total == 1 ? "" : "s");
    return text;
}

}  // namespace

const char* WordSearchString(int id) {
    if (const char* text = platform::FindString(Strings, id)) return text;
    return DictionaryString(id);
}

// The cast keeps the low 32 bits, so the count wraps to zero after about 49.7 days; Poll allows
// for a value smaller than the last.
std::uint32_t QELSearchHost::TickCount() const {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

QELSearch::QELSearch(QELViewProfileWindows& profile, QELSearchHost& host) : profile_(profile), host_(host) {}

QELSearch::~QELSearch() = default;

// Builds a list of its own from the given one's spec, with an empty pane for each dictionary; a
// null list leaves no panes.
void QELSearch::SetDictionaries(const KZDictionaryList* list) {
    if (state_ == QELSearching) {
        // This call can come from inside the run's own message pump. The flag makes Search or Poll
        // leave the run before it touches the panes that are cleared below.
        runDropped_ = true;
        state_ = QELIdle;
    }
    // The engine was made with a pointer to list_, so it goes before the list is replaced.
    engine_.reset();
    searchedPane_ = -1;
    panes_.clear();
    list_ = list ? KZDictionaryList::Create(list->Spec()) : nullptr;
    validBefore_.clear();
    for (int i = 0; list_ && i < list_->Count(); ++i) {
        panes_.push_back(std::make_unique<QELPane>());
        validBefore_.push_back(list_->Refresh(i));
    }
    // The inner max keeps the upper bound at 0 when there are no panes, since std::clamp needs a
    // range that isn't reversed. With two panes an activePane of 3 becomes 1.
    activePane = std::clamp(activePane, 0, std::max(PaneCount() - 1, 0));
}

// ---- States ----

void QELSearch::SetSearchState(int state) {
    // The host is told even when the state stays the same, because the message may have changed.
    if (state != state_) state_ = state;
    switch (state_) {
        case QELReady:
            // Entering the ready state gives up the place of a paused run, so the next Search
            // starts from the first word.
            engine_.reset();
            searchedPane_ = -1;
            message_ = WordSearchString(PatternValidText);
            break;
        case QELSearching:
            message_ = WordSearchString(SearchingText);
            break;
        case QELPaused:
            message_ = WordSearchString(PausedText);
            break;
        // Other states keep message_ as it is, so the reason CheckPattern found for going idle
        // stays on show.
        default:
            break;
    }
    host_.SearchStateChanged(state_);
}

void QELSearch::Revalidate() {
    // Under a running search the pump may bring changes here; they wait until the run pauses or
    // ends, so the sets and the engine the run reads are never pulled from under it.
    if (state_ == QELSearching) {
        revalidatePending_ = true;
        return;
    }
    revalidatePending_ = false;
    CheckDictionaries();
    CheckPattern();
}

bool QELSearch::CheckDictionaries() {
    bool valid = true;
    for (int i = PaneCount() - 1; i >= 0; --i) {
        const bool validNow = list_->Refresh(i);
        // Despite being set for each dictionary, this only says that the previous check failed
        // too. For checks that go good, bad, bad, good, bad, the host hears of the second and the
        // fifth.
        const bool told = !validBefore_[static_cast<std::size_t>(i)];
        validBefore_[static_cast<std::size_t>(i)] = validNow;
        if (validNow) continue;
        // Only a dictionary that went bad under the search is the search's to tell, once; one
        // that was never sound is told by whoever chose it.
        if (!told) host_.ReportInvalidDictionary(list_->Path(i));
        valid = false;
    }
    if (!valid) CheckPattern();
    return valid;
}

// Ends in the ready state only when no pane fails and at least one dictionary has words of a
// planned length. The first failing pane ends the loop and supplies the message where one is set.
void QELSearch::CheckPattern() {
    if (PaneCount() == 0) {
        message_.clear();
        SetSearchState(QELIdle);
        return;
    }
    const std::string expanded = QELViewProfileWindows::ExpandPattern(profile_, pattern);
    bool failed = false;
    bool wordsExist = false;
    for (int i = 0; i < PaneCount() && !failed; ++i) {
        if (!list_->Refresh(i)) {
            failed = true;
            break;
        }
        QELPane& pane = Pane(i);
        const int status =
            pane.set.Build(list_.get(), i, expanded, shortest, longest, profile_.ignoreUnusedPunctuation);
        if (status == MatchEngine::kValid) {
            int from = 0, to = 0, step = 0;
            const int code = LengthPlan(i, from, to, step);
            // Such a pane is no failure, but it adds no words either; if no other pane has any,
            // the result is NoWordsText.
            if (code == QELSinglePatternNoLength) continue;
            if (code != QELLengthsPlanned) {
                message_ =
                    WordSearchString(code == QELIncompatibleLengths ? IncompatibleLengthsText : ExcludedByLimitsText);
                failed = true;
                break;
            }
            for (int length = from; length <= to && !wordsExist; ++length) wordsExist = list_->WordCount(i, length) > 0;
        } else if (status == MatchEngine::kNothingToMatch) {
            const std::string unfinished = UnfinishedPatternText(pattern);
            message_ = unfinished.empty() ? WordSearchString(NothingToMatchText) : unfinished;
            failed = true;
        } else {
            message_ = list_->Name(i) + ": " + WordSearchString(kPatternStatusStrings + status);
            failed = true;
        }
    }
    if (!failed && !wordsExist) message_ = WordSearchString(NoWordsText);
    SetSearchState(!failed && wordsExist ? QELReady : QELIdle);
}

// Asks for the length range twice to tell two failures apart: under the widest limits, then under
// the user's. If the patterns fit lengths 5 to 7 and shortest is 9, the first range holds lengths
// and the second is empty, which gives QELExcludedByLimits. An empty range has to below from.
int QELSearch::LengthPlan(int paneIndex, int& from, int& to, int& step) {
    MatchEngineSet& set = Pane(paneIndex).set;
    from = 32;
    to = 0;
    step = 1;
    set.SetLengthLimits(MinLength, MaxLength);
    if (profile_.viewLengthGrouping) {
        step = profile_.viewLengthGroupingSense != 0 ? profile_.viewLengthGroupingSense : set.LengthGroupingSense();
    }
    set.LengthRange(from, to);
    int code = QELLengthsPlanned;
    if (to < from) {
        const bool single = set.Program() == CombinationProgram{combination::EndCode};
        code = single ? QELSinglePatternNoLength : QELIncompatibleLengths;
    }
    // The user's limits are set last, so they are the ones left on the set, and from and to answer
    // for them.
    set.SetLengthLimits(shortest, longest);
    set.LengthRange(from, to);
    return to >= from || code != QELLengthsPlanned ? code : QELExcludedByLimits;
}

// The new value wins over the other limit: with 3 to 5 set, a shortest of 8 gives 8 to 8, provided
// 8 is an allowed length.
void QELSearch::SetShortest(int value) {
    shortest = std::clamp(value, MinLength, MaxLength);
    longest = std::max(longest, shortest);
}

void QELSearch::SetLongest(int value) {
    longest = std::clamp(value, MinLength, MaxLength);
    shortest = std::min(shortest, longest);
}

// ---- The run ----

MatchListSortMode QELSearch::RunSortMode() {
    if (!profile_.viewSorting) return MatchListUnsorted;
    MatchListSortMode mode = MatchListKeyAscending;
    if (profile_.viewLengthGrouping) {
        const int sense = profile_.viewLengthGroupingSense;
        // A sense of 1 means short words first, and 0 leaves the choice to the first pane's set.
        // If that set answers -1, the mode is 5, and a descending sort returns 5 + 1 = 6.
        const bool fewerFirst =
            sense == 1 || (sense == 0 && (panes_.empty() || panes_.front()->set.LengthGroupingSense() == 1));
        mode = fewerFirst ? MatchListFewerLettersKeyAscending : MatchListMoreLettersKeyAscending;
    }
    // Each descending order follows its ascending one.
    return profile_.viewSortingAscending ? mode : static_cast<MatchListSortMode>(mode + 1);
}

bool QELSearch::SearchesPane(int pane) const {
    return profile_.viewMultipleDictionaries != QELActiveOnly || pane == activePane;
}

void QELSearch::StartRun() {
    // Only a repeat of the newest pattern is left out; an older equal one stays and the pattern is
    // added again in front.
    if (history.empty() || history.front() != pattern) history.insert(history.begin(), pattern);
    runStamps_ = Stamps();
    // The ready state left searchedPane_ at -1, so this picks the run's first pane. If no pane has
    // a length to read it stays -1, and RunPanes ends at once.
    NextDictionary();
    const MatchListSortMode mode = RunSortMode();
    for (int i = 0; i < PaneCount(); ++i) {
        if (!SearchesPane(i)) continue;
        QELPane& pane = Pane(i);
        pane.pattern = pattern;
        // The list has to be empty before SetSortMode, which never reorders entries.
        pane.list.Clear();
        // Accepts looks only into panes before the searched one, so the last pane needs no index:
        // of three unsorted panes, 0 and 1 get one.
        const bool indexing =
            profile_.viewMultipleDictionaries == QELSuppressDuplicates && !profile_.viewSorting && i + 1 < PaneCount();
        pane.list.SetSortMode(mode, indexing);
        host_.RefreshCounts(i);
    }
}

void QELSearch::Search() {
    // A click during a run arrives through the message pump, nested in the outer call. It only
    // changes the state; the outer run notices in Poll and returns.
    if (state_ == QELSearching) {
        SetSearchState(QELPaused);
        return;
    }
    if (state_ != QELReady && state_ != QELPaused) return;
    if (!CheckDictionaries()) return;
    // A dictionary reloaded since the pause would be read on at a position in its old file, with
    // sets compiled for it: the paused run is dropped and this click searches anew.
    if (state_ == QELPaused && Stamps() != runStamps_) Revalidate();
    // Tested again because Revalidate may just have turned the paused state into idle.
    if (state_ != QELReady && state_ != QELPaused) return;
    ClearLowMemory();
    runDropped_ = false;
    // Taken before the state is overwritten, since it alone tells a new run from a resumed one.
    const int remembered = state_;
    SetSearchState(QELSearching);
    if (remembered == QELReady) StartRun();
    host_.RunEntered();
    host_.PumpMessages();
    // runDropped_ comes first because the pump above may already have replaced the panes. An early
    // exit skips FinishRun, so no final count is announced.
    if (runDropped_ || RunPanes()) {
        host_.RunLeft();
        if (revalidatePending_ && state_ == QELPaused) Revalidate();
        return;
    }
    FinishRun();
    host_.RunLeft();
    if (revalidatePending_) Revalidate();
}

bool QELSearch::RunPanes() {
    while (searchedPane_ >= 0)
        if (RunPane()) return true;
    return false;
}

std::vector<FileStamp> QELSearch::Stamps() const {
    std::vector<FileStamp> stamps(panes_.size());
    for (int i = 0; i < PaneCount(); ++i) ReadFileStamp(list_->Path(i), stamps[static_cast<std::size_t>(i)]);
    return stamps;
}

void QELSearch::FinishRun() {
    SetSearchState(QELReady);
    // Written after SetSearchState, which puts its own text into message_ for the ready state; the
    // host is then told a second time to pick up the count.
    message_ = ResultsFound(TotalResults());
    host_.SearchStateChanged(state_);
}

int QELSearch::TotalResults() const {
    int total = 0;
    for (const auto& pane : panes_) total += pane->list.GetCount();
    return total;
}

bool QELSearch::StartPaneLengths(int index) {
    QELPane& pane = Pane(index);
    LengthPlan(index, pane.from, pane.to, pane.step);
    if (pane.step == 0) pane.step = 1;
    // A positive step starts at the short end and a negative one at the long end: 4 to 7 with step
    // -1 begins at 7. Lengths the engine can't start are passed over.
    for (pane.length = pane.step > 0 ? pane.from : pane.to; pane.HasLength(); pane.NextLength()) {
        if (engine_->Start(pane.length)) {
            pane.set.SetWordLength(pane.length);
            return true;
        }
    }
    return false;
}

// Moves to the next pane with something to read, leaving engine_ at its first length, or sets
// searchedPane_ to -1 when the run is over. With three panes and only pane 1 active, the first
// call takes 1; the second starts at 3, beyond the last pane, and ends the run.
bool QELSearch::NextDictionary() {
    engine_.reset();
    int next = 0;
    if (searchedPane_ < 0)
        next = profile_.viewMultipleDictionaries == QELActiveOnly ? activePane : 0;
    else
        next = profile_.viewMultipleDictionaries == QELActiveOnly ? PaneCount() : searchedPane_ + 1;
    for (searchedPane_ = next; searchedPane_ < PaneCount(); ++searchedPane_) {
        engine_ = std::make_unique<InputEngine>(list_.get(), searchedPane_);
        if (StartPaneLengths(searchedPane_)) return true;
        engine_.reset();
        if (profile_.viewMultipleDictionaries == QELActiveOnly) break;
    }
    searchedPane_ = -1;
    return false;
}

// One pane's stretch of the run; true when a poll says to leave the click at once.
bool QELSearch::RunPane() {
    QELPane& pane = Pane(searchedPane_);
    int shown = 0;
    // On a resumed run Examined gives the words already read, so the progress doesn't fall back to
    // zero.
    host_.ProgressStart(searchedPane_, pane.length, engine_->Examined());
    for (;;) {
        host_.ProgressUpdate(engine_->Examined());
        // Limits how long refused words can hold up the poll: the count runs down to 0 inclusive,
        // so at most FilterBudget + 1 words are tried. An accepted word, a new length or a null
        // word ends the loop sooner.
        for (int budget = FilterBudget;; --budget) {
            const unsigned char* word = engine_->NextMatching(pane.set);
            if (!word) break;
            if (word[0] == EndOfList) {
                for (pane.NextLength(); pane.HasLength(); pane.NextLength())
                    if (engine_->Start(pane.length)) break;
                if (pane.HasLength()) {
                    pane.set.SetWordLength(pane.length);
                    host_.ProgressStart(searchedPane_, pane.length, 0);
                    break;
                }
                // Must come before NextDictionary, which changes searchedPane_.
                host_.RefreshCounts(searchedPane_);
                NextDictionary();
                return false;
            }
            const char* text = engine_->RawText();
            const int length = static_cast<int>(std::strlen(text));
            if (Accepts(text, length, pane.length)) {
                const char* annotation = profile_.viewShowAnnotations ? engine_->Annotation() : nullptr;
                std::string balance;
                if (profile_.viewShowBalances) pane.set.AnagramBalance(WordSearchString(BalancePrefixText), balance);
                // Only the word itself is the key; annotation and balance follow it as plain text,
                // so they affect neither sorting nor the duplicate lookup.
                pane.list.AddEntry({text, static_cast<std::size_t>(length)}, annotation, balance, 0);
                break;
            }
            if (budget == 0) break;
        }
        if (Poll(shown)) return true;
    }
}

bool QELSearch::Accepts(const char* text, int length, int letters) {
    const bool filtering =
        !profile_.outputLower || !profile_.outputUpper || !profile_.outputPunctuation || !profile_.outputWhitespace;
    if (filtering) {
        // FilterKind's result is the index here, so this order has to match the values of its
        // constants.
        const bool shown[] = {profile_.outputLower, profile_.outputUpper, profile_.outputPunctuation,
                              profile_.outputWhitespace};
        if (!shown[FilterKind(*list_, searchedPane_, text, length, letters)]) return false;
    }
    if (profile_.viewMultipleDictionaries != QELSuppressDuplicates) return true;
    // The earliest pane keeps a shared word, and later panes leave it out.
    for (int i = 0; i < searchedPane_; ++i)
        if (Pane(i).list.FindEntry(text, static_cast<std::size_t>(length))) return false;
    return true;
}

bool QELSearch::Poll(int& shown) {
    const std::uint32_t now = host_.TickCount();
    // The first test catches the wrapped tick count: after a refresh at 4294967290, a now of 5
    // refreshes at once.
    if (now < lastRefresh_ || now - lastRefresh_ > RefreshInterval) {
        lastRefresh_ = now;
        const int count = Pane(searchedPane_).list.GetCount();
        if (count > shown) {
            shown = count;
            host_.RefreshCounts(searchedPane_);
        }
    }
    host_.PumpMessages();
    // Has to follow the pump directly, since a dropped run may have left no pane at searchedPane_.
    if (state_ == QELClosing || runDropped_) return true;
    if (IsLowMemory()) {
        SetSearchState(QELPaused);
        ClearLowMemory();
    }
    if (state_ != QELPaused) return false;
    // Shows results that arrived since the last timed refresh, so the count is right while paused.
    host_.RefreshCounts(searchedPane_);
    return true;
}

// Sorts a text by where its non-letters stand; letters is its number of letters. If "-" and "'"
// aren't letters in the dictionary, "-able" trims to 1..5, and 1 + 4 = 5 makes it a plain word.
// "don't" spans 0..5 with 4 letters, so it counts as punctuation, and "ice cream" as a phrase.
int QELSearch::FilterKind(const KZDictionaryList& list, int index, const char* text, int length, int letters) {
    const auto isLetter = [&](char c) {
        return list.LetterIndex(index, static_cast<unsigned char>(c)) != KZDictionaryList::Dictionary::kNoIndex;
    };
    int first = 0;
    int end = length;
    if (length != letters) {
        const char* begin = text;
        const char* stop = text + length;
        const char* firstLetter = std::find_if(begin, stop, isLetter);
        const auto lastLetter =
            std::find_if(std::make_reverse_iterator(stop), std::make_reverse_iterator(begin), isLetter);
        first = static_cast<int>(firstLetter - begin);
        // base() of the reverse iterator points one past the last letter, so end is exclusive.
        end = static_cast<int>(lastLetter.base() - begin);
    }
    if (first + letters == end)
        return std::any_of(text + first, text + end, platform::IsUpper1252) ? QELSomeUpper : QELLowerOnly;
    return std::memchr(text, ' ', static_cast<std::size_t>(length)) ? QELPhrase : QELPunctuation;
}
