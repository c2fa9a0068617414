#pragma once
// The engine room of the word search, without its window: the search states, the check of the
// pattern against every dictionary, the lengths each pane's search walks, and the run that streams
// each pane's dictionary through its pattern set into its result list. The run happens inside the
// caller's Search click and hands control back through a poll callback, so the window keeps
// painting and a second click or a close can pause it; a paused run resumes from the same word.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngineSet.h"
#include "wordsearch/MatchList.h"
#include "wordsearch/QELViewProfileWindows.h"

enum QELSearchState { QELIdle = 0, QELReady = 1, QELSearching = 2, QELPaused = 3, QELClosing = 4 };

// The kind of a found word for the Output settings.
enum QELSearchFilterKind { QELLowerOnly = 0, QELSomeUpper = 1, QELPunctuation = 2, QELPhrase = 3 };

// What LengthPlan answers.
enum QELLengthPlanCode {
    QELLengthsPlanned = 0,
    QELSinglePatternNoLength = 1,
    QELIncompatibleLengths = 2,
    QELExcludedByLimits = 3
};

// One result pane: its list, its pattern set and its walk through the word lengths.
struct QELPane {
    MatchList list;
    MatchEngineSet set;
    std::string pattern;  // the pattern of its last run
    int length = 0;
    int from = 32;
    int to = 0;
    int step = 1;

    bool HasLength() const { return from <= length && length <= to; }
    void NextLength() { length += step; }
};

// What the engine asks of its window.
struct QELSearchHost {
    virtual ~QELSearchHost() = default;
    // Lets waiting input through; a click on Stop or a close changes the state meanwhile.
    virtual void PumpMessages() {}
    // A run starts or resumes, before its first pump, and leaves again: it ended, paused, was
    // dropped or the window is closing. Nothing but the run's own window is usable in between.
    virtual void RunEntered() {}
    virtual void RunLeft() {}
    // The pane's label and list show its new entry count.
    virtual void RefreshCounts(int /*pane*/) {}
    // A dictionary of the list is no longer valid (at each check and at each start or resume).
    virtual void ReportInvalidDictionary(const std::string& /*path*/) {}
    // The state changed (or was entered again): captions, enabling and message line follow it.
    virtual void SearchStateChanged(int /*state*/) {}
    // The run's progress: a pane's walk of lengths starts (again) at a length, words read in it.
    virtual void ProgressStart(int /*pane*/, int /*length*/, std::int64_t /*read*/) {}
    virtual void ProgressUpdate(std::int64_t /*read*/) {}
    // Milliseconds of a steady clock; tests replace it.
    virtual std::uint32_t TickCount() const;
};

class QELSearch {
public:
    static constexpr int MinLength = 1;
    static constexpr int MaxLength = 31;
    static constexpr int FilterBudget = 400;
    static constexpr std::uint32_t RefreshInterval = 100;

    QELSearch(QELViewProfileWindows& profile, QELSearchHost& host);
    ~QELSearch();

    // One pane per dictionary of the list; the panes' results go with the old list. The search
    // holds a list of its own on the same dictionaries, since the document replaces its lists on
    // every undo, redo and open while this window stays. A run under way is dropped.
    void SetDictionaries(const KZDictionaryList* list);
    KZDictionaryList* Dictionaries() const { return list_.get(); }
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    QELPane& Pane(int i) { return *panes_.at(static_cast<std::size_t>(i)); }

    int State() const { return state_; }
    void SetSearchState(int state);
    const std::string& Message() const { return message_; }
    int SearchedPane() const { return searchedPane_; }

    void Revalidate();
    bool CheckDictionaries();
    void CheckPattern();
    int LengthPlan(int pane, int& from, int& to, int& step);
    // The Search click: starts a run in state 1, resumes one in state 3, pauses one in state 2.
    // Returns when the run ends, pauses or the window closes.
    void Search();
    // The sort mode a new run gives its lists.
    MatchListSortMode RunSortMode();
    int TotalResults() const;

    static int FilterKind(const KZDictionaryList& list, int index, const char* text, int length, int letters);
    // Shortest and Longest as typed: each clamped to 1..31, the other pulled along.
    void SetShortest(int value);
    void SetLongest(int value);

    std::string pattern;
    std::vector<std::string> history;  // the pattern box's list, newest first
    int shortest = MinLength;
    int longest = MaxLength;
    int activePane = 0;

private:
    bool SearchesPane(int pane) const;
    void StartRun();
    bool NextDictionary();
    bool StartPaneLengths(int index);
    std::vector<FileStamp> Stamps() const;
    bool Poll(int& shown);
    // The panes of the run, one after the other; true when a poll left the run before its end.
    bool RunPanes();
    bool RunPane();
    bool Accepts(const char* text, int length, int letters);
    void FinishRun();

    QELViewProfileWindows& profile_;
    QELSearchHost& host_;
    KZDictionaryList::Handle list_;
    std::vector<std::unique_ptr<QELPane>> panes_;
    std::vector<bool> validBefore_;  // each dictionary as the last check found it
    bool runDropped_ = false;        // the panes were replaced while the run pumped messages
    int state_ = -1;
    std::string message_;
    int searchedPane_ = -1;
    std::unique_ptr<InputEngine> engine_;
    std::uint32_t lastRefresh_ = 0;
    bool revalidatePending_ = false;
    std::vector<FileStamp> runStamps_;  // the dictionaries' files as the run found them
};

// Strings of the word search, by id; empty for an id it does not hold.
const char* WordSearchString(int id);
