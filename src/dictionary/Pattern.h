#pragma once

#include <cstdint>
#include <vector>

// A compiled pattern program. Opcodes are kOpcodeBase + code (codes 240 to 255) and every operand
// is below 256, so an alphabet index, a position mark or a count can never pass for an opcode.
using PatternUnit = std::uint16_t;
using PatternProgram = std::vector<PatternUnit>;

inline constexpr PatternUnit kOpcodeBase = 0x100;

constexpr PatternUnit Opcode(int code) { return static_cast<PatternUnit>(kOpcodeBase + code); }

constexpr bool IsOpcode(PatternUnit unit) { return unit >= kOpcodeBase; }

// The opcodes of the program.
namespace op {
inline constexpr PatternUnit FixedRun = Opcode(240);
inline constexpr PatternUnit MixedRun = Opcode(241);
inline constexpr PatternUnit MatchAll = Opcode(242);
inline constexpr PatternUnit LastMatchAll = Opcode(243);
inline constexpr PatternUnit Anagram = Opcode(244);
inline constexpr PatternUnit DistinctLetters = Opcode(245);
inline constexpr PatternUnit CountedLetters = Opcode(246);
inline constexpr PatternUnit ChoiceLetters = Opcode(247);
inline constexpr PatternUnit Variables = Opcode(248);
inline constexpr PatternUnit FixedGroup = Opcode(249);
inline constexpr PatternUnit VariableGroup = Opcode(250);
inline constexpr PatternUnit LastVariableGroup = Opcode(251);
inline constexpr PatternUnit End = Opcode(252);
inline constexpr PatternUnit EndOfProgram = Opcode(253);
inline constexpr PatternUnit ExactCharacter = Opcode(254);
inline constexpr PatternUnit Punctuation = Opcode(255);
}  // namespace op

// Element marks of a mixed run, added to the element's position in the run.
inline constexpr int kChoiceMark = 64;
inline constexpr int kVariableMark = 128;
inline constexpr int kNegatedChoiceMark = 192;

// The strings interned by one compile: the programs of anagram subpatterns and the membership
// vectors of anagram choice lists. Equal strings share one index.
class Pattern {
public:
    static constexpr int kCapacity = 256;

    // The index of an equal string held, else of the string stored now; -1 when the table is full.
    int Add(const PatternProgram& item);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const PatternProgram& Item(int index) const { return items_[static_cast<std::size_t>(index) % items_.size()]; }

private:
    std::vector<PatternProgram> items_;
};
