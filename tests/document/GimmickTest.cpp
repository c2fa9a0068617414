/*
 * Checks how a Gimmick turns a dictionary word into the letters entered in a light, for
 * substitution, Playfair, misprint, latent-letter, reversed and plain lights. A test gives a spec
 * and the light's current letters; Match then judges the word and writes the first entry, and
 * NextEntry hands out the others until it stops answering kFits. The expected results are 0 for no
 * fit, 1 when the word is too long, too short or cannot be fully enciphered, and 2 for a full fit.
 * Letters travel as alphabet indices, which is why the fixture first builds a dictionary of all 26
 * letters.
 */
#include "DictionaryTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "document/Gimmick.h"
#include "document/Grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_dictionary;

namespace {

// A dictionary holding every letter A to Z, so that a letter's alphabet index is its place in
// the alphabet; light letters and words are written as text, "." for an unknown letter.
class GimmickTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = MakeTestFolder() + "/letters.kzd";
        const std::string& path = path_;
        // Thirteen different letters in each word give 26 in all; with a letter missing, the later
        // indices would shift and the arithmetic on 'A' in Codes and Text would name the wrong
        // letters.
        VectorSource source(WordRecords({"abcdefghijklm", "nopqrstuvwxyz"}));
        ASSERT_TRUE(BuildDictionary(source, path));
        list_ = KZDictionaryList::Create(path);
        ASSERT_EQ(list_->AlphabetSize(0), 26);
    }
    void TearDown() override {
        // The fixture lets go of its own handle before the shared lists are released.
        list_.reset();
        KZDictionaryList::ReleaseAll();
    }

    // Expects capitals and dots only: "C" becomes 2, and "." becomes kUnknown, the mark of a cell
    // whose letter is not known.
    static std::vector<unsigned char> Codes(const std::string& text) {
        std::vector<unsigned char> codes;
        for (char c : text) codes.push_back(c == '.' ? Gimmick::kUnknown : static_cast<unsigned char>(c - 'A'));
        return codes;
    }

    static std::string Text(const std::vector<unsigned char>& codes) {
        std::string text;
        // Codes from 26 up print as ".", so kUnknown survives the round trip through Codes and
        // Text.
        for (unsigned char c : codes) text += c < 26 ? static_cast<char>('A' + c) : '.';
        return text;
    }

    // The letters vector ends with this call while the Gimmick lives on, so the tests rely on the
    // constructor needing the pointer no later. The dictionary list is passed as a raw pointer and
    // is kept alive by list_; a Gimmick local to a test is gone before TearDown resets it.
    std::unique_ptr<Gimmick> Make(const GimmickSpec& spec, const std::string& current) {
        const std::vector<unsigned char> letters = Codes(current);
        return std::make_unique<Gimmick>(letters.data(), int(letters.size()), spec, list_.get(), 0);
    }

    // The result of matching the word, and every entry it gives: the first, then the stack's.
    static std::pair<int, std::vector<std::string>> Entries(Gimmick& gimmick, const std::string& word,
                                                            int lightLength) {
        const std::vector<unsigned char> w = Codes(word);
        // The buffer takes the longer of word and light: HIDEA against four cells needs five
        // places. It starts as zeros, which would print as "A", so a "." in an expected entry
        // shows that Match itself marked the cell as unknown.
        std::vector<unsigned char> entry(std::max<std::size_t>(w.size(), std::size_t(lightLength)), 0);
        const int result = gimmick.Match(w.data(), int(w.size()), entry.data());
        std::vector<std::string> entries;
        if (result != Gimmick::kNoFit) {
            // Cut to the light's length, so letters of a word running past the light do not
            // appear; NextEntry then gets a buffer of just that length.
            entry.resize(std::size_t(lightLength));
            entries.push_back(Text(entry));
            while (gimmick.NextEntry(entry.data()) == Gimmick::kFits) entries.push_back(Text(entry));
        }
        return {result, entries};
    }

    // Marks the first given number of cells as places where a misprint may stand; the default of 0
    // leaves the vector empty, so no cell may hold one.
    static GimmickSpec Spec(int type, const std::string& letters, int places = 0) {
        return GimmickSpec{type, letters, std::vector<bool>(std::size_t(places), true)};
    }

    KZDictionaryList::Handle list_;
    std::string path_;
};

using Result = std::pair<int, std::vector<std::string>>;

// The cipher alphabet is the keyword followed by the unused letters in order, K E Y A B C D F and
// so on, so A to E become KEYAB. "Key" and "KEY" give the same alphabet. BACDE would start with E,
// against the known K, and ABCD leaves the fifth cell unknown, hence the result 1.
TEST_F(GimmickTest, SubstitutionCipherFromAKeyword) {
    auto open = Make(Spec(kGimmickSubstitution, "Key"), ".....");
    EXPECT_EQ(Entries(*open, "ABCDE", 5), Result(2, {"KEYAB"}));
    auto known = Make(Spec(kGimmickSubstitution, "KEY"), "K....");
    EXPECT_EQ(Entries(*known, "ABCDE", 5).first, 2);
    EXPECT_EQ(Entries(*known, "BACDE", 5).first, 0);
    EXPECT_EQ(Entries(*known, "ABCD", 5), Result(1, {"KEYA."}));
}

TEST_F(GimmickTest, PlayfairSquareAndPairs) {
    auto gimmick = Make(Spec(kGimmickPlayfair, "PLAYFAIR"), "....");
    std::vector<unsigned char> square = gimmick->CipherLetters();
    square.resize(25);
    EXPECT_EQ(Text(square), "PLAYFIRBCDEGHKMNOQSTUVWXZ");
    EXPECT_EQ(Entries(*gimmick, "HIDE", 4), Result(2, {"EBIM"}));
    EXPECT_EQ(Entries(*gimmick, "ABHI", 4), Result(2, {"BHEB"}));
    EXPECT_EQ(Entries(*gimmick, "AABB", 4), Result(1, {"...."}));
    EXPECT_EQ(Entries(*gimmick, "HIDEA", 4).first, 1);

    auto odd = Make(Spec(kGimmickPlayfair, "PLAYFAIR"), "...");
    // The D has no partner to make a pair with, so its cell stays unknown.
    EXPECT_EQ(Entries(*odd, "HID", 3), Result(1, {"EB."}));
    auto known = Make(Spec(kGimmickPlayfair, "PLAYFAIR"), "E...");
    EXPECT_EQ(Entries(*known, "HIDE", 4).first, 2);
    EXPECT_EQ(Entries(*known, "ABHI", 4).first, 0);
}

// The first letter of the spec is the one misprinted and the second is what it becomes, with "."
// for any letter. A fit needs exactly one misprint: CAT entered as COT is A to O, while DOT
// differs in two places. ABBA has an A at both ends and so gives two entries, OBBA and ABBO.
TEST_F(GimmickTest, Misprints) {
    const struct {
        const char* name;
        GimmickSpec spec;
        const char* current;
        const char* word;
        Result result;
    } cases[] = {
        {"both letters any", Spec(kGimmickMisprint, "..", 3), "...", "CAT", {0, {}}},
        {"no misprint place", Spec(kGimmickMisprint, "AO", 0), "...", "CAT", {0, {}}},
        {"known misprint", Spec(kGimmickMisprint, "AO", 3), "COT", "CAT", {2, {"COT"}}},
        {"misprint of another letter", Spec(kGimmickMisprint, "EO", 3), "COT", "CAT", {0, {}}},
        {"becomes another letter", Spec(kGimmickMisprint, "AO", 3), "CUT", "CAT", {0, {}}},
        {"two differences", Spec(kGimmickMisprint, "..", 3), "DOT", "CAT", {0, {}}},
        {"open misprint", Spec(kGimmickMisprint, "AO", 3), "...", "CAT", {2, {"COT"}}},
        {"each place", Spec(kGimmickMisprint, "AO", 4), "....", "ABBA", {2, {"OBBA", "ABBO"}}},
        {"to any letter", Spec(kGimmickMisprint, "T.", 3), "CA.", "CAT", {2, {}}},
    };
    for (const auto& c : cases) {
        auto gimmick = Make(c.spec, c.current);
        // The light length must agree with the current letters of the case: 3 for CAT, 4 for ABBA.
        Result got = Entries(*gimmick, c.word, 3 + (std::string(c.word).size() == 4));
        // T may become 25 other letters, from CAA to CAZ without CAT itself, so the count and both
        // ends are checked instead of a full list.
        if (std::string(c.name) == "to any letter") {
            EXPECT_EQ(got.first, 2) << c.name;
            ASSERT_EQ(got.second.size(), 25u) << c.name;
            EXPECT_EQ(got.second.front(), "CAA") << c.name;
            EXPECT_EQ(got.second.back(), "CAZ") << c.name;
            continue;
        }
        EXPECT_EQ(got, c.result) << c.name;
    }
}

// With no known letter to account for, the word needs a misprint place the grid still leaves
// open to the misprinted letter; asking without an entry buffer must give the same answer.
TEST_F(GimmickTest, MisprintWithoutADifferenceNeedsAnOpenPlace) {
    // In CRANE the A stands third. "CRA.." fixes that cell as A, so A cannot have become another
    // letter there, while "CR..." leaves it open. With ".O" another letter may be the misprinted
    // one, and the open fourth cell of "CRA.E" can turn N into O. "AA" fits a known A because the
    // misprint leaves the same letter.
    const struct {
        const char* name;
        const char* misprint;
        const char* current;
        const char* word;
        int result;
    } cases[] = {
        {"A to any, every place known", "A.", "CRANE", "CRANE", 0},
        {"A to any, its place known", "A.", "CRA..", "CRANE", 0},
        {"A to any, its place open", "A.", "CR...", "CRANE", 2},
        {"any to O, every place known", ".O", "CRANE", "CRANE", 0},
        {"any to O, a place open", ".O", "CRA.E", "CRANE", 2},
        {"A to O, its place known as another", "AO", "CRANE", "CRANE", 0},
        {"A to O, its place open", "AO", "CR.NE", "CRANE", 2},
        {"A to itself, its place known", "AA", "CRANE", "CRANE", 2},
    };
    for (const auto& c : cases) {
        auto gimmick = Make(Spec(kGimmickMisprint, c.misprint, 5), c.current);
        const std::vector<unsigned char> word = Codes(c.word);
        EXPECT_EQ(Entries(*gimmick, c.word, 5).first, c.result) << c.name << ", with an entry buffer";
        // Match is asked again on the Gimmick whose entries were just drawn, so its answer must
        // not depend on entries left from the call before.
        EXPECT_EQ(gimmick->Match(word.data(), int(word.size()), nullptr), c.result) << c.name << ", without one";
    }
}

// THERE loses its first E to give THRE or its last to give THER; losing both gives THR, which
// leaves a four-cell light one cell short. A precedes B in CABLE, so "BA" fails in order but fits
// as an unordered block. In CABD one round of A and B goes, leaving CD. BAAB would lose two rounds
// and nothing would be left for two cells, and CABDE would have to lose three letters, which is no
// multiple of two.
TEST_F(GimmickTest, LatentLetters) {
    const struct {
        const char* name;
        int options;
        const char* latent;
        const char* current;
        const char* word;
        Result result;
    } cases[] = {
        {"one occurrence, each place", 0, "E", "....", "THERE", {2, {"THRE", "THER"}}},
        {"fitting places only", 0, "E", "...E", "THERE", {2, {"THRE"}}},
        {"all occurrences, longer light", kLatentAllOccurrences, "E", "....", "THERE", {1, {"THR."}}},
        {"all occurrences", kLatentAllOccurrences, "E", "...", "THERE", {2, {"THR"}}},
        {"letters anywhere", 0, "AB", "...", "CABLE", {2, {"CLE"}}},
        {"letters in order", kLatentInOrder, "BA", "...", "CABLE", {0, {}}},
        {"letters in order, found", kLatentInOrder, "AB", "...", "CABLE", {2, {"CLE"}}},
        {"consecutive block", kLatentConsecutive, "BA", "...", "CABLE", {2, {"CLE"}}},
        {"consecutive in order", kLatentConsecutive | kLatentInOrder, "BA", "...", "CABLE", {1, {"CAB"}}},
        {"every round removed", kLatentAllOccurrences, "AB", "..", "CABD", {2, {"CD"}}},
        {"removing most letters wins", kLatentAllOccurrences, "AB", "..", "BAAB", {0, {}}},
        {"not a whole number of rounds", kLatentAllOccurrences, "AB", "..", "CABDE", {0, {}}},
    };
    for (const auto& c : cases) {
        // The latent types are a base number plus option flags, so flags combined with | still
        // give one type number.
        auto gimmick = Make(Spec(kGimmickLatentFirst + c.options, c.latent), c.current);
        EXPECT_EQ(Entries(*gimmick, c.word, int(std::string(c.current).size())), c.result) << c.name;
    }
}

// P... admits only the reversed POTS and X... neither direction. With nothing known both are
// given, the word as written first, but a palindrome such as ABBA is given once.
TEST_F(GimmickTest, ReversibleLights) {
    auto known = Make(Spec(kGimmickReversible, ""), "P...");
    EXPECT_EQ(Entries(*known, "STOP", 4), Result(2, {"POTS"}));
    auto open = Make(Spec(kGimmickReversible, ""), "....");
    EXPECT_EQ(Entries(*open, "STOP", 4), Result(2, {"STOP", "POTS"}));
    EXPECT_EQ(Entries(*open, "ABBA", 4), Result(2, {"ABBA"}));
    auto neither = Make(Spec(kGimmickReversible, ""), "X...");
    EXPECT_EQ(Entries(*neither, "STOP", 4).first, 0);
}

// A light counts as unconstrained only if it is plain and has no known letter: one known A is
// enough to end that, and so is a reversible type even with all its cells open.
TEST_F(GimmickTest, PlainLightsAndTheUnconstrainedTest) {
    auto open = Make(Spec(kGimmickNone, ""), "...");
    EXPECT_TRUE(open->IsUnconstrained());
    EXPECT_EQ(Entries(*open, "CAT", 3), Result(2, {"CAT"}));
    EXPECT_EQ(Entries(*open, "CA", 3), Result(1, {"CA."}));
    auto known = Make(Spec(kGimmickNone, ""), ".A.");
    EXPECT_FALSE(known->IsUnconstrained());
    EXPECT_EQ(Entries(*known, "COT", 3).first, 0);
    EXPECT_FALSE(Make(Spec(kGimmickReversible, ""), "...")->IsUnconstrained());
}

// The down light in column 2 crosses the across light at its third cell, so only that place may
// hold a misprint: AAAAA gives AAOAA and no other entry. In the second grid nothing crosses the
// light, it has no misprint place, and the word cannot fit.
TEST_F(GimmickTest, MisprintPlacesAreTheCheckedCellsOfTheLight) {
    Grid grid;
    grid.AllocateCells(5, 5);
    grid.SetDictionary(path_, false);
    Light* across = grid.CreateLights({{0, 0, 4, 0, 1, 0}});
    grid.CreateLights({{2, 0, 2, 4, 0, 1}});
    across->SetGimmick(kGimmickMisprint, Light::SettingChange::Load);
    across->SetGimmickLetters(0, std::string("A"), Light::SettingChange::Load);
    across->SetGimmickLetters(1, std::string("O"), Light::SettingChange::Load);
    const GimmickSpec spec = Gimmick::SpecOfLight(*across);
    EXPECT_EQ(spec.type, kGimmickMisprint);
    EXPECT_EQ(spec.misprintPlaces, (std::vector<bool>{false, false, true, false, false}));

    const std::vector<unsigned char> letters = Codes(".....");
    // This constructor takes the light itself in place of a spec and a dictionary list.
    Gimmick gimmick(letters.data(), 5, *across, 0);
    EXPECT_EQ(Entries(gimmick, "AAAAA", 5), Result(2, {"AAOAA"}));

    Grid lone;
    lone.AllocateCells(5, 1);
    lone.SetDictionary(path_, false);
    Light* unchecked = lone.CreateLights({{0, 0, 4, 0, 1, 0}});
    unchecked->SetGimmick(kGimmickMisprint, Light::SettingChange::Load);
    unchecked->SetGimmickLetters(0, std::string("A"), Light::SettingChange::Load);
    Gimmick none(letters.data(), 5, *unchecked, 0);
    EXPECT_EQ(Entries(none, "AAAAA", 5).first, 0);
}

}  // namespace

namespace {

// Removing six latent letters from thirty-one equal letters has more ways than any fill can
// wait for; the search stops after a bounded number of removals and still answers.
TEST_F(GimmickTest, LatentLetterSearchIsBounded) {
    // The light asks for 31 - 19 = 12 removed letters, two rounds of six, but the word has no F
    // and no round can be completed. Choosing the five E's of a single round already has 169,911
    // ways.
    auto gimmick = Make(Spec(kGimmickLatentFirst + kLatentAllOccurrences, "EEEEEF"), std::string(19, '.'));
    const std::string word(31, 'E');
    EXPECT_EQ(Entries(*gimmick, word, 19).first, 0);
    // Here 31 - 25 = 6 letters go. All 736,281 choices leave the same 25 E's, so the entry is
    // expected just once.
    auto any = Make(Spec(kGimmickLatentFirst, "EEEEEE"), std::string(25, '.'));
    EXPECT_EQ(Entries(*any, word, 25), Result(2, {std::string(25, 'E')}));
}

}  // namespace
