#include "document/Light.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"
#include "document/VariablesRule.h"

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
    int position = 0;
    Cell* cell = nullptr;
    Marks marks{};
    std::unique_ptr<std::vector<std::string>> letterTexts;
    std::array<std::unique_ptr<WordMap>, 256> wordMaps;
};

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
};

int Explain(Light& light, const Call& call);

// The letters of the light and their codes in dictionary i; false (with the reason appended)
// when a checked cell holds two unknown letters or the light is too long.
struct LightLetters {
    std::string letters;
    std::vector<unsigned char> codes;
    int parentPosition = -1;
    bool known = false;
};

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
                if (cell->LightCount() != 2) continue;
                if (++unknown > 1) {
                    light.CheckLetters(call.explanation);
                    return false;
                }
                if (cell == call.parent)
                    out.parentPosition = position;
                else if (i == 0 && call.depth < call.maximumDepth)
                    crossings.push_back({position, cell, {}, {}, {}});
                continue;
            }
            const int index = list.LetterIndex(i, static_cast<unsigned char>(c));
            out.known = true;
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
        const Call inner{call.killList,        call.depth + 1,    k->cell, k->marks, scratch,
                         k->letterTexts.get(), call.maximumDepth, &level,  &count};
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

void BuildTexts(Light& light, const Call& call, const LightLetters& read, const std::string& restriction,
                const std::vector<TestFillCrossing>& crossings, int parentPosition) {
    const std::string label = light.Label(false);
    std::string header = label + " " + read.letters;
    if (!restriction.empty()) header += " & (" + restriction + ")";
    const std::string code = light.GimmickCode();
    if (!code.empty()) header += " \\{" + code + "\\}";
    const std::size_t w = label.size() + 1;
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

int Explain(Light& light, const Call& call) {
    call.marks.fill(' ');
    *call.count = 0;
    bool exclusive = true;
    const std::string restriction = light.RestrictionText(&exclusive);
    const VariablesRule rule(exclusive);
    KZDictionaryList* list = light.Dictionaries();
    std::uint64_t total = 0;
    bool known = false;
    int maximumDepth = call.maximumDepth;
    std::vector<TestFillCrossing> crossings;
    LightLetters read;
    const int type = Gimmick::SpecOfLight(light).type;
    for (int i = 0; list != nullptr && i < list->Count(); ++i) {
        if (!list->Refresh(i)) continue;
        const Call here{call.killList, call.depth,   call.parent, call.marks, call.explanation,
                        call.texts,    maximumDepth, call.level,  call.count};
        if (!ReadLetters(light, i, here, read, crossings)) return 0;
        known = known || read.known;
        total += list->WordCount(i, static_cast<int>(read.letters.size()));
        if (read.letters.find('.') == std::string::npos) return 1;
        if (std::find(read.codes.begin(), read.codes.end(), kNoLetter) != read.codes.end()) {
            // The light's own check knows only the first dictionary's letters; this one may differ.
            if (light.CheckLetters(call.explanation) == 0) call.explanation += " (non-alphabetic characters in light)";
            return 0;
        }
        Gimmick gimmick(read.codes.data(), static_cast<int>(read.codes.size()), light, i);
        if (!restriction.empty() || (type != kGimmickNone && type != kGimmickReversible)) {
            if (!known && call.depth == 0 && maximumDepth > 1) maximumDepth = 1;
            known = true;
        }
        if (!known) {
            if (call.depth == 0) {
                if (total > 0) return 1;
                continue;
            }
            if (crossings.empty()) {
                call.marks.fill('*');
                return 1;
            }
        }
        MatchEngineSet set;
        if (!restriction.empty() && set.Build(list, i, restriction, 1, 32, exclusive) != 0) {
            call.explanation += light.Pattern() ? " (light restriction \"" : " (filling restriction \"";
            call.explanation += restriction + "\" is not a valid QEL pattern)";
            return 0;
        }
        const Call deeper{call.killList, call.depth,   call.parent, call.marks, call.explanation,
                          call.texts,    maximumDepth, call.level,  call.count};
        InputEngine engine(list, i);
        int shortest = 0;
        int longest = 0;
        light.AnswerLengthRange(&shortest, &longest);
        std::vector<unsigned char> entry(read.codes.size() + 1, kNoLetter);
        for (int length = shortest; length <= longest; ++length) {
            if (!engine.Start(length) || (!restriction.empty() && !set.SetWordLength(length))) continue;
            std::optional<KZDictionaryKillList> kills;
            if (call.killList) kills.emplace(list, i, *call.killList, length);
            for (;;) {
                const unsigned char* word = restriction.empty() ? engine.Next() : engine.NextMatching(set);
                if (word == nullptr && restriction.empty()) break;
                if (word == nullptr) continue;
                if (word[0] == kNoLetter) break;
                if ((kills && kills->Contains(word)) || gimmick.Match(word, length, entry.data()) != Gimmick::kFits)
                    continue;
                if (++*call.count == 1) {
                    FollowCrossings(light, deeper, crossings, known);
                    if (!known) {
                        call.marks.fill('*');
                        return 1;
                    }
                }
                int verdict = 0;
                TestFillCrossing* blamed = nullptr;
                unsigned char blamedLetter = 0;
                for (TestFillCrossing& crossing : crossings) {
                    const auto c =
                        static_cast<unsigned char>(list->Letter(i, entry[static_cast<std::size_t>(crossing.position)]));
                    const char mark = crossing.marks[c];
                    if (mark == '*') continue;
                    verdict = mark == ' ' ? 1 : verdict == 1 ? 1 : 2;
                    if (call.texts != nullptr && crossing.letterTexts &&
                        (blamed == nullptr ||
                         (*crossing.letterTexts)[c].size() < (*blamed->letterTexts)[blamedLetter].size())) {
                        blamed = &crossing;
                        blamedLetter = c;
                    }
                }
                if (call.depth == 0 && verdict == 0) return 1;
                if (call.depth == 0) *call.level = std::max(*call.level, verdict);
                unsigned char p = ' ';
                if (call.depth > 0 && read.parentPosition >= 0) {
                    p = static_cast<unsigned char>(
                        list->Letter(i, entry[static_cast<std::size_t>(read.parentPosition)]));
                    if (call.marks[p] != '*') call.marks[p] = verdict == 0 ? '*' : 'X';
                }
                if (call.texts == nullptr || verdict == 0 || blamed == nullptr) continue;
                std::string letters;
                for (std::size_t k = 0; k < read.codes.size(); ++k)
                    letters += static_cast<char>(list->Letter(i, entry[k]));
                const std::string shown =
                    DisplayText(*list, i, engine.RawText(), letters, type != kGimmickNone, blamed->position);
                auto& map = blamed->wordMaps[p];
                if (!map) map = std::make_unique<WordMap>();
                map->emplace(letters, static_cast<char>(blamedLetter) + shown);
            }
        }
    }
    if (total == 0) {
        call.explanation +=
            " (no " +
            std::to_string(read.letters.empty() ? light.LetterCount() : static_cast<int>(read.letters.size())) +
            " letter words in dictionaries)";
        return 0;
    }
    if (call.texts != nullptr) BuildTexts(light, call, read, restriction, crossings, read.parentPosition);
    return call.depth > 0 ? 1 : 0;
}
}  // namespace

int Light::ExplainNoFillText(KillList* killList, std::string& explanation, std::string* tree, int maximumDepth,
                             int* level, int* count) {
    *level = 0;
    std::vector<std::string> texts;
    if (tree != nullptr) texts.resize(256);
    Marks marks{};
    const Call call{killList, 0, nullptr, marks, explanation, tree ? &texts : nullptr, maximumDepth, level, count};
    const int r = Explain(*this, call);
    if (tree != nullptr) *tree = texts[0];
    return r;
}
