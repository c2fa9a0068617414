#include "PatternTesting.h"

#include "dictionary/MatchEngine.h"
#include "dictionary/MatchEngineSet.h"
#include "dictionary/PatternVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace testing_dictionary;

namespace {

using Function = MatchEngine::MatchFunction;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// More distinct anagram choice lists than the string table holds.
std::string TooManyLists() {
    std::string pattern = ";";
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = static_cast<char>(a + 1); b <= 'z'; ++b) pattern += std::string("[") + a + b + "]";
    }
    return pattern;
}

TEST_F(PatternTest, CompileStatusCodes) {
    const struct {
        std::string pattern;
        int status;
    } cases[] = {
        {"abc", 0},
        {"", 1},
        {"--", 1},
        {" ", 1},
        {"[a-]", 2},
        {TooManyLists(), 3},
        {Repeat("a", 51), 4},
        {"[ab", 5},
        {"a;b;c", 6},
        {"(ab", 7},
        {"a)b", 8},
        {"ab]", 9},
        {";a-b", 11},
        {"a^b", 12},
        {"ab\\", 13},
        {"[]", 14},
        {";(ab", 7},
        {"a(b;c;d)", 6},
        {";[a b]", 2},
        {";a]", 9},
        {Repeat("(", 200) + "a" + Repeat(")", 200), 4},
        {Repeat("*a", 200), 4},
    };
    for (const auto& c : cases) {
        const MatchEngine engine = Compile(c.pattern);
        EXPECT_EQ(engine.Status(), c.status) << '"' << c.pattern << '"';
        EXPECT_EQ(engine.IsValid(), c.status == 0) << '"' << c.pattern << '"';
    }
}

TEST(PatternStatusText, EveryCodeHasItsText) {
    EXPECT_STREQ(PatternStatusText(0), "Pattern is valid - click on Word Search to begin search");
    EXPECT_STREQ(PatternStatusText(10), "Too many non-alphabetic characters in templates");
    EXPECT_STREQ(PatternStatusText(14), "Choice lists must contain at least one letter");
    for (int code = 0; code <= 14; ++code) EXPECT_STRNE(PatternStatusText(code), "") << code;
}

TEST_F(PatternTest, CompilerChoosesTheMatchFunction) {
    const struct {
        const char* pattern;
        Function function;
    } cases[] = {
        {"....", Function::FixedLetters}, {"abc", Function::FixedLetters},    {"a.c?", Function::FixedLetters},
        {";abc", Function::ExactAnagram}, {";aab", Function::MinimumLetters}, {";ab.", Function::RunProgram},
        {";abc*", Function::RunProgram},  {"a;bc", Function::RunProgram},     {"[ab]c", Function::RunProgram},
        {" abc", Function::RunProgram},   {"ab*", Function::RunProgram},      {"1bc", Function::RunProgram},
    };
    for (const auto& c : cases) EXPECT_EQ(Compile(c.pattern).Function(), c.function) << c.pattern;
}

TEST_F(PatternTest, LengthLimitsAreClampedAndCombineWithThePattern) {
    MatchEngine engine;
    engine.SetShortest(0);
    engine.SetLongest(40);
    EXPECT_EQ(engine.Shortest(), 1);
    EXPECT_EQ(engine.Longest(), 31);
    engine.Compile(List(), 0, "*", false);
    EXPECT_EQ(engine.PatternMinimum(), 0);
    EXPECT_EQ(engine.PatternMaximum(), 32);
    EXPECT_EQ(engine.LengthKind(), 1);
    engine.SetShortest(4);
    engine.SetLongest(9);
    EXPECT_EQ(engine.MinLength(), 4);
    EXPECT_EQ(engine.MaxLength(), 9);

    engine.Compile(List(), 0, Repeat("a", 40), false);
    EXPECT_TRUE(engine.IsValid());
    EXPECT_GT(engine.MinLength(), engine.MaxLength());

    engine.Compile(List(), 0, "...*;abcde", false);
    EXPECT_EQ(engine.PatternMinimum(), 3);
    EXPECT_EQ(engine.PatternMaximum(), 5);
    EXPECT_EQ(engine.LengthKind(), -1);
    engine.Compile(List(), 0, "abc", false);
    EXPECT_EQ(engine.LengthKind(), 0);
}

TEST_F(PatternTest, WordsAgainstPatterns) {
    const struct {
        const char* pattern;
        const char* word;
        bool matches;
        const char* balance;
    } cases[] = {
        {"ab*cd", "ABXYCD", true, ""},
        {"ab*cd", "ABCD", true, ""},
        {"ab*cd", "ABXYCE", false, ""},
        {"1..1", "ABBA", true, ""},
        {"1..1", "ABLE", false, ""},
        {"12", "AA", false, ""},
        {"12", "AB", true, ""},
        {"1*1", "ABCA", true, ""},
        {"1*1", "ABCD", false, ""},
        {"[ab]c", "AC", true, ""},
        {"[ab]c", "CC", false, ""},
        {"[^ab]c", "CC", true, ""},
        {"[^ab]c", "BC", false, ""},
        {"a(b*)d", "ABXD", true, ""},
        {"a(b*)d", "ABD", true, ""},
        {"a(b*)d", "AXD", false, ""},
        {"(ab|c)", "ABC", false, ""},
        {";abc", "CAB", true, ""},
        {";abc", "CAA", false, ""},
        {";aab", "ABA", true, ""},
        {";aab", "ABB", false, ""},
        {";abc*", "ABCDE", true, "+DE"},
        {"....;abcdef", "ABCD", true, "-EF"},
        {"....;abcdef", "AABC", false, ""},
        {"a..;bc", "ACB", true, "+A"},
        {"a..;bc", "ACD", false, ""},
        {"a..;bc", "BCA", false, ""},
        {";(ab)c", "CAB", true, ""},
        {";(ab)c", "ACB", false, ""},
        {";11a", "BAB", true, ""},
        {";11a", "ABC", false, ""},
        {";[xy]ab", "ABX", true, ""},
        {";[xy]ab", "ABZ", false, ""},
        {";[xy][xy]", "YX", true, ""},
        {";[xy][xy]", "YZ", false, ""},
        {"*1a*1", "BAXCAC", true, ""},
        {"*1a*1", "BAXCAD", false, ""},
        {"a(..;bc)d", "ACBD", true, ""},
        {"a(..;bc)d", "ABBD", false, ""},
    };
    for (const auto& c : cases) {
        std::string balance;
        EXPECT_EQ(Matches(c.pattern, c.word, &balance), c.matches) << c.pattern << " on " << c.word;
        if (c.matches) {
            EXPECT_EQ(balance, c.balance) << c.pattern << " on " << c.word;
        }
    }
}

TEST_F(PatternTest, VariablesMayShareALetterWhenNotExclusive) {
    PatternVariablesExclusive = false;
    EXPECT_TRUE(Matches("12", "AA"));
    EXPECT_TRUE(Matches("12", "AB"));
}

TEST_F(PatternTest, PunctuationInWordTexts) {
    const struct {
        const char* pattern;
        const char* word;
        bool ignoreUnused;
        bool matches;
    } cases[] = {
        {"ice cream", "ICE CREAM", false, true},
        {"ice cream", "ICECREAM", false, false},
        {"ice cream", "ICE-CREAM", false, false},
        {"ice cream", "ICE-CREAM", true, false},
        {"icecream", "ICE-CREAM", false, true},
        {" abc", "ABC", false, true},
        {" abc", "A-BC", false, false},
        {" abc", "A-BC", true, true},
        {"abc", "A-BC", false, true},
        {"a\\-b", "A-B", false, true},
        {"a\\-b", "AB", false, false},
        {"(a-b)c-d", "A-BC-D", false, true},
        {"(a-b)c-d", "AB-C-D", false, false},
        {"\\Abc", "Abc", false, true},
        {"\\Abc", "abc", false, false},
        {"a*-d", "A-BC-D", false, true},
        {"ab ", "AB", false, true},
        {"ab ", "A B", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matches(c.pattern, c.word, nullptr, c.ignoreUnused), c.matches) << c.pattern << " on " << c.word;
}

namespace {

// One example of the help: the pattern, the words it is said to find and those it is said not to,
// and whether the sentence speaks of Ignore unused punctuation.
struct HelpExample {
    std::string pattern;
    std::vector<std::string> finds;
    std::vector<std::string> missed;
    bool ignoreUnused = false;
};

// The examples of the patterns page's section on spaces and punctuation: "<code>p</code> finds W,
// X and Y but not Z", sentence by sentence.
std::vector<HelpExample> PunctuationHelpExamples() {
    std::ifstream in(std::string(LV_HELP_DIR) + "/patterns.html");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t start = page.find("<h2 id=\"punctuation\">");
    const std::string section = page.substr(start, page.find("<h2", start + 1) - start);
    // A word of the help is written in capitals, with blanks, hyphens and apostrophes, or as a
    // capitalised word (Abc); a list joins them with commas and "and".
    const std::string word = R"((?:[A-Z][A-Z' -]*[A-Z]|[A-Z][a-z]+))";
    const std::string list = "((?:" + word + "(?:, | and )?)+)";
    const std::regex example("<code>([^<]+)</code> (?:then )?finds " + list + "(?: but not " + list + ")?");
    const auto words = [&](const std::string& list) {
        std::vector<std::string> found;
        std::string rest = list;
        for (const std::string separator : {", ", " and "})
            for (std::size_t at; (at = rest.find(separator)) != std::string::npos;)
                rest.replace(at, separator.size(), "|");
        std::stringstream parts(rest);
        for (std::string part; std::getline(parts, part, '|');) found.push_back(part);
        return found;
    };
    std::vector<HelpExample> examples;
    std::stringstream sentences(section);
    for (std::string sentence; std::getline(sentences, sentence, '.');) {
        for (std::sregex_iterator it(sentence.begin(), sentence.end(), example), end; it != end; ++it) {
            HelpExample found{(*it)[1], words((*it)[2]), words((*it)[3]),
                              sentence.find("Ignore unused punctuation") != std::string::npos};
            examples.push_back(found);
        }
    }
    return examples;
}

}  // namespace

// What the help says a space or a hyphen in a pattern finds is what the matcher finds; and it says
// it for both, a space and a hyphen.
TEST_F(PatternTest, ThePunctuationHelpsExamplesAreWhatTheMatcherFinds) {
    bool space = false;
    bool hyphen = false;
    for (const HelpExample& example : PunctuationHelpExamples()) {
        SCOPED_TRACE(example.pattern);
        for (const std::string& word : example.finds)
            EXPECT_TRUE(Matches(example.pattern, word, nullptr, example.ignoreUnused)) << word;
        for (const std::string& word : example.missed)
            EXPECT_FALSE(Matches(example.pattern, word, nullptr, example.ignoreUnused)) << word;
        if (example.missed.empty() || example.pattern.find('\\') != std::string::npos) continue;
        space = space || example.pattern.find(' ') != std::string::npos;
        hyphen = hyphen || example.pattern.find('-') != std::string::npos;
    }
    EXPECT_TRUE(space) << "an example of what a space in a pattern does not find";
    EXPECT_TRUE(hyphen) << "an example of what a hyphen in a pattern does not find";
}

TEST_F(PatternTest, BlankBeforeAnAnagramMakesPunctuationSignificantWithoutAnEndMark) {
    const MatchEngine engine = Compile(" ;abc");
    ASSERT_TRUE(engine.IsValid());
    EXPECT_TRUE(engine.TextNeeded());
    EXPECT_EQ(engine.PunctuationMark('-'), MatchEngine::kSignificant);
    const PatternProgram& program = engine.Program();
    for (std::size_t i = 0; i + 1 < program.size(); ++i)
        EXPECT_FALSE(program[i] == op::Punctuation && program[i + 1] == 0) << "end mark at " << i;
    EXPECT_TRUE(Matches(" ;abc", "CAB"));
}

TEST_F(PatternTest, IdenticalAnagramChoiceListsShareOneString) {
    const MatchEngine engine = Compile(";[ab][ab]c");
    ASSERT_TRUE(engine.IsValid());
    EXPECT_EQ(engine.Strings().Count(), 1);
    const PatternProgram& program = engine.Program();
    const auto at = std::find(program.begin(), program.end(), op::ChoiceLetters);
    ASSERT_NE(at, program.end());
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(at[2], 0);
}

TEST_F(PatternTest, BindingsOfAFailedTryAreRolledBack) {
    PatternVariables variables;
    variables.Clear();
    {
        VariableValues scope(variables);
        ASSERT_TRUE(variables.Bind(3, 7));
    }
    EXPECT_EQ(variables.Value(3), kUnboundVariable);
    {
        VariableValues scope(variables);
        ASSERT_TRUE(variables.Bind(3, 7));
        scope.Succeed();
    }
    EXPECT_EQ(variables.Value(3), 7);
    EXPECT_FALSE(variables.Bind(4, 7));
    EXPECT_TRUE(variables.Bind(3, 7));
    EXPECT_FALSE(variables.Bind(3, 8));
}

// Letters beyond the top bit of a byte are plain alphabet indexes: the program marks nothing in
// them, so an alphabet of 128 letters or more matches like any other.
TEST_F(PatternTest, HighAlphabetIndexesAreLettersLikeAnyOther) {
    MatchEngine engine = Compile(";ab(c.)");
    ASSERT_TRUE(engine.IsValid());
    WordRecord record = Record("XCBA");
    engine.SetWordLength(4);
    EXPECT_FALSE(engine.Match(record));
    record.letters[0] = 200;  // a letter of a large alphabet, not taken by the subpattern
    record.letters[1] = 2;
    record.letters[2] = 1;
    record.letters[3] = 0;
    EXPECT_FALSE(engine.Match(record));
    record.letters[0] = 2;
    record.letters[1] = 200;
    EXPECT_TRUE(engine.Match(record));
}

// A pattern whose search grows without bound in the length of the word gives up after a fixed
// number of steps instead of holding up the search.
TEST_F(PatternTest, PathologicalPatternsFinishWithinTheStepBudget) {
    const char* patterns[] = {
        "*1*2*1*2*1*2*1*2*z", "*1*2*3*4*5*1*2*3*4*5*", ";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z",
        ";0123456789(..)*",   "*(1*2*1)*(2*1*2)*q",
    };
    const char* words[] = {"ABABABABABABABA", "ABCDEFGHIJKLMNO", "AAAAAAAAAAAAAAA"};
    for (const char* pattern : patterns) {
        MatchEngine engine = Compile(pattern);
        ASSERT_TRUE(engine.IsValid()) << pattern;
        ASSERT_TRUE(engine.Admits(15)) << pattern;
        engine.SetWordLength(15);
        for (const char* word : words) {
            WordRecord record = Record(word);
            engine.Match(record);
            EXPECT_LE(engine.LastMatchSteps(), MatchEngine::kStepBudget + 1) << pattern << " on " << word;
        }
    }
}

TEST_F(PatternTest, AStarPatternWithVariablesStillAnswersWithinTheBudget) {
    MatchEngine engine = Compile("*1*2*1*2*");
    WordRecord record = Record("ABABABABABABABA");
    engine.SetWordLength(15);
    EXPECT_TRUE(engine.Match(record));
    EXPECT_FALSE(engine.LastMatchGaveUp());
    EXPECT_FALSE(Matches("*1*2*1*2*1*2*1*2*z", "ABABABABABABABA"));
}

// Words long enough for a pathological pattern to run out of its step budget.
class StepBudgetTest : public PatternTest {
protected:
    std::vector<std::string> WordList() const override {
        std::vector<std::string> words = Words();
        words.insert(words.end(), {"ABABABABABABABA", "ABCDEFGHIJKLMNO", "AAAAAAAAAAAAAAZ"});
        return words;
    }
};

TEST_F(StepBudgetTest, WordsGivenUpAreCountedApartFromWordsThatFail) {
    int gaveUp = -1;
    // Fourteen single-letter subpatterns placed anywhere: far too many placements to try.
    EXPECT_TRUE(Search(";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z", &gaveUp).empty());
    EXPECT_EQ(gaveUp, 3);
    const std::vector<std::string> found = Search("*1*2*1*2*", &gaveUp);
    EXPECT_NE(std::find(found.begin(), found.end(), "ABABABABABABABA"), found.end());
    EXPECT_EQ(gaveUp, 0);
    EXPECT_EQ(Search("*z", &gaveUp), (std::vector<std::string>{"WHIZ", "AAAAAAAAAAAAAAZ"}));
    EXPECT_EQ(gaveUp, 0);
}

// What a match tells its caller, read from the engine after the match.
struct Outcome {
    bool matched = false;
    std::string balance;
    bool gaveUp = false;
    long steps = 0;
    long wordsGivenUp = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.matched ? "matched" : "failed") << " balance '" << o.balance << "'" << (o.gaveUp ? " gave up" : "")
               << " after " << o.steps << " steps, " << o.wordsGivenUp << " given up in all";
}

// Matchers with state to lose: anagram balances, variable bindings, a pattern that runs out of
// its step budget; each with words of its own.
const struct {
    const char* pattern;
    std::vector<const char*> words;
} kMatchers[] = {
    {";abc*", {"ABCDE", "ABCXY", "ABXDE", "CABZ"}},
    {"a..;bc", {"ACB", "ACD", "ABCA", "AXCB"}},
    {";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z",
     {"ABABABABABABABA", "ABCDEFGHIJKLMNZ", "AAAAAAAAAAAAAAZ", "ABCDEFGHIJKLMNO"}},
    {"1*1", {"ABBA", "ABCD", "ABCA", "XX"}},
};

class MatcherStateTest : public PatternTest {
protected:
    // The word's record and its length in letters; -1 when the engine admits no such length.
    int Prepare(const MatchEngine& engine, const std::string& word, WordRecord& record) const {
        record = Record(word);
        const auto end = std::find(std::begin(record.letters), std::end(record.letters), WordRecord::kEnd);
        const int n = static_cast<int>(end - std::begin(record.letters));
        return engine.Admits(n) ? n : -1;
    }
    static bool Match(MatchEngine& engine, WordRecord& record, int length) {
        if (length < 0) return false;
        engine.SetWordLength(length);
        return engine.Match(record);
    }
    static Outcome Read(const MatchEngine& engine, bool matched) {
        Outcome outcome{matched, "", engine.LastMatchGaveUp(), engine.LastMatchSteps(), engine.WordsGivenUp()};
        engine.AnagramBalance(outcome.balance);
        return outcome;
    }
    // Each matcher alone: every word matched and its outcome read at once.
    std::vector<std::vector<Outcome>> Alone() {
        std::vector<std::vector<Outcome>> outcomes;
        for (const auto& m : kMatchers) {
            MatchEngine engine = Compile(m.pattern);
            EXPECT_TRUE(engine.IsValid()) << m.pattern;
            outcomes.emplace_back();
            for (const char* word : m.words) {
                WordRecord record{};
                const int length = Prepare(engine, word, record);
                const bool matched = Match(engine, record, length);
                outcomes.back().push_back(Read(engine, matched));
            }
        }
        return outcomes;
    }
};

// Two Word Search windows each hold a matcher: the outcome one of them reads must be its own
// match's, whatever the other matched in between.
TEST_F(MatcherStateTest, MatchersUsedInTurnAnswerAsEachAlone) {
    const std::vector<std::vector<Outcome>> alone = Alone();
    std::vector<MatchEngine> engines;
    for (const auto& m : kMatchers) engines.push_back(Compile(m.pattern));
    for (std::size_t w = 0; w < std::size(kMatchers[0].words); ++w) {
        std::vector<bool> matched;
        for (std::size_t e = 0; e < engines.size(); ++e) {
            WordRecord record{};
            const int length = Prepare(engines[e], kMatchers[e].words[w], record);
            matched.push_back(Match(engines[e], record, length));
        }
        for (std::size_t e = 0; e < engines.size(); ++e)
            EXPECT_EQ(Read(engines[e], matched[e]), alone[e][w])
                << kMatchers[e].pattern << " on " << kMatchers[e].words[w];
    }
}

// A search on its own thread and the user interface match at the same time: every match on
// either thread answers as it did alone.
TEST_F(MatcherStateTest, MatchersOnSeveralThreadsAnswerAsEachAlone) {
    const std::vector<std::vector<Outcome>> alone = Alone();
    // Every thread repeats its words until each has had its turns, so the quick ones go on
    // while the matcher that gives up takes its time (within a bound, so that a matcher kept
    // from giving up by the others cannot hold the test up for ever).
    constexpr int kRepeats = 3;
    constexpr int kMostRepeats = 5000;
    const int threadCount = static_cast<int>(std::size(kMatchers));
    std::atomic<int> done{0};
    std::vector<int> wrong(std::size(kMatchers), 0);
    std::vector<std::thread> threads;
    for (std::size_t e = 0; e < std::size(kMatchers); ++e) {
        // The records are made here, so that the threads share nothing but the dictionary.
        MatchEngine engine = Compile(kMatchers[e].pattern);
        std::vector<WordRecord> records(kMatchers[e].words.size());
        std::vector<int> lengths;
        for (std::size_t w = 0; w < records.size(); ++w)
            lengths.push_back(Prepare(engine, kMatchers[e].words[w], records[w]));
        threads.emplace_back([&, &expected = alone[e], e, engine, records, lengths]() mutable {
            for (int repeat = 0; repeat < kRepeats || (done < threadCount && repeat < kMostRepeats); ++repeat) {
                if (repeat == kRepeats) ++done;
                for (std::size_t w = 0; w < records.size(); ++w) {
                    Outcome outcome = Read(engine, Match(engine, records[w], lengths[w]));
                    outcome.wordsGivenUp = expected[w].wordsGivenUp;  // grows with the repeats
                    if (!(outcome == expected[w])) ++wrong[e];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t e = 0; e < std::size(kMatchers); ++e) EXPECT_EQ(wrong[e], 0) << kMatchers[e].pattern;
}

}  // namespace

namespace {

// Texts typed by users are outside input: whatever they hold, compiling and matching them
// must stay within the program and the word.
TEST_F(PatternTest, RandomTextsCompileAndMatchWithoutHarm) {
    const std::string pieces = "ab.?*[]^();\\ -19&|!";
    const char* words[] = {"ABBA", "ICE-CREAM", "A-BC-D", "QUICK", "ABXYCD"};
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::uint32_t length = next(14);
        for (std::uint32_t i = 0; i < length; ++i) text += pieces[next(std::uint32_t(pieces.size()))];
        MatchEngineSet set;
        const int status = set.Build(List(), 0, text, 1, 31, round % 2 == 0);
        EXPECT_GE(status, 0) << text;
        EXPECT_LE(status, 14) << text;
        if (status != 0) continue;
        for (const char* word : words) {
            WordRecord record = Record(word);
            int n = 0;
            while (record.letters[n] != WordRecord::kEnd) ++n;
            if (set.SetWordLength(n)) set.Accepts(record);
            std::vector<MatchEngine*> engines;
            set.Engines(engines);
            for (const MatchEngine* engine : engines) {
                if (engine) {
                    EXPECT_LE(engine->LastMatchSteps(), MatchEngine::kStepBudget + 1) << text;
                }
            }
        }
    }
}

}  // namespace

namespace {

// The program written with each opcode as its code number, operands as they are.
std::vector<int> Codes(const PatternProgram& program) {
    std::vector<int> codes;
    for (PatternUnit unit : program) codes.push_back(IsOpcode(unit) ? unit - kOpcodeBase : unit);
    return codes;
}

TEST_F(PatternTest, ProgramLayout) {
    const struct {
        const char* pattern;
        std::vector<int> program;
    } cases[] = {
        {"....", {249, 4, 0, 240, 4, 252, 252, 253}},
        {"ab", {249, 2, 0, 240, 2, 0, 0, 1, 1, 252, 252, 253}},
        {"a*", {250, 1, 32, 240, 1, 0, 0, 243, 0, 252, 252, 252, 253}},
        {";ab", {249, 2, 0, 244, 26, 2, 0, 0, 0, 245, 2, 0, 1, 252, 253}},
        {";aab", {249, 3, 0, 244, 26, 3, 0, 0, 0, 246, 2, 0, 1, 1, 252, 253}},
        {" ab", {249, 2, 0, 240, 2, 0, 0, 1, 1, 255, 0, 252, 252, 253}},
        {"a-b", {249, 2, 0, 240, 1, 0, 0, 255, '-', 240, 1, 0, 1, 255, 0, 252, 252, 253}},
        {"1[ab][^c]", {249, 3, 0, 241, 3, 128, 1, 65, 2, 0, 1, 194, 1, 2, 252, 252, 253}},
        {"(ab)", {249, 2, 0, 249, 2, 0, 240, 2, 0, 0, 1, 1, 252, 252, 252, 252, 253}},
    };
    for (const auto& c : cases) {
        const MatchEngine engine = Compile(c.pattern);
        ASSERT_TRUE(engine.IsValid()) << c.pattern;
        EXPECT_EQ(Codes(engine.Program()), c.program) << c.pattern;
    }
}

}  // namespace
