// The running of a compiled pattern over one word: sequences, match-alls, anagrams and variables
// tried with backtracking, within a budget of steps, so that a pattern that would take ages gives
// up on a word instead of hanging the search.
#include "dictionary/KZDictionary.h"
#include "dictionary/MatchEngine.h"

#include <algorithm>
#include <cstring>

namespace {

// The filtered text keeps one place for its closing zero: BuildText stops storing before the
// limit, and Filtered gives 0 beyond it.
constexpr std::size_t kFilteredCapacity = sizeof(WordRecord::filtered);

// Letters the span lacks may only come out of a negative spare (an anagram longer than the span);
// a span with letters to spare has room for extra letters, never for missing ones.
bool CoverShortfall(int& spare, int shortfall) {
    // With spare at -2, a shortfall of 1 leaves -1 and passes; with spare at 0 it gives 1 and
    // fails. The caller's spare is changed even when the answer is false, so a caller that goes on
    // to another try has to pass a copy.
    if (shortfall <= 0) return true;
    spare += shortfall;
    return spare <= 0;
}

}  // namespace

// Runs a compiled program over one word: the backtracking interpreter of groups, sequences and
// anagram parts. Every call counts against the step budget of the match; bindings, steps and
// the anagram balance go to the engine's match state.
class PatternRunner {
public:
    PatternRunner(MatchEngine& engine, const WordRecord& word)
        : pattern_(engine.pattern_), state_(engine.state_), word_(word), textNeeded_(engine.textNeeded_) {}

    // x counts the significant punctuation marks already passed, so letter position p sits at
    // filtered index p + x. A failed run may leave it changed, which is why callers that retry
    // hand over a copy.
    const PatternUnit* RunProgram(const PatternUnit* body, int start, int n, int slack, int& x);

private:
    // The state of one anagram test; set up by RunAnagram, so left uninitialised here.
    struct Anagram {
        int start;
        int n;
        int x;
        // Letters of the span not yet used by a subpattern, choice or variable; whatever takes
        // some puts them back before it returns, on success too.
        std::array<int, 256> counts;
        // One flag per letter of the span, counted from start and set while a placed subpattern
        // covers it; a span may have at most 64 letters.
        std::array<bool, 64> taken;
    };

    const PatternUnit* RunSequence(const PatternUnit* pc, int p, int slack, int& x);
    bool MixedRun(const PatternUnit*& pc, int p);
    const PatternUnit* MatchAll(const PatternUnit* rest, int p, int slack, int& x);
    const PatternUnit* LastMatchAll(const PatternUnit* rest, int p, int slack, int& x);
    const PatternUnit* VariableGroup(const PatternUnit* pc, int p, int slack, int& x, bool last);
    const PatternUnit* NestedAnagram(const PatternUnit* pc, int start, int n, int x);
    const PatternUnit* RunAnagram(const PatternUnit* pc, int start, int n, int x);
    bool Operation(const PatternUnit* pc, int spare);
    bool Subpattern(const PatternUnit* pc, int remaining, int spare);
    bool Place(const PatternUnit* pc, int remaining, int spare, int length, int first);
    bool Choose(const PatternUnit* pc, int remaining, int highest, int spare);
    bool Variables(const PatternUnit* pc, int spare);
    bool Unbound(const PatternUnit* pc, const std::vector<int>& order, std::size_t k, int spare);
    bool LettersPossible(const PatternUnit* pc, int spare) const;
    void ComputeAnagramBalance(const PatternUnit* ops);

    unsigned char LetterAt(int p) const { return word_.letters[p]; }
    // Highest offset x that can stand before letter k. It is 0 when no text is needed, so the
    // match-alls then try one offset per length.
    int Map(int k) const { return textNeeded_ ? word_.positions[k] : 0; }
    unsigned char Filtered(int k) const {
        return std::size_t(k) < kFilteredCapacity ? static_cast<unsigned char>(word_.filtered[k]) : 0;
    }
    // The call that goes over kStepBudget sets gaveUp and counts the word once; later calls fail
    // without counting until ResetMatchState clears the flag. Loops ask GaveUp after a failed try,
    // because the failure alone does not tell a mismatch from a spent budget.
    bool Tick() {
        if (!state_.gaveUp && ++state_.steps > MatchEngine::kStepBudget) {
            state_.gaveUp = true;
            ++state_.wordsGivenUp;
        }
        return !state_.gaveUp;
    }
    bool GaveUp() const { return state_.gaveUp; }
    PatternVariables& Bindings() { return state_.variables; }

    const Pattern& pattern_;
    MatchEngine::MatchState& state_;
    const WordRecord& word_;
    bool textNeeded_;
    Anagram a_;
    // What RunAnagram returns on success. A nested test overwrites it, so NestedAnagram saves it
    // along with a_.
    const PatternUnit* anagramEnd_ = nullptr;
    int anagramDepth_ = 0;
};

// A body is an optional sequence with its own End, then an optional anagram part, then a last End.
// Both parts test the same span from start, so both must hold. The result points just past the
// last End, where an enclosing sequence goes on; nullptr means no match.
const PatternUnit* PatternRunner::RunProgram(const PatternUnit* body, int start, int n, int slack, int& x) {
    if (!Tick()) return nullptr;
    VariableValues scope(Bindings());
    const PatternUnit* pc = body;
    if (*pc != op::Anagram && *pc != op::End) {
        pc = RunSequence(pc, start, slack, x);
        if (!pc) return nullptr;
    }
    if (*pc == op::Anagram) {
        pc = NestedAnagram(pc, start, n, x);
        if (!pc) return nullptr;
    }
    scope.Succeed();
    return pc + 1;
}

// An anagram part inside a subpattern placed by another anagram test keeps that test's state.
const PatternUnit* PatternRunner::NestedAnagram(const PatternUnit* pc, int start, int n, int x) {
    // The outermost test has no earlier state to keep, so the copy of the counts and flags is made
    // only from the second level on.
    if (anagramDepth_ == 0) {
        ++anagramDepth_;
        pc = RunAnagram(pc, start, n, x);
        --anagramDepth_;
        return pc;
    }
    const Anagram saved = a_;
    const PatternUnit* savedEnd = anagramEnd_;
    ++anagramDepth_;
    pc = RunAnagram(pc, start, n, x);
    --anagramDepth_;
    a_ = saved;
    anagramEnd_ = savedEnd;
    return pc;
}

// Fixed elements move p on within the loop. An element of variable length instead calls
// RunSequence for the rest, once per length and offset it tries, so a failure further on comes
// back to it and it can try the next.
const PatternUnit* PatternRunner::RunSequence(const PatternUnit* pc, int p, int slack, int& x) {
    if (!Tick()) return nullptr;
    VariableValues scope(Bindings());
    for (;;) {
        switch (*pc) {
            // p is not compared with the end of the span here: fixed lengths and slack have to add
            // up to it, which is why the last variable element takes all the slack left.
            case op::End:
                scope.Succeed();
                return pc + 1;
            // Pairs of offset and letter follow the run's length. A position without a pair is not
            // tested: length 3 with pairs for offsets 0 and 2 accepts any letter in the middle.
            case op::FixedRun: {
                const int n = pc[1];
                for (pc += 2; !IsOpcode(*pc); pc += 2) {
                    if (LetterAt(p + pc[0]) != pc[1]) return nullptr;
                }
                p += n;
                break;
            }
            case op::MixedRun: {
                const int n = pc[1];
                pc += 2;
                if (!MixedRun(pc, p)) return nullptr;
                p += n;
                break;
            }
            // MatchAll has already run the rest of the sequence through its End, so the loop
            // resumes at the unit after that. Each match-all or variable group therefore needs one
            // more End in the program, and p and slack need no update here.
            case op::MatchAll:
                pc = MatchAll(pc + 2, p, slack, x);
                if (!pc) return nullptr;
                break;
            case op::LastMatchAll:
                pc = LastMatchAll(pc + 2, p, slack, x);
                if (!pc) return nullptr;
                break;
            case op::FixedGroup: {
                const int minimum = pc[1];
                pc = RunProgram(pc + 3, p, minimum, 0, x);
                if (!pc) return nullptr;
                p += minimum;
                break;
            }
            case op::VariableGroup:
            case op::LastVariableGroup:
                pc = VariableGroup(pc, p, slack, x, *pc == op::LastVariableGroup);
                if (!pc) return nullptr;
                break;
            // In "o'clock" with the apostrophe significant, p = 1 and x = 0 read the apostrophe at
            // index 1; x becomes 1, and the letter at p = 1 is then found at index 2.
            case op::Punctuation:
                if (Filtered(p + x) != pc[1]) return nullptr;
                ++x;
                pc += 2;
                break;
            // Neither p nor x moves, so the letter at p still has to be passed by another element.
            case op::ExactCharacter:
                if (Filtered(p + x) != pc[1]) return nullptr;
                pc += 2;
                break;
            default:
                return nullptr;
        }
    }
}

// One number holds both the kind of test and the offset: below kChoiceMark it is a plain offset,
// otherwise the mark of its kind is subtracted to get the offset. pc is moved through the
// reference to the next opcode, where RunSequence goes on.
bool PatternRunner::MixedRun(const PatternUnit*& pc, int p) {
    for (; !IsOpcode(*pc);) {
        const int mark = pc[0];
        if (mark < kChoiceMark) {
            if (LetterAt(p + mark) != pc[1]) return false;
            pc += 2;
        } else if (mark >= kVariableMark && mark < kNegatedChoiceMark) {
            if (!Bindings().Bind(pc[1], LetterAt(p + mark - kVariableMark))) return false;
            pc += 2;
        } else {
            const bool negated = mark >= kNegatedChoiceMark;
            const unsigned char letter = LetterAt(p + mark - (negated ? kNegatedChoiceMark : kChoiceMark));
            const int size = pc[1];
            const bool member = std::find(pc + 2, pc + 2 + size, letter) != pc + 2 + size;
            // A plain choice fails when the letter is not listed, a negated one when it is.
            if (member == negated) return false;
            pc += 2 + size;
        }
    }
    return true;
}

// The last match-all of a sequence takes all the slack; only the punctuation offset is tried.
const PatternUnit* PatternRunner::LastMatchAll(const PatternUnit* rest, int p, int slack, int& x) {
    const int target = p + slack;
    // Marks just before the target letter may fall to the match-all or to the elements after it,
    // so offsets from x up to Map(target) are tried.
    for (int xs = x;; ++xs) {
        int reached = xs;
        if (const PatternUnit* r = RunSequence(rest, target, 0, reached)) {
            x = reached;
            return r;
        }
        if (xs >= Map(target) || GaveUp()) return nullptr;
    }
}

// A match-all that is not the last variable element: every length from none to all the slack,
// each with the punctuation offsets its letters allow.
const PatternUnit* PatternRunner::MatchAll(const PatternUnit* rest, int p, int slack, int& x) {
    // xs is not reset for a longer length, because passing over a letter means having passed the
    // marks before it. In "o'clock" from p = 0, length 0 tries offset 0, length 1 tries 0 and 1,
    // and length 2 starts at 1.
    int xs = x;
    for (int length = 0; length <= slack; ++length) {
        for (;; ++xs) {
            int reached = xs;
            if (const PatternUnit* r = RunSequence(rest, p + length, slack - length, reached)) {
                x = reached;
                return r;
            }
            if (xs >= Map(p + length) || GaveUp()) break;
        }
        if (GaveUp()) return nullptr;
    }
    return nullptr;
}

const PatternUnit* PatternRunner::VariableGroup(const PatternUnit* pc, int p, int slack, int& x, bool last) {
    const int minimum = pc[1];
    const int groupSlack = pc[2];
    // The last group must use up all the slack, so it has one length to try. With minimum 2, group
    // slack 3 and slack 2, other groups try lengths 2, 3 and 4, the last one just 4.
    const int first = last ? slack : 0;
    if (last && groupSlack < slack) return nullptr;
    for (int k = first; k <= groupSlack && k <= slack; ++k) {
        VariableValues retry(Bindings());
        int reached = x;
        const PatternUnit* after = RunProgram(pc + 3, p, minimum + k, k, reached);
        if (!after) continue;
        if (const PatternUnit* r = RunSequence(after, p + minimum + k, slack - k, reached)) {
            retry.Succeed();
            x = reached;
            return r;
        }
        if (GaveUp()) return nullptr;
    }
    return nullptr;
}

const PatternUnit* PatternRunner::RunAnagram(const PatternUnit* pc, int start, int n, int x) {
    // The number of letters the anagram asks for is spread over four units, low part first: 44, 1,
    // 0, 0 gives 300.
    const int count = pc[2] | (pc[3] << 8) | (pc[4] << 16) | (pc[5] << 24);
    const PatternUnit* ops = pc + 6;
    // The scan steps over operands as well as opcodes, so no operand in the anagram part may equal
    // op::End.
    anagramEnd_ = ops;
    while (*anagramEnd_ != op::End) ++anagramEnd_;
    a_.start = start;
    a_.n = n;
    a_.x = x;
    a_.counts.fill(0);
    a_.taken.fill(false);
    for (int k = 0; k < n; ++k) ++a_.counts[LetterAt(start + k)];
    // A span of 7 against 5 wanted letters gives 2 to spare; 5 against 7 gives -2, so two wanted
    // letters may stay missing.
    const int spare = n - count;
    if (!LettersPossible(ops, spare) || !Operation(ops, spare)) return nullptr;
    // The search has put back the letters it took, so counts describes the whole span again, as
    // the balance needs.
    ComputeAnagramBalance(ops);
    return anagramEnd_;
}

// Without subpatterns, later operations only use up letters and never make the spare smaller,
// so letters that are short before anything is taken stay short: the search can be skipped.
bool PatternRunner::LettersPossible(const PatternUnit* pc, int spare) const {
    for (; *pc != op::End; ++pc) {
        if (*pc == op::VariableGroup || *pc == op::LastVariableGroup) return true;
        if (*pc == op::DistinctLetters) {
            for (int k = 0; k < pc[1]; ++k) {
                // The value before the increment is tested: at -1 one absent letter passes and
                // makes spare 0, and the next one fails.
                if (a_.counts[pc[2 + k]] == 0 && spare++ >= 0) return false;
            }
            return true;
        }
        if (*pc == op::CountedLetters) {
            for (const PatternUnit* q = pc + 1; !IsOpcode(*q); q += 2) {
                if (!CoverShortfall(spare, q[0] - a_.counts[q[1]])) return false;
            }
            return true;
        }
    }
    return true;
}

// Each operation calls Operation for the next one from inside its own choice. So true means that
// the whole rest of the anagram fits, and false lets the caller undo its choice and try another.
bool PatternRunner::Operation(const PatternUnit* pc, int spare) {
    if (!Tick()) return false;
    switch (*pc) {
        case op::End:
            return true;
        case op::VariableGroup:
        case op::LastVariableGroup:
            return Subpattern(pc, pc[1], spare);
        case op::ChoiceLetters:
            return Choose(pc, pc[1], 255, spare);
        case op::Variables:
            return Variables(pc, spare);
        // Letters are tested here but not taken out of counts, so operations that take letters
        // have to come earlier in the program.
        case op::DistinctLetters: {
            const int k = pc[1];
            for (int i = 0; i < k; ++i) {
                if (a_.counts[pc[2 + i]] > 0) continue;
                if (spare >= 0) return false;
                ++spare;
            }
            return Operation(pc + 2 + k, spare);
        }
        case op::CountedLetters: {
            const PatternUnit* q = pc + 1;
            for (; !IsOpcode(*q); q += 2) {
                if (!CoverShortfall(spare, q[0] - a_.counts[q[1]])) return false;
            }
            return Operation(q, spare);
        }
        default:
            return false;
    }
}

// Places the occurrences one at a time, with Place calling back here for the next. pc[1] is how
// many there are and pc[2] picks the stored program, whose units 1 and 2 are its minimum length
// and slack.
bool PatternRunner::Subpattern(const PatternUnit* pc, int remaining, int spare) {
    if (remaining == 0) return Operation(pc + 3, spare);
    const PatternProgram& sub = pattern_.Item(pc[2]);
    const int minimum = sub[1];
    const int subSlack = sub[2];
    if (*pc == op::LastVariableGroup && pc[1] == 1) {
        if (spare > subSlack) return false;
        if (spare < 0) {
            spare += minimum + subSlack;
            return spare <= 0 && Operation(pc + 3, spare);
        }
        if (Place(pc, remaining, spare, minimum + spare, minimum) || GaveUp()) return !GaveUp();
    } else {
        // The span bounds the length: minimum 3, slack 5 and a span of 6 give 6, 5, 4 and 3. A
        // span shorter than the minimum gives no length to try.
        const int longest = minimum + std::min(subSlack, a_.n - minimum);
        for (int length = longest; length >= minimum; --length) {
            if (Place(pc, remaining, spare, length, minimum)) return true;
            if (GaveUp()) return false;
        }
    }
    // No placement worked, so the occurrence is left out and its minimum counts as missing
    // letters: with minimum 3, spare -4 becomes -1 and the search goes on, while -2 becomes 1 and
    // fails.
    spare += minimum;
    return spare <= 0 && Subpattern(pc, remaining - 1, spare);
}

// Tries every start of one occurrence of the subpattern with the given length.
bool PatternRunner::Place(const PatternUnit* pc, int remaining, int spare, int length, int minimum) {
    const PatternProgram& sub = pattern_.Item(pc[2]);
    for (int first = a_.n - length; first >= 0; --first) {
        const auto begin = a_.taken.begin() + first;
        if (std::any_of(begin, begin + length, [](bool t) { return t; })) continue;
        VariableValues retry(Bindings());
        int x = a_.x;
        if (!RunProgram(sub.data() + 3, a_.start + first, length, length - minimum, x)) continue;
        std::fill(begin, begin + length, true);
        for (int k = 0; k < length; ++k) --a_.counts[LetterAt(a_.start + first + k)];
        // Letters beyond the minimum come out of the spare. Flags and counts are changed before
        // this call, so that later occurrences and operations see just what is left, and are put
        // back after it whether or not it succeeded.
        const bool ok = Subpattern(pc, remaining - 1, spare - (length - minimum));
        for (int k = 0; k < length; ++k) ++a_.counts[LetterAt(a_.start + first + k)];
        std::fill(begin, begin + length, false);
        if (ok) {
            retry.Succeed();
            return true;
        }
        if (GaveUp()) return false;
    }
    return false;
}

// Chooses the list's letters as a multiset: each choice at or below the one before it.
bool PatternRunner::Choose(const PatternUnit* pc, int remaining, int highest, int spare) {
    if (remaining == 0) return Operation(pc + 3, spare);
    const PatternProgram& members = pattern_.Item(pc[2]);
    bool any = false;
    // Starting from the previous pick gives each combination one order: two picks from A and B are
    // tried as BB, BA and AA, never AB.
    for (int letter = highest; letter >= 0; --letter) {
        if (!members[std::size_t(letter)] || a_.counts[letter] == 0) continue;
        any = true;
        --a_.counts[letter];
        const bool ok = Choose(pc, remaining - 1, letter, spare);
        ++a_.counts[letter];
        if (ok) return true;
        if (GaveUp()) return false;
    }
    // Picks may count as missing only when no listed letter is left to take. Each then uses one
    // step of negative spare: 2 picks at spare -3 leave -1 and go on, but at spare -1 one pick
    // stays open and the choice fails.
    if (any) return false;
    for (; remaining > 0 && spare < 0; --remaining) ++spare;
    return remaining == 0 && Operation(pc + 3, spare);
}

// Variables that already have a letter take it first, so that Unbound chooses for the others from
// what is left.
bool PatternRunner::Variables(const PatternUnit* pc, int spare) {
    std::vector<std::pair<int, int>> given;
    std::vector<int> unbound;
    bool covered = true;
    for (int v = 0; v < kPatternVariableCount; ++v) {
        const int count = pc[1 + v];
        if (count == 0) continue;
        const unsigned char letter = Bindings().Value(v);
        if (letter == kUnboundVariable) {
            unbound.push_back(v);
            continue;
        }
        const int take = std::min(count, a_.counts[letter]);
        a_.counts[letter] -= take;
        // The amount really taken is noted, as it may be less than count; the loop runs on after
        // an uncovered shortfall, and the restoring loop below undoes it exactly.
        given.emplace_back(letter, take);
        covered = covered && CoverShortfall(spare, count - take);
    }
    const bool ok = covered && Unbound(pc, unbound, 0, spare);
    for (const auto& [letter, take] : given) a_.counts[letter] += take;
    return ok;
}

bool PatternRunner::Unbound(const PatternUnit* pc, const std::vector<int>& order, std::size_t k, int spare) {
    const PatternUnit* next = pc + 1 + kPatternVariableCount;
    if (k == order.size()) return Operation(next, spare);
    const int v = order[k];
    const int count = pc[1 + v];
    for (int letter = 0; letter < 256; ++letter) {
        const auto l = static_cast<unsigned char>(letter);
        if (a_.counts[letter] == 0 || Bindings().IsLetterBound(l)) continue;
        const int take = std::min(count, a_.counts[letter]);
        int after = spare;
        if (!CoverShortfall(after, count - take)) continue;
        // The letter is released after the call on success too, so a binding made here holds only
        // while the rest of this anagram is tried.
        Bindings().Bind(v, l);
        a_.counts[letter] -= take;
        const bool ok = Unbound(pc, order, k + 1, after);
        a_.counts[letter] += take;
        Bindings().Unbind(v);
        if (ok) return true;
        if (GaveUp()) return false;
    }
    // As a last resort the variable gets no letter and its full count is missing: a count of 2
    // passes at spare -2 but not at -1.
    spare += count;
    return spare <= 0 && Unbound(pc, order, k + 1, spare);
}

// The balance is letters present minus letters wanted, so extra ones are positive and missing ones
// negative. It is filled in only when the anagram starts with a plain letter list; otherwise it
// stays zero, though the evaluation is still counted.
void PatternRunner::ComputeAnagramBalance(const PatternUnit* ops) {
    ++state_.evaluations;
    std::array<int, 256>& balance = state_.balance;
    balance.fill(0);
    if (*ops == op::DistinctLetters) {
        balance = a_.counts;
        for (int k = 0; k < ops[1]; ++k) --balance[ops[2 + k]];
    } else if (*ops == op::CountedLetters) {
        balance = a_.counts;
        for (const PatternUnit* q = ops + 1; !IsOpcode(*q); q += 2) balance[q[1]] -= q[0];
    }
}

namespace {

std::array<int, 256> LetterCounts(const unsigned char* letters) {
    std::array<int, 256> counts{};
    for (; *letters != WordRecord::kEnd; ++letters) ++counts[*letters];
    return counts;
}

bool MatchFixedLetters(const PatternUnit* pc, const WordRecord& word) {
    for (pc += 2; !IsOpcode(*pc); pc += 2) {
        if (word.letters[pc[0]] != pc[1]) return false;
    }
    return true;
}

// Testing for presence is enough when the listed letters differ and the word has exactly as many
// letters, since each must then occur once.
bool MatchExactAnagram(const PatternUnit* pc, const WordRecord& word) {
    const std::array<int, 256> counts = LetterCounts(word.letters);
    pc += 6;
    return std::all_of(pc + 2, pc + 2 + pc[1], [&](PatternUnit letter) { return counts[letter] > 0; });
}

bool MatchMinimumLetters(const PatternUnit* pc, const WordRecord& word) {
    const std::array<int, 256> counts = LetterCounts(word.letters);
    // The start skips the six header units and the opcode; pairs of count and letter follow.
    // Further letters in the word do not matter.
    for (pc += 7; !IsOpcode(*pc); pc += 2) {
        if (counts[pc[1]] < pc[0]) return false;
    }
    return true;
}

}  // namespace

// The position map and the filtered text: the word's letters and significant punctuation in
// text order, so that a literal at letter position p with offset x reads filtered index p + x.
void MatchEngine::BuildText(WordRecord& word) const {
    const KZDictionaryList::Dictionary& dictionary = list_->DictionaryAt(index_);
    const int n = wordLength_;
    int k = 0;
    int c = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < sizeof word.raw; ++i) {
        const auto ch = static_cast<unsigned char>(word.raw[i]);
        const bool letter = ch != 0 && dictionary.AlphabetIndex(ch) != KZDictionaryList::Dictionary::kNoIndex;
        if (letter && k < n) {
            // Holds the number of marks stored before this letter: "o'clock" gives 0 for the first
            // letter and 1 for the other five.
            word.positions[k++] = static_cast<unsigned char>(std::min(c, 255));
            if (out + 1 < kFilteredCapacity) word.filtered[out++] = static_cast<char>(ch);
            continue;
        }
        // Marks behind the last letter still belong to the text, up to a space or the closing
        // zero.
        if (ch == 0 || (k >= n && ch == ' ')) break;
        if (!letter && marks_[ch] == kSignificant && out + 1 < kFilteredCapacity) {
            word.filtered[out++] = static_cast<char>(ch);
            ++c;
        }
    }
    // Entry n is filled as well, because a match-all that reaches the end of the word asks Map for
    // it.
    for (; k <= n; ++k) word.positions[k] = static_cast<unsigned char>(std::min(c, 255));
    word.filtered[out] = '\0';
}

// Unbinds the letter variables and forgets the anagram balance; every match starts so.
void MatchEngine::ResetMatchState() {
    state_.variables.Reset(PatternVariablesExclusive);
    state_.evaluations = 0;
    state_.steps = 0;
    state_.gaveUp = false;
}

bool MatchEngine::Match(WordRecord& word) {
    ResetMatchState();
    // The reset comes before this test, so a word turned away here leaves no balance of an earlier
    // word behind.
    if (!valid_ || slack_ < 0 || wordLength_ > kMaxLetters) return false;
    const PatternUnit* body = program_.data() + 3;
    // The three shortcuts use no steps, bind nothing and leave evaluations at 0, so AnagramBalance
    // adds nothing after them.
    switch (function_) {
        case MatchFunction::FixedLetters:
            return MatchFixedLetters(body, word);
        case MatchFunction::ExactAnagram:
            return MatchExactAnagram(body, word);
        case MatchFunction::MinimumLetters:
            return MatchMinimumLetters(body, word);
        case MatchFunction::RunProgram:
            break;
    }
    if (textNeeded_)
        BuildText(word);
    else
        std::memset(word.positions, 0, sizeof word.positions);
    PatternRunner runner(*this, word);
    int x = 0;
    return runner.RunProgram(body, 0, wordLength_, slack_, x) != nullptr;
}

void MatchEngine::AnagramBalance(std::string& out) const {
    // Each evaluation overwrites the balance, so after several it would describe just the last
    // one; then nothing is written.
    if (state_.evaluations != 1 || !list_) return;
    auto append = [&](char sign, int direction) {
        bool any = false;
        for (int letter = 0; letter < 256; ++letter) {
            const int count = state_.balance[std::size_t(letter)] * direction;
            if (count <= 0) continue;
            if (!any) out += sign;
            any = true;
            out.append(std::size_t(count), static_cast<char>(list_->Letter(index_, letter)));
        }
    };
    // Missing letters come before extra ones. A balance of -2 for one letter and -1 for a later
    // one gives a single minus sign, the first letter twice and the other once.
    append('-', -1);
    append('+', 1);
}
