#pragma once

#include <array>

// The ten letter variables that every pattern shares. Matching is one word at a time on one
// thread, so the bindings are process-wide: a successful match leaves its bindings in place until
// the next match of any pattern.

// When on, two digits of a pattern never stand for the same letter.
extern bool PatternVariablesExclusive;

inline constexpr int kPatternVariableCount = 10;
inline constexpr unsigned char kUnboundVariable = 254;

// Unbinds every variable (they are set up afresh at their next use).
void ResetPatternVariables();
void ClearPatternVariables();
// Binds v to the letter when v is unbound and the letter is free; true when v holds the letter.
bool BindPatternVariable(int v, unsigned char letter);
void UnbindPatternVariable(int v);
unsigned char PatternVariable(int v);
// Whether some variable holds the letter; only ever true with PatternVariablesExclusive on.
bool IsLetterBound(unsigned char letter);

// A scope of the matcher: bindings made inside stay only when the scope succeeded; otherwise
// they are rolled back to what held when the scope began.
class VariableValues {
public:
    VariableValues();
    ~VariableValues();
    VariableValues(const VariableValues&) = delete;
    VariableValues& operator=(const VariableValues&) = delete;

    void Succeed() { state_ |= kSucceeded; }

private:
    friend void SavePatternVariables(VariableValues& values);
    friend void RestorePatternVariables(const VariableValues& values);

    static constexpr int kWasValid = 1;
    static constexpr int kSucceeded = 2;

    int state_ = 0;
    std::array<unsigned char, kPatternVariableCount> saved_{};
};

void SavePatternVariables(VariableValues& values);
void RestorePatternVariables(const VariableValues& values);
