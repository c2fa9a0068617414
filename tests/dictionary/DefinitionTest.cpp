/*
 * Builds small dictionary files from record strings, opens them through KZDictionaryList and
 * checks what comes back for a word or a search pattern. The fixture writes each file into a
 * folder of its own and hands back the path; several paths joined by semicolons make one list,
 * numbered from 0. The two search helpers reduce their results to sets of record offsets, so the
 * indexed and the sequential search can be compared directly. Later tests overwrite parts of a
 * built file and check that reading stays bounded, or leave the caller's definition untouched
 * where nothing can be read.
 */
#include "DictionaryTesting.h"

#include "dictionary/KZDictionaryDefinitionRetriever.h"
#include "dictionary/KZDictionaryDefinitionSearch.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngineSet.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

using namespace testing_dictionary;

namespace {

// The first two records share the letters "icecream", so one lookup reaches both. SORBET starts
// with a semicolon, which gives its text no headword pairs, and PLAIN has no definition at all.
const std::vector<std::string> kRecords = {
    "ICE CREAM:ICE-CREAM|A frozen dessert of cream\n",
    "icecream+noun|Cream that is iced\n",
    ";SORBET|A frozen dessert without cream\n",
    "BANK+1:BANK+2|The side of a river\n",
    "CUSTARD|A sweet sauce served cold or hot\n",
    "JELLY|A cold dessert that wobbles\n",
    "PLAIN\n",
};

class DefinitionTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // EXPECT is used because an ASSERT needs a function returning void; after a failed build the
    // path is still returned and the test goes on.
    std::string Build(const std::string& name, const std::vector<std::string>& records = kRecords) {
        VectorSource source(records);
        const std::string path = folder_ + "/" + name;
        EXPECT_TRUE(BuildDictionary(source, path));
        return path;
    }

    // The framework makes a new fixture object for each test, so this initialiser runs once per
    // test.
    std::string folder_ = MakeTestFolder();
};

// Puts the dictionary number before each text, as in "1:Iced cream", so one comparison checks
// both.
std::vector<std::string> Texts(const std::vector<Definition>& definitions) {
    std::vector<std::string> texts;
    for (const Definition& d : definitions) texts.push_back(std::to_string(d.DictionaryIndex) + ":" + d.Text);
    return texts;
}

// "icecream" matches ICE CREAM and ICE-CREAM, which lead to one record, then the separate icecream
// record, then the one in the second dictionary: three results after the element already there.
TEST_F(DefinitionTest, ARecordTwoHeadwordsShareIsListedOncePerDictionary) {
    const std::string a = Build("a.kzd");
    const std::string b = Build("b.kzd", {"ICE-CREAM|Iced cream\n"});
    auto list = KZDictionaryList::Create(a + ";" + b);
    // The element put in beforehand shows that FindDefinitions appends and does not clear.
    std::vector<Definition> definitions(1);
    definitions[0].Text = "kept";
    list->FindDefinitions("icecream", definitions);
    std::vector<std::string> texts = Texts(definitions);
    ASSERT_EQ(texts.size(), 4u);
    // The order of the two records within the first dictionary is left open, so just these two are
    // sorted; the kept element and the second dictionary's result must already be in place.
    std::sort(texts.begin() + 1, texts.begin() + 3);
    EXPECT_EQ(texts, (std::vector<std::string>{"0:kept", "0:A frozen dessert of cream", "0:Cream that is iced",
                                               "1:Iced cream"}));
    // Only the texts were sorted, not the definitions, so the shared record is recognised by its
    // two forms.
    const Definition& first = definitions[1].Forms.size() == 2 ? definitions[1] : definitions[2];
    EXPECT_EQ(first.Path, a);
    EXPECT_EQ(first.Forms, (std::vector<std::string>{"ICE CREAM", "ICE-CREAM"}));
    EXPECT_EQ(first.FormSuffixes, (std::vector<std::string>{"", ""}));
    // Either spelling may be the one through which the record was reached.
    EXPECT_TRUE(first.Headword == "ICE CREAM" || first.Headword == "ICE-CREAM") << first.Headword;
    const Definition& own = definitions[1].Forms.size() == 2 ? definitions[2] : definitions[1];
    EXPECT_EQ(own.Headword, "icecream");
    EXPECT_EQ(own.Forms, std::vector<std::string>{"icecream"});
    EXPECT_GE(first.Offset, 0);
    EXPECT_EQ(definitions[3].Path, b);
    EXPECT_EQ(definitions[3].DictionaryIndex, 1);
}

// Both BANK headwords belong to one record, so it comes back once with two forms, and the
// annotations 1 and 2 are not part of them.
TEST_F(DefinitionTest, RecordsCarryTheirHeadwordPairsAndSharedTextsHaveNone) {
    auto list = KZDictionaryList::Create(Build("a.kzd"));
    std::vector<Definition> definitions;
    list->FindDefinitions("Bank", definitions);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0].Forms, (std::vector<std::string>{"BANK", "BANK"}));
    EXPECT_EQ(definitions[0].Text, "The side of a river");

    definitions.clear();
    list->FindDefinitions("sorbet", definitions);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_TRUE(definitions[0].Forms.empty());
    EXPECT_EQ(definitions[0].Text, "A frozen dessert without cream");
}

// "dessert" stands only inside texts, "plain" is a headword without a definition, and the last two
// lookups are an empty and an unknown word. The second dictionary's file does not exist, and
// lookups must pass over it.
TEST_F(DefinitionTest, WordsKnownOnlyFromOtherDefinitionsOrWithoutDefinitionsHaveNone) {
    auto list = KZDictionaryList::Create(Build("a.kzd") + ";" + folder_ + "/missing.kzd");
    std::vector<Definition> definitions;
    list->FindDefinitions("dessert", definitions);
    list->FindDefinitions("plain", definitions);
    list->FindDefinitions("", definitions);
    list->FindDefinitions("zzz", definitions);
    EXPECT_TRUE(definitions.empty());
}

// The record offsets each search form finds for a pattern combination.
std::set<std::int32_t> Indexed(KZDictionaryList& list, const std::string& pattern, bool& gaveUp) {
    MatchEngineSet set;
    EXPECT_EQ(set.Build(&list, 0, pattern, 1, 31, false), 0) << pattern;
    KZDictionaryDefinitionSearchIndexed search(list, 0, set);
    // Read before the first call of Next: whether the search gives up is settled by its
    // constructor.
    gaveUp = search.GaveUp();
    std::set<std::int32_t> offsets;
    for (Definition d; search.Next(d);) {
        EXPECT_EQ(d.DictionaryIndex, 0);
        EXPECT_FALSE(d.Text.empty());
        offsets.insert(d.Offset);
    }
    return offsets;
}

// Steps the search until it reports the end. Steps that are neither a match nor the end just lead
// to another poll, and the limit of 1000 keeps a search that never ends from hanging the test.
std::set<std::int32_t> Sequential(KZDictionaryList& list, const std::string& pattern) {
    MatchEngineSet set;
    EXPECT_EQ(set.Build(&list, 0, pattern, 1, 31, false), 0) << pattern;
    KZDictionaryDefinitionSearchSequential search(list, 0, set);
    std::set<std::int32_t> offsets;
    std::string headword;
    for (int polls = 0; polls < 1000; ++polls) {
        const auto step = search.Next(1, headword);
        if (step == KZDictionaryDefinitionSearchSequential::Step::End) break;
        if (step == KZDictionaryDefinitionSearchSequential::Step::Match)
            offsets.insert(static_cast<std::int32_t>(search.RecordOffset()));
    }
    return offsets;
}

// One pattern, the number of records the sequential search must find, and whether the indexed
// search can answer it without giving up.
struct SearchCase {
    const char* pattern;
    int records;
    bool indexed;
};

class DefinitionSearchTest : public ::testing::TestWithParam<SearchCase> {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

TEST_P(DefinitionSearchTest, IndexedAndSequentialFindTheSameRecords) {
    const std::string path = MakeTestFolder() + "/a.kzd";
    VectorSource source(kRecords);
    ASSERT_TRUE(BuildDictionary(source, path));
    auto list = KZDictionaryList::Create(path);
    // Starts as true so that the case fails if Indexed does not set it for a pattern the index can
    // answer.
    bool gaveUp = true;
    const auto indexed = Indexed(*list, GetParam().pattern, gaveUp);
    const auto sequential = Sequential(*list, GetParam().pattern);
    EXPECT_EQ(int(sequential.size()), GetParam().records);
    EXPECT_EQ(!gaveUp, GetParam().indexed);
    // After giving up, the indexed result means nothing, so only the sequential count is checked.
    if (!gaveUp) {
        EXPECT_EQ(indexed, sequential);
    }
}

// "dessert" stands in three texts but counts 2, because the SORBET text, which has no headword
// pairs, is not among the records searched. "!frozen" finds 4: icecream, BANK, CUSTARD and JELLY.
// A negation and a leading asterisk make the indexed search give up, while a trailing asterisk or
// a dot inside a word do not.
INSTANTIATE_TEST_SUITE_P(Patterns, DefinitionSearchTest,
                         ::testing::Values(SearchCase{"dessert", 2, true}, SearchCase{"cold", 2, true},
                                           SearchCase{"frozen&cream", 1, true}, SearchCase{"wobbles|river", 2, true},
                                           SearchCase{"(frozen|sweet)&sauce", 1, true},
                                           SearchCase{"side&(river|road)", 1, true}, SearchCase{"dess*", 2, true},
                                           SearchCase{"c.ld", 2, true}, SearchCase{"zebra", 0, true},
                                           SearchCase{"!frozen", 4, false}, SearchCase{"*ert&frozen", 1, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become underscores. The index keeps names distinct:
                             // "dess*" becomes "dess__6".
                             std::string name;
                             for (const char* c = info.param.pattern; *c; ++c)
                                 name += std::isalpha(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

// The 144 added records all contain "filler", far above the 10 percent given to the build, so the
// word loses its list of records. "wobbles" stands in one record and can still be looked up in the
// same file.
TEST_F(DefinitionTest, AWordDroppedAsTooCommonMakesTheIndexedSearchGiveUp) {
    std::vector<std::string> records = kRecords;
    // Two letters from A to L give 12 * 12 = 144 different headwords, QXAA to QXLL.
    for (char a = 'A'; a <= 'L'; ++a) {
        for (char b = 'A'; b <= 'L'; ++b) records.push_back(std::string("QX") + a + b + "|the filler\n");
    }
    VectorSource source(records);
    const std::string path = folder_ + "/common.kzd";
    ASSERT_TRUE(BuildDictionary(source, path, 1, 31, 10));
    auto list = KZDictionaryList::Create(path);
    bool gaveUp = false;
    Indexed(*list, "filler", gaveUp);
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(Sequential(*list, "filler").size(), 144u);
    EXPECT_EQ(Indexed(*list, "wobbles", gaveUp).size(), 1u);
    EXPECT_FALSE(gaveUp);
}

// Six damaged variants are tried: three lengths of the cut file, each with and without changed
// bytes. What is found is left open; the test needs the calls to return and forms and suffixes to
// stay paired.
TEST_F(DefinitionTest, DamagedDefinitionAreasEndReadingWithoutHarm) {
    const std::string path = Build("a.kzd");
    std::vector<unsigned char> bytes = ReadBytes(path);
    for (std::size_t cut : {bytes.size() - 3, bytes.size() - 40, bytes.size() * 3 / 4}) {
        for (std::size_t step : {std::size_t(0), std::size_t(3)}) {
            // Each variant starts from the undamaged bytes read at the top, so damage does not add
            // up.
            std::vector<unsigned char> damaged(bytes.begin(), bytes.begin() + long(cut));
            // A step of 0 means cutting only; without the test of step the loop would never
            // advance.
            for (std::size_t i = damaged.size() / 2; step && i < damaged.size(); i += step)
                damaged[i] = static_cast<unsigned char>(damaged[i] * 7 + 0x80);
            // Released before the file is rewritten under the same path, so that no earlier list
            // stands between Create and the new bytes.
            KZDictionaryList::ReleaseAll();
            WriteBytes(path, damaged);
            auto list = KZDictionaryList::Create(path);
            std::vector<Definition> definitions;
            list->FindDefinitions("icecream", definitions);
            list->FindDefinitions("jelly", definitions);
            if (list->IsValid(0)) {
                bool gaveUp = false;
                Indexed(*list, "dessert|cold", gaveUp);
                Sequential(*list, "dessert|cold");
            }
            for (const Definition& d : definitions) EXPECT_EQ(d.Forms.size(), d.FormSuffixes.size());
        }
    }
}

// Records whose ends were lost run on into each other: however many records are asked for, what
// one retriever reads of them takes no more than the file holds.
TEST_F(DefinitionTest, RecordsThatLostTheirEndsTakeNoMoreThanTheFileHolds) {
    constexpr int kWords = 200;
    std::vector<std::string> records;
    std::vector<std::string> words;
    for (int n = 0; n < kWords; ++n) {
        std::string word = "WORD";
        // Writes n as three base 26 digits, lowest first: 27 gives "BBA". All 200 words differ.
        for (int rest = n, place = 0; place < 3; ++place, rest /= 26) word += static_cast<char>('A' + rest % 26);
        words.push_back(word);
        records.push_back(word + "|The meaning of " + word + ", told at some length\n");
    }
    const std::string path = Build("ends.kzd", records);
    std::vector<unsigned char> bytes = ReadBytes(path);
    // Reads the little-endian 32-bit number at place i of the header's table of offsets, which
    // starts at byte 6. Widening to size_t before shifting keeps the top byte from overflowing an
    // int.
    const auto bound = [&](int i) {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(i);
        return std::size_t(bytes[at]) | std::size_t(bytes[at + 1]) << 8 | std::size_t(bytes[at + 2]) << 16 |
               std::size_t(bytes[at + 3]) << 24;
    };
    constexpr unsigned char kEnd = 0xA5;    // the byte that ends a scrambled string
    constexpr unsigned char kBlank = 0x85;  // a blank, scrambled
    // Every string end between the two offsets becomes a blank (0x20 ^ 0xA5 = 0x85), so a string
    // read from there runs on through the records after it.
    for (std::size_t at = bound(0); at < bound(2) && at < bytes.size(); ++at)
        if (bytes[at] == kEnd) bytes[at] = kBlank;
    KZDictionaryList::ReleaseAll();
    WriteBytes(path, bytes);
    auto list = KZDictionaryList::Create(path);
    ASSERT_TRUE(list->IsValid(0));
    std::vector<Definition> found;
    for (const std::string& word : words) list->FindDefinitions(word, found);
    std::set<std::uint32_t> offsets;
    for (const Definition& d : found) offsets.insert(static_cast<std::uint32_t>(d.Offset));
    // The entries still point at 200 separate record starts; only the ends are gone.
    ASSERT_EQ(offsets.size(), words.size());
    // Every record once, through one retriever, as the word search reads them.
    KZDictionaryDefinitionRetriever retriever(*list, 0);
    std::size_t read = 0;
    for (const std::uint32_t offset : offsets) {
        // A new definition for each record, so text left from the one before is not counted twice
        // if nothing is read.
        Definition d;
        retriever.Retrieve(offset, d);
        read += d.Text.size();
        for (const std::string& form : d.Forms) read += form.size();
        for (const std::string& suffix : d.FormSuffixes) read += suffix.size();
    }
    // Something must still be read, or the upper limit would hold trivially.
    EXPECT_GT(read, 0u);
    EXPECT_LE(read, bytes.size());
}

// Tries an offset far past the end of a small file, then a dictionary whose file is missing. Text
// keeps what the caller set, and Offset and Path keep their initial -1 and empty string.
TEST_F(DefinitionTest, TheRetrieverLeavesADefinitionAloneWhereNoRecordCanBeRead) {
    auto list = KZDictionaryList::Create(Build("a.kzd") + ";" + folder_ + "/missing.kzd");
    Definition definition;
    definition.Text = "unchanged";
    KZDictionaryDefinitionRetriever(*list, 0).Retrieve(0xFFFFFF00u, definition);
    KZDictionaryDefinitionRetriever(*list, 1).Retrieve(0, definition);
    EXPECT_EQ(definition.Text, "unchanged");
    EXPECT_EQ(definition.Offset, -1);
    EXPECT_TRUE(definition.Path.empty());
}

}  // namespace
