#include "dictionary/PatternVariables.h"

// The letter variables of one matcher and the scopes that roll back what a failed branch of a
// match bound, so that a pattern's digits mean the same letter across its terms.

#include <algorithm>

bool PatternVariablesExclusive = true;

void PatternVariables::Reset(bool exclusive) {
    valid_ = false;
    exclusive_ = exclusive;
}

void PatternVariables::Clear() {
    bindings_.fill(kUnboundVariable);
    valid_ = true;
}

void PatternVariables::EnsureValid() {
    if (!valid_) Clear();
}

bool PatternVariables::IsLetterBound(unsigned char letter) const {
    if (!exclusive_ || !valid_) return false;
    return std::find(bindings_.begin(), bindings_.end(), letter) != bindings_.end();
}

bool PatternVariables::Bind(int v, unsigned char letter) {
    EnsureValid();
    unsigned char& binding = bindings_[static_cast<std::size_t>(v)];
    if (binding != kUnboundVariable) return binding == letter;
    if (IsLetterBound(letter)) return false;
    binding = letter;
    return true;
}

void PatternVariables::Unbind(int v) {
    EnsureValid();
    bindings_[static_cast<std::size_t>(v)] = kUnboundVariable;
}

unsigned char PatternVariables::Value(int v) {
    EnsureValid();
    return bindings_[static_cast<std::size_t>(v)];
}

VariableValues::VariableValues(PatternVariables& variables) : variables_(variables) {
    if (variables_.valid_) {
        state_ = kWasValid;
        saved_ = variables_.bindings_;
    }
}

VariableValues::~VariableValues() {
    if (state_ & kSucceeded) return;
    if (state_ & kWasValid) {
        variables_.bindings_ = saved_;
        variables_.valid_ = true;
    } else {
        variables_.valid_ = false;
    }
}
