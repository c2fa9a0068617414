/*
 * Explains recursively why one light takes no word. ExplainNoFillText examines the light at depth
 * 0, and FollowCrossings runs the same examination one level deeper on the lights that cross it,
 * until the depth limit stops further crossings being recorded. Each examination reports to its
 * caller through the marks table in Call, one verdict per letter, and the caller weighs its own
 * words against these tables. For each dictionary the letters are read first, then the restriction
 * is built, then the words are searched. The crossings are followed only once a first word fits,
 * and their tables then serve the later words and dictionaries too.
 */
#include "document/Light.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

// Why a light cannot be filled: the words that fit it alone are checked against what the
// lights crossing it at unknown cells can still take, to a small depth, and the failing letters
// are written out as a tree.

namespace {
constexpr unsigned char kUnknown = Gimmick::kUnknown;
constexpr unsigned char kNoLetter = Gimmick::kNoLetter;
constexpr std::size_t kMaxLetters = 1000;

using Marks = std::array<char, 256>;
using WordMap = std::map<std::string, std::string>;

// One crossing of the examined light that the explanation follows: the crossing light's
// verdict per letter, and in tree mode its texts per letter and the failing words met here.
struct TestFillCrossing {
    // An index into the light's letters and codes, not into its cells: a cell may hold several
    // letters, so the two can differ.
    int position = 0;
    Cell* cell = nullptr;
    // Indexed by the character, not by its dictionary code, so that one table serves every
    // dictionary. ' ' means no fitting word of the crossing light has this letter here, 'X' that
    // such words exist but fail at crossings further on, '*' that at least one passes.
    Marks marks{};
    std::unique_ptr<std::vector<std::string>> letterTexts;
    // Indexed by the word's letter at the examined light's own parent cell, or by ' ' at depth 0.
    // Each map leads from the letters a failing word puts in the light to one string: the blamed
    // letter first, then the text to show.
    std::array<std::unique_ptr<WordMap>, 256> wordMaps;
};

// The input of one examination and the places it writes to. The references and pointers stay the
// caller's and must outlive the examination; a copy with another depth limit still writes to the
// same marks, explanation and counters.
struct Call {
    KillList* killList;
    int depth;
    const Cell* parent;
    Marks& marks;
    std::string& explanation;
    std::vector<std::string>* texts;
    int maximumDepth;
    int* level;
    int* count;
    long* wordsGivenUp;  // words the light's restriction gave up on are added here; may be null
};

// At depth 0, 1 means there is nothing to explain, for instance because a word passes every
// followed crossing, and 0 that no word was found to pass or that a reason was appended. Deeper
// down, 1 means the marks can be used and 0 that the caller drops this crossing.
int Explain(Light& light, const Call& call);

// The letters of the light and their codes in dictionary i; false (with the reason appended)
// when a checked cell holds two unknown letters or the light is too long.
struct LightLetters {
    std::string letters;
    std::vector<unsigned char> codes;
    int parentPosition = -1;
    // Not cleared between dictionaries: one known letter, even one that a dictionary lacks, counts
    // for all the later ones.
    bool known = false;
};

// The letters and codes are read anew for each dictionary, as codes differ between them, but
// crossings are recorded at dictionary 0 only; recording them again would follow and weigh each
// one twice.
bool ReadLetters(Light& light, int i, const Call& call, LightLetters& out, std::vector<TestFillCrossing>& crossings) {
    const KZDictionaryList& list = *light.Dictionaries();
    out.letters.clear();
    out.codes.clear();
    for (Cell* cell : light.Cells()) {
        const std::string text = cell->GetLetters().value_or(".");
        int unknown = 0;
        for (char c : text) {
            if (out.letters.size() >= kMaxLetters) {
                light.CheckLetters(call.explanation);
                return false;
            }
            const int position = static_cast<int>(out.letters.size());
            out.letters += c;
            if (c == '.') {
                out.codes.push_back(kUnknown);
                // Only a cell shared by two lights can be followed to another one. Elsewhere an
                // unknown letter is just left open, and a cell may hold several of them.
                if (cell->LightCount() != 2) continue;
                if (++unknown > 1) {
                    light.CheckLetters(call.explanation);
                    return false;
                }
                // The cell the examination came through is not recorded as a crossing, which keeps
                // the recursion from going straight back to the light that asked. With a limit of
                // 2, lights at depths 0 and 1 record crossings and those at depth 2 record none.
                if (cell == call.parent)
                    out.parentPosition = position;
                else if (i == 0 && call.depth < call.maximumDepth)
                    crossings.push_back({position, cell, {}, {}, {}});
                continue;
            }
            const int index = list.LetterIndex(i, static_cast<unsigned char>(c));
            out.known = true;
            // A code of kUnknown or above would be read as an open cell or another special code,
            // so it becomes kNoLetter, which ends the examination in ReadLightLetters.
            out.codes.push_back(index < 0 || index >= kUnknown ? kNoLetter : static_cast<unsigned char>(index));
        }
    }
    return true;
}

// Follows every recorded crossing once; keeps those that restrict the letter at the crossing.
void FollowCrossings(Light& light, const Call& call, std::vector<TestFillCrossing>& crossings, bool& known) {
    for (auto k = crossings.begin(); k != crossings.end();) {
        Light* other = k->cell->GetOtherLight(&light);
        if (call.texts != nullptr) k->letterTexts = std::make_unique<std::vector<std::string>>(256);
        std::string scratch;
        int level = 0;
        int count = 0;
        // The crossing light gets its own level, count and explanation, so that its results do not
        // mix with this light's; only the count of words given up is shared by all depths.
        const Call inner{call.killList,        call.depth + 1,    k->cell, k->marks, scratch,
                         k->letterTexts.get(), call.maximumDepth, &level,  &count,   call.wordsGivenUp};
        // A table filled whole with '*' says that the crossing light takes any letter, and entry 0
        // is read as the sign of it. Such a crossing is erased, as is one whose examination gave
        // 0, so neither can refuse a word.
        if (other != nullptr && Explain(*other, inner) == 1 && k->marks[0] != '*') {
            known = true;
            ++k;
        } else {
            k = crossings.erase(k);
        }
    }
}

// The word as shown in the tree, the letter at the blamed crossing underlined.
std::string DisplayText(const KZDictionaryList& list, int i, const std::string& raw, const std::string& entry,
                        bool gimmick, int position) {
    // With a gimmick the entry comes first, so that the count of letters reaches the position
    // within it and not in the raw word. Characters outside the dictionary's alphabet are not
    // counted: if the apostrophe is one, position 2 of "it's" underlines the s.
    const std::string text = gimmick ? entry + " (" + raw + ")" : raw;
    std::string shown;
    int letter = 0;
    bool done = false;
    for (char c : text) {
        const bool isLetter = list.LetterIndex(i, static_cast<unsigned char>(c)) >= 0 &&
                              list.LetterIndex(i, static_cast<unsigned char>(c)) < kUnknown;
        if (isLetter && !done && letter == position) {
            shown += std::string("{\\ul ") + c + "}";
            done = true;
        } else {
            shown += c;
        }
        if (isLetter) ++letter;
    }
    return shown;
}

std::string Indented(const std::string& text, std::size_t indent) {
    std::istringstream lines(text);
    std::string line;
    std::string out;
    while (std::getline(lines, line)) out += std::string(indent, ' ') + line + "\n";
    return out;
}

// Writes one text per letter the parent cell could take, or a single one at depth 0. Each lists
// the failing words grouped by blamed letter, and below each group the crossing light's own text
// for that letter, so the tree nests by copying finished texts.
void BuildTexts(Light& light, const Call& call, const LightLetters& read, const std::string& restriction,
                const std::vector<TestFillCrossing>& crossings, int parentPosition) {
    const std::string label = light.Label(false);
    std::string header = label + " " + read.letters;
    if (!restriction.empty()) header += " & (" + restriction + ")";
    const std::string code = light.GimmickCode();
    if (!code.empty()) header += " \\{" + code + "\\}";
    // The column where the letters start, after the label and a blank. With a label of one
    // character and a parent position of 1, the letter to replace is at index 3 of the header.
    const std::size_t w = label.size() + 1;
    // Depth 0 has no parent letter, so its words were all recorded under ' ' and its text goes to
    // entry 0, where ExplainNoFillText takes it.
    const int first = call.depth == 0 ? ' ' : 33;
    const int last = call.depth == 0 ? ' ' : 255;
    for (int m = first; m <= last; ++m) {
        std::string body;
        for (const TestFillCrossing& crossing : crossings) {
            if (*call.count == 0 || !crossing.wordMaps[static_cast<std::size_t>(m)]) continue;
            std::map<unsigned char, std::vector<std::string>> groups;
            for (const auto& [key, value] : *crossing.wordMaps[static_cast<std::size_t>(m)])
                groups[static_cast<unsigned char>(value[0])].push_back(value.substr(1));
            for (const auto& [letter, words] : groups) {
                for (const std::string& word : words) body += std::string(w, ' ') + word + "\n";
                if (crossing.letterTexts) body += Indented((*crossing.letterTexts)[letter], w + 2);
            }
        }
        std::string text = header;
        if (call.depth > 0 && parentPosition >= 0 && w + static_cast<std::size_t>(parentPosition) < text.size())
            text.replace(w + static_cast<std::size_t>(parentPosition), 1,
                         std::string("{\\ul ") + static_cast<char>(m) + "}");
        if (body.empty()) text += " has no";
        text += " matches\n" + body;
        (*call.texts)[call.depth == 0 ? 0 : static_cast<std::size_t>(m)] = text;
    }
}

// One examination of a light: its letters in each dictionary in turn, the words that fit them
// alone, and what the crossings make of each such word.
class Explainer {
public:
    Explainer(Light& light, const Call& call)
        : light_(light),
          call_(call),
          restriction_(light.RestrictionText(&ignorePunctuation_)),
          list_(light.Dictionaries()),
          maximumDepth_(call.maximumDepth),
          type_(Gimmick::SpecOfLight(light).type) {}

    int Run();

private:
    // Explain's answer when a step settles it; none to go on.
    using Settled = std::optional<int>;
    // The crossing whose texts explain a word's failure most briefly, and its letter there.
    struct Blame {
        TestFillCrossing* crossing = nullptr;
        unsigned char letter = 0;
    };

    Call Current() const;
    Settled ExamineDictionary(int i);
    Settled ReadLightLetters(int i);
    void CountRestrictionsAsKnown();
    bool BuildRestriction(int i, MatchEngineSet& set);
    Settled SearchWords(int i, InputEngine& engine, MatchEngineSet& set, Gimmick& gimmick);
    Settled SearchLength(int i, int length, InputEngine& engine, MatchEngineSet& set, Gimmick& gimmick,
                         std::vector<unsigned char>& entry);
    Settled WeighWord(int i, const std::vector<unsigned char>& entry, const InputEngine& engine);
    int CrossingVerdict(int i, const std::vector<unsigned char>& entry, Blame& blame);
    void RecordBlamedWord(int i, const std::vector<unsigned char>& entry, const InputEngine& engine, const Blame& blame,
                          unsigned char parentLetter);
    int Conclude();

    Light& light_;
    const Call& call_;
    // Must stay declared before restriction_: members are initialized in this order, and
    // RestrictionText is given this one's address while restriction_ is built. Declared later, its
    // default would overwrite what that call stored.
    bool ignorePunctuation_ = true;
    const std::string restriction_;
    KZDictionaryList* const list_;
    int maximumDepth_;
    const int type_;
    // Words of the light's length in the dictionaries read so far, whether they fit or not;
    // Conclude uses it to tell a missing length from words that fail.
    std::uint64_t total_ = 0;
    bool known_ = false;
    std::vector<TestFillCrossing> crossings_;
    LightLetters read_;
};

int Explainer::Run() {
    call_.marks.fill(' ');
    *call_.count = 0;
    for (int i = 0; list_ != nullptr && i < list_->Count(); ++i) {
        if (const Settled settled = ExamineDictionary(i)) return *settled;
    }
    return Conclude();
}

// The call as this examination goes on: its depth limit may have been lowered.
Call Explainer::Current() const {
    return Call{call_.killList, call_.depth,   call_.parent, call_.marks, call_.explanation,
                call_.texts,    maximumDepth_, call_.level,  call_.count, call_.wordsGivenUp};
}

Explainer::Settled Explainer::ExamineDictionary(int i) {
    if (!list_->Refresh(i)) return std::nullopt;
    if (const Settled settled = ReadLightLetters(i)) return settled;
    Gimmick gimmick(read_.codes.data(), static_cast<int>(read_.codes.size()), light_, i);
    CountRestrictionsAsKnown();
    // With nothing to narrow the words, depth 0 has no failure to explain once a dictionary has
    // words of this length. A deeper light without crossings to follow takes any letter, but one
    // with crossings goes on, as these may still limit it.
    if (!known_) {
        if (call_.depth == 0) return total_ > 0 ? Settled(1) : std::nullopt;
        if (crossings_.empty()) {
            call_.marks.fill('*');
            return 1;
        }
    }
    MatchEngineSet set;
    if (!BuildRestriction(i, set)) return 0;
    InputEngine engine(list_, i);
    const Settled settled = SearchWords(i, engine, set, gimmick);
    // Added even when the search was settled early, so that the caller learns of words given up on
    // in either case.
    if (call_.wordsGivenUp != nullptr) *call_.wordsGivenUp += engine.GaveUp();
    return settled;
}

Explainer::Settled Explainer::ReadLightLetters(int i) {
    if (!ReadLetters(light_, i, Current(), read_, crossings_)) return 0;
    known_ = known_ || read_.known;
    total_ += list_->WordCount(i, static_cast<int>(read_.letters.size()));
    // A light without open letters leaves nothing to explain.
    if (read_.letters.find('.') == std::string::npos) return 1;
    if (std::find(read_.codes.begin(), read_.codes.end(), kNoLetter) != read_.codes.end()) {
        // The light's own check knows only the first dictionary's letters; this one may differ.
        if (light_.CheckLetters(call_.explanation) == 0) call_.explanation += " (non-alphabetic characters in light)";
        return 0;
    }
    return std::nullopt;
}

// A restriction or a gimmick narrows the words as known letters do; a light known only so is
// followed one crossing deep.
void Explainer::CountRestrictionsAsKnown() {
    if (restriction_.empty() && (type_ == kGimmickNone || type_ == kGimmickReversible)) return;
    // The depth 0 crossings are already recorded by now, so they are still followed. The lower
    // limit reaches their lights through Current: at depth 1 the test 1 < 1 fails and they record
    // no crossings of their own.
    if (!known_ && call_.depth == 0 && maximumDepth_ > 1) maximumDepth_ = 1;
    known_ = true;
}

bool Explainer::BuildRestriction(int i, MatchEngineSet& set) {
    if (restriction_.empty() || set.Build(list_, i, restriction_, 1, 32, ignorePunctuation_) == 0) return true;
    call_.explanation += light_.Pattern() ? " (light restriction \"" : " (filling restriction \"";
    call_.explanation += restriction_ + "\" is not a valid QEL pattern)";
    return false;
}

Explainer::Settled Explainer::SearchWords(int i, InputEngine& engine, MatchEngineSet& set, Gimmick& gimmick) {
    // A gimmick can make the answer's length differ from the number of letters in the light, so
    // the lengths come from the light's range and not from the codes.
    int shortest = 0;
    int longest = 0;
    light_.AnswerLengthRange(&shortest, &longest);
    std::vector<unsigned char> entry(read_.codes.size() + 1, kNoLetter);
    for (int length = shortest; length <= longest; ++length) {
        if (!engine.Start(length) || (!restriction_.empty() && !set.SetWordLength(length))) continue;
        if (const Settled settled = SearchLength(i, length, engine, set, gimmick, entry)) return settled;
    }
    return std::nullopt;
}

Explainer::Settled Explainer::SearchLength(int i, int length, InputEngine& engine, MatchEngineSet& set,
                                           Gimmick& gimmick, std::vector<unsigned char>& entry) {
    std::optional<KZDictionaryKillList> kills;
    if (call_.killList) kills.emplace(list_, i, *call_.killList, length);
    for (;;) {
        const unsigned char* word = restriction_.empty() ? engine.Next() : engine.NextMatching(set);
        if (word == nullptr && restriction_.empty()) break;
        // With a restriction, a null is a step that gave no word and not the end, which a first
        // code of kNoLetter marks. Stopping here would lose the words that follow.
        if (word == nullptr) continue;
        if (word[0] == kNoLetter) break;
        if ((kills && kills->Contains(word)) || gimmick.Match(word, length, entry.data()) != Gimmick::kFits) continue;
        if (const Settled settled = WeighWord(i, entry, engine)) return settled;
    }
    return std::nullopt;
}

// A word that fits the light alone: the crossings are followed at the first, then each word's
// fate at the crossings is marked for the parent and, in tree mode, written down.
Explainer::Settled Explainer::WeighWord(int i, const std::vector<unsigned char>& entry, const InputEngine& engine) {
    // The count runs over all lengths and dictionaries, so the crossings are followed once per
    // examination, and not at all when no word fits the light alone.
    if (++*call_.count == 1) {
        FollowCrossings(light_, Current(), crossings_, known_);
        if (!known_) {
            call_.marks.fill('*');
            return 1;
        }
    }
    Blame blame;
    const int verdict = CrossingVerdict(i, entry, blame);
    if (call_.depth == 0 && verdict == 0) return 1;
    // The level ends as 1 when each failing word was refused outright at some crossing, and as 2
    // when at least one failed only through crossings further on.
    if (call_.depth == 0) *call_.level = std::max(*call_.level, verdict);
    unsigned char parentLetter = ' ';
    if (call_.depth > 0 && read_.parentPosition >= 0) {
        parentLetter =
            static_cast<unsigned char>(list_->Letter(i, entry[static_cast<std::size_t>(read_.parentPosition)]));
        // One passing word is enough for a letter: '*' is never lowered to 'X' by a later word
        // that fails.
        if (call_.marks[parentLetter] != '*') call_.marks[parentLetter] = verdict == 0 ? '*' : 'X';
    }
    if (call_.texts != nullptr && verdict != 0 && blame.crossing != nullptr)
        RecordBlamedWord(i, entry, engine, blame, parentLetter);
    return std::nullopt;
}

// 0 when every crossing takes the word's letter, 1 when one refuses it outright, 2 when the
// refusals lie further on.
int Explainer::CrossingVerdict(int i, const std::vector<unsigned char>& entry, Blame& blame) {
    int verdict = 0;
    for (TestFillCrossing& crossing : crossings_) {
        const auto c = static_cast<unsigned char>(list_->Letter(i, entry[static_cast<std::size_t>(crossing.position)]));
        const char mark = crossing.marks[c];
        if (mark == '*') continue;
        // An outright refusal outweighs the others whatever the order: marks 'X', '*', ' ', 'X'
        // give 2, 2, 1, 1.
        verdict = mark == ' ' ? 1 : verdict == 1 ? 1 : 2;
        // The shortest text wins, and the first crossing keeps the blame among equals. The pointer
        // kept in the blame stays valid because crossings are erased only before the first word is
        // weighed.
        if (call_.texts != nullptr && crossing.letterTexts &&
            (blame.crossing == nullptr ||
             (*crossing.letterTexts)[c].size() < (*blame.crossing->letterTexts)[blame.letter].size()))
            blame = Blame{&crossing, c};
    }
    return verdict;
}

void Explainer::RecordBlamedWord(int i, const std::vector<unsigned char>& entry, const InputEngine& engine,
                                 const Blame& blame, unsigned char parentLetter) {
    std::string letters;
    for (std::size_t k = 0; k < read_.codes.size(); ++k) letters += static_cast<char>(list_->Letter(i, entry[k]));
    const std::string shown =
        DisplayText(*list_, i, engine.RawText(), letters, type_ != kGimmickNone, blame.crossing->position);
    auto& map = blame.crossing->wordMaps[parentLetter];
    if (!map) map = std::make_unique<WordMap>();
    // The first word recorded for the same letters stays, so an entry found again in another
    // dictionary or by another raw word is listed once under this crossing.
    map->emplace(letters, static_cast<char>(blame.letter) + shown);
}

int Explainer::Conclude() {
    if (total_ == 0) {
        call_.explanation +=
            " (no " +
            std::to_string(read_.letters.empty() ? light_.LetterCount() : static_cast<int>(read_.letters.size())) +
            " letter words in dictionaries)";
        return 0;
    }
    if (call_.texts != nullptr) BuildTexts(light_, call_, read_, restriction_, crossings_, read_.parentPosition);
    // A deeper light succeeds even when no word fitted: its marks are then all ' ', and the
    // crossing refuses every letter. One whose length has no words at all gave 0 above and is
    // ignored instead.
    return call_.depth > 0 ? 1 : 0;
}

int Explain(Light& light, const Call& call) { return Explainer(light, call).Run(); }
}  // namespace

int Light::ExplainNoFillText(KillList* killList, std::string& explanation, std::string* tree, int maximumDepth,
                             int* level, int* count, long* wordsGivenUp) {
    *level = 0;
    // Without a tree no texts are built at any depth, since FollowCrossings gives the crossings a
    // text table only when its own call has one.
    std::vector<std::string> texts;
    if (tree != nullptr) texts.resize(256);
    Marks marks{};
    const Call call{killList,     0,     nullptr, marks,       explanation, tree ? &texts : nullptr,
                    maximumDepth, level, count,   wordsGivenUp};
    const int r = Explain(*this, call);
    // Empty when the examination was settled before Conclude wrote the texts, for instance by a
    // word that passes or a restriction that is not valid.
    if (tree != nullptr) *tree = texts[0];
    return r;
}
