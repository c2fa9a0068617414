/*
 * Checks how one line of dictionary text is split into entries, headwords and a definition. The
 * tests go through Parse, which fixes a letters-only alphabet, and mostly compare the stored
 * headwords or the list of headword pairs. The limits on entry length and on the number of pairs
 * are tested at their edges.
 */
#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/DictionaryRecord.h"

#include <gtest/gtest.h>

namespace {

// The default lengths 1 to 31 let ordinary words through, so a test names them only where the
// range matters.
DictionaryRecord Parse(const std::string& text, int shortest = 1, int longest = 31) {
    return ParseDictionaryRecord(text, LettersOnlyMap(), shortest, longest);
}

// Entries that were parsed but do not count as headwords are skipped, so gaps in the result show
// what was refused.
std::vector<std::string> Stored(const DictionaryRecord& record) {
    std::vector<std::string> stored;
    for (const DictionaryEntry& entry : record.entries) {
        if (entry.headword) stored.push_back(entry.stored);
    }
    return stored;
}

// A headword and its annotation are stored joined by a line feed, with outer blanks removed. A
// second plus sign ends the annotation, so "apple++note" has an empty one and is stored as
// "apple".
TEST(DictionaryRecord, EntriesEscapesAndAnnotations) {
    const struct {
        const char* record;
        std::vector<std::string> stored;
    } cases[] = {
        {"apple:pear;plum\n", {"apple", "pear", "plum"}},
        {"  apple  +  fruit \n", {"apple\nfruit"}},
        {"apple++note\n", {"apple"}},
        {"rock\\:n\\:roll\n", {"rock:n:roll"}},
        {"half\\+half+mix\n", {"half+half\nmix"}},
        {"back\\\\slash\n", {"back\\slash"}},
        {"a:b", {"a"}},            // the text after the last separator is ignored
        {"x:42:y\n", {"x", "y"}},  // no letters: no headword
    };
    for (const auto& c : cases) EXPECT_EQ(Stored(Parse(c.record)), c.stored) << c.record;
}

TEST(DictionaryRecord, LengthsOutsideTheRangeAreNoHeadwords) {
    EXPECT_EQ(Stored(Parse("a:ab:abc:abcd\n", 2, 3)), (std::vector<std::string>{"ab", "abc"}));
}

// Kind 2 is a definition with headword pairs, kind 1 one without, and 0 none. Pairs come from the
// entries before the first semicolon: "12;apple" has no headword there and gets kind 1, while
// "42:apple" has one, and then 42 is listed too.
TEST(DictionaryRecord, DefinitionKinds) {
    const struct {
        const char* record;
        int kind;
        std::vector<std::string> headwords;
    } cases[] = {
        {"apple|a fruit\n", 2, {"apple"}},
        {";apple|a fruit\n", 1, {}},
        {"apple;pear|a fruit\n", 2, {"apple"}},
        {"apple:pear;plum|fruit\n", 2, {"apple", "pear"}},
        {"12;apple|a fruit\n", 1, {}},
        {"12|a fruit\n", 0, {}},
        {"apple\n", 0, {}},
        {"42:apple|x\n", 2, {"42", "apple"}},
    };
    for (const auto& c : cases) {
        const DictionaryRecord record = Parse(c.record);
        EXPECT_EQ(record.kind, c.kind) << c.record;
        std::vector<std::string> headwords;
        for (const auto& pair : record.headwordList) headwords.push_back(pair.first);
        EXPECT_EQ(headwords, c.headwords) << c.record;
    }
}

// Only the first bar divides the record. The pair keeps its blanks and the text after the second
// plus sign; "red" between them is not in it.
TEST(DictionaryRecord, DefinitionIsVerbatimAndKeepsHeadwordNotes) {
    const DictionaryRecord record = Parse(" cherry +red+ Prunus avium|a \\fruit|with: separators\n");
    ASSERT_EQ(record.headwordList.size(), 1u);
    EXPECT_EQ(record.headwordList[0].first, " cherry ");
    EXPECT_EQ(record.headwordList[0].second, " Prunus avium");
    EXPECT_EQ(record.definition, "a \\fruit|with: separators");
}

// 2038 characters still make an entry. One more ends parsing there, so "plum" and the definition
// are lost and the kind is 0.
TEST(DictionaryRecord, AnEntryOf2039CharactersEndsTheRecord) {
    const std::string longest(2038, 'a');
    EXPECT_EQ(Parse("pear:" + longest + "\n").entries.size(), 2u);
    const DictionaryRecord cut = Parse("pear:" + longest + "a:plum|text\n");
    EXPECT_EQ(Stored(cut), std::vector<std::string>{"pear"});
    EXPECT_EQ(cut.kind, 0);
}

// A record in the file holds its pair count in one byte, so 255 is the most it can tell. Equal
// headwords are not merged.
TEST(DictionaryRecord, HeadwordListKeepsTheFirst255Pairs) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "w:";
    const DictionaryRecord record = Parse(text + "|def\n");
    EXPECT_EQ(record.headwordList.size(), 255u);
}

// Percent signs inside the argument must come out unchanged and not be taken as further
// placeholders.
TEST(FormatLine, PutsTheArgumentInVerbatim) {
    EXPECT_EQ(FormatLine("Calibrating dictionary - %s\n", "100%s%d"), "Calibrating dictionary - 100%s%d\n");
    EXPECT_EQ(FormatLine("Frequency analysis completed OK\n", ""), "Frequency analysis completed OK\n");
}

}  // namespace
