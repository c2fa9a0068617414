#include "dictionary/PatternVariables.h"

// The letter variables all patterns share and the scopes that roll back what a failed branch of a
// match bound, so that a pattern's digits mean the same letter across its terms.

#include <algorithm>

bool PatternVariablesExclusive = true;

namespace {

std::array<unsigned char, kPatternVariableCount> bindings{};
bool bindingsValid = false;

void EnsureValid() {
    if (!bindingsValid) ClearPatternVariables();
}

}  // namespace

void ResetPatternVariables() { bindingsValid = false; }

void ClearPatternVariables() {
    bindings.fill(kUnboundVariable);
    bindingsValid = true;
}

bool IsLetterBound(unsigned char letter) {
    if (!PatternVariablesExclusive || !bindingsValid) return false;
    return std::find(bindings.begin(), bindings.end(), letter) != bindings.end();
}

bool BindPatternVariable(int v, unsigned char letter) {
    EnsureValid();
    unsigned char& binding = bindings[static_cast<std::size_t>(v)];
    if (binding != kUnboundVariable) return binding == letter;
    if (IsLetterBound(letter)) return false;
    binding = letter;
    return true;
}

void UnbindPatternVariable(int v) {
    EnsureValid();
    bindings[static_cast<std::size_t>(v)] = kUnboundVariable;
}

unsigned char PatternVariable(int v) {
    EnsureValid();
    return bindings[static_cast<std::size_t>(v)];
}

void SavePatternVariables(VariableValues& values) { values.saved_ = bindings; }

void RestorePatternVariables(const VariableValues& values) {
    bindings = values.saved_;
    bindingsValid = true;
}

VariableValues::VariableValues() {
    if (bindingsValid) {
        state_ = kWasValid;
        SavePatternVariables(*this);
    }
}

VariableValues::~VariableValues() {
    if (state_ & kSucceeded) return;
    if (state_ & kWasValid)
        RestorePatternVariables(*this);
    else
        bindingsValid = false;
}
