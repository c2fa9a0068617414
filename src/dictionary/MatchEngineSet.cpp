/*
 * Turns a combined pattern into a row of codes with a parallel row of engines, and walks that row
 * to decide on a word, a length or a set of ready results. Index i links a code to its engine; a
 * code without one only opens or closes a group or applies an operator to the value so far. Build
 * comes first, then SetWordLength for each word length, then Accepts for the words of that length.
 * The slots own the engines, while the evaluation works on plain pointers that are valid until the
 * next Build or Clear.
 */
#include "dictionary/MatchEngineSet.h"

// Patterns joined with "&", "|", "!" and parentheses: the splitting of the text into terms, one
// engine per term, and the evaluation of the combination over their results, which both word and
// definition searches ask.

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using namespace combination;

bool Escaped(std::string_view text, std::size_t i) { return i > 0 && text[i - 1] == '\\'; }

// Walks the codes with a stack of open groups. Operators have equal rank: each term combines
// with everything after it at its level, and a value that settles its level skips the rest.
template <typename TermTruth>
bool Evaluate(const CombinationProgram& program, bool negations, TermTruth truth) {
    std::vector<unsigned char> open;
    bool value = false;
    auto negate = [&](unsigned char code) {
        // Length mode turns negations off, so a term under "!" counts for the lengths it admits,
        // not for the others.
        if ((code & Negate) && negations) value = !value;
    };
    for (std::size_t i = 0; i < program.size(); ++i) {
        const unsigned char code = program[i];
        const int base = code & 7;
        if (base == Open) {
            if (open.size() > kMaxOpen) return false;
            open.push_back(code);
            continue;
        }
        // A code without a term keeps the value reached so far; this is how the operator behind a
        // closed group acts on the group's result.
        if (const std::optional<bool> term = truth(i)) value = *term;
        negate(code);
        // With A false, "A&B|C" is false at once even if C is true, since it reads as A&(B|C).
        if ((base == Or && value) || (base == And && !value)) {
            if (open.empty()) return value;
            // Skips to the Close of the current group, stepping over inner groups, and leaves i on
            // it. The term that Close may carry is not evaluated, but the group's own negation
            // still applies.
            for (int depth = 0; ++i < program.size();) {
                const int skipped = program[i] & 7;
                if (skipped == Open)
                    ++depth;
                else if (skipped == Close && depth-- == 0)
                    break;
            }
            negate(open.back());
            open.pop_back();
        } else if (base == Close) {
            if (!open.empty()) {
                negate(open.back());
                open.pop_back();
            }
        } else if (base == EndCode) {
            return value;
        }
    }
    return value;
}

struct ParenthesisCounts {
    int opens = 0;
    int closes = 0;
    int opensBeforeLastNot = 0;
};

ParenthesisCounts CountParentheses(std::string_view term) {
    ParenthesisCounts counts;
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (Escaped(term, i)) continue;
        if (term[i] == '(')
            ++counts.opens;
        else if (term[i] == ')')
            ++counts.closes;
        else if (term[i] == '!')
            counts.opensBeforeLastNot = counts.opens;
    }
    return counts;
}

}  // namespace

bool EvaluateMatchProgram(TermMode mode, WordRecord* word, int length, const CombinationProgram& program,
                          const std::vector<MatchEngine*>& slots) {
    return Evaluate(program, mode != TermMode::Length, [&](std::size_t i) -> std::optional<bool> {
        MatchEngine* engine = i < slots.size() ? slots[i] : nullptr;
        if (!engine) return std::nullopt;
        // Admits is asked first because SetWordLength leaves an engine that does not admit the
        // length set to an earlier one.
        if (!engine->Admits(length)) return false;
        return mode == TermMode::Length || (word && engine->Match(*word));
    });
}

bool EvaluateMatchResults(const CombinationProgram& program, const std::vector<int>& results) {
    return Evaluate(program, true, [&](std::size_t i) -> std::optional<bool> {
        // A negative result stands for a code without a term, 1 for a match and other values for a
        // mismatch.
        if (i >= results.size() || results[i] < 0) return std::nullopt;
        return results[i] == 1;
    });
}

void MatchEngineSet::Clear() {
    slots_.clear();
    engines_.clear();
    program_.clear();
}

// Pushes to both rows together, with a null engine where there is no term, so that their indexes
// stay in step.
void MatchEngineSet::AddCode(unsigned char code, std::unique_ptr<MatchEngine> engine) {
    program_.push_back(code);
    slots_.push_back(std::move(engine));
}

int MatchEngineSet::Build(KZDictionaryList* list, int index, const std::string& text, int shortest, int longest,
                          bool ignoreUnusedPunctuation) {
    Clear();
    const std::string_view all(text);
    int depth = 0;
    bool tooDeep = false;
    bool overClosed = false;
    for (std::size_t start = 0;;) {
        std::size_t split = start;
        while (split < all.size() && !((all[split] == '&' || all[split] == '|') && !Escaped(all, split))) ++split;
        const bool last = split >= all.size();
        const unsigned char operatorCode = last ? EndCode : all[split] == '&' ? And : Or;
        std::string_view term = all.substr(start, split - start);

        const ParenthesisCounts counts = CountParentheses(term);
        // Parentheses that pair up within the term and open after its last "!" belong to the
        // pattern itself; the others group terms. In "(!(ab))" the counts 2, 2 and 1 give one own
        // pair, so the outer pair becomes Open and Close and the engine gets "(ab)".
        const int own = std::min({counts.opens, counts.closes, counts.opens - counts.opensBeforeLastNot});
        int opensLeft = counts.opens - own;
        int closesLeft = counts.closes - own;
        int closes = 0;
        while (closesLeft > 0 && !term.empty()) {
            const std::size_t end = term.size() - 1;
            if (term[end] == ' ') {
                term.remove_suffix(1);
            } else if (term[end] == ')' && (end == 0 || !Escaped(term, end))) {
                term.remove_suffix(1);
                ++closes;
                --closesLeft;
            } else {
                break;
            }
        }
        unsigned char negation = 0;
        int opens = 0;
        while (!term.empty()) {
            if (term[0] == '(' && opensLeft > 0) {
                AddCode(static_cast<unsigned char>(Open + negation), nullptr);
                // A "!" before a parenthesis goes to the group, so the term behind it starts
                // without negation; two in a row cancel out.
                negation = 0;
                --opensLeft;
                ++opens;
            } else if (term[0] == '!') {
                negation ^= Negate;
            } else if (term[0] != ' ') {
                break;
            }
            term.remove_prefix(1);
        }
        auto engine = std::make_unique<MatchEngine>();
        engine->SetShortest(shortest);
        engine->SetLongest(longest);
        engine->Compile(list, index, std::string(term), ignoreUnusedPunctuation);

        depth += opens;
        tooDeep = tooDeep || depth > kMaxOpen;
        depth -= closes;
        // Remembered at once, because a later "(" can bring the depth back to 0: "a)&(b" ends at 0
        // but is still reported as a stray close.
        overClosed = overClosed || depth < 0;

        // Without closing parentheses one code carries both term and operator. Otherwise the term
        // goes with the first Close and the operator follows alone: "(b|c)&d" becomes Open, Or
        // with b, Close with c, And, End with d.
        if (closes == 0) {
            AddCode(static_cast<unsigned char>(operatorCode + negation), std::move(engine));
        } else {
            AddCode(static_cast<unsigned char>(Close + negation), std::move(engine));
            for (int k = 1; k < closes; ++k) AddCode(Close, nullptr);
            AddCode(operatorCode, nullptr);
        }
        if (last) break;
        start = split + 1;
    }
    Engines(engines_);
    status_ = MatchEngine::kValid;
    if (tooDeep || depth > 0) {
        status_ = MatchEngine::kSubpatternOpen;
    } else if (overClosed) {
        status_ = MatchEngine::kStrayClose;
    } else {
        for (const auto& slot : slots_) {
            if (slot && !slot->IsValid()) {
                status_ = slot->Status();
                break;
            }
        }
    }
    return status_;
}

bool MatchEngineSet::SetWordLength(int n) {
    wordLength_ = n;
    for (const auto& slot : slots_) {
        if (slot && slot->Admits(n)) slot->SetWordLength(n);
    }
    // Returns false only for a single term that does not admit n. Accepts runs a plain single term
    // without asking Admits, so the caller has to skip the length then.
    return !(slots_.size() == 1 && slots_[0] && !slots_[0]->Admits(n));
}

void MatchEngineSet::SetLengthLimits(int shortest, int longest) {
    for (const auto& slot : slots_) {
        if (slot) {
            slot->SetShortest(shortest);
            slot->SetLongest(longest);
        }
    }
}

void MatchEngineSet::LengthRange(int& first, int& last) const {
    // When no length fits, first stays 32 and last 0. Lengths inside the range may still be ruled
    // out: terms of 3 or 7 letters give 3 to 7.
    first = 32;
    last = 0;
    for (int length = 1; length <= MatchEngine::kMaxLetters; ++length) {
        if (EvaluateMatchProgram(TermMode::Length, nullptr, length, program_, engines_)) {
            first = std::min(first, length);
            last = length;
        }
    }
}

int MatchEngineSet::LengthGroupingSense() const {
    int sum = 0;
    for (const auto& slot : slots_) {
        if (slot) sum += slot->LengthKind();
    }
    // A tie, or a set without engines, counts as 1.
    return sum < 0 ? -1 : 1;
}

void MatchEngineSet::AnagramBalance(const std::string& prefix, std::string& out) const {
    out.clear();
    // With several terms there is no single balance to show, so out stays empty.
    if (slots_.size() != 1 || !slots_[0]) return;
    slots_[0]->AnagramBalance(out);
    if (!out.empty()) out.insert(0, prefix);
}

void MatchEngineSet::Engines(std::vector<MatchEngine*>& out) const {
    out.resize(slots_.size());
    std::transform(slots_.begin(), slots_.end(), out.begin(), [](const auto& slot) { return slot.get(); });
}

bool MatchEngineSet::Accepts(WordRecord& word) {
    if (program_.size() == 1 && program_[0] == EndCode) return !slots_[0] || slots_[0]->Match(word);
    // An empty program accepts every word; Evaluate would return false for it.
    if (program_.empty()) return true;
    return EvaluateMatchProgram(TermMode::Word, &word, wordLength_, program_, engines_);
}

long MatchEngineSet::WordsGivenUp() const {
    long total = 0;
    for (const MatchEngine* engine : engines_) {
        // A word given up by two terms is counted twice.
        if (engine) total += engine->WordsGivenUp();
    }
    return total;
}
