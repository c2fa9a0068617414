/*
 * Drives the word search engine over two small dictionaries and checks its result lists, messages
 * and states. A test sets the profile and a pattern, has the engine check the pattern with
 * Revalidate, then calls Search, which starts a run, pauses one under way or resumes a paused one.
 * The engine calls the host's PumpMessages during a run, and tests act from there to play a user
 * who clicks Stop, closes the window or changes the dictionaries midway. Each dictionary fills its
 * own pane, so expected lists often come in pairs: pane 0 for the first, pane 1 for the second.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictionaryTesting.h"
#include "SettingsFixture.h"
#include "dictionary/PatternVariables.h"
#include "persist/FileUtilities.h"
#include "platform/Desktop.h"
#include "wordsearch/QELSearch.h"

using namespace testing_dictionary;

namespace {

// A window stand-in: it counts what the engine tells it and can click Stop from the pump.
struct RecordingHost : QELSearchHost {
    void PumpMessages() override {
        ++pumps;
        if (held != 1) ++pumpsWhileFree;
        if (onPump) onPump();
    }
    void RunEntered() override { ++held; }
    void RunLeft() override { --held; }
    void ReportInvalidDictionary(const std::string& path) override { invalid.push_back(path); }
    // Each reading moves the clock on by 150, so time passes for the engine without the test
    // waiting, and work it does by elapsed time comes due after few readings.
    std::uint32_t TickCount() const override { return tick += 150; }

    int pumps = 0;
    int held = 0;            // runs entered and not yet left
    int pumpsWhileFree = 0;  // pumps outside a run, or inside two
    std::function<void()> onPump;
    std::vector<std::string> invalid;
    mutable std::uint32_t tick = 0;
};

// The + in the first record splits key from annotation: the key tail has four letters and is
// listed as tailrear when annotations show. The words tail, tale and cat stand in both
// dictionaries, which the test for duplicates relies on.
const std::vector<std::string> First = {"tail+ rear", "Charlie", "tail-end", "tail end Charlie", "cat", "cbt", "cot",
                                        "cut",        "boat",    "tale"};
const std::vector<std::string> Second = {"tail", "tale", "cat", "dog", "bolt", "toad"};

class QELSearchTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        Build(First, "first.kzd");
        Build(Second, "second.kzd");
        list = KZDictionaryList::Create(folder + "/first.kzd;" + folder + "/second.kzd");
        search.SetDictionaries(list.get());
    }
    void TearDown() override {
        // The search lets go of its dictionaries before the handle and the shared ones are
        // released. PatternVariablesExclusive is global and loading a profile can change it, so it
        // goes back to true for the next test.
        search.SetDictionaries(nullptr);
        list.reset();
        KZDictionaryList::ReleaseAll();
        PatternVariablesExclusive = true;
        SettingsFixture::TearDown();
    }

    void Build(const std::vector<std::string>& words, const std::string& name) {
        VectorSource source(WordRecords(words));
        ASSERT_TRUE(BuildDictionary(source, folder + "/" + name));
    }

    void Run(const std::string& pattern) {
        search.pattern = pattern;
        // Search needs a pattern that has been checked: Revalidate must leave QELReady, and the
        // assertion shows its message when it does not. A failing assertion here ends Run alone,
        // not the calling test.
        search.Revalidate();
        ASSERT_EQ(search.State(), QELReady) << search.Message();
        search.Search();
    }

    std::vector<std::string> Listed(int pane) {
        std::vector<std::string> texts;
        MatchList& matches = search.Pane(pane).list;
        for (int i = 0; i < matches.GetCount(); ++i) texts.emplace_back(matches.GetText(i));
        return texts;
    }

    std::string folder = MakeTestFolder();
    KZDictionaryList::Handle list;
    // The search is built from the profile and the host, and members are built in the order they
    // are declared, so these two must stay above it.
    QELViewProfileWindows profile{"Software\\Test\\WordSearch"};
    RecordingHost host;
    QELSearch search{profile, host};
};

using Texts = std::vector<std::string>;

}  // namespace

// The inside of the word decides the kind: a hyphen at either end is ignored, so tail- is lower
// case and -Tail has a capital, while the one inside tail-end makes it punctuation. A blank
// between words outranks capitals, as tail end Charlie shows.
TEST_F(QELSearchTest, FilterKindsFollowTheLettersOfTheWord) {
    const struct {
        const char* word;
        int letters;
        int kind;
    } cases[] = {
        {"tail", 4, QELLowerOnly},           {"Charlie", 7, QELSomeUpper}, {"tail-end", 7, QELPunctuation},
        {"tail end Charlie", 14, QELPhrase}, {"tail-", 4, QELLowerOnly},   {"-Tail", 4, QELSomeUpper},
        {"it's", 3, QELPunctuation},         {"cat boat", 7, QELPhrase},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QELSearch::FilterKind(*list, 0, c.word, static_cast<int>(std::strlen(c.word)), c.letters), c.kind)
            << c.word;
}

TEST_F(QELSearchTest, DuplicatesAreSuppressedListedTwiceOrLeftToTheActivePane) {
    const struct {
        int multiple;
        Texts first, second;
        std::string message;
    } cases[] = {
        {QELSuppressDuplicates, {"tailrear", "boat", "tale"}, {"bolt", "toad"}, "5 results found"},
        {QELIndependent, {"tailrear", "boat", "tale"}, {"tail", "tale", "bolt", "toad"}, "7 results found"},
    };
    for (const auto& c : cases) {
        // The message adds up both panes. Suppressing leaves out of pane 1 the tail and tale
        // already listed in pane 0, giving 3 + 2 = 5; independent panes give 3 + 4 = 7.
        profile.viewMultipleDictionaries = c.multiple;
        Run("????");
        EXPECT_EQ(Listed(0), c.first) << c.multiple;
        EXPECT_EQ(Listed(1), c.second) << c.multiple;
        EXPECT_EQ(search.Message(), c.message);
        EXPECT_EQ(search.State(), QELReady);
    }
    profile.viewMultipleDictionaries = QELActiveOnly;
    search.activePane = 1;
    Run("t???");
    EXPECT_EQ(Listed(0), (Texts{"tailrear", "boat", "tale"}));
    EXPECT_EQ(Listed(1), (Texts{"tail", "tale", "toad"}));
    EXPECT_EQ(search.Message(), "6 results found");
}

TEST_F(QELSearchTest, SortedRunsGroupLengthsAndKeepAnnotationsAfterTheKey) {
    profile.viewSorting = true;
    profile.viewMultipleDictionaries = QELIndependent;
    Run("*t*");
    // The annotation follows the key in the entry's text; only the key sorts.
    EXPECT_EQ(search.RunSortMode(), MatchListFewerLettersKeyAscending);
    EXPECT_EQ(Listed(0),
              (Texts{"cat", "cbt", "cot", "cut", "boat", "tailrear", "tale", "tail-end", "tail end Charlie"}));
    EXPECT_EQ(search.Pane(0).list.GetKeyLength(5), 4);
    // RunSortMode follows the profile as it stands, so these changes show without another run.
    profile.viewLengthGroupingSense = -1;
    EXPECT_EQ(search.RunSortMode(), MatchListMoreLettersKeyAscending);
    profile.viewSortingAscending = false;
    profile.viewLengthGroupingSense = 1;
    EXPECT_EQ(search.RunSortMode(), MatchListFewerLettersKeyDescending);
    profile.viewLengthGrouping = false;
    EXPECT_EQ(search.RunSortMode(), MatchListKeyDescending);
}

TEST_F(QELSearchTest, OutputSettingsFilterTheKindsOfWord) {
    profile.outputUpper = false;
    profile.outputPunctuation = false;
    profile.viewShowAnnotations = false;
    Run("*");
    // A phrase is its own kind: it stays while phrases are shown, capital or not.
    EXPECT_EQ(Listed(0), (Texts{"cat", "cbt", "cot", "cut", "tail", "boat", "tale", "tail end Charlie"}));
    profile.outputWhitespace = false;
    Run("*");
    EXPECT_EQ(Listed(0), (Texts{"cat", "cbt", "cot", "cut", "tail", "boat", "tale"}));
}

// Each kind hidden on its own leaves every other word listed.
TEST_F(QELSearchTest, EachKindOfWordHiddenAloneHidesOnlyItsWords) {
    const struct {
        bool QELViewProfileWindows::*output;
        Texts hidden;
    } cases[] = {
        {&QELViewProfileWindows::outputLower, {"cat", "cbt", "cot", "cut", "tail", "boat", "tale"}},
        {&QELViewProfileWindows::outputUpper, {"Charlie"}},
        {&QELViewProfileWindows::outputPunctuation, {"tail-end"}},
        {&QELViewProfileWindows::outputWhitespace, {"tail end Charlie"}},
    };
    profile.viewShowAnnotations = false;
    Run("*");
    // Taken with annotations off, so that the entry reads tail, as in the table. The expected
    // lists are cut from this one in its order, and each flag is set back so that a row hides one
    // kind alone.
    const Texts all = Listed(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden.front());
        profile.*c.output = false;
        Run("*");
        Texts expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [&](const std::string& text) {
            return std::find(c.hidden.begin(), c.hidden.end(), text) == c.hidden.end();
        });
        EXPECT_EQ(Listed(0), expected);
        profile.*c.output = true;
    }
}

TEST_F(QELSearchTest, PatternMacrosExpandBeforeMatching) {
    Run("c@t");
    EXPECT_EQ(Listed(0), (Texts{"cat", "cot", "cut"}));
}

TEST_F(QELSearchTest, ARunPausedAtEveryPollGivesTheListsOfAnUninterruptedOne) {
    profile.viewMultipleDictionaries = QELIndependent;
    Run("*");
    const Texts first = Listed(0);
    const Texts second = Listed(1);

    int pauses = 0;
    // Search pauses a run that is under way but would start or resume one otherwise, hence the
    // test of the state.
    host.onPump = [&] {
        if (search.State() == QELSearching) search.Search();
    };
    search.Revalidate();
    search.Search();
    while (search.State() == QELPaused) {
        // The window's button reads Resume while a run is paused.
        EXPECT_EQ(search.Message(), "Searching paused - click on Resume to continue");
        ++pauses;
        search.Search();
    }
    EXPECT_GT(pauses, 10);
    EXPECT_EQ(Listed(0), first);
    EXPECT_EQ(Listed(1), second);
    // All ten entries of the first dictionary and all six of the second match *, so a resumed run
    // that lost or repeated a word would miss the total of 16.
    EXPECT_EQ(search.Message(), "16 results found");
}

TEST_F(QELSearchTest, ChangesReachingTheWindowDuringARunWaitForItToPause) {
    bool changed = false;
    host.onPump = [&] {
        if (search.State() != QELSearching || changed) return;
        // Set before the calls below, so that a further pump during the run does nothing.
        // Revalidate leaves a run in progress alone; the Search after it pauses the run, and the
        // new pattern is checked after that.
        changed = true;
        search.pattern = "zzzz";
        search.Revalidate();
        EXPECT_EQ(search.State(), QELSearching);
        search.Search();
    };
    Run("????");
    EXPECT_TRUE(changed);
    // Paused, then revalidated for the new pattern: the paused run is gone.
    EXPECT_EQ(search.State(), QELReady);
    EXPECT_EQ(search.Message(), "Pattern is valid - click on Word Search to begin search");
    EXPECT_EQ(search.SearchedPane(), -1);
}

// The window's list belongs to the document, which replaces it on every undo: the search keeps
// working on the same dictionaries after the list it was given is gone.
// Every pump of a run lies between its entering and its leaving, which the window turns into the
// other windows disabled and enabled again: however the run leaves, it leaves once.
TEST_F(QELSearchTest, ARunLeavesOnceHoweverItEnds) {
    const KZDictionaryList::Handle second = KZDictionaryList::Create(folder + "/second.kzd");
    const struct {
        const char* name;
        std::function<void()> atFirstPump;
        int state;
    } cases[] = {
        {"ended", nullptr, QELReady},
        {"stopped", [&] { search.Search(); }, QELPaused},
        {"closing", [&] { search.SetSearchState(QELClosing); }, QELClosing},
        {"dropped", [&] { search.SetDictionaries(second.get()); }, QELIdle},
        {"low memory", [] { LowMemoryHandler(); }, QELPaused},
    };
    // The setter answers Retry when memory runs low.
    platform::SetRetryPrompt([](const char*, const char*) { return true; });
    for (const auto& c : cases) {
        // Giving the list again clears what the last row left, such as a paused or closing state,
        // so that Run can reach QELReady. The held count is not reset, as a run entered and not
        // left must show.
        search.SetDictionaries(list.get());
        host.pumps = 0;
        host.pumpsWhileFree = 0;
        bool acted = false;
        host.onPump = [&] {
            if (acted || search.State() != QELSearching) return;
            acted = true;
            if (c.atFirstPump) c.atFirstPump();
        };
        Run("*");
        EXPECT_EQ(search.State(), c.state) << c.name;
        EXPECT_EQ(host.held, 0) << c.name;
        EXPECT_GT(host.pumps, 0) << c.name;
        EXPECT_EQ(host.pumpsWhileFree, 0) << c.name;
    }
    // The handler refers to variables of the loop, which are gone by now.
    host.onPump = nullptr;
    platform::SetRetryPrompt(nullptr);
}

TEST_F(QELSearchTest, TheSearchOutlivesTheListItWasGiven) {
    profile.viewMultipleDictionaries = QELIndependent;
    list.reset();
    Run("t???");
    EXPECT_EQ(Listed(0), (Texts{"tailrear", "tale"}));
    EXPECT_EQ(Listed(1), (Texts{"tail", "tale", "toad"}));
    ASSERT_NE(search.Dictionaries(), nullptr);
    EXPECT_EQ(search.Dictionaries()->Count(), 2);
}

TEST_F(QELSearchTest, NewDictionariesDuringARunDropItAndAreCheckedAnew) {
    const KZDictionaryList::Handle second = KZDictionaryList::Create(folder + "/second.kzd");
    bool replaced = false;
    host.onPump = [&] {
        if (search.State() != QELSearching || replaced) return;
        replaced = true;
        search.SetDictionaries(second.get());
        search.Revalidate();
    };
    Run("????");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(search.PaneCount(), 1);
    EXPECT_EQ(search.State(), QELReady);
    EXPECT_EQ(search.SearchedPane(), -1);
    host.onPump = nullptr;
    search.Search();
    EXPECT_EQ(Listed(0), (Texts{"tail", "tale", "bolt", "toad"}));
}

TEST_F(QELSearchTest, APausedRunWhoseDictionaryWasRewrittenStartsAgain) {
    host.onPump = [&] {
        if (search.State() == QELSearching) search.Search();
    };
    Run("*");
    ASSERT_EQ(search.State(), QELPaused);
    // The file changes under a paused run. Resuming from the old position would mix old and new
    // words, so the expected list holds the new three and nothing listed before the pause.
    Build({"tail", "toad", "zebra"}, "first.kzd");
    host.onPump = nullptr;
    search.Search();
    EXPECT_EQ(search.State(), QELReady);
    EXPECT_EQ(Listed(0), (Texts{"tail", "toad", "zebra"}));
}

TEST_F(QELSearchTest, ChecksExplainWhyAPatternCannotBeSearched) {
    const struct {
        const char* pattern;
        int shortest, longest;
        std::string message;
        int state;
    } cases[] = {
        {"c?t", 1, 31, "Pattern is valid - click on Word Search to begin search", QELReady},
        {"", 1, 31, "Press F1 for help about entering patterns", QELIdle},
        {"  ", 1, 31, "Press F1 for help about entering patterns", QELIdle},
        {";", 1, 31, "Put the letters of the anagram after the ;", QELIdle},
        {"( ; )", 1, 31, "Put the letters of the anagram after the ;", QELIdle},
        {"&", 1, 31, "An & must stand between two patterns", QELIdle},
        {"c?t &", 1, 31, "An & must stand between two patterns", QELIdle},
        {"& c?t", 1, 31, "An & must stand between two patterns", QELIdle},
        {"c?t |", 1, 31, "A | must stand between two patterns", QELIdle},
        {"!", 1, 31, "A ! must come before the pattern it rules out", QELIdle},
        {"c* & !", 1, 31, "A ! must come before the pattern it rules out", QELIdle},
        {"c[at", 1, 31, "first.kzd: Choice list started - use ] to complete it", QELIdle},
        {"c?t", 5, 9, "Shortest/Longest settings stop the pattern being matched", QELIdle},
        {"???&????", 1, 31, "Patterns match incompatible lengths", QELIdle},
        {"?????????????????????", 1, 31, "No words of the required length(s) in the dictionaries", QELIdle},
    };
    // The fields are set directly, past the clamping of SetShortest and SetLongest. The pattern
    // c?t fits length 3, outside 5 to 9; the long row of ? asks for more letters than the 14 of
    // tail end Charlie, the longest entry.
    for (const auto& c : cases) {
        search.pattern = c.pattern;
        search.shortest = c.shortest;
        search.longest = c.longest;
        search.Revalidate();
        EXPECT_EQ(search.Message(), c.message) << c.pattern;
        EXPECT_EQ(search.State(), c.state) << c.pattern;
    }
}

TEST_F(QELSearchTest, AnInvalidDictionaryIsReportedAndStopsTheRun) {
    search.pattern = "c?t";
    search.Revalidate();
    // Run is not used here because the file has to be cut short between the check, which passes,
    // and the search, which then finds it invalid.
    std::filesystem::resize_file(folder + "/second.kzd", 10);
    search.Search();
    EXPECT_EQ(host.invalid, (Texts{folder + "/second.kzd"}));
    EXPECT_EQ(search.State(), QELIdle);
}

// The search follows the crossword's list: a dictionary missing from the start is the crossword's
// to tell, and one that goes bad under the search is told once, however often the search checks.
TEST_F(QELSearchTest, OnlyADictionaryThatWentBadIsToldAndOnlyOnce) {
    const KZDictionaryList::Handle missing = KZDictionaryList::Create(folder + "/first.kzd;" + folder + "/none.kzd");
    search.SetDictionaries(missing.get());
    search.pattern = "c?t";
    search.Revalidate();
    search.Revalidate();
    EXPECT_TRUE(host.invalid.empty()) << host.invalid.front();

    search.SetDictionaries(list.get());
    // This check sees both files whole; the one after the cut reports the second file, and the
    // next stays silent.
    search.Revalidate();
    std::filesystem::resize_file(folder + "/second.kzd", 10);
    search.Revalidate();
    search.Revalidate();
    EXPECT_EQ(host.invalid, (Texts{folder + "/second.kzd"}));
}

TEST_F(QELSearchTest, TypedLengthsAreClampedAndPullTheOtherAlong) {
    search.SetShortest(40);
    EXPECT_EQ(search.shortest, 31);
    EXPECT_EQ(search.longest, 31);
    // Lowering the longest to 1 brings the shortest down from 31, since the shortest may not
    // exceed it.
    search.SetLongest(0);
    EXPECT_EQ(search.longest, 1);
    EXPECT_EQ(search.shortest, 1);
}

TEST_F(QELSearchTest, ANewRunPutsItsPatternFirstInTheHistoryOnce) {
    Run("c?t");
    Run("c?t");
    Run("t???");
    EXPECT_EQ(search.history, (Texts{"t???", "c?t"}));
    EXPECT_EQ(search.Pane(0).pattern, "t???");
}
