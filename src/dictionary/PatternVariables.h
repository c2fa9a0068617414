#pragma once

#include <array>

// The ten letter variables of a pattern, kept by each matcher for itself so that two matchers
// (two Word Search windows, a fill and the user interface) never see each other's bindings.

// The user's choice, read by every matcher as a match begins: when on, two digits of a pattern
// never stand for the same letter.
extern bool PatternVariablesExclusive;

inline constexpr int kPatternVariableCount = 10;
inline constexpr unsigned char kUnboundVariable = 254;

// One matcher's bindings. A successful match leaves its bindings in place until the matcher's
// next match.
class PatternVariables {
public:
    // Unbinds every variable (they are set up afresh at their next use) and takes the rule on
    // shared letters for the match that follows.
    void Reset(bool exclusive);
    void Clear();
    // Binds v to the letter when v is unbound and the letter is free; true when v holds the letter.
    bool Bind(int v, unsigned char letter);
    void Unbind(int v);
    unsigned char Value(int v);
    // Whether some variable holds the letter; only ever true under the exclusive rule.
    bool IsLetterBound(unsigned char letter) const;

private:
    friend class VariableValues;

    void EnsureValid();

    std::array<unsigned char, kPatternVariableCount> bindings_{};
    bool valid_ = false;
    bool exclusive_ = true;
};

// A scope of the matcher: bindings made inside stay only when the scope succeeded; otherwise
// they are rolled back to what held when the scope began.
class VariableValues {
public:
    explicit VariableValues(PatternVariables& variables);
    ~VariableValues();
    VariableValues(const VariableValues&) = delete;
    VariableValues& operator=(const VariableValues&) = delete;

    void Succeed() { state_ |= kSucceeded; }

private:
    static constexpr int kWasValid = 1;
    static constexpr int kSucceeded = 2;

    PatternVariables& variables_;
    int state_ = 0;
    std::array<unsigned char, kPatternVariableCount> saved_{};
};
