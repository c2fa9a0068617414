/*
 * Pins down how definitions are ordered, labelled and matched to a key. NaturalCompare is the
 * base: it compares letters without regard to case, accents or spacing and digit runs by value,
 * and also reports how far two texts agree. The sorting of records and the choice of the form and
 * suffix that stand for a record are then checked on small hand-made definitions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wordsearch/DefinitionOrder.h"

namespace {

// Reduces a comparison to -1, 0 or 1, so the tables fix its direction and not its size.
int Sign(int r) { return (r > 0) - (r < 0); }

// Forms and FormSuffixes grow in step, so one index names one pair; without pairs both stay empty.
Definition Record(int dictionary, std::string headword, std::vector<std::pair<std::string, std::string>> pairs = {}) {
    Definition d;
    d.DictionaryIndex = dictionary;
    d.Headword = std::move(headword);
    for (auto& [form, suffix] : pairs) {
        d.Forms.push_back(form);
        d.FormSuffixes.push_back(suffix);
    }
    return d;
}

}  // namespace

TEST(NaturalCompare, SignAndCountOfTheExamples) {
    const struct {
        const char* a;
        const char* b;
        int sign, count;
    } cases[] = {
        {"", "", 0, 0},
        {"--", "", 0, 0},
        {"", "x", -1, 0},
        {"x", "", 1, 0},
        {"bank2", "bank10", -1, 4},
        {"bank 2", "bank2", 0, 5},
        {"Caf\xe9", "CAFE", 0, 4},
        {"2x", "x", 1, 0},
        {"0x", "x", -1, 0},
        {"\xc6", "a", -1, 0},
        {"\xc6", "9", -1, 0},
        {"a01", "a1", 0, 2},
        {"lead2", "lead1", 1, 4},
        {"lead", "lead1", -1, 4},
        // Digit runs too long for any machine word still compare by value.
        {"x1234567890123456789012345", "x1234567890123456789012346", -1, 1},
        {"x9999999999999999999999999", "x10000000000000000000000000", -1, 1},
        {"x0000000000000000000000007", "x7", 0, 2},
        {"x12345678901234567890123456", "x9", 1, 1},
    };
    // The count is the number of matching units before the first difference, a whole digit run
    // being one unit: "bank2" and "bank10" agree on four letters, while "a01" and "a1" agree on
    // two units.
    for (const auto& c : cases) {
        // No case expects -1, so a count that was never written would fail.
        int count = -1;
        EXPECT_EQ(Sign(NaturalCompare(c.a, c.b, count)), c.sign) << c.a << " : " << c.b;
        EXPECT_EQ(count, c.count) << c.a << " : " << c.b;
        // Swapping the texts must turn the sign round, otherwise the comparison could not serve
        // for sorting.
        EXPECT_EQ(Sign(NaturalCompare(c.b, c.a)), -c.sign) << c.b << " : " << c.a;
    }
}

TEST(DefinitionLess, DictionaryFirstThenFormThenSuffix) {
    std::vector<Definition> records = {
        Record(1, "apple"), Record(0, "zebra"), Record(0, "bank", {{"bank", "10"}}), Record(0, "bank", {{"bank", "2"}}),
        Record(0, "ant"),
    };
    // "apple" ends up last because its dictionary has the higher index, and suffix 2 comes before
    // 10 because it is compared as a number.
    std::sort(records.begin(), records.end(), DefinitionLess);
    std::vector<std::string> labels;
    for (const auto& d : records) labels.push_back(DefinitionLabel(d));
    EXPECT_EQ(labels, (std::vector<std::string>{"ant", "bank2", "bank10", "zebra", "apple"}));
    // Spellings that differ only in case are equivalent: neither is less than the other, which
    // std::sort allows.
    EXPECT_FALSE(DefinitionLess(Record(0, "Bank"), Record(0, "bank")));
    EXPECT_FALSE(DefinitionLess(Record(0, "bank"), Record(0, "Bank")));
}

TEST(DefinitionLabel, FirstPairOrTheHeadword) {
    EXPECT_EQ(DefinitionLabel(Record(0, "icecream")), "icecream");
    // Form and suffix are joined as they are; the space in "bank 1" belongs to the suffix.
    EXPECT_EQ(DefinitionLabel(Record(0, "bank", {{"bank", " 1"}, {"banks", ""}})), "bank 1");
}

TEST(ChooseRepresentativePair, BestMatchOverwritesPairZero) {
    const struct {
        const char* key;
        std::vector<std::pair<std::string, std::string>> pairs;
        const char* form;
        const char* suffix;
    } cases[] = {
        {"lead2", {{"lead", "1"}, {"lead", "2"}}, "lead", "2"},
        {"lead", {{"lead", "1"}, {"lead", "2"}}, "lead", "2"},
        {"lead", {{"lead", "1"}, {"Lead", "2"}}, "lead", "1"},
        {"bank 2", {{"bank", " 1"}, {"bank", " 2"}, {"bank", " 3"}}, "bank", " 2"},
        {"icecream", {{"ice cream", ""}, {"ice", ""}}, "ice cream", ""},
    };
    // The key is matched against form and suffix together. For "lead" the suffixes 1 and 2 fit
    // equally and the later pair wins, but a first pair that alone has the key's exact case is
    // kept.
    for (const auto& c : cases) {
        Definition d = Record(0, "x", c.pairs);
        ChooseRepresentativePair(d, c.key);
        EXPECT_EQ(d.Forms[0], c.form) << c.key;
        EXPECT_EQ(d.FormSuffixes[0], c.suffix) << c.key;
        // The chosen pair is written over pair zero, so the number of pairs stays the same.
        EXPECT_EQ(d.Forms.size(), c.pairs.size());
    }
    // A record without pairs is left without any; the headword is not turned into one.
    Definition none = Record(0, "bank");
    ChooseRepresentativePair(none, "bank");
    EXPECT_TRUE(none.Forms.empty());
}
