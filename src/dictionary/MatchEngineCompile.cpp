// The compiling of a pattern's text into the matcher's compact program against one dictionary's
// alphabet: runs, lists, anagrams, subpatterns and variables, with the least and greatest lengths
// worked out as it goes so that the search reads only the word lists that can match.
#include "dictionary/KZDictionary.h"
#include "dictionary/MatchEngine.h"
#include "platform/Letters1252.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Subpatterns and match-alls nest the compiler and the matcher; deeper texts are refused.
constexpr int kMaxNesting = 100;
constexpr unsigned char kBlank = ' ';
// These end a choice list when they stand unescaped. A backslash before one makes it an ordinary
// candidate, which still has to be in the alphabet.
constexpr std::string_view kListStops = "[]();*";

// Program operands are kept within one byte. A larger value saturates at 255 and does not wrap, so
// 300 positions would be stored as 255.
PatternUnit Operand(int value) { return static_cast<PatternUnit>(std::clamp(value, 0, 255)); }

// Slack is the number of letters an element may take beyond its minimum. Capping the sum lets
// unbounded parts add up without growing: 15000 + 15000 stays 15000.
int AddSlack(int a, int b) { return std::min(a + b, MatchEngine::kUnbounded); }

using Range = std::pair<std::size_t, std::size_t>;

// Ranges are half-open and only their starts are compared, so the caller must arrive exactly on a
// start. With the range 2 to 6, i = 2 jumps to 6, while i = 3 is not recognised.
bool InRanges(const std::vector<Range>& ranges, std::size_t& i) {
    for (const Range& r : ranges) {
        if (i == r.first) {
            i = r.second;
            return true;
        }
    }
    return false;
}

}  // namespace

// Compiles one pattern text (with ")" appended so that the outermost group ends like a
// subpattern) into the engine's program.
class PatternCompiler {
public:
    PatternCompiler(MatchEngine& engine, std::string text) : e_(engine), text_(std::move(text)) {}

    bool Outermost(int& groupMin, int& groupSlack);
    int Failure() const { return failure_; }
    bool HaveEnd() const { return end_.has_value(); }
    std::size_t EndPosition() const { return end_.value_or(0); }

private:
    // A stretch of adjacent letter positions under construction. start is the index of its opcode
    // in the program, npos while no run is open, and positions counts the letters it covers so
    // far.
    struct Run {
        std::size_t start = std::string::npos;
        int positions = 0;
    };
    // Counts one level for as long as the object lives, so each early return on a failure also
    // gives the level back.
    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(++depth) {}
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    bool Group(PatternProgram& out, int& groupMin, int& groupSlack, std::optional<std::size_t>* enclosingLast,
               bool outermost);
    bool Sequence(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar);
    bool Rest(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar);
    bool MatchAll(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar);
    bool Escaped(PatternProgram& out, Run& run, int& seqMin);
    bool PositionalList(PatternProgram& out, Run& run);
    bool ParseList(std::set<int>& members);
    void SkipList();
    bool AnagramPart(PatternProgram& out, int& anMin, int& anSlack, bool positionalFixed);
    bool AnagramSubpatterns(PatternProgram& out, std::vector<Range>& ranges, int& anMin, int& anSlack,
                            std::optional<std::size_t>& lastVariable);
    bool AnagramLists(PatternProgram& out, std::vector<Range>& ranges, std::size_t end, int& anMin);
    bool AnagramLetters(PatternProgram& out, const std::vector<Range>& ranges, std::size_t end, int& anMin,
                        int& anSlack, bool& star);

    void Emit(PatternProgram& out, PatternUnit opcode);
    void OpenRun(PatternProgram& out, Run& run);
    void MakeMixed(PatternProgram& out, const Run& run);
    void CloseRun(PatternProgram& out, Run& run, int& seqMin);
    void Literal(PatternProgram& out, unsigned char c);
    void MarkEnd(const PatternProgram& out);
    int Letter(unsigned char c) const;
    bool At(char c) const { return i_ < text_.size() && text_[i_] == c; }
    bool LastCharacter(std::size_t i) const { return i + 1 >= text_.size(); }
    bool Fail(int status);

    // As a friend, the compiler writes the engine's program, string table and punctuation marks
    // directly.
    MatchEngine& e_;
    std::string text_;
    // The next character to read, shared by the parsing methods. Each leaves it just past what it
    // consumed, except that a sequence and an anagram part stop on the closing character for Group
    // to take.
    std::size_t i_ = 0;
    int depth_ = 0;
    int failure_ = 0;
    bool tracking_ = true;  // compiling into the engine's own program, not a subpattern string
    // Where the pattern's last matching element ends in the engine's program. MarkPunctuation puts
    // the closing punctuation pair there.
    std::optional<std::size_t> end_;
};

// The first status wins, so the innermost cause survives while callers unwind. It returns false so
// that a failing step can be written as one return.
bool PatternCompiler::Fail(int status) {
    if (failure_ == 0) failure_ = status;
    return false;
}

// Gives -1 for a character outside the alphabet and also when there is no usable dictionary. The
// positional part then treats the character as punctuation, while lists and anagram letters fail
// on it.
int PatternCompiler::Letter(unsigned char c) const {
    if (!e_.list_ || e_.index_ < 0 || e_.index_ >= e_.list_->Count()) return -1;
    const int index = e_.list_->DictionaryAt(e_.index_).AlphabetIndex(c);
    return index == KZDictionaryList::Dictionary::kNoIndex ? -1 : index;
}

// Opcodes counted here decide in ChooseFunction whether a fast match function fits. Operands, and
// opcodes meant to stay uncounted, go in by push_back.
void PatternCompiler::Emit(PatternProgram& out, PatternUnit opcode) {
    out.push_back(opcode);
    e_.RecordOpcode(opcode);
}

// A subpattern of an anagram is compiled into a program of its own, whose positions would mean
// nothing in the engine's program, so they are not recorded.
void PatternCompiler::MarkEnd(const PatternProgram& out) {
    if (tracking_) end_ = out.size();
}

// Does nothing when a run is already open, so callers may ask for one before each letter. The 0 is
// a placeholder for the number of positions, filled in by CloseRun.
void PatternCompiler::OpenRun(PatternProgram& out, Run& run) {
    if (run.start != std::string::npos) return;
    run.start = out.size();
    run.positions = 0;
    Emit(out, op::FixedRun);
    out.push_back(0);
}

// The opcode is changed in place and the opcode count stays the same. lastOpcode_ must follow, or
// ChooseFunction would take a run with lists or variables for plain fixed letters.
void PatternCompiler::MakeMixed(PatternProgram& out, const Run& run) {
    if (out[run.start] == op::FixedRun) {
        out[run.start] = op::MixedRun;
        e_.lastOpcode_ = op::MixedRun;
    }
}

// The run's letters reach seqMin only here, so a run must be closed before another kind of element
// is emitted or seqMin is read. Without an open run this does nothing.
void PatternCompiler::CloseRun(PatternProgram& out, Run& run, int& seqMin) {
    if (run.start == std::string::npos) return;
    out[run.start + 1] = Operand(run.positions);
    seqMin += run.positions;
    run.start = std::string::npos;
    MarkEnd(out);
}

void PatternCompiler::Literal(PatternProgram& out, unsigned char c) {
    Emit(out, op::Punctuation);
    out.push_back(c);
    e_.marks_[c] = MatchEngine::kSignificant;
    // A blank does not move the end, so trailing blanks leave it behind the last real element.
    if (c != kBlank) MarkEnd(out);
}

bool PatternCompiler::Outermost(int& groupMin, int& groupSlack) {
    if (!Group(e_.program_, groupMin, groupSlack, nullptr, true)) return false;
    // The appended ")" should close the outermost group. For "ab)" the user's own ")" closes it
    // instead, and the appended one is left over.
    if (i_ < text_.size()) return Fail(MatchEngine::kStrayClose);
    // Catches an empty text, and also one of punctuation alone, which compiles but takes no
    // letters.
    if (groupMin == 0 && groupSlack == 0) return Fail(MatchEngine::kNothingToMatch);
    return true;
}

// Lays out a header of opcode, minimum and slack, then the positional sequence if there is one,
// then the anagram part if a ";" follows, then End. The header is written first as a placeholder
// and patched at the end, because the bounds are known only after the contents. Both parts
// describe the same letters, so their minimums are not added together. i_ stands after the "(" on
// entry and after the ")" on return.
bool PatternCompiler::Group(PatternProgram& out, int& groupMin, int& groupSlack,
                            std::optional<std::size_t>* enclosingLast, bool outermost) {
    Nesting nesting(depth_);
    if (depth_ > kMaxNesting) return Fail(MatchEngine::kTooLong);
    const std::size_t header = out.size();
    Emit(out, op::FixedGroup);
    out.insert(out.end(), {0, 0});
    // Index of the last element at this level whose length can vary: a "*" or a variable inner
    // group. Later elements overwrite it as the sequence is compiled.
    std::optional<std::size_t> lastVar;
    int posMin = 0;
    int posSlack = 0;
    if (i_ < text_.size() && !At(';') && !At(')') && !Sequence(out, posMin, posSlack, lastVar)) return false;
    int anMin = 0;
    int anSlack = 0;
    const bool anagram = At(';');
    if (anagram) {
        ++i_;
        // Pushed without being counted: ";abc" must record just two opcodes, the group and its
        // letters, to qualify for the fast anagram function.
        out.push_back(op::Anagram);
        out.push_back(Operand(e_.list_ ? e_.list_->AlphabetSize(e_.index_) : 0));
        const std::size_t countAt = out.size();
        out.insert(out.end(), {0, 0, 0, 0});
        if (!AnagramPart(out, anMin, anSlack, posSlack == 0)) return false;
        // The anagram's minimum is patched in as four bytes, lowest first, since it may exceed one
        // unit: 300 becomes 44, 1, 0, 0.
        for (int k = 0; k < 4; ++k)
            out[countAt + std::size_t(k)] = static_cast<PatternUnit>((unsigned(anMin) >> (8 * k)) & 0xFF);
    }
    if (i_ >= text_.size()) return Fail(MatchEngine::kSubpatternOpen);
    ++i_;
    // Without a positional part the anagram alone sets the bounds.
    if (posMin == 0 && posSlack == 0) {
        groupMin = anMin;
        groupSlack = anSlack;
    } else {
        groupMin = posMin;
        groupSlack = posSlack;
        // A bounded anagram limits an open positional part. For "a*;abc" the positional minimum is
        // 1 and the anagram takes 3 letters at most, so the slack becomes 3 + 0 - 1 = 2 and the
        // group admits 1 to 3 letters.
        if (posSlack > 0 && anSlack < MatchEngine::kUnbounded && posMin < anMin + anSlack)
            groupSlack = anMin + anSlack - posMin;
    }
    if (groupMin > MatchEngine::kMaxGroupLetters) return Fail(MatchEngine::kTooLong);
    if (groupSlack > 0) {
        // Recording the opcode a second time raises the count past two, which keeps groups of
        // varying length away from the fast functions.
        out[header] = op::VariableGroup;
        e_.RecordOpcode(op::VariableGroup);
        if (enclosingLast) *enclosingLast = header;
    }
    // Nothing after this element at its level varies in length, so it gets the opcode that says
    // so. An inner group's header was already turned into VariableGroup before its index was
    // handed out.
    if (lastVar) {
        PatternUnit& unit = out[*lastVar];
        unit = unit == op::MatchAll ? op::LastMatchAll : unit == op::VariableGroup ? op::LastVariableGroup : unit;
    }
    out[header + 1] = Operand(groupMin);
    // Slack beyond 32 makes no difference to words of at most 31 letters, and capping it keeps the
    // unbounded value within the operand.
    out[header + 2] = Operand(std::min(groupSlack, MatchEngine::kNoUpperBound));
    out.push_back(op::End);
    if (anagram && !outermost) MarkEnd(out);
    return true;
}

// Compiles elements until an unescaped ")" or ";", which is left for Group. Fixed elements are
// handled in the loop. After a "*" or a variable group the remainder becomes a nested sequence, so
// stars use up nesting depth just as parentheses do.
bool PatternCompiler::Sequence(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar) {
    Nesting nesting(depth_);
    if (depth_ > kMaxNesting) return Fail(MatchEngine::kTooLong);
    seqMin = seqSlack = 0;
    Run run;
    for (;;) {
        // Running out means that an unclosed "(" took the appended ")": in "(ab" the inner group
        // ends on it and the outer sequence finds nothing more.
        if (i_ >= text_.size()) return Fail(MatchEngine::kSubpatternOpen);
        const auto c = static_cast<unsigned char>(text_[i_]);
        if (c == ')' || c == ';') break;
        // A free letter only advances the position and stores no operand pair. "a.b" becomes a run
        // of 3 positions with pairs for positions 0 and 2.
        if (c == '.' || c == '?') {
            OpenRun(out, run);
            ++run.positions;
            ++i_;
        } else if (platform::IsDigit1252(c)) {
            OpenRun(out, run);
            MakeMixed(out, run);
            // The mark is added to the position, so one unit tells both where the variable stands
            // and that the next unit is a digit and not a letter.
            out.push_back(Operand(run.positions++ + kVariableMark));
            out.push_back(static_cast<PatternUnit>(c - '0'));
            ++i_;
        } else if (c == '[') {
            if (!PositionalList(out, run)) return false;
        } else if (c == '*') {
            CloseRun(out, run, seqMin);
            return MatchAll(out, seqMin, seqSlack, lastVar);
        } else if (c == '(') {
            CloseRun(out, run, seqMin);
            ++i_;
            int groupMin = 0;
            int groupSlack = 0;
            if (!Group(out, groupMin, groupSlack, &lastVar, false)) return false;
            seqMin += groupMin;
            // After a group of fixed length the loop simply goes on. A varying one hands the
            // remainder to Rest, which also finishes this sequence.
            if (groupSlack > 0) {
                seqSlack = AddSlack(seqSlack, groupSlack);
                return Rest(out, seqMin, seqSlack, lastVar);
            }
        } else if (c == '^') {
            return Fail(MatchEngine::kStrayCaret);
        } else if (c == ']') {
            return Fail(MatchEngine::kStrayListClose);
        } else if (c == '\\') {
            if (!Escaped(out, run, seqMin)) return false;
        } else if (const int letter = Letter(c); letter >= 0) {
            OpenRun(out, run);
            out.push_back(Operand(run.positions++));
            out.push_back(static_cast<PatternUnit>(letter));
            ++i_;
        } else {
            // A character outside the alphabet splits the run, so the punctuation test sits
            // between the letters on either side of it.
            CloseRun(out, run, seqMin);
            Literal(out, c);
            ++i_;
        }
    }
    CloseRun(out, run, seqMin);
    out.push_back(op::End);
    return true;
}

// The rest of a sequence after a variable element, as a sequence of its own inside this one.
bool PatternCompiler::Rest(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar) {
    int restMin = 0;
    int restSlack = 0;
    if (!Sequence(out, restMin, restSlack, lastVar)) return false;
    seqMin += restMin;
    seqSlack = AddSlack(seqSlack, restSlack);
    // The nested sequence wrote its own End. This one closes the enclosing sequence, which returns
    // without reaching its own.
    out.push_back(op::End);
    return true;
}

bool PatternCompiler::MatchAll(PatternProgram& out, int& seqMin, int& seqSlack, std::optional<std::size_t>& lastVar) {
    ++i_;
    Emit(out, op::MatchAll);
    // Kept as an index and not a reference, because compiling the rest grows the program and may
    // move it.
    lastVar = out.size() - 1;
    const std::size_t placeholder = out.size();
    out.push_back(0);
    MarkEnd(out);
    const int before = seqMin;
    if (!Rest(out, seqMin, seqSlack, lastVar)) return false;
    // The operand is the least number of letters needed after the star. In "a*bc" seqMin goes from
    // 1 to 3, so 2 is stored.
    out[placeholder] = Operand(seqMin - before);
    seqSlack = MatchEngine::kUnbounded;
    return true;
}

bool PatternCompiler::Escaped(PatternProgram& out, Run& run, int& seqMin) {
    // The appended ")" is the last character, so a backslash directly before it had nothing of the
    // user's to escape.
    if (LastCharacter(i_ + 1)) return Fail(MatchEngine::kFinalBackslash);
    const auto c = static_cast<unsigned char>(text_[i_ + 1]);
    i_ += 2;
    CloseRun(out, run, seqMin);
    const int letter = Letter(c);
    if (letter < 0) {
        Literal(out, c);
        return true;
    }
    // An escaped letter is tested twice: as the exact character in the word's text, and by its
    // symbol index in the run opened next. The previous run is closed first so that the exact test
    // falls at the right position.
    Emit(out, op::ExactCharacter);
    out.push_back(c);
    e_.marks_[c] = MatchEngine::kEscapedLetter;
    OpenRun(out, run);
    out.push_back(Operand(run.positions++));
    out.push_back(static_cast<PatternUnit>(letter));
    return true;
}

bool PatternCompiler::PositionalList(PatternProgram& out, Run& run) {
    ++i_;
    const bool negated = At('^');
    if (negated) ++i_;
    std::set<int> members;
    if (!ParseList(members)) return false;
    OpenRun(out, run);
    MakeMixed(out, run);
    // Writes the marked position, the number of members and the members in ascending order.
    // Repeats collapse in the set, so "[bab]" stores two members.
    out.push_back(Operand(run.positions++ + (negated ? kNegatedChoiceMark : kChoiceMark)));
    out.push_back(Operand(int(members.size())));
    for (int member : members) out.push_back(static_cast<PatternUnit>(member));
    return true;
}

// The members of a list up to its "]", which is passed; i_ stands after the "[" and any "^".
bool PatternCompiler::ParseList(std::set<int>& members) {
    while (i_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[i_]);
        // A backslash directly before the appended ")" escapes nothing. It is then looked up as a
        // plain character.
        const bool escaped = c == '\\' && !LastCharacter(i_ + 1);
        if (!escaped && kListStops.find(static_cast<char>(c)) != std::string_view::npos) break;
        const int letter = Letter(escaped ? static_cast<unsigned char>(text_[i_ + 1]) : c);
        if (letter < 0) break;
        members.insert(letter);
        i_ += escaped ? 2 : 1;
    }
    if (At(']')) {
        if (members.empty()) return Fail(MatchEngine::kEmptyChoiceList);
        ++i_;
        return true;
    }
    // Stopping on the appended ")" means the list was never closed, as in "[ab". Stopping earlier
    // means a character that cannot be in a list, as in "[a-b]" when the hyphen is not in the
    // alphabet.
    return Fail(LastCharacter(i_) ? MatchEngine::kChoiceListOpen : MatchEngine::kChoiceListLetters);
}

void PatternCompiler::SkipList() {
    ++i_;
    if (At('^')) ++i_;
    std::set<int> members;
    const int failure = failure_;
    // Fail keeps the first status, so the old one is put back here. In ";[a-b];" with the hyphen
    // outside the alphabet, the second semicolon is what ends the compile and is what gets
    // reported.
    if (!ParseList(members)) failure_ = failure;  // reported by the pass that compiles lists
}

// Reads the same text three times, for subpatterns, then lists, then single letters, so the
// program groups them in that order whatever order the user typed. The first pass finds the end,
// and the ranges gathered on the way let later passes step over what is already compiled.
bool PatternCompiler::AnagramPart(PatternProgram& out, int& anMin, int& anSlack, bool positionalFixed) {
    const std::size_t start = i_;
    std::vector<Range> ranges;
    std::optional<std::size_t> lastVariable;
    if (!AnagramSubpatterns(out, ranges, anMin, anSlack, lastVariable)) return false;
    const std::size_t end = i_;
    i_ = start;
    if (!AnagramLists(out, ranges, end, anMin)) return false;
    i_ = start;
    bool star = false;
    if (!AnagramLetters(out, ranges, end, anMin, anSlack, star)) return false;
    i_ = end;
    // A star or a positional part of varying length leaves the plain opcode in place.
    if (positionalFixed && !star && lastVariable) {
        out[*lastVariable] = op::LastVariableGroup;
        e_.RecordOpcode(op::LastVariableGroup);
    }
    return true;
}

bool PatternCompiler::AnagramSubpatterns(PatternProgram& out, std::vector<Range>& ranges, int& anMin, int& anSlack,
                                         std::optional<std::size_t>& lastVariable) {
    std::map<int, int> counts;
    for (;;) {
        if (i_ >= text_.size()) return Fail(MatchEngine::kSubpatternOpen);
        const char c = text_[i_];
        if (c == ')') break;
        if (c == ';') return Fail(MatchEngine::kSecondSemicolon);
        if (c == '\\') {
            if (LastCharacter(i_ + 1)) return Fail(MatchEngine::kFinalBackslash);
            i_ += 2;
        } else if (c == '[') {
            SkipList();
        } else if (c == '(') {
            const std::size_t from = i_++;
            PatternProgram sub;
            int subMin = 0;
            int subSlack = 0;
            // The old value is put back, not simply true, so that subpatterns within subpatterns
            // stay untracked.
            const bool tracking = std::exchange(tracking_, false);
            const bool ok = Group(sub, subMin, subSlack, nullptr, false);
            tracking_ = tracking;
            if (!ok) return false;
            const int index = e_.pattern_.Add(sub);
            if (index < 0) return Fail(MatchEngine::kTooManyLists);
            ++counts[index];
            anMin += subMin;
            anSlack = AddSlack(anSlack, subSlack);
            ranges.emplace_back(from, i_);
        } else {
            ++i_;
        }
    }
    // Subpatterns with the same index are written once with a count. The one marked as last
    // variable is thus the varying one with the highest index, not necessarily the last in the
    // text.
    for (const auto& [index, count] : counts) {
        if (e_.pattern_.Item(index)[0] == op::VariableGroup) lastVariable = out.size();
        Emit(out, op::VariableGroup);
        out.push_back(Operand(count));
        out.push_back(static_cast<PatternUnit>(index));
    }
    return true;
}

bool PatternCompiler::AnagramLists(PatternProgram& out, std::vector<Range>& ranges, std::size_t end, int& anMin) {
    std::map<int, int> counts;
    std::vector<Range> lists;
    while (i_ < end) {
        if (InRanges(ranges, i_)) continue;
        const char c = text_[i_];
        if (c == '\\') {
            i_ += 2;
        } else if (c == ']') {
            return Fail(MatchEngine::kStrayListClose);
        } else if (c == '[') {
            const std::size_t from = i_++;
            const bool negated = At('^');
            if (negated) ++i_;
            std::set<int> members;
            if (!ParseList(members)) return false;
            // One flag for each possible symbol index. "[ab]" and "[ba]" build the same table, and
            // "[^ab]" has 1 everywhere except at a and b.
            PatternProgram vector(256, negated ? 1 : 0);
            for (int member : members) vector[std::size_t(member)] = negated ? 0 : 1;
            const int index = e_.pattern_.Add(vector);
            if (index < 0) return Fail(MatchEngine::kTooManyLists);
            ++counts[index];
            // However many members it has, a list stands for one letter of the word.
            ++anMin;
            lists.emplace_back(from, i_);
        } else {
            ++i_;
        }
    }
    // The lists join the ranges so that the letter pass does not count their members as anagram
    // letters.
    ranges.insert(ranges.end(), lists.begin(), lists.end());
    for (const auto& [index, count] : counts) {
        Emit(out, op::ChoiceLetters);
        out.push_back(Operand(count));
        out.push_back(static_cast<PatternUnit>(index));
    }
    return true;
}

bool PatternCompiler::AnagramLetters(PatternProgram& out, const std::vector<Range>& ranges, std::size_t end, int& anMin,
                                     int& anSlack, bool& star) {
    std::array<int, 10> variables{};
    std::map<int, int> letters;
    while (i_ < end) {
        if (InRanges(ranges, i_)) continue;
        const auto c = static_cast<unsigned char>(text_[i_]);
        if (c == kBlank) {
            ++i_;
        } else if (c == '.' || c == '?') {
            ++anMin;
            // Nothing is written to the program for a free letter; it shows only as a minimum
            // above the named letters, 3 for ";ab.". Recording an opcode still raises the count,
            // so the exact anagram function is not chosen.
            e_.RecordOpcode(op::MatchAll);
            ++i_;
        } else if (c == '*') {
            anSlack = MatchEngine::kUnbounded;
            star = true;
            ++i_;
        } else if (platform::IsDigit1252(c)) {
            ++variables[c - '0'];
            ++anMin;
            ++i_;
        } else {
            const bool escaped = c == '\\';
            // Reading one past the backslash stays in bounds, because the first pass already
            // refused a final backslash.
            const int letter = Letter(escaped ? static_cast<unsigned char>(text_[i_ + 1]) : c);
            if (letter < 0) return Fail(MatchEngine::kAnagramCharacters);
            ++letters[letter];
            ++anMin;
            i_ += escaped ? 2 : 1;
        }
    }
    if (std::any_of(variables.begin(), variables.end(), [](int n) { return n > 0; })) {
        Emit(out, op::Variables);
        for (int n : variables) out.push_back(Operand(n));
    }
    if (letters.empty()) return true;
    // ";aab" is written as pairs of count and letter, 2 a and 1 b, while ";abc" needs only the
    // number of letters and the letters. These opcodes come last, which ChooseFunction relies on.
    const bool repeated = std::any_of(letters.begin(), letters.end(), [](const auto& l) { return l.second > 1; });
    if (repeated) {
        Emit(out, op::CountedLetters);
        for (const auto& [letter, count] : letters)
            out.insert(out.end(), {Operand(count), static_cast<PatternUnit>(letter)});
    } else {
        Emit(out, op::DistinctLetters);
        out.push_back(Operand(int(letters.size())));
        for (const auto& entry : letters) out.push_back(static_cast<PatternUnit>(entry.first));
    }
    return true;
}

void MatchEngine::RecordOpcode(PatternUnit opcode) {
    lastOpcode_ = opcode;
    ++opcodeCount_;
}

// Starts afresh for the given dictionary but keeps the shortest and longest limits set on the
// engine. After a failure the program is empty and both pattern bounds are 0, so Admits refuses
// each length.
void MatchEngine::Compile(KZDictionaryList* list, int index, const std::string& text, bool ignoreUnusedPunctuation) {
    list_ = list;
    index_ = index;
    marks_.fill(0);
    program_.clear();
    pattern_.Clear();
    status_ = kValid;
    valid_ = false;
    textNeeded_ = false;
    minimum_ = maximum_ = 0;
    lastOpcode_ = op::EndOfProgram;
    opcodeCount_ = 0;
    function_ = MatchFunction::RunProgram;

    PatternCompiler compiler(*this, text + ")");
    int groupMin = 0;
    int groupSlack = 0;
    if (!compiler.Outermost(groupMin, groupSlack)) {
        status_ = compiler.Failure();
        program_.clear();
        pattern_.Clear();
        return;
    }
    minimum_ = groupMin;
    // An unbounded pattern ends up at 32, one more than the longest word, which LengthKind reads
    // as having no upper limit.
    maximum_ = std::min(groupMin + groupSlack, kNoUpperBound);
    valid_ = true;
    program_.push_back(op::EndOfProgram);
    ChooseFunction();
    std::size_t end = compiler.EndPosition();
    // Blanks go first, because erasing pairs ahead of the end shifts the position where the
    // closing pair is inserted.
    DropBlanks(end);
    MarkPunctuation(end, compiler.HaveEnd(), ignoreUnusedPunctuation);
}

void MatchEngine::ChooseFunction() {
    // Two opcodes mean the outermost group and a single element: "abc" gives fixed letters, ";abc"
    // an exact anagram, ";aab" counted letters. Anything more is left to the interpreter.
    if (opcodeCount_ != 2) return;
    if (lastOpcode_ == op::FixedRun)
        function_ = MatchFunction::FixedLetters;
    else if (lastOpcode_ == op::DistinctLetters)
        function_ = MatchFunction::ExactAnagram;
    else if (lastOpcode_ == op::CountedLetters)
        function_ = MatchFunction::MinimumLetters;
}

// Blanks at the start and at the end of a pattern only make punctuation significant; they are
// not matched themselves.
void MatchEngine::DropBlanks(std::size_t& endPosition) {
    auto erasePair = [&](std::size_t at) {
        program_.erase(program_.begin() + std::ptrdiff_t(at), program_.begin() + std::ptrdiff_t(at) + 2);
        if (at < endPosition) endPosition -= 2;
    };
    auto isBlankPair = [&](std::size_t at) { return program_[at] == op::Punctuation && program_[at + 1] == ' '; };
    // Group headers take three units and are stepped over. After an erase p stays put, since the
    // next pair has moved into its place.
    for (std::size_t p = 0; p + 1 < program_.size();) {
        const PatternUnit u = program_[p];
        if (u == op::FixedGroup || u == op::VariableGroup || u == op::LastVariableGroup)
            p += 3;
        else if (isBlankPair(p))
            erasePair(p);
        else
            break;
    }
    for (std::size_t j = program_.size(); j-- > 0;) {
        const PatternUnit u = program_[j];
        if (u == op::Punctuation) {
            if (!isBlankPair(j)) break;
            erasePair(j);
        } else if (u == op::FixedRun || u == op::MixedRun || u == op::LastMatchAll || u == op::Anagram) {
            break;
        }
    }
}

// The marks made by Literal outlive the blanks dropped from the program, which is how a leading or
// trailing blank still switches punctuation on.
void MatchEngine::MarkPunctuation(std::size_t endPosition, bool haveEnd, bool ignoreUnusedPunctuation) {
    textNeeded_ = std::any_of(marks_.begin(), marks_.end(), [](unsigned char m) { return m != 0; });
    if (std::find(marks_.begin(), marks_.end(), kSignificant) == marks_.end()) return;
    // Unless unused punctuation is to be ignored, characters the pattern never mentions become
    // significant too. Escaped letters keep their own mark.
    if (!ignoreUnusedPunctuation)
        std::replace(marks_.begin(), marks_.end(), static_cast<unsigned char>(0), kSignificant);
    if (haveEnd) {
        const auto at = program_.begin() + std::ptrdiff_t(std::min(endPosition, program_.size()));
        program_.insert(at, {op::Punctuation, 0});
    }
}

void MatchEngine::SetShortest(int value) { shortest_ = std::clamp(value, 1, kMaxLetters); }

void MatchEngine::SetLongest(int value) { longest_ = std::clamp(value, 1, kMaxLetters); }

int MatchEngine::MinLength() const { return std::max(shortest_, minimum_); }

// The upper limit is at most 31 here, so the value 32 for an unbounded pattern does not get
// through.
int MatchEngine::MaxLength() const { return std::min(longest_, maximum_); }

// Gives 1 for no upper limit, as with "a*", -1 for a bounded range such as 1 to 3, and 0 for a
// single length.
int MatchEngine::LengthKind() const {
    if (maximum_ == kNoUpperBound) return 1;
    return minimum_ < maximum_ ? -1 : 0;
}

void MatchEngine::SetWordLength(int n) {
    wordLength_ = n;
    // The letters a word has beyond the pattern's minimum: 7 letters against a minimum of 3 leave
    // 4. It is negative for a word shorter than the minimum.
    slack_ = n - minimum_;
}
